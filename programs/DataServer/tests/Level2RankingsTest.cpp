/*
 * Checks Level2Rankings directly, without a server: the number, size and order of the rankings,
 * and their values against figures worked out another way from trades, orders, snapshots and
 * cancellations. The inputs derive from MarketSeed and a moment of the replay day, so results can
 * be compared exactly. Tests turn a figure into an index with sortTypeOf and pick that ranking out
 * of what at() returns, while figureOf recomputes the value of a single share.
 */
#include "DataServer/market/level2/Level2Rankings.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/level2/CancelledOrders.h"
#include "DataServer/market/level2/DayOrders.h"
#include "DataServer/market/level2/Level2Ticks.h"

#include "FullMarket.h"
#include "MarketMoments.h"
#include "ReplayedServices.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dataserver;
using namespace dataserver::test;

namespace level2_rankings_test {

class Level2RankingsTest : public ::testing::Test {
protected:
    // The place of a figure in its exchange's list is its sort type. A figure the exchange does
    // not rank would give the size of the list, one past the last ranking, and callers index
    // without a check, so pass only figures the exchange has.
    static std::size_t sortTypeOf(Exchange exchange, RankingFigure figure)
    {
        const auto figures = Level2Rankings::figuresOf(exchange);
        return std::size_t(std::ranges::find(figures, figure) - figures.begin());
    }

    // The figure of one share worked out from its trades and orders up to the moment.
    double figureOf(const Security& share, RankingFigure figure, const MarketMoment& moment) const
    {
        // The slot is read without a check, so the moment must fall in a trading minute.
        const int slot = *moment.minuteSlot;
        double value = 0;
        if (figure == RankingFigure::LargestDealVolume || figure == RankingFigure::DealCount) {
            const Level2Ticks ticks = Level2Ticks::make(share, moment.tradingDay, MarketSeed);
            // Ticks of the current slot count in full, whatever the second of the moment. Volumes
            // of 300, 500 and 200 up to the slot give a deal count of 3 and a largest deal of 500.
            for (const Level2Tick& tick : ticks.all())
                if (tick.slot <= slot)
                    value = figure == RankingFigure::DealCount ? value + 1 : std::max(value, double(tick.volume));
            return value;
        }
        const DayOrders orders =
            DayOrders::make(share, DayPath::make(share, moment.tradingDay, MarketSeed), moment.tradingDay, MarketSeed);
        // Figures other than the two above end here and are summed as cancelled sell volume, so a
        // new figure needs a branch of its own.
        for (const OrderRecord& record : orders.all())
            if (record.cancel && record.slot <= slot && record.side == OrderSide::Sell)
                value += double(record.volume);
        return value;
    }

