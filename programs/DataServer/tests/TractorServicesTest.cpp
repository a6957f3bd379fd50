/*
 * Checks the replies of two requests of one service on a replayed server: 27106 ranks a market's
 * stocks by their runs, and 27108 lists the runs of one stock. Each test first sets the server's
 * time, which decides what runs have come, then asks. The replies are compared with each other, or
 * with orders, plans and suspensions worked out here from the same replay day and seed. Those
 * comparisons hold only while the server uses that day and seed too.
 */
#include "ReplayedServer.h"

#include "DataServer/market/DayHistory.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/level2/DayOrders.h"
#include "DataServer/services/SecurityRequest.h"

#include "FullMarket.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

#include <map>

using namespace dataserver;
using namespace dataserver::test;

namespace tractor_services_test {
namespace {

// Goes with both message ids and both markets, Shanghai (0) included.
const QString Service = QStringLiteral("L2_SZ_DIST");

// Market 0 is Shanghai and 1 is Shenzhen; one to five days are served. Nothing is checked here, so
// that the refusals test can send values outside these.
qpl::TDFieldSet totalsRequest(std::uint32_t market, std::uint32_t days)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("CommandType"), 0);
    fields.AddUInt32(QStringLiteral("Market"), market);
    fields.AddUInt32(QStringLiteral("NDay"), days);
    return fields;
}

// marketType as the server writes it.
qpl::TDFieldSet runsRequest(const QString& code, std::uint32_t marketType, std::uint32_t days)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("CommandType"), 0);
    fields.AddAscii(QStringLiteral("CodeNum"), code);
    fields.AddUInt32(QStringLiteral("MarketType"), marketType);
    fields.AddUInt32(QStringLiteral("NDay"), days);
    return fields;
}

// The entries are returned by value because callers pass the reply of ask() straight in. In a
// range-for over such a call, the vector lives as long as the loop even where the reply itself is
// already gone.
std::vector<qpl::TDFieldSet> entriesOf(const qpl::TDFieldSet& reply, const char* list)
{
    return qpl_testing::entriesOf(reply.GetSequence(QString::fromLatin1(list)));
}

class TractorServicesTest : public ReplayedServerTest {};

// Each exchange's ranking lists its own stocks, most runs first, and each
// stock's totals are the sums of the runs its detail lists, over one to five days.
TEST_F(TractorServicesTest, TotalsAreTheSumsOfTheRuns)
{
    setTime(QTime(15, 0));
    for (std::uint32_t market : {0u, 1u}) {
        for (std::uint32_t days : {1u, 5u}) {
            SCOPED_TRACE(std::to_string(market) + " " + std::to_string(days));
            const qpl::TDFieldSet reply = ask(Service, 27106, totalsRequest(market, days));
            ASSERT_EQ(errorOf(reply), 0u);
            EXPECT_EQ(reply.GetUInt32(QStringLiteral("Market")), market);
            const std::vector<qpl::TDFieldSet> totals = entriesOf(reply, "TractorTotalList");
            // Asserted, not just expected: with an empty list, totals.size() - 1 below would wrap
            // round to a huge index.
            ASSERT_GT(totals.size(), 10u);
            // Equal counts may follow each other, so ties are let through in whatever order they
            // come.
            for (std::size_t i = 1; i < totals.size(); ++i)
                EXPECT_GE(totals[i - 1].GetUInt32(QStringLiteral("Count")), totals[i].GetUInt32(QStringLiteral("Count")));
            // The first, middle and last entries stand for the list, as each costs a detail
            // request: of 11 entries, 0, 5 and 10.
            for (std::size_t i : {std::size_t(0), totals.size() / 2, totals.size() - 1}) {
                const qpl::TDFieldSet& total = totals[i];
                const std::uint32_t type = total.GetUInt32(QStringLiteral("MarketType"));
                // The type in the reply is in the server's numbering, so it is converted before
                // the exchange is tested, but goes back unchanged in the detail request.
                EXPECT_EQ(market == 0, market_type::isShanghai(market_type::fromServer(type)));
                const qpl::TDFieldSet detail =
                    ask(Service, 27108, runsRequest(total.GetAscii(QStringLiteral("CodeNum")), type, days));
                ASSERT_EQ(errorOf(detail), 0u);
                EXPECT_EQ(detail.GetAscii(QStringLiteral("CodeNum")), total.GetAscii(QStringLiteral("CodeNum")));
                const std::vector<qpl::TDFieldSet> runs = entriesOf(detail, "TractorItem_List");
                // Count means two things: in a total it is the number of runs, in a run it is the
                // number of orders.
                EXPECT_EQ(runs.size(), total.GetUInt32(QStringLiteral("Count")));
                // Summed in 64 bits, like VolumeCnt, since the 32-bit volumes of several runs can
                // add up to more than 32 bits hold.
                std::uint64_t volume = 0;
                for (const qpl::TDFieldSet& run : runs) {
                    volume += run.GetUInt32(QStringLiteral("L2TraVol"));
                    EXPECT_GE(run.GetUInt32(QStringLiteral("Count")), 5u);
                    EXPECT_GT(run.GetDecimal(QStringLiteral("Price")), 0);
                    EXPECT_TRUE(run.GetUInt32(QStringLiteral("Ordertype")) == 1
                                || run.GetUInt32(QStringLiteral("Ordertype")) == 2);
                }
                EXPECT_EQ(volume, total.GetUInt64(QStringLiteral("VolumeCnt")));
            }
        }
    }
}

