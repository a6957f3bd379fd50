/*
 * Checks the level-2 order figures the data server makes up for a security: how a day's volume is
 * split into orders, how the split grows minute by minute, and what DDE sums follow from it. The
 * fixture builds clock, market and figures once per test from one seed, and the tests compare the
 * results with day bars, minute paths and level-1 quotes made from that same seed. Nothing is read
 * from stored expectations except in the DDE test, whose days are written by hand. Moments are
 * passed in as arguments, so the tests do not wait for time to pass.
 */
#include "FullMarket.h"
#include "ReplayedServices.h"

#include "DataServer/market/DayHistory.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"
#include "DataServer/market/level2/Level2Figures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dataserver;
using namespace dataserver::test;

namespace level2_figures_test {
namespace {

struct Sample {
    const char* code;
    int marketType;
};
// A large and a small share of each exchange, ChiNext, a B share and a fund.
constexpr Sample samples[] = {{"600000", 10}, {"000001", 0}, {"300750", 0}, {"900901", 11}, {"510050", 12}};

// The lookup takes market type and code together, since the same digits can stand for securities
// of different markets. The result refers into fullMarket() and is not a copy.
const Security& securityOf(const Sample& sample)
{
    const Security* security = fullMarket().find(sample.marketType, QString::fromLatin1(sample.code));
    EXPECT_NE(security, nullptr) << sample.code;
    return *security;
}

// Puts a moment together from a day and a time without asking the calendar, so the caller must
// pass a trading day if it expects trading. Phase and minute slot both derive from the same time
// and cannot disagree.
MarketMoment momentOf(QDate day, QTime time)
{
    return {QDateTime(day, time), day, sessionPhaseAt(time), minuteSlotAt(time)};
}

class Level2FiguresTest : public ::testing::Test {
protected:
    // Members are built in the order declared: market_ takes clock_ and figures_ takes market_, so
    // this order must stay.
    const MarketClock clock_{TradingCalendar::shipped()};
    const Market market_{MarketSeed, clock_};
    const Level2Figures figures_{market_};
};

TEST_F(Level2FiguresTest, ADaysSharesAreItsBarsVolume)
{
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.code);
        const Security& security = securityOf(sample);
        const DayHistory history = DayHistory::make(security, Friday, MarketSeed, TradingCalendar::shipped());
        // Counted so that the check after the loop can tell whether enough days were really
        // tested.
        int suspended = 0;
        for (const DayBar& bar : history.days()) {
            const OrderStatistics day = level2::dayOrders(security, bar, MarketSeed);
            ASSERT_EQ(day.volume(), bar.volume) << bar.date.toString().toStdString();
            if (bar.suspended) {
                ++suspended;
                // A suspended day has all figures at zero and would fail the checks below that ask
                // for at least one order, so it leaves the loop here.
                EXPECT_EQ(day, OrderStatistics{});
                continue;
            }
            EXPECT_GT(day.buyOrders, 0);
            EXPECT_GT(day.sellOrders, 0);
            // A deal joins one buy order with one sell order, and an order counts only if it
            // traded. With 3 buy and 5 sell orders there must be at least 5 deals.
            EXPECT_GE(day.deals, std::max(day.buyOrders, day.sellOrders));
            // Taking the smaller of bought and sold checks both for being negative at once, for
            // each order size.
            for (std::size_t size = 0; size < orderSizeCount; ++size)
                EXPECT_GE(std::min(day.bought[size], day.sold[size]), 0);
        }
        // Fewer than one day in fifty may be suspended. With 2,400 days the limit is 48, so 47
        // suspended days pass and 48 do not.
        EXPECT_LT(suspended, int(history.days().size()) / 50);
    }
}

// However a day's shares trade, every figure so far rises with them, the
// shares add up to those traded, and the whole day is there at its volume.
TEST_F(Level2FiguresTest, APartOfADayRisesToTheWholeDay)
{
    const Security& security = securityOf(samples[0]);
    const DayHistory history = DayHistory::make(security, Friday, MarketSeed, TradingCalendar::shipped());
    const DayBar& bar = history.days().back();
    const OrderStatistics day = level2::dayOrders(security, bar, MarketSeed);
    // Starts at zero, so the first minute is compared with an empty day.
    OrderStatistics before;
    // A minute's volume here is the running total since the open, not the minute's own trade,
    // which is why it can be passed straight to ordersUpTo.
    for (const MinuteSlot& minute : DayPath::make(security, bar, MarketSeed).minutes()) {
        const OrderStatistics part = level2::ordersUpTo(day, minute.volume);
        ASSERT_EQ(part.volume(), minute.volume);
        // The difference of two running totals is what this minute added. If the totals are 500
        // and then 800 shares, the minute's own part is 300, and no size or count in it may be
        // below zero.
        const OrderStatistics own = part - before;
        for (std::size_t size = 0; size < orderSizeCount; ++size)
            ASSERT_GE(std::min(own.bought[size], own.sold[size]), 0);
        ASSERT_GE(std::min({own.deals, own.buyOrders, own.sellOrders}), 0);
        before = part;
    }
    // After the loop this holds the last minute's total, which must match the day in every figure
    // and not just in volume.
    EXPECT_EQ(before, day);
    EXPECT_EQ(level2::ordersUpTo(day, 0), OrderStatistics{});
}