    const MarketClock clock_{TradingCalendar::shipped()};
    const Market market_{MarketSeed, clock_};
    const MarketQuotes quotes_{market_};
    const Level2Rankings rankings_{quotes_};
};

TEST_F(Level2RankingsTest, ShanghaiRanksNineFiguresAndShenzhenSeven)
{
    const MarketMoment moment = momentAt(replayDay, QTime(10, 15, 20));
    for (const auto& [exchange, count] : {std::pair{Exchange::Shanghai, 9U}, std::pair{Exchange::Shenzhen, 7U}}) {
        const std::vector<Ranking> all = rankings_.at(exchange, moment);
        ASSERT_EQ(all.size(), count);
        for (const Ranking& ranking : all) {
            ASSERT_EQ(ranking.size(), Level2Rankings::rowCount);
            for (const RankingRow& row : ranking) {
                EXPECT_TRUE(market_type::isAShare(row.security->marketType));
                EXPECT_TRUE(onExchange(exchange, row.security->marketType));
                EXPECT_GT(row.value, 0);
            }
            // Equal neighbours pass, as the order is from high to low and not strictly falling.
            EXPECT_TRUE(std::ranges::is_sorted(ranking, std::ranges::greater{}, &RankingRow::value));
        }
        // The same moment must give the same rows when asked again and when asked of a new object,
        // so nothing may depend on earlier calls.
        EXPECT_EQ(rankings_.at(exchange, moment), all);
        EXPECT_EQ(Level2Rankings(quotes_).at(exchange, moment), all);
    }
}

// The whole book's bids are what the level-1 snapshot of the moment shows: no
// share outside the ten bids more than the tenth.
TEST_F(Level2RankingsTest, BidsRankTheLevelOneBooksOfTheMoment)
{
    const MarketMoment moment = momentAt(replayDay, QTime(13, 40, 5));
    const Ranking bids = rankings_.at(Exchange::Shenzhen, moment)[sortTypeOf(Exchange::Shenzhen, RankingFigure::BidVolume)];
    ASSERT_EQ(bids.size(), Level2Rankings::rowCount);
    for (const Security* share : aSharesOf(market_.universe(), Exchange::Shenzhen)) {
        // A share outside the list may equal the last row, since a tie at the cut leaves one of
        // them out: with a last value of 900, another share's 900 passes and 901 fails.
        const double bid = double(quotes_.snapshot(*share, moment)->totalBidVolume);
        const auto row = std::ranges::find(bids, share, &RankingRow::security);
        if (row != bids.end())
            EXPECT_EQ(row->value, bid) << share->code.toStdString();
        else
            EXPECT_LE(bid, bids.back().value) << share->code.toStdString();
    }
}

TEST_F(Level2RankingsTest, FiguresCountTheDayUpToTheMinuteTheClockIsIn)
{
    // One second into 11:02 the whole of that minute already counts, as it does in figureOf.
    const MarketMoment moment = momentAt(replayDay, QTime(11, 2, 1));
    const std::vector<Ranking> all = rankings_.at(Exchange::Shanghai, moment);
    for (const RankingFigure figure :
         {RankingFigure::LargestDealVolume, RankingFigure::DealCount, RankingFigure::CancelledSellVolume}) {
        const Ranking& ranking = all[sortTypeOf(Exchange::Shanghai, figure)];
        ASSERT_FALSE(ranking.empty());
        // Only the two ends of a ranking are recomputed, each from the share's whole day of ticks
        // or orders.
        for (const RankingRow& row : {ranking.front(), ranking.back()})
            EXPECT_EQ(row.value, figureOf(*row.security, figure, moment)) << row.security->code.toStdString();
    }
}

// The largest cancelled buy order of the exchange is the first of its list of largest cancellations.
TEST_F(Level2RankingsTest, TheLargestCancelledBuyIsTheExchangesLargestCancellation)
{
    const MarketMoment moment = momentAt(replayDay, QTime(14, 20));
    const Ranking largest = rankings_.at(Exchange::Shanghai, moment)[sortTypeOf(Exchange::Shanghai, RankingFigure::LargestCancelledBuy)];
    const std::vector<CancelledOrder> cancels = CancelledOrders(market_).largest(Exchange::Shanghai, moment);
    ASSERT_FALSE(largest.empty());
    ASSERT_FALSE(cancels.empty());
    // Only volumes are compared, so it does not matter which of two equally large orders comes
    // first.
    EXPECT_EQ(largest.front().value, double(cancels.front().record.volume));
}

TEST_F(Level2RankingsTest, RunningFiguresNeverFallAsTheDayGoesOn)
{
    // A count, a maximum and a sum of volumes can only grow during the day. The last row cannot
    // fall either: if ten shares had at least 500 in the morning, the same ten still have it in
    // the afternoon, so the tenth value is 500 or more.
    for (const RankingFigure figure :
         {RankingFigure::DealCount, RankingFigure::LargestDealAmount, RankingFigure::CancelledBuyVolume}) {
        const std::size_t sortType = sortTypeOf(Exchange::Shanghai, figure);
        const Ranking morning = rankings_.at(Exchange::Shanghai, momentAt(replayDay, QTime(10, 0)))[sortType];
        const Ranking afternoon = rankings_.at(Exchange::Shanghai, momentAt(replayDay, QTime(14, 0)))[sortType];
        ASSERT_FALSE(morning.empty());
        EXPECT_GE(afternoon.front().value, morning.front().value);
        EXPECT_GE(afternoon.back().value, morning.back().value);
    }
}

TEST_F(Level2RankingsTest, NothingRanksBeforeTheOpen)
{
    // Both times lie before the first trading minute, 9:30, so there is no figure above zero to
    // rank.
    for (const QTime time : {QTime(8, 0), QTime(9, 20)})
        for (const Ranking& ranking : rankings_.at(Exchange::Shanghai, momentAt(replayDay, time)))
            EXPECT_TRUE(ranking.empty());
}

}  // namespace level2_rankings_test