// Every run the detail lists is in the day's order stream: its orders of one
// side and size, each within a minute of the one before, the first at the
// run's moment and price.
TEST_F(TractorServicesTest, RunsAppearInTheDaysOrders)
{
    setTime(QTime(15, 0));
    const qpl::TDFieldSet reply = ask(Service, 27106, totalsRequest(1, 1));
    // The ranking starts with the stock of most runs, which gives the loop below the most to
    // check.
    const qpl::TDFieldSet first = entriesOf(reply, "TractorTotalList").front();
    const Security& stock = security(first.GetAscii(QStringLiteral("CodeNum")).toLatin1().constData(),
                                     market_type::fromServer(first.GetUInt32(QStringLiteral("MarketType"))));
    // The order stream is made here rather than asked for, so the detail is checked against
    // something other than the service's own replies.
    const DayOrders orders = DayOrders::make(stock, DayPath::make(stock, replayDay, MarketSeed), replayDay, MarketSeed);
    const std::vector<qpl::TDFieldSet> runs =
        entriesOf(ask(Service, 27108, runsRequest(stock.code, market_type::toServer(stock.marketType), 1)),
                  "TractorItem_List");
    ASSERT_FALSE(runs.empty());
    for (const qpl::TDFieldSet& run : runs) {
        // The last six digits are the time as HHmmss and those before them the day as yyyyMMdd: a
        // run starting at 10:01:05 ends in 100105.
        const quint64 date = run.GetUInt64(QStringLiteral("Date"));
        EXPECT_EQ(date / 1000000, quint64(replayDay.toString(QStringLiteral("yyyyMMdd")).toULongLong()));
        const QTime start = *security_request::timeOfDay(qint64(date % 1000000));
        const auto side = OrderSide(run.GetUInt32(QStringLiteral("Ordertype")));
        // L2TraVol is the volume of the whole run, and its orders are of one size, so 1500 over 5
        // orders means 300 each.
        const qint64 each = run.GetUInt32(QStringLiteral("L2TraVol")) / run.GetUInt32(QStringLiteral("Count"));
        // Only an order at exactly the run's start can open the chain; after that each match joins
        // if it is at most 60 seconds after the last one taken. From 10:01:00, orders at 10:01:40
        // and 10:02:30 join, but one at 10:03:40 is 70 seconds on and ends the chain for all later
        // ones too. This relies on the orders being in time order.
        std::vector<const OrderRecord*> found;
        for (const OrderRecord& order : orders.all())
            if (!order.cancel && order.side == side && order.volume == each && order.time >= start
                && (found.empty() ? order.time == start : found.back()->time.secsTo(order.time) <= 60))
                found.push_back(&order);
        // Other orders of the same side and size may fall into the chain, so more than the run's
        // own count is accepted.
        ASSERT_GE(found.size(), run.GetUInt32(QStringLiteral("Count")));
        EXPECT_DOUBLE_EQ(found.front()->price, run.GetDecimal(QStringLiteral("Price")));
    }
}

