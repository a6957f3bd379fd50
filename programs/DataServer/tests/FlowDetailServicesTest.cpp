/*
 * Asks a server that replays a market day for money flow figures, for the day so far, at points
 * through the day and as a history of days, and compares the replies with figures computed here by
 * a second MoneyFlow over the same market. The replies depend on the replay time, so each test
 * sets it before asking, and passes the same time to its own computation. Requests for the current
 * day also subscribe the client: moving the time on then brings publications, which the push tests
 * collect until the expected figures turn up. The remaining tests cover index days, the split by
 * exchange and refused requests.
 */
#include "ReplayedServer.h"

#include "DataServer/flowdetail/FlowDetailServices.h"
#include "DataServer/flowdetail/IndexFlowDays.h"
#include "DataServer/market/IndexMembers.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/moneyflow/MoneyFlow.h"

#include "FullMarket.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

const QString FinaData = QStringLiteral("FINADATA_DIST");
const QString ShanghaiHistory = QStringLiteral("HISDATA_SH_L2_DIST");
const QString ShenzhenHistory = QStringLiteral("HISDATA_SZ_L2_DIST");
const QString Level1History = QStringLiteral("HISDATA_L1_DIST");

// The order must match amountsOf for FlowFigures, since the two lists are compared by position.
// The names run one step off the enum: BigOrder is compared with OrderSize::Large, and LargeOrder
// with OrderSize::ExtraLarge.
const char* const AmountNames[] = {"BuyBigOrder", "SelBigOrder", "BuyMinOrder", "SelMinOrder",
                                   "BuyMidOrder", "SelMidOrder", "BuyLargeOrder", "SelLargeOrder"};

// Command 0 is the one the service accepts in these tests; the refusal test passes 2.
qpl::TDFieldSet detailRequest(const char* code, int marketType, std::uint32_t command = 0)
{
    qpl::TDFieldSet fields = securityFields(code, marketType);
    fields.AddUInt32(QStringLiteral("CommandType"), command);
    return fields;
}

// The begin moment is a time written as digits, so 93000 is 9:30:00.
qpl::TDFieldSet fivePointRequest(const char* code, int marketType, std::uint32_t begin)
{
    qpl::TDFieldSet fields = securityFields(code, marketType);
    fields.AddUInt32(QStringLiteral("BeginMoment"), begin);
    fields.AddUInt32(QStringLiteral("CommandType"), 0);
    return fields;
}

// The count is signed: -20 asks for the 20 trading days that end on the base day, with the base
// day as one of them.
qpl::TDFieldSet countRequest(std::uint64_t base, qint32 count, const qpl::TDSequence& securities)
{
    qpl::TDFieldSet fields;
    fields.AddUInt64(QStringLiteral("BaseDate"), base);
    fields.AddInt32(QStringLiteral("NoOfDays"), count);
    fields.AddSequence(QStringLiteral("HISDATA_SECUCODESEQ"), securities);
    return fields;
}

// Both ends belong to the range when they are trading days.
qpl::TDFieldSet rangeRequest(std::uint32_t begin, std::uint32_t end, const qpl::TDSequence& securities)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("BeginDate"), begin);
    fields.AddUInt32(QStringLiteral("EndDate"), end);
    fields.AddSequence(QStringLiteral("HISDATA_SECUCODESEQ"), securities);
    return fields;
}

// The amounts in the order the records hold them: big, small, medium, extra large orders.
std::vector<double> amountsOf(const FlowFigures& figures)
{
    std::vector<double> amounts;
    for (OrderSize size : {OrderSize::Large, OrderSize::Small, OrderSize::Medium, OrderSize::ExtraLarge}) {
        amounts.push_back(figures[size].buyAmount);
        amounts.push_back(figures[size].sellAmount);
    }
    return amounts;
}

// Reads the fields in the order of AmountNames, which gives a list that can be compared directly
// with the one made from FlowFigures.
std::vector<double> amountsOf(const qpl::TDFieldSet& fields)
{
    std::vector<double> amounts;
    for (const char* name : AmountNames)
        amounts.push_back(fields.GetDecimal(QString::fromLatin1(name)));
    return amounts;
}

// Writes the date as decimal digits: 5 March 2024 gives 20240000 + 300 + 5 = 20240305.
std::uint32_t dateNumber(QDate date)
{
    return std::uint32_t(date.year() * 10000 + date.month() * 100 + date.day());
}