// The day on show agrees with the level-1 quotes of the moment, and at the
// close it is the day's row of every later history.
TEST_F(Level2FiguresTest, TheDayOnShowAgreesWithTheQuotesAndBecomesItsHistoryRow)
{
    const MarketQuotes quotes(market_);
    // The calendar gives the next day on which there is trading, so the history asked for below is
    // sure to end after replayDay.
    const QDate later = *TradingCalendar::shipped().nextTradingDay(replayDay);
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.code);
        const Security& security = securityOf(sample);
        // One time in the morning, one in the midday break and one in the afternoon. In the break
        // the figures must stand still together with the quotes.
        for (QTime time : {QTime(9, 45, 10), QTime(11, 45), QTime(14, 2, 30)}) {
            const MarketMoment moment = momentOf(replayDay, time);
            const Level2Day now = figures_.now(security, moment);
            EXPECT_EQ(now.orders.volume(), quotes.snapshot(security, moment)->volume);
            // While a day is trading, the history ends with that day as it stands so far.
            EXPECT_EQ(figures_.history(security, moment).back(), now);
        }
        // Half an hour after the close, when the day's figures are final.
        const Level2Day closed = figures_.now(security, momentOf(replayDay, QTime(15, 30)));
        const std::vector<Level2Day> history = figures_.history(security, momentOf(later, QTime(15, 30)));
        // The row is searched by date because on the later day it is no longer the last one. The
        // check for end() must come before the row is read.
        const auto row = std::find_if(history.begin(), history.end(),
                                      [](const Level2Day& day) { return day.date == replayDay; });
        ASSERT_NE(row, history.end());
        EXPECT_EQ(*row, closed);
    }
}

// Before the open the day on show is empty, and the history leaves it out instead of ending with a
// row of zeros: its last row belongs to an earlier day.
TEST_F(Level2FiguresTest, NothingTradesBeforeTheOpen)
{
    const Security& security = securityOf(samples[0]);
    const MarketMoment beforeOpen = momentOf(replayDay, QTime(9, 20));
    EXPECT_EQ(figures_.now(security, beforeOpen).orders, OrderStatistics{});
    EXPECT_TRUE(figures_.minutes(security, beforeOpen).empty());
    EXPECT_LT(figures_.history(security, beforeOpen).back().date, replayDay);
}

// Each entry of minutes() holds one minute's own trade, unlike the running totals of a DayPath.
// That is why a plain sum must give the figures of now().
TEST_F(Level2FiguresTest, TheMinutesAddUpToTheDaySoFar)
{
    const Security& security = securityOf(samples[1]);
    const MarketMoment moment = momentOf(replayDay, QTime(13, 31));
    const std::vector<OrderStatistics> minutes = figures_.minutes(security, moment);
    ASSERT_EQ(minutes.size(), std::size_t(slotsAt(QTime(13, 31))));
    qint64 volume = 0;
    qint64 deals = 0;
    for (const OrderStatistics& minute : minutes) {
        volume += minute.volume();
        deals += minute.deals;
    }
    const OrderStatistics now = figures_.now(security, moment).orders;
    EXPECT_EQ(volume, now.volume());
    EXPECT_EQ(deals, now.deals);
}

TEST_F(Level2FiguresTest, HoldingsStayWithinTheCirculationAndFollowTheMainForce)
{
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.code);
        const Security& security = securityOf(sample);
        const std::vector<Level2Day> days = figures_.history(security, momentOf(Friday, QTime(15, 0)));
        // The count of followed days further down is a matter of majority, so it needs a long
        // history to mean something.
        ASSERT_GT(days.size(), 2000u);
        int followed = 0;
        // Starts at the second day, since each day is compared with the one before it.
        for (std::size_t i = 1; i < days.size(); ++i) {
            EXPECT_DOUBLE_EQ(days[i].mainHoldPercent() + days[i].disperseHoldPercent(), 100);
            // The main force's holding is kept in parts per million. It must stay strictly between
            // nothing and the whole, so neither group ever holds all the shares.
            ASSERT_GT(days[i].mainHoldPpm, 0);
            ASSERT_LT(days[i].mainHoldPpm, 1'000'000);
            const qint64 net = days[i].orders.mainNetVolume();
            const qint64 change = days[i].mainHoldPpm - days[i - 1].mainHoldPpm;
            // Adds one when both comparisons have the same answer. A net of +300 with a holding up
            // by 2 counts, and so does a net of -300 with a holding down by 2; a zero is treated
            // like a fall.
            followed += (net > 0) == (change > 0);
        }
        EXPECT_GT(followed, int(days.size()) / 2);
    }
}