// On the day on show a run counts once the order streams show its last order.
TEST_F(TractorServicesTest, TheDayOnShowCountsTheRunsCome)
{
    setTime(QTime(10, 0));
    const std::vector<qpl::TDFieldSet> morning = entriesOf(ask(Service, 27106, totalsRequest(0, 1)), "TractorTotalList");
    ASSERT_FALSE(morning.empty());
    for (const qpl::TDFieldSet& total : morning) {
        const qpl::TDFieldSet runs =
            ask(Service, 27108, runsRequest(total.GetAscii(QStringLiteral("CodeNum")),
                                            total.GetUInt32(QStringLiteral("MarketType")), 1));
        // Date is the run's start. The minute of 10:00 is shown whole, so a start of 10:00:20
        // (100020) is fine at 10:00:00, and the bound is 10:01:00.
        for (const qpl::TDFieldSet& run : entriesOf(runs, "TractorItem_List"))
            EXPECT_LT(run.GetUInt64(QStringLiteral("Date")) % 1000000, 100100u);
    }
    setTime(QTime(15, 0));
    const std::vector<qpl::TDFieldSet> day = entriesOf(ask(Service, 27106, totalsRequest(0, 1)), "TractorTotalList");
    // This compares the number of stocks ranked, not of runs: the list grows as stocks get their
    // first run.
    EXPECT_LT(morning.size(), day.size());
}

// The order streams show a minute's orders whole from its start, so a run
// counts from the start of the minute of its last order, in the detail and in
// the ranking alike, whenever in the minute either is asked.
TEST_F(TractorServicesTest, ARunCountsFromTheMinuteOfItsLastOrder)
{
    const Security* stock = nullptr;
    QTime last;
    for (const Security& security : fullMarket().securities()) {
        if (security.marketType != market_type::shanghaiA)
            continue;
        const std::vector<TractorRun> runs = plannedTractorRuns(security, replayDay, MarketSeed);
        // A single run makes the count go straight from 0 to 1. Its last order must not fall on a
        // full minute, or counting from the order itself and from the start of its minute would
        // look the same. A suspended stock would never show its planned run.
        if (runs.size() == 1 && runs.front().times.back() > QTime(10, 0) && runs.front().times.back() < QTime(11, 0)
            && runs.front().times.back().second() > 0 && !DayPath::make(security, replayDay, MarketSeed).suspended()) {
            stock = &security;
            last = runs.front().times.back();
            break;
        }
    }
    ASSERT_TRUE(stock);
    // Drops the seconds: for a last order at 10:24:37 this is 10:24:00, and the times asked below
    // are 10:23:59, 10:24:00 and 10:24:59, expecting 0, 1 and 1 runs.
    const QTime minute(last.hour(), last.minute());
    const std::uint32_t type = market_type::toServer(stock->marketType);
    // Asks anew on each call, so the answer follows the time just set. A stock missing from the
    // ranking counts as 0, to match an empty detail.
    const auto rankedCount = [&] {
        for (const qpl::TDFieldSet& total : entriesOf(ask(Service, 27106, totalsRequest(0, 1)), "TractorTotalList"))
            if (total.GetAscii(QStringLiteral("CodeNum")) == stock->code)
                return total.GetUInt32(QStringLiteral("Count"));
        return 0u;
    };
    for (const QTime time : {minute.addSecs(-1), minute, minute.addSecs(59)}) {
        SCOPED_TRACE(time.toString().toStdString());
        setTime(time);
        const std::size_t listed =
            entriesOf(ask(Service, 27108, runsRequest(stock->code, type, 1)), "TractorItem_List").size();
        EXPECT_EQ(listed, time < minute ? 0u : 1u);
        EXPECT_EQ(rankedCount(), listed);
    }
}