std::vector<qpl::TDFieldSet> entriesOf(const qpl::TDFieldSet& reply, const char* list)
{
    return qpl_testing::entriesOf(reply.GetSequence(QString::fromLatin1(list)));
}

class FlowDetailServicesTest : public ReplayedServerTest {
protected:
    // The money flow the server computes from, over the same market.
    const MarketClock clock_{TradingCalendar::shipped()};
    // Members are initialised in the order of declaration, and each of these is built from those
    // above it, so the order must stay.
    const Market market_{MarketSeed, clock_};
    const MarketQuotes quotes_{market_};
    const MoneyFlow flow_{market_, quotes_};
};

TEST_F(FlowDetailServicesTest, TheDetailIsTheDaysFlowSoFar)
{
    setTime(QTime(10, 0, 30));
    // One security from each exchange, told apart by the market type that goes with the code.
    for (const auto& [code, marketType] : {std::pair("600000", 10), {"000001", 0}}) {
        SCOPED_TRACE(code);
        const qpl::TDFieldSet reply = ask(FinaData, 66013, detailRequest(code, marketType));
        ASSERT_EQ(errorOf(reply), 0u);
        const FlowDay day = flow_.day(security(code, marketType), replayDay, QTime(10, 0, 30));
        EXPECT_EQ(reply.GetUInt32(QStringLiteral("Date")), 20240305u);
        EXPECT_EQ(amountsOf(reply), amountsOf(day.total));
        // Guards against a hollow match: two sets of zero amounts would be equal as well.
        EXPECT_GT(day.total.inflow(), 0);
    }
}

TEST_F(FlowDetailServicesTest, FivePointsRunFromTheBeginMoment)
{
    setTime(QTime(10, 0, 30));
    const FlowDay day = flow_.day(security("600000", 10), replayDay, QTime(10, 0, 30));
    // Ensures that there are enough points for the different begin moments to select different
    // parts of the day.
    ASSERT_GE(day.points.size(), 6u);
    // The last moment lies after the replay time; the request is still answered without an error,
    // however few points are left.
    for (std::uint32_t begin : {93000u, 94000u, 94100u, 150000u}) {
        SCOPED_TRACE(begin);
        const qpl::TDFieldSet reply = ask(FinaData, 66017, fivePointRequest("600000", 10, begin));
        ASSERT_EQ(errorOf(reply), 0u);
        std::vector<FlowPoint> expected;
        // The begin moment itself is included, so a point exactly at it is expected in the reply.
        for (const FlowPoint& point : day.points)
            if (point.moment >= begin)
                expected.push_back(point);
        const auto entries = entriesOf(reply, "GGFINAFIVE_MoneyDataList");
        ASSERT_EQ(entries.size(), expected.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].GetUInt32(QStringLiteral("Moment")), expected[i].moment);
            EXPECT_EQ(amountsOf(entries[i]), amountsOf(expected[i].figures));
        }
    }
}

TEST_F(FlowDetailServicesTest, SubscribedDetailsArePushedAsTheMarketMoves)
{
    setTime(QTime(10, 0, 30));
    // The request also subscribes the client to this security. Its reply is only checked for an
    // error, as the pushes are what counts here.
    ASSERT_EQ(errorOf(ask(FinaData, 66013, detailRequest("600000", 10))), 0u);
    // Moving the time on is what sets off the pushes; the expected figures must therefore be those
    // of the new time.
    setTime(QTime(10, 30, 30));
    const std::vector<double> expected =
        amountsOf(flow_.day(security("600000", 10), replayDay, QTime(10, 30, 30)).total);
    // Pushes of the earlier minute may come first.
    bool pushed = false;
    // Takes up to 20 batches and stops at the first match, or earlier when no publication arrives.
    // The flag is only ever raised, so later pushes can't undo a match.
    for (int round = 0; !pushed && round < 20 && client_.waitForPublications(1); ++round)
        for (const qpl::Frame& push : client_.takePublications())
            pushed = pushed || (push.fields.GetAscii(QStringLiteral("CodeNum")) == QStringLiteral("600000") &&
                                amountsOf(push.fields) == expected);
    EXPECT_TRUE(pushed);
}

