/*
 * Checks the single deals generated for a security's trading day against the minute path and the
 * call auction they are made from. dealsOf() runs the chain: DayPath first, then CallAuction from
 * the path, then DayDeals from both. The tests cover repeatability by seed and date, the sums of
 * each minute, the lookup of the latest deals and the suspended case.
 */
#include "DataServer/market/DayDeals.h"

#include "DataServer/market/CallAuction.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Universe.h"

#include "FullMarket.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace dataserver;

namespace {

const QDate days[] = {QDate(2024, 3, 5), QDate(2025, 6, 30)};

// The same date and seed go to all three steps; mixing them would set the deals against a path or
// an auction of another day.
DayDeals dealsOf(const Security& security, QDate date, quint64 withSeed = test::MarketSeed)
{
    const DayPath path = DayPath::make(security, date, withSeed);
    return DayDeals::make(security, path, CallAuction::make(security, path, date, withSeed), date, withSeed);
}

const Security& shipped(const char* code, int marketType)
{
    const Security* security = test::fullMarket().find(marketType, QString::fromLatin1(code));
    EXPECT_TRUE(security) << code;
    return *security;
}

TEST(DayDealsTest, SameSeedSameDealsAnotherSeedAnother)
{
    const Security& security = shipped("600000", 10);
    EXPECT_EQ(dealsOf(security, days[0]), dealsOf(security, days[0]));
    EXPECT_NE(dealsOf(security, days[0]), dealsOf(security, days[0], test::MarketSeed + 1));
    EXPECT_NE(dealsOf(security, days[0]), dealsOf(security, days[1]));
}

// Amounts compared in whole price steps times shares, where they are exact.
struct SlotTotals {
    qint64 volume = 0;
    qint64 amount = 0;
    int count = 0;
    const Deal* last = nullptr;
};

// Over a sample of the market: each minute slot's deals add up to the slot's
// volume and amount and the last is at the slot's price; deals come in time
// order, inside their slot's minute, within the day's limits.
TEST(DayDealsTest, EachMinutesDealsAddUpToTheMinuteAndEndAtItsPrice)
{
    for (const QDate day : days) {
        for (const Security& security : test::fullMarket().securities()) {
            // Keeps the codes divisible by 11, and beyond them all that start with 600.
            if (security.codeNumber() % 11 != 0 && !security.code.startsWith(QLatin1String("600")))
                continue;
            SCOPED_TRACE(security.code.toStdString() + " " + day.toString(Qt::ISODate).toStdString());
            const DayPath path = DayPath::make(security, day, test::MarketSeed);
            const CallAuction auction = CallAuction::make(security, path, day, test::MarketSeed);
            const DayDeals deals = DayDeals::make(security, path, auction, day, test::MarketSeed);
            const int perYuan = ticksPerYuan(security);

            std::array<SlotTotals, minuteSlotCount> totals{};
            QTime previous(0, 0);
            for (const Deal& deal : deals.all()) {
                ASSERT_GE(deal.slot, 0);
                ASSERT_LT(deal.slot, minuteSlotCount);
                EXPECT_GE(deal.time, previous);
                previous = deal.time;
                // The auction's deal at 9:25 is assigned to slot 0 by hand. For other times an
                // empty result from minuteSlotAt() differs from any slot number, so a deal outside
                // trading hours fails here.
                const std::optional<int> slotOfTime = deal.time == QTime(9, 25) ? 0 : minuteSlotAt(deal.time);
                EXPECT_EQ(slotOfTime, deal.slot);
                EXPECT_GT(deal.volume, 0);
                // Without a daily limit the fallbacks ask for little more than a positive price.
                EXPECT_GE(deal.price, path.limitDown().value_or(0.001));
                EXPECT_LE(deal.price, path.limitUp().value_or(1e12));
                SlotTotals& slot = totals[size_t(deal.slot)];
                slot.volume += deal.volume;
                // Rounding the price to whole steps first keeps the sum in integers: with 100
                // steps to the yuan, 200 shares at 10.53 give 1053 * 200 = 210600, free of
                // floating-point drift.
                slot.amount += std::llround(deal.price * perYuan) * deal.volume;
                ++slot.count;
                slot.last = &deal;
            }
            qint64 volumeBefore = 0;
            qint64 amountBefore = 0;
            for (int slot = 0; slot < minuteSlotCount; ++slot) {
                const MinuteSlot& minute = path.minutes()[size_t(slot)];
                const SlotTotals& got = totals[size_t(slot)];
                const qint64 amountNow = std::llround(minute.amount * perYuan);
                // The path's minutes carry running totals of the day, so a slot's share is the
                // difference to the slot before: 500 shares after one slot and 800 after the next
                // leave 300 for the deals of the latter.
                ASSERT_EQ(got.volume, minute.volume - volumeBefore) << "slot " << slot;
                ASSERT_EQ(got.amount, amountNow - amountBefore) << "slot " << slot;
                // Slot 0 may have one deal more because the auction's deal is counted there too.
                EXPECT_LE(got.count, DayDeals::mostPerMinute + (slot == 0 ? 1 : 0));
                if (got.last) {
                    EXPECT_DOUBLE_EQ(got.last->price, minute.price) << "slot " << slot;
                }
                volumeBefore = minute.volume;
                amountBefore = amountNow;
            }
            if (auction.openingVolume() > 0) {
                ASSERT_FALSE(deals.all().empty());
                // Side and trade count are copied from the deal itself, so the comparison tests
                // only time, slot, price and volume.
                EXPECT_EQ(deals.all().front(), (Deal{QTime(9, 25), 0, auction.open(), auction.openingVolume(),
                                                     deals.all().front().side, deals.all().front().tradeCount}));
            }
        }
    }
}

TEST(DayDealsTest, LatestTakesTheLastDealsUpToATime)
{
    const DayDeals deals = dealsOf(shipped("600000", 10), days[0]);
    const std::vector<Deal>& all = deals.all();
    ASSERT_GT(all.size(), 100u);
    const auto upTo = [&](QTime time) {
        return qsizetype(std::count_if(all.begin(), all.end(), [&](const Deal& deal) { return deal.time <= time; }));
    };
    // The edges are a time before any deal, a time with the auction's deal alone, a count beyond
    // what exists, and counts of zero and below, which give nothing.
    const struct {
        QTime time;
        qsizetype count;
        qsizetype expected;
    } cases[] = {
        {QTime(9, 0), 10, 0},
        {QTime(9, 25), 10, 1},
        {QTime(10, 0, 30), 5, 5},
        {QTime(10, 0, 30), std::numeric_limits<qsizetype>::max(), upTo(QTime(10, 0, 30))},
        {QTime(10, 0, 30), 0, 0},
        {QTime(10, 0, 30), -3, 0},
        {QTime(23, 0), 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time.toString().toStdString() + " count " + std::to_string(c.count));
        const std::span<const Deal> latest = deals.latest(c.time, c.count);
        ASSERT_EQ(qsizetype(latest.size()), c.expected);
        if (!latest.empty()) {
            const qsizetype end = upTo(c.time);
            // Comparing addresses shows that the span looks into the stored deals and ends at the
            // right one, even where neighbours are equal: with 40 deals up to the time, it ends at
            // all[39].
            EXPECT_EQ(&latest.back(), &all[size_t(end - 1)]);
        }
    }
}

TEST(DayDealsTest, ASuspendedSecurityHasNoDeals)
{
    for (const Security& security : test::fullMarket().securities()) {
        const DayPath path = DayPath::make(security, days[0], test::MarketSeed);
        // Which securities are suspended depends on the seed, so the first one found is used.
        // Finding none fails the test, which would otherwise pass without checking anything.
        if (!path.suspended())
            continue;
        EXPECT_TRUE(dealsOf(security, days[0]).all().empty()) << security.code.toStdString();
        return;
    }
    FAIL() << "no security is suspended on the day";
}

}  // namespace