// A suspended day plants no runs in its orders, so the ranking counts none of
// its planned runs either: totals stay the sums of the runs listed.
TEST_F(TractorServicesTest, SuspendedDaysCountNoRuns)
{
    setTime(QTime(15, 0));
    // Builds the five trading days backwards from the replay day, putting each earlier one in
    // front, so the oldest comes first. They have to be the same days that a request for 5 days
    // covers.
    const std::vector<QDate> days = [] {
        std::vector<QDate> dates{replayDay};
        while (dates.size() < 5)
            dates.insert(dates.begin(), *TradingCalendar::shipped().previousTradingDay(dates.front()));
        return dates;
    }();
    std::vector<const Security*> planned;  // stocks with runs planned on a day they were suspended on
    for (const Security& stock : fullMarket().securities()) {
        // Index and fund types are refused with 404 by the detail request, so only shares are
        // looked at.
        if (!market_type::isAShare(stock.marketType) && !market_type::isBShare(stock.marketType))
            continue;
        // One flag for each entry of days, in the same order, which lets the loop below use one
        // index for both.
        const std::vector<bool> suspended = suspendedOn(stock, days, MarketSeed, TradingCalendar::shipped());
        for (std::size_t i = 0; i < days.size(); ++i)
            if (suspended[i] && !plannedTractorRuns(stock, days[i], MarketSeed).empty()) {
                planned.push_back(&stock);
                // One such day is enough; going on could list the stock twice.
                break;
            }
    }
    // Without some such stocks the loop at the end would check nothing and still pass.
    ASSERT_GE(planned.size(), 3u);
    // The time no longer changes, so one ranking for each market serves all the stocks below.
    std::map<std::uint32_t, std::vector<qpl::TDFieldSet>> rankings;
    for (std::uint32_t market : {0u, 1u})
        rankings[market] = entriesOf(ask(Service, 27106, totalsRequest(market, 5)), "TractorTotalList");
    for (const Security* stock : planned) {
        SCOPED_TRACE(stock->code.toStdString());
        const std::uint32_t type = market_type::toServer(stock->marketType);
        const std::vector<qpl::TDFieldSet> runs =
            entriesOf(ask(Service, 27108, runsRequest(stock->code, type, 5)), "TractorItem_List");
        std::uint64_t volume = 0;
        for (const qpl::TDFieldSet& run : runs)
            volume += run.GetUInt32(QStringLiteral("L2TraVol"));
        // These stay 0 when the stock is not ranked, which is right if all its planned runs fell
        // on suspended days. With two runs planned on a suspended day and one of 5000 on a trading
        // day, both replies must give 1 run and 5000.
        std::uint32_t rankedCount = 0;
        std::uint64_t rankedVolume = 0;
        for (const qpl::TDFieldSet& total : rankings[market_type::isShanghai(stock->marketType) ? 0 : 1])
            if (total.GetAscii(QStringLiteral("CodeNum")) == stock->code
                && total.GetUInt32(QStringLiteral("MarketType")) == type) {
                rankedCount = total.GetUInt32(QStringLiteral("Count"));
                rankedVolume = total.GetUInt64(QStringLiteral("VolumeCnt"));
            }
        EXPECT_EQ(rankedCount, runs.size());
        EXPECT_EQ(rankedVolume, volume);
    }
}