// An index's flow sums all its members': it is made on a worker, so that
// another client's request is answered meanwhile.
TEST_F(FlowDetailServicesTest, OtherClientsAreAnsweredWhileAnIndexDetailIsMade)
{
    setTime(QTime(13, 45, 30));
    RawClient otherClient(replay_.port());
    otherClient.logIn(QString::fromLatin1(SecondActive));

    // Sent without waiting for the reply, so that the index is still being summed when the other
    // client asks.
    const std::uint64_t detailRequestSent =
        client_.send(qpl::FrameKind::Request, 1, FinaData, 66013, detailRequest("000001", market_type::shanghaiIndex));
    EXPECT_EQ(errorOf(otherClient.ask(QStringLiteral("HQINIT_DIST"), 72006)), 0u);
    // Checked as soon as the other client has its answer: an index reply already here would mean
    // that the other request had waited for it.
    EXPECT_FALSE(client_.hasUnreadBytes());

    const std::optional<qpl::Frame> detail = client_.reply(detailRequestSent);
    ASSERT_TRUE(detail);
    ASSERT_EQ(errorOf(detail->fields), 0u);
    EXPECT_EQ(amountsOf(detail->fields),
              amountsOf(flow_.day(security("000001", market_type::shanghaiIndex), replayDay, QTime(13, 45, 30)).total));
}

// The minute moves while the index's first reply is in work: the push round
// then finds the item in no channel yet, and must keep it all the same.
TEST_F(FlowDetailServicesTest, AnIndexSubscribedWhileTheMinuteMovesIsPushed)
{
    setTime(QTime(10, 0, 30));
    // The reply is left pending on purpose, so that the next change of time falls into the making
    // of it.
    const std::uint64_t detailRequestSent =
        client_.send(qpl::FrameKind::Request, 1, FinaData, 66013, detailRequest("000001", market_type::shanghaiIndex));
    setTime(QTime(10, 5, 30));
    // Must be received before the time moves again. Which minute its figures belong to isn't
    // checked, since the time changed while it was made.
    const std::optional<qpl::Frame> detail = client_.reply(detailRequestSent);
    ASSERT_TRUE(detail);
    ASSERT_EQ(errorOf(detail->fields), 0u);
    // The second move comes when the subscription is complete; if the earlier push round had
    // dropped the item, nothing would be pushed now.
    setTime(QTime(10, 30, 30));
    const std::vector<double> expected =
        amountsOf(flow_.day(security("000001", market_type::shanghaiIndex), replayDay, QTime(10, 30, 30)).total);
    bool pushed = false;
    for (int round = 0; !pushed && round < 20 && client_.waitForPublications(1); ++round)
        for (const qpl::Frame& push : client_.takePublications())
            pushed = pushed || amountsOf(push.fields) == expected;
    EXPECT_TRUE(pushed);
}

// Both subscriptions of one security are pushed from the same day's flow.
TEST_F(FlowDetailServicesTest, SubscribedFivePointsArePushedWithTheDetail)
{
    setTime(QTime(10, 0, 30));
    ASSERT_EQ(errorOf(ask(FinaData, 66013, detailRequest("600000", 10))), 0u);
    ASSERT_EQ(errorOf(ask(FinaData, 66017, fivePointRequest("600000", 10, 93000), 2)), 0u);
    setTime(QTime(10, 30, 30));
    const FlowDay day = flow_.day(security("600000", 10), replayDay, QTime(10, 30, 30));
    bool detailPushed = false;
    bool pointsPushed = false;
    // Allows 40 batches, twice as many as for one subscription, because the pushes of both kinds
    // arrive mixed and both must be seen.
    for (int round = 0; !(detailPushed && pointsPushed) && round < 40 && client_.waitForPublications(1); ++round)
        for (const qpl::Frame& push : client_.takePublications()) {
            // The message id tells the two kinds apart. The detail is compared by its amounts, the
            // five points by their number alone.
            if (push.messageId == 66013)
                detailPushed = detailPushed || amountsOf(push.fields) == amountsOf(day.total);
            else if (push.messageId == 66017)
                pointsPushed = pointsPushed || entriesOf(push.fields, "GGFINAFIVE_MoneyDataList").size() == day.points.size();
        }
    EXPECT_TRUE(detailPushed);
    EXPECT_TRUE(pointsPushed);
}

