/*
 * Checks the simulated opening call auction: how the time of day maps to a step, how the seed
 * fixes the figures, and how the steps lead to the open. An auction is made from a security's
 * DayPath, and the tests give both the same date and seed. The path then serves as the yardstick
 * for the price limits, the open and the first minute's volume.
 */
#include "DataServer/market/CallAuction.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/Universe.h"

#include "FullMarket.h"

#include <gtest/gtest.h>

using namespace dataserver;

namespace {

CallAuction auctionOf(const Security& security, QDate date = test::Tuesday, quint64 withSeed = test::MarketSeed)
{
    return CallAuction::make(security, DayPath::make(security, date, withSeed), date, withSeed);
}

TEST(CallAuctionTest, StepsAreSixSecondsFrom0915AndTheMatchShowsFrom0925)
{
    // A step is the number of whole six-second spans since 9:15: 9:20 is 300 s, and 300 / 6 = 50.
    // The last span differs: 9:24:54 is 594 s and would give 99, but 99 is the match, so the step
    // stays at 98 until 9:25.
    const struct {
        QTime time;
        std::optional<int> step;
    } cases[] = {
        {QTime(9, 0), std::nullopt},        {QTime(9, 14, 59), std::nullopt}, {QTime(9, 15), 0},
        {QTime(9, 15, 5), 0},               {QTime(9, 15, 6), 1},             {QTime(9, 20), 50},
        {QTime(9, 24, 48), 98},             {QTime(9, 24, 54), 98},           {QTime(9, 24, 59), 98},
        {QTime(9, 25), 99},                 {QTime(14, 0), 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CallAuction::stepAt(c.time), c.step) << c.time.toString().toStdString();
}

TEST(CallAuctionTest, SameSeedSameAuctionAnotherSeedAnother)
{
    int differing = 0;
    for (const Security& security : test::fullMarket().securities()) {
        if (security.codeNumber() % 97 != 0)
            continue;
        EXPECT_EQ(auctionOf(security), auctionOf(security)) << security.code.toStdString();
        // The comparison adds 0 or 1. A single differing security is enough, so one whose auction
        // comes out alike under both seeds does not fail the test.
        differing += auctionOf(security) != auctionOf(security, test::Tuesday, test::MarketSeed + 1);
    }
    EXPECT_GT(differing, 0);
}

// Over the whole market: the auction starts from the previous close, stays
// within the limits and ends in the match at the open, whose volume is part
// of the first minute slot's.
TEST(CallAuctionTest, EveryAuctionEndsAtTheOpenWithTheOpeningVolume)
{
    int moving = 0;
    for (const Security& security : test::fullMarket().securities()) {
        SCOPED_TRACE(security.code.toStdString());
        const DayPath path = DayPath::make(security, test::Tuesday, test::MarketSeed);
        const CallAuction auction = CallAuction::make(security, path, test::Tuesday, test::MarketSeed);

        EXPECT_EQ(auction.at(QTime(9, 14, 59)), (AuctionFigures{path.previousClose(), 0, 0, AuctionSide::None}));
        EXPECT_DOUBLE_EQ(auction.open(), path.open());
        EXPECT_EQ(auction.at(QTime(9, 25)), auction.steps().back());
        EXPECT_EQ(auction.at(QTime(15, 0)).price, path.open());
        EXPECT_GE(auction.openingVolume(), 0);
        EXPECT_LE(auction.openingVolume(), path.minutes().front().volume);
        for (const AuctionFigures& step : auction.steps()) {
            EXPECT_GE(step.price, path.limitDown().value_or(0.001));
            EXPECT_LE(step.price, path.limitUp().value_or(1e12));
            EXPECT_LE(step.matchedVolume, auction.openingVolume());
            EXPECT_GE(step.unmatchedVolume, 0);
            EXPECT_EQ(step.unmatchedSide == AuctionSide::None, step.unmatchedVolume == 0);
        }
        if (path.suspended()) {
            EXPECT_EQ(auction.openingVolume(), 0);
        }
        // Counts a security only if both its price and its matched volume change on the way to the
        // match.
        moving += auction.steps().front().price != auction.steps().back().price &&
                  auction.steps().front().matchedVolume < auction.openingVolume();
    }
    EXPECT_GT(moving, test::fullMarket().size() / 2) << "the auction moves towards the open";
}

}  // namespace