// Both lists are pushed again once runs have come since: the ranking with
// more runs, the detail of a stock with the run that came.
TEST_F(TractorServicesTest, ListsArePushedAsRunsCome)
{
    // A Shanghai stock whose first run of the day comes between 10:01 and 11:00.
    const Security* stock = nullptr;
    for (const Security& security : fullMarket().securities()) {
        if (security.marketType != market_type::shanghaiA)
            continue;
        const std::vector<TractorRun> runs = plannedTractorRuns(security, replayDay, MarketSeed);
        // The run must start at 10:01 or later because at 10:00 the whole minute is already shown,
        // and a run within it could be listed at once. Its last order before 11:00 makes sure it
        // has come when the time is moved there.
        if (!runs.empty() && runs.front().times.front() >= QTime(10, 1) && runs.front().times.back() < QTime(11, 0)
            && !DayPath::make(security, replayDay, MarketSeed).suspended()) {
            stock = &security;
            break;
        }
    }
    ASSERT_TRUE(stock);
    setTime(QTime(10, 0));
    const std::uint32_t type = market_type::toServer(stock->marketType);
    // The last argument is the channel, by which the pushes are told apart below: 1 for the
    // ranking, 2 for the detail.
    const std::vector<qpl::TDFieldSet> ranked = entriesOf(ask(Service, 27106, totalsRequest(0, 1), 1), "TractorTotalList");
    EXPECT_TRUE(entriesOf(ask(Service, 27108, runsRequest(stock->code, type, 1), 2), "TractorItem_List").empty());

    setTime(QTime(11, 0));
    // Keyed by channel, so a later push replaces an earlier one of the same list. The loop ends
    // when both channels have been heard or a wait brings nothing, and the assertion then tells
    // the two apart.
    std::map<std::uint32_t, qpl::TDFieldSet> pushed;
    while (pushed.size() < 2 && client_.waitForPublications(1))
        for (const qpl::Frame& frame : client_.takePublications())
            pushed[frame.channel] = frame.fields;
    ASSERT_EQ(pushed.size(), 2u);
    EXPECT_GT(entriesOf(pushed[1], "TractorTotalList").size(), ranked.size());
    EXPECT_EQ(pushed[2].GetAscii(QStringLiteral("CodeNum")), stock->code);
    EXPECT_FALSE(entriesOf(pushed[2], "TractorItem_List").empty());

    // An unsubscription is answered with the head alone.
    const qpl::TDFieldSet left = ask(Service, 27106, [] {
        qpl::TDFieldSet fields = totalsRequest(0, 1);
        return qpl_testing::with(fields, "CommandType", std::uint32_t(1));
    }(), 1);
    EXPECT_EQ(qpl_testing::fieldNames(left), (QStringList{"ErrCode", "Market"}));
}

// Numbers out of range, such as 0 or 6 days or market 2, are answered with 400. A request whose
// numbers are in range but whose code and market type name no stock served here gets 404.
TEST_F(TractorServicesTest, RefusesWhatItDoesNotServe)
{
    setTime(QTime(15, 0));
    const std::uint32_t shanghaiA = market_type::toServer(market_type::shanghaiA);
    const std::uint32_t shenzhenA = market_type::toServer(market_type::shenzhenA);
    const struct {
        std::uint32_t messageId;
        qpl::TDFieldSet fields;
        std::uint32_t error;
    } cases[] = {
        {27106, totalsRequest(0, 0), 400},
        {27106, totalsRequest(1, 6), 400},
        {27106, totalsRequest(2, 1), 400},
        {27108, runsRequest(QStringLiteral("600000"), shanghaiA, 6), 400},
        {27108, runsRequest(QStringLiteral("600000"), shanghaiA, 0), 400},
        {27108, runsRequest(QStringLiteral("999999"), shanghaiA, 1), 404},
        {27108, runsRequest(QStringLiteral("000001"), shanghaiA, 1), 404},  // the other exchange's market type
        {27108, runsRequest(QStringLiteral("399001"), market_type::toServer(market_type::shenzhenIndex), 1), 404},
        {27108, runsRequest(QStringLiteral("510050"), market_type::toServer(market_type::shanghaiFund), 1), 404},
        {27108, runsRequest(QStringLiteral("../../x"), shenzhenA, 1), 404},
    };
    for (const auto& c : cases) {
        // The row's index is its address less the start of the table, so c has to stay a
        // reference. The row for 999999 is traced as "27108 5".
        SCOPED_TRACE(std::to_string(c.messageId) + " " + std::to_string(&c - cases));
        const qpl::TDFieldSet reply = ask(Service, c.messageId, c.fields);
        EXPECT_EQ(errorOf(reply), c.error);
    }
}

}  // namespace
}  // namespace tractor_services_test