TEST_F(FlowDetailServicesTest, DayHistoryByCountEndsOnTheBaseDay)
{
    setTime(QTime(15, 0));
    const Security& stock = security("600000", 10);
    // Both messages take the same request and must give the same days and figures.
    for (std::uint32_t messageId : {65053u, 65054u}) {
        const qpl::TDFieldSet reply = ask(ShanghaiHistory, messageId, countRequest(20240305, -20, codes({{"600000", 10}})));
        ASSERT_EQ(errorOf(reply), 0u);
        const auto entries = entriesOf(reply, "HISLIST");
        // The negative count runs back from the base day, and the days come oldest first, in the
        // order of the reply's entries.
        const std::vector<QDate> days = flow_.tradingDays(replayDay, -20);
        ASSERT_EQ(entries.size(), 20u);
        ASSERT_EQ(days.size(), 20u);
        for (size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(entries[i].GetUInt32(QStringLiteral("Date")), dateNumber(days[i]));
            EXPECT_EQ(entries[i].GetUInt32(QStringLiteral("StopBit")), 0u);
            // Past days are whole days, and the day on show is complete too, since the replay
            // stands at 15:00; one closing time thus serves for all entries.
            EXPECT_EQ(amountsOf(entries[i]), amountsOf(flow_.day(stock, days[i], QTime(15, 0)).total));
        }
    }
}

TEST_F(FlowDetailServicesTest, DayHistoryByRangeHoldsTheTradingDaysBetween)
{
    setTime(QTime(15, 0));
    for (std::uint32_t messageId : {65047u, 65048u}) {
        const qpl::TDFieldSet reply =
            ask(ShenzhenHistory, messageId, rangeRequest(20240226, 20240305, codes({{"000001", 0}})));
        ASSERT_EQ(errorOf(reply), 0u);
        std::vector<std::uint32_t> dates;
        for (const qpl::TDFieldSet& entry : entriesOf(reply, "HISLIST"))
            dates.push_back(entry.GetUInt32(QStringLiteral("Date")));
        // 2 and 3 March were a weekend, so the list goes from the 1st to the 4th. Both ends of the
        // range are in it.
        EXPECT_EQ(dates, (std::vector<std::uint32_t>{20240226, 20240227, 20240228, 20240229, 20240301, 20240304,
                                                     20240305}));
    }
}

// An index's days are made from its members' whole days: none after the day
// on show, which in a replay are still to come.
TEST_F(FlowDetailServicesTest, AnIndexRangeStopsAtTheDayOnShow)
{
    setTime(QTime(15, 0));
    // The first range lies wholly after the day on show and gives an empty list, not an error. The
    // second asks for 4 to 8 March and is cut after the 5th.
    const struct {
        std::uint32_t begin;
        std::uint32_t end;
        std::vector<std::uint32_t> dates;
    } cases[] = {
        {20240306, 20240315, {}},
        {20240304, 20240308, {20240304, 20240305}},
    };
    for (std::uint32_t messageId : {65047u, 65048u}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(messageId) + " from " + std::to_string(c.begin));
            const qpl::TDFieldSet reply = ask(ShenzhenHistory, messageId,
                                              rangeRequest(c.begin, c.end, codes({{"399006", market_type::shenzhenIndex}})));
            ASSERT_EQ(errorOf(reply), 0u);
            std::vector<std::uint32_t> dates;
            for (const qpl::TDFieldSet& entry : entriesOf(reply, "HISLIST"))
                dates.push_back(entry.GetUInt32(QStringLiteral("Date")));
            EXPECT_EQ(dates, c.dates);
        }
    }
}

TEST_F(FlowDetailServicesTest, EachHistoryServiceAnswersForItsExchange)
{
    setTime(QTime(15, 0));
    // The exchange services refuse a security of the other exchange with 404, as if it were
    // unknown, while the level 1 service answers for both. Code 000001 with market type 0 is not
    // the index of that code used elsewhere, so the type must always go along.
    const struct {
        const QString& service;
        const char* code;
        int marketType;
        std::uint32_t error;
    } cases[] = {
        {ShanghaiHistory, "600000", 10, 0},   {ShanghaiHistory, "000001", 0, 404},
        {ShenzhenHistory, "000001", 0, 0},    {ShenzhenHistory, "600000", 10, 404},
        {Level1History, "300750", 0, 0},      {Level1History, "000001", 0, 0},
        {Level1History, "600000", 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service.toStdString() + " " + c.code);
        EXPECT_EQ(errorOf(ask(c.service, 65053, countRequest(20240305, -2, codes({{c.code, c.marketType}})))),
                  c.error);
    }
}