TEST_F(Level2FiguresTest, TheSameSeedGivesTheSameFigures)
{
    const Security& security = securityOf(samples[2]);
    const MarketMoment moment = momentOf(replayDay, QTime(10, 12));
    // A second object over the same market, so the equality below does not come from one object
    // returning its own earlier answer.
    const Level2Figures again(market_);
    EXPECT_EQ(again.history(security, moment), figures_.history(security, moment));
    // Only the seed differs; the clock is the same, so a difference in the figures can come from
    // nothing else.
    const Market other(MarketSeed + 1, clock_);
    const Level2Figures otherFigures(other);
    EXPECT_NE(otherFigures.now(security, moment), figures_.now(security, moment));
}

// Makes a day in which small orders take the other side of the main force, so that shares bought
// equal shares sold. For 30,000 bought and 0 sold, Large buys 30,000, Small sells 30,000, and both
// sides total 30,000.
OrderStatistics mainForce(qint64 bought, qint64 sold, qint64 buyOrders, qint64 sellOrders)
{
    OrderStatistics orders;
    orders.bought[std::size_t(OrderSize::Large)] = bought;
    orders.sold[std::size_t(OrderSize::ExtraLarge)] = sold;
    orders.bought[std::size_t(OrderSize::Small)] = sold;
    orders.sold[std::size_t(OrderSize::Small)] = bought;
    orders.buyOrders = buyOrders;
    orders.sellOrders = sellOrders;
    return orders;
}

TEST(DdeTest, TheDdeCountsBackFromTheLastDay)
{
    // On 1,000,000 circulating shares, DDX 1 is a net 10,000 shares.
    std::vector<Level2Day> days;
    // The days run from oldest to newest. Dates are left blank and holdings at zero, so the
    // expected values rest on the orders and their sequence alone.
    for (qint64 net : {-20'000, 10'000, 20'000, -5'000, 10'000, 10'000, 30'000})
        days.push_back({QDate(), net > 0 ? mainForce(net, 0, 30, 50) : mainForce(0, -net, 50, 30), 0});
    const DdeFigures dde = ddeOf(days, 1'000'000);
    EXPECT_DOUBLE_EQ(dde.ddx, 3);
    EXPECT_DOUBLE_EQ(dde.ddy, 0.2);
    EXPECT_DOUBLE_EQ(dde.ddz, 50);
    // The last five nets are 20,000, -5,000, 10,000, 10,000 and 30,000. They add up to 65,000
    // shares, or 6.5 percent of the circulation.
    EXPECT_DOUBLE_EQ(dde.ddx5, 6.5);
    // Only seven days exist, so the sums over ten and over twenty days both take them all: 55,000
    // shares, or 5.5.
    EXPECT_DOUBLE_EQ(dde.ddx10, 5.5);
    EXPECT_DOUBLE_EQ(dde.ddx20, 5.5);
    // Five of the seven days have a positive net. The unbroken run counted back from the last day
    // is only three, because the -5,000 ends it.
    EXPECT_EQ(dde.up10, 5);
    EXPECT_EQ(dde.upDays, 3);
    EXPECT_DOUBLE_EQ(dde.bigBuy, 0.5);
    EXPECT_DOUBLE_EQ(dde.lagerSell, 0);
    // Without circulating shares there is nothing to divide by, and without days there is no last
    // day; both must give zero.
    EXPECT_EQ(ddeOf(days, 0).ddx, 0);
    EXPECT_EQ(ddeOf({}, 1'000'000).ddx, 0);
}

TEST_F(Level2FiguresTest, TheDdeOfTheDayOnShowCountsItsPastDays)
{
    const Security& security = securityOf(samples[0]);
    const MarketMoment moment = momentOf(replayDay, QTime(11, 0));
    const std::vector<Level2Day> history = figures_.history(security, moment);
    // Takes the day on show and the keptPastDays rows before it. The history must have at least
    // that many rows for the start to be valid.
    const std::vector<Level2Day> last(history.end() - Level2Figures::keptPastDays - 1, history.end());
    const DdeFigures expected = ddeOf(last, security.circulatingShares);
    const DdeFigures dde = figures_.dde(security, moment);
    EXPECT_DOUBLE_EQ(dde.ddx, expected.ddx);
    EXPECT_DOUBLE_EQ(dde.ddx20, expected.ddx20);
    // The run of rising days is counted within those rows, so it cannot be longer than their
    // number.
    EXPECT_EQ(dde.upDays, expected.upDays);
}

}  // namespace
}  // namespace level2_figures_test
