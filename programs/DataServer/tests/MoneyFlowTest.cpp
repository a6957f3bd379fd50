/*
 * Checks the MoneyFlow model directly, without a server. The first tests feed it hand-made deals
 * and compare sizes, sides and five-minute points with sums worked out by hand. The later ones ask
 * it for days of stocks and indexes in a seeded market and compare them with deals rebuilt from
 * the same security, date and seed, or with sums over points and index members. That market is
 * shared by the suite, while its clock is set to 10:02:30 again before each test.
 */
#include "DataServer/moneyflow/MoneyFlow.h"

#include "ReplayedServices.h"

#include "DataServer/market/CallAuction.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/TradingCalendar.h"

#include "FullMarket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

using namespace dataserver;
using dataserver::test::replayDay;

namespace {


// Builds a deal whose time is its slot in minutes after 09:30, so slot 3 is at 09:33. The lunch
// break is not taken into account, which suits the morning slots used here.
Deal deal(int slot, double price, qint64 volume, DealSide side, quint32 trades = 1)
{
    return Deal{QTime(9, 30).addSecs(slot * 60), slot, price, volume, side, trades};
}

TEST(MoneyFlowTest, OrderSizeByAmountOfOneOrder)
{
    // Each limit belongs to the larger size: 39,999.99 is still small and 40,000 is medium. The
    // same holds at 200,000 and 1,000,000.
    const struct {
        double amount;
        OrderSize size;
    } cases[] = {
        {0, OrderSize::Small},          {39'999.99, OrderSize::Small},  {40'000, OrderSize::Medium},
        {199'999, OrderSize::Medium},   {200'000, OrderSize::Large},    {999'999, OrderSize::Large},
        {1'000'000, OrderSize::ExtraLarge}, {5e8, OrderSize::ExtraLarge},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orderSizeOf(c.amount), c.size) << c.amount;
}

TEST(MoneyFlowTest, PointMomentsAreTheFiveMinuteSpansOfTheSessions)
{
    // A moment is the end of its span written as hours, minutes and seconds, so 93500 is 09:35:00.
    // Slot 0 joins slots 1 to 5 in the first span. The afternoon begins at slot 121, which
    // likewise joins the five slots after it in the span ending 13:05.
    const struct {
        int slot;
        quint32 moment;
    } cases[] = {
        {0, 93500},   {1, 93500},   {5, 93500},   {6, 94000},   {25, 95500},  {26, 100000},
        {120, 113000}, {121, 130500}, {126, 130500}, {127, 131000}, {241, 150000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoneyFlow::pointMoment(c.slot), c.moment) << c.slot;

    // The distinct moments over all slots must number exactly pointCount, so a whole day has no
    // span too many or too few.
    std::set<quint32> moments;
    for (int slot = 0; slot < minuteSlotCount; ++slot)
        moments.insert(MoneyFlow::pointMoment(slot));
    EXPECT_EQ(int(moments.size()), MoneyFlow::pointCount);
}

TEST(MoneyFlowTest, DealsFlowByActiveSideAndSizeOfEachTrade)
{
    const Deal deals[] = {
        deal(0, 10.0, 1'000, DealSide::Buy),         // 10,000 yuan: small inflow
        deal(3, 10.0, 100'000, DealSide::Sell),      // 1,000,000 yuan: extra-large outflow
        deal(3, 10.0, 100'000, DealSide::Buy, 10),   // ten orders of 100,000 yuan: medium inflow
        deal(7, 20.0, 25'000, DealSide::Buy),        // 500,000 yuan: large inflow
    };
    const FlowDay day = MoneyFlow::dayOf(replayDay, deals);

    EXPECT_EQ(day.date, replayDay);
    // The four numbers are amount in, amount out, volume in and volume out.
    EXPECT_EQ(day.total[OrderSize::Small], (SizeFlow{10'000, 0, 1'000, 0}));
    EXPECT_EQ(day.total[OrderSize::Medium], (SizeFlow{1'000'000, 0, 100'000, 0}));
    EXPECT_EQ(day.total[OrderSize::Large], (SizeFlow{500'000, 0, 25'000, 0}));
    EXPECT_EQ(day.total[OrderSize::ExtraLarge], (SizeFlow{0, 1'000'000, 0, 100'000}));
    EXPECT_DOUBLE_EQ(day.total.inflow(), 1'510'000);
    EXPECT_DOUBLE_EQ(day.total.outflow(), 1'000'000);
    // Main flow is the large and extra-large orders, and retail flow the small and medium ones:
    // 10,000 + 1,000,000 = 1,010,000.
    EXPECT_DOUBLE_EQ(day.total.mainNetInflow(), 500'000 - 1'000'000);
    EXPECT_DOUBLE_EQ(day.total.retailNetInflow(), 1'010'000);
    // The net is taken as a share of inflow and outflow together, which gives about 20.3 percent
    // here.
    EXPECT_DOUBLE_EQ(day.total.netInflowPercent(), 510'000.0 / 2'510'000 * 100);

    // Slots 0 and 3 share the span ending 09:35 and slot 7 falls in the next. Each point holds
    // only its own span and no running total, so the second shows 500,000 and not 1,510,000.
    ASSERT_EQ(day.points.size(), 2u);
    EXPECT_EQ(day.points[0].moment, 93500u);
    EXPECT_DOUBLE_EQ(day.points[0].figures.inflow(), 1'010'000);
    EXPECT_EQ(day.points[1].moment, 94000u);
    EXPECT_DOUBLE_EQ(day.points[1].figures.inflow(), 500'000);
}

TEST(MoneyFlowTest, NoDealsNoFlow)
{
    const FlowDay day = MoneyFlow::dayOf(replayDay, {});
    EXPECT_EQ(day.total, FlowFigures{});
    EXPECT_TRUE(day.points.empty());
    // With nothing traded the percentage would divide zero by zero, so it has to come out as 0 and
    // not as NaN.
    EXPECT_DOUBLE_EQ(day.total.netInflowPercent(), 0);
}

// A market whose clock stands still at a chosen time of the replayed day.
class MoneyFlowMarketTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QString error;
        // The lambda reads the static elapsed_ each time, so standAt() moves this clock after it
        // was made. The replay is created before SetUp first moves elapsed_, which lets it start
        // at 09:15.
        clock_ = new MarketClock(*MarketClock::replay(TradingCalendar::shipped(), replayDay.toString(Qt::ISODate), 1,
                                                      &error, [] { return elapsed_; }));
        market_ = new Market(test::MarketSeed, *clock_);
        quotes_ = new MarketQuotes(*market_);
        flow_ = new MoneyFlow(*market_, *quotes_);
    }
    static void TearDownTestSuite()
    {
        delete flow_;
        delete quotes_;
        delete market_;
        delete clock_;
    }
    void SetUp() override { standAt(QTime(10, 2, 30)); }

    // The replay starts at 09:15.
    static void standAt(QTime time)
    {
        elapsed_ = std::chrono::milliseconds(QTime(9, 15).msecsTo(time));
    }
    // Throws when the code is not found, so that the tests can work with a reference and need no
    // null check.
    static const Security& security(int marketType, const char* code)
    {
        const Security* found = quotes_->find(marketType, QString::fromLatin1(code));
        if (!found)
            throw std::runtime_error(std::string("no security ") + code);
        return *found;
    }
    // Makes a day's deals in steps: the path first, the call auction from the path, then the deals
    // from both. The same seed must go into each step as into market_, or the exact comparisons
    // with the model would fail.
    static DayDeals dealsOf(const Security& security, QDate date)
    {
        const DayPath path = DayPath::make(security, date, test::MarketSeed);
        return DayDeals::make(security, path, CallAuction::make(security, path, date, test::MarketSeed), date,
                              test::MarketSeed);
    }

    static inline std::chrono::milliseconds elapsed_{0};
    static inline MarketClock* clock_ = nullptr;
    static inline Market* market_ = nullptr;
    static inline MarketQuotes* quotes_ = nullptr;
    static inline MoneyFlow* flow_ = nullptr;
};

// Every deal is bought or sold actively: a whole day's inflow and outflow add
// up to the amount its day path traded.
TEST_F(MoneyFlowMarketTest, WholeDayFlowAddsUpToTheAmountTraded)
{
    const Security& stock = security(10, "600000");
    const FlowDay whole = flow_->day(stock, QDate(2024, 3, 4), QTime(15, 0));
    const DayPath path = DayPath::make(stock, QDate(2024, 3, 4), test::MarketSeed);
    // The amounts of the path's minutes run on through the day, so the last one is the day's
    // total.
    EXPECT_NEAR(whole.total.inflow() + whole.total.outflow(), path.minutes().back().amount, 1.0);

    FlowFigures summed;
    for (const FlowPoint& point : whole.points)
        summed += point.figures;
    EXPECT_NEAR(summed.inflow(), whole.total.inflow(), 1e-3);
    EXPECT_NEAR(summed.outflow(), whole.total.outflow(), 1e-3);
}

TEST_F(MoneyFlowMarketTest, TodayFlowsUpToTheClock)
{
    const Security& stock = security(10, "600000");
    const DayDeals deals = dealsOf(stock, replayDay);
    std::vector<Deal> reached;
    for (const Deal& deal : deals.all())
        if (deal.time <= QTime(10, 2, 30))
            reached.push_back(deal);
    // Some deals must lie after the clock, or the test could not tell a cut-off day from a whole
    // one.
    ASSERT_LT(reached.size(), deals.all().size());

    const FlowDay now = flow_->now(stock);
    EXPECT_EQ(now, MoneyFlow::dayOf(replayDay, reached));
    // 10:02:30 lies in the span ending 10:05, so the last point is one that is still filling up.
    EXPECT_EQ(now.points.back().moment, 100500u);
}

TEST_F(MoneyFlowMarketTest, WholeDayFromItsDealsSameSeedSameFlow)
{
    const Security& stock = security(0, "000001");
    const DayDeals deals = dealsOf(stock, replayDay);
    // The whole day is given although the clock stands at 10:02:30: day() goes by the time passed
    // to it, while now() goes by the clock.
    const FlowDay whole = flow_->day(stock, replayDay, QTime(15, 0));
    EXPECT_EQ(whole, MoneyFlow::dayOf(replayDay, deals.all()));
    EXPECT_EQ(int(whole.points.size()), MoneyFlow::pointCount);
    EXPECT_EQ(whole, flow_->day(stock, replayDay, QTime(15, 0)));
}

TEST_F(MoneyFlowMarketTest, AnIndexFlowsWithItsMembers)
{
    const Security& index = security(9, "399005");
    const std::vector<const Security*>* members = quotes_->indexMembers().membersOf(index.codeNumber());
    ASSERT_TRUE(members);
    FlowFigures summed;
    // The expected figures are the plain sum of the members' flows at the same standing clock,
    // without weights.
    for (const Security* member : *members)
        summed += flow_->now(*member).total;
    const FlowDay day = flow_->now(index);
    EXPECT_NEAR(day.total.inflow(), summed.inflow(), 1.0);
    EXPECT_NEAR(day.total.mainOutflow(), summed.mainOutflow(), 1.0);
    EXPECT_FALSE(day.points.empty());
}

// An index's day sums all its members' days: each is made once and kept.
TEST_F(MoneyFlowMarketTest, AnIndexsDaysAreMadeOnce)
{
    const Security& index = security(9, "399673");
    const std::vector<FlowDay> first = flow_->days(index, QDate(2023, 11, 1), replayDay);
    ASSERT_GT(first.size(), 80u);
    // Read after the first call has made the days. The second call must return equal days and
    // leave the counter as it was, which shows that they were not made again.
    const std::uint64_t made = flow_->securityDaysMade();
    EXPECT_EQ(flow_->days(index, QDate(2023, 11, 1), replayDay), first);
    EXPECT_EQ(flow_->securityDaysMade(), made);
}

TEST_F(MoneyFlowMarketTest, DaysEndAtTheDayOnShow)
{
    const Security& stock = security(10, "600000");
    const std::vector<FlowDay> days = flow_->days(stock, QDate(2024, 2, 26), QDate(2024, 3, 20));
    // The range asked for runs to 20 March but is cut at the day on show: four days in February,
    // then 1, 4 and 5 March.
    ASSERT_EQ(days.size(), 7u);  // 26 Feb to 5 Mar
    EXPECT_EQ(days.front().date, QDate(2024, 2, 26));
    // The last day reaches only to the clock, while the earlier ones are whole, as the next check
    // shows for 4 March.
    EXPECT_EQ(days.back(), flow_->now(stock));
    EXPECT_EQ(days[5], flow_->day(stock, QDate(2024, 3, 4), QTime(15, 0)));
}

TEST_F(MoneyFlowMarketTest, TradingDaysCountedFromABase)
{
    // A negative count goes back from the base and a positive one forward, in both cases with the
    // oldest day first. A base without trading is skipped, so two days back from Sunday 3 March
    // are 29 February and 1 March. Three days forward from 2 March give only two, because the day
    // on show ends the list.
    const struct {
        QDate base;
        int count;
        std::vector<QDate> dates;
    } cases[] = {
        {QDate(2024, 3, 5), -3, {QDate(2024, 3, 1), QDate(2024, 3, 4), QDate(2024, 3, 5)}},
        {QDate(2024, 3, 3), -2, {QDate(2024, 2, 29), QDate(2024, 3, 1)}},  // a Sunday
        {QDate(2024, 3, 20), -1, {QDate(2024, 3, 5)}},                      // never past the day on show
        {QDate(2024, 3, 2), 3, {QDate(2024, 3, 4), QDate(2024, 3, 5)}},
        {QDate(2024, 3, 5), 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(flow_->tradingDays(c.base, c.count), c.dates) << c.base.toString().toStdString() << " " << c.count;
}

}  // namespace