// An index's days before the day on show are summed from every security's
// whole days, made once for all indexes and kept for the last keptDays days:
// once made, any index's history of those days is a sum.
TEST_F(FlowDetailServicesTest, AnIndexHistoryIsSummedFromDaysMadeOnceForAll)
{
    setTime(QTime(15, 0));
    // Asks for one security by count, always ending on the day on show.
    const auto history = [this](const char* code, int marketType, int count) {
        return ask(Level1History, FlowDetailServices::dayCount,
                   countRequest(20240305, count, codes({{code, marketType}})));
    };
    const std::vector<QDate> days = flow_.tradingDays(replayDay, -3);
    // Two indexes of different exchanges are compared with the sums computed here, as both draw on
    // the same stored days.
    for (const auto& [code, marketType] : {std::pair("000001", market_type::shanghaiIndex),
                                           {"399006", market_type::shenzhenIndex}}) {
        SCOPED_TRACE(code);
        const qpl::TDFieldSet reply = history(code, marketType, -3);
        ASSERT_EQ(errorOf(reply), 0u);
        const auto entries = entriesOf(reply, "HISLIST");
        ASSERT_EQ(entries.size(), days.size());
        const Security& index = security(code, marketType);
        // The last entry is the day on show itself, the ones before it come from the kept days;
        // all must equal the flow computed directly.
        for (size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(entries[i].GetUInt32(QStringLiteral("Date")), dateNumber(days[i]));
            EXPECT_EQ(amountsOf(entries[i]), amountsOf(flow_.day(index, days[i], QTime(15, 0)).total));
        }
    }
    // The count includes the day on show, so keptDays + 2 reaches at least one day further back
    // than what is kept. The whole request is refused instead of being answered with fewer days.
    const qpl::TDFieldSet older = history("399006", market_type::shenzhenIndex, -(IndexFlowDays::keptDays + 2));
    EXPECT_EQ(errorOf(older), 400u) << "older than the days kept";
    EXPECT_FALSE(older.GetUtf8(QStringLiteral("ErrMsg")).isEmpty());
}

TEST_F(FlowDetailServicesTest, BadRequestsAreRefused)
{
    setTime(QTime(15, 0));
    // In turn: no days, too many days, a month 13, no security, two securities in one request, an
    // unknown code, a range that ends before it begins, and one of 14 years. Only the unknown code
    // gives 404; the malformed or oversized requests give 400.
    const struct {
        std::uint32_t messageId;
        qpl::TDFieldSet fields;
        std::uint32_t error;
    } cases[] = {
        {65053, countRequest(20240305, 0, codes({{"600000", 10}})), 400},
        {65053, countRequest(20240305, -5000, codes({{"600000", 10}})), 400},
        {65053, countRequest(20241340, -20, codes({{"600000", 10}})), 400},
        {65053, countRequest(20240305, -20, codes({})), 400},
        {65053, countRequest(20240305, -20, codes({{"600000", 10}, {"600004", 10}})), 400},
        {65053, countRequest(20240305, -20, codes({{"999999", 10}})), 404},
        {65047, rangeRequest(20240305, 20240226, codes({{"600000", 10}})), 400},
        {65047, rangeRequest(20100101, 20240305, codes({{"600000", 10}})), 400},
    };
    for (const auto& c : cases) {
        const qpl::TDFieldSet reply = ask(ShanghaiHistory, c.messageId, c.fields);
        EXPECT_EQ(errorOf(reply), c.error);
        // A refusal carries a message besides its code.
        EXPECT_TRUE(reply.IsHasField(QStringLiteral("ErrMsg")));
    }
    // 250000 would be hour 25, which is no time of day.
    EXPECT_EQ(errorOf(ask(FinaData, 66017, fivePointRequest("600000", 10, 250000))), 400u);
    EXPECT_EQ(errorOf(ask(FinaData, 66013, detailRequest("999999", 10))), 404u);
    // The security is a known one, so the refusal can only come from the command.
    EXPECT_EQ(errorOf(ask(FinaData, 66013, detailRequest("600000", 10, 2))), 400u);
}

}  // namespace
