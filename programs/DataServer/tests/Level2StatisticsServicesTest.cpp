/*
 * Asks a replayed server for level-2 order statistics, as daily histories, as the current day and
 * by minute for shares and an index, and compares the answers with what Level2Figures and
 * MarketQuotes compute over a market of the fixture's own. Small helpers build the requests, and
 * the two figuresOf overloads turn a reply entry and the model's statistics into vectors of the
 * same order, so one comparison covers all figures. Tests set the clock before they ask, and take
 * the expected figures at that same time. The last test lists requests that must be refused.
 */
#include "ReplayedServer.h"

#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/SecurityHistory.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/level2/Level2Figures.h"

#include "FullMarket.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <set>

using namespace dataserver;
using namespace dataserver::test;

namespace level2_services_test {
namespace {

const QString ShanghaiHistory = QStringLiteral("HISDATA_SH_L2_DIST");
const QString ShenzhenHistory = QStringLiteral("HISDATA_SZ_L2_DIST");

// The order has to match the sizes listed in the second figuresOf: Big holds OrderSize::Large, Min
// Small, Mid Medium, and Large holds ExtraLarge, each as bought, then sold. Changing one list
// alone would compare different sizes with each other.
const char* const ShareNames[] = {"BuyBigOrder", "SelBigOrder", "BuyMinOrder", "SelMinOrder",
                                  "BuyMidOrder", "SelMidOrder", "BuyLargeOrder", "SelLargeOrder"};

// The figures of a reply entry in the order the terminal's records hold them.
std::vector<double> figuresOf(const qpl::TDFieldSet& entry, std::initializer_list<const char*> more)
{
    // The names in more follow the eight shares, so a reader that adds "DealCount" returns nine
    // figures, with the deals last.
    std::vector<double> figures;
    for (const char* name : ShareNames)
        figures.push_back(entry.GetDecimal(QString::fromLatin1(name)));
    for (const char* name : more)
        figures.push_back(entry.GetDecimal(QString::fromLatin1(name)));
    return figures;
}

// The model's side of the comparison. The sizes are written out in the order of ShareNames and the
// enum value serves only as an index, so the result does not depend on the order of the enum. The
// figures passed in more must be in the order of the names given to the other overload.
std::vector<double> figuresOf(const OrderStatistics& orders, std::initializer_list<qint64> more)
{
    std::vector<double> figures;
    for (OrderSize size : {OrderSize::Large, OrderSize::Small, OrderSize::Medium, OrderSize::ExtraLarge}) {
        figures.push_back(double(orders.bought[std::size_t(size)]));
        figures.push_back(double(orders.sold[std::size_t(size)]));
    }
    for (qint64 figure : more)
        figures.push_back(double(figure));
    return figures;
}

// A negative count goes back from the base day, which is included: base 20240305 with -3 asks for
// the three trading days that end on 5 March. A count of 0 is refused.
qpl::TDFieldSet countRequest(std::uint64_t base, qint32 count, const char* code, int marketType)
{
    qpl::TDFieldSet fields;
    fields.AddUInt64(QStringLiteral("BaseDate"), base);
    fields.AddInt32(QStringLiteral("NoOfDays"), count);
    fields.AddSequence(QStringLiteral("HISDATA_SECUCODESEQ"), codes({{code, marketType}}));
    return fields;
}

// A request of a span from begin to end, the security in the sequence.
qpl::TDFieldSet spanRequest(const char* beginName, std::uint32_t begin, const char* endName, std::uint32_t end,
                            const char* sequence, const char* code, int marketType)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QString::fromLatin1(beginName), begin);
    fields.AddUInt32(QString::fromLatin1(endName), end);
    fields.AddSequence(QString::fromLatin1(sequence), codes({{code, marketType}}));
    return fields;
}

// Days are numbers of the form 20240301, and both ends belong to the range.
qpl::TDFieldSet rangeRequest(std::uint32_t begin, std::uint32_t end, const char* code, int marketType)
{
    return spanRequest("BeginDate", begin, "EndDate", end, "HISDATA_SECUCODESEQ", code, marketType);
}

// Times are hours times 100 plus minutes: 930 is 9:30, and 2575 is no time at all and is refused.
qpl::TDFieldSet minuteRequest(std::uint32_t begin, std::uint32_t end, const char* code, int marketType)
{
    return spanRequest("BeginTime", begin, "EndTime", end, "L2_SECUCODESEQ", code, marketType);
}

// Command 0 subscribes. The name of the sequence belongs to the service, "L2_SECUCODESEQ" for the
// L2 services and "DDE_SECUCODESEQ" for the DDE ones; the wrong one is refused with 400.
qpl::TDFieldSet subscription(const char* sequence, const char* code, int marketType, std::uint32_t command = 0)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("CommandType"), command);
    fields.AddSequence(QString::fromLatin1(sequence), codes({{code, marketType}}));
    return fields;
}

std::vector<qpl::TDFieldSet> entriesOf(const qpl::TDFieldSet& reply, const char* list)
{
    return qpl_testing::entriesOf(reply.GetSequence(QString::fromLatin1(list)));
}

// Gives the day in the form of the "Date" fields, 20240304 for 4 March 2024, which fits in 32
// bits.
std::uint32_t dateNumber(QDate date)
{
    return std::uint32_t(dateStamp(date));
}

class Level2StatisticsServicesTest : public ReplayedServerTest {
protected:
    // The figures the server answers from, over the same market.
    const MarketClock clock_{TradingCalendar::shipped()};
    // Exact comparisons hold only while the server's market comes from this same seed. The market
    // uses clock_ and figures_ uses the market, so the order of these members must stay.
    const Market market_{MarketSeed, clock_};
    const Level2Figures figures_{market_};
};

// Each history message answers its list with the fields the terminal reads,
// the day's figures of the model.
TEST_F(Level2StatisticsServicesTest, EveryHistoryAnswersWithItsFields)
{
    setTime(QTime(15, 0));
    const std::vector<Level2Day> days = figures_.history(security("600000", 10), momentAt(QTime(15, 0)));
    // A reference into days, which therefore has to outlive the cases. At 15:00 the last day of
    // the history is the replay day itself, the one that entries[2] is compared with below.
    const Level2Day& last = days.back();
    // Each case names two messages for the same history, one asked by range and one by count, with
    // the list that holds the entries, a reader for one entry and the figures the model gives for
    // the last day.
    const struct {
        std::uint32_t byRange;
        std::uint32_t byCount;
        const char* list;
        std::function<std::vector<double>(const qpl::TDFieldSet&)> read;
        std::vector<double> expected;
    } cases[] = {
        {65045, 65052, "HISLIST", [](const qpl::TDFieldSet& e) { return figuresOf(e, {"DealCount"}); },
         figuresOf(last.orders, {last.orders.deals})},
        {65005, 65029, "DDEL2_DataList", [](const qpl::TDFieldSet& e) { return figuresOf(e, {"BuyCount", "SellCount"}); },
         figuresOf(last.orders, {last.orders.buyOrders, last.orders.sellOrders})},
        {65003, 65026, "DataLIST",
         [](const qpl::TDFieldSet& e) { return std::vector{e.GetDecimal(QStringLiteral("MainHold"))}; },
         {last.mainHoldPercent()}},
        {65001, 65023, "DataLIST",
         [](const qpl::TDFieldSet& e) { return std::vector{e.GetDecimal(QStringLiteral("DispHold"))}; },
         {last.disperseHoldPercent()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byRange);
        // Both requests mean the same three entries: the range covers five calendar days, but 2
        // and 3 March 2024 are a weekend, which leaves Friday the 1st, Monday the 4th and Tuesday
        // the 5th. Counting back three from the 5th gives the same days.
        const qpl::TDFieldSet byRange = ask(ShanghaiHistory, c.byRange, rangeRequest(20240301, 20240305, "600000", 10));
        const qpl::TDFieldSet byCount = ask(ShanghaiHistory, c.byCount, countRequest(20240305, -3, "600000", 10));
        for (const qpl::TDFieldSet* reply : {&byRange, &byCount}) {
            ASSERT_EQ(errorOf(*reply), 0u);
            EXPECT_EQ(reply->GetAscii(QStringLiteral("CodeNum")), QStringLiteral("600000"));
            EXPECT_TRUE(reply->IsHasField(QStringLiteral("MarketType")));
            const auto entries = entriesOf(*reply, c.list);
            ASSERT_EQ(entries.size(), 3u);
            EXPECT_EQ(entries[0].GetUInt32(QStringLiteral("Date")), 20240301u);
            EXPECT_EQ(entries[2].GetUInt32(QStringLiteral("Date")), 20240305u);
            // The comparison is exact, percentages included, so any rounding on the way to the
            // client that changes a value fails here.
            EXPECT_EQ(c.read(entries[2]), c.expected);
        }
    }
}

TEST_F(Level2StatisticsServicesTest, HistoriesCarryTheStopBits)
{
    setTime(QTime(15, 0));
    const std::vector<Level2Day> days = figures_.history(security("000001", 0), momentAt(QTime(15, 0)));
    // Collects one number for each entry; an entry without the field counts as 0, so the cases do
    // not tell a missing bit from a zero one.
    const auto stopBits = [](const qpl::TDFieldSet& reply) {
        std::vector<std::uint32_t> bits;
        for (const qpl::TDFieldSet& entry : entriesOf(reply, "DDEL2_DataList"))
            bits.push_back(entry.IsHasField(QStringLiteral("StopBit")) ? entry.GetUInt32(QStringLiteral("StopBit")) : 0);
        return bits;
    };
    // As the cases show, 4 marks the newest day, 2 the first entry of an answer that has older
    // days before it, and 1 the first day of the whole history. Three days up to 5 March give 2,
    // 0, 4; two days up to 1 March give 2, 0, because newer days exist. A single entry that is the
    // newest carries 4 alone, although older days precede it.
    const struct {
        std::uint32_t messageId;
        qpl::TDFieldSet request;
        std::vector<std::uint32_t> bits;
    } cases[] = {
        {65029, countRequest(20240305, -3, "000001", 0), {2, 0, 4}},
        {65029, countRequest(20240301, -2, "000001", 0), {2, 0}},
        {65005, rangeRequest(20160101, 20160108, "000001", 0), {1, 0, 0, 0, 0}},
        // Nothing after the day the client holds: that day alone, up to date.
        {65005, rangeRequest(20240305, 20240305, "000001", 0), {4}},
        // A replayed day's client may hold later days: the newest day alone too.
        {65005, rangeRequest(20240307, 20240308, "000001", 0), {4}},
        // From a Saturday: the Monday after it has older days before it.
        {65005, rangeRequest(20240302, 20240305, "000001", 0), {2, 4}},
    };
    for (const auto& c : cases) {
        const qpl::TDFieldSet reply = ask(ShenzhenHistory, c.messageId, c.request);
        ASSERT_EQ(errorOf(reply), 0u);
        EXPECT_EQ(stopBits(reply), c.bits);
    }
    // A count far beyond the history is cut to the days there are, so the answer runs from the
    // very first day, marked 1, to the newest, marked 4.
    const auto whole = entriesOf(ask(ShenzhenHistory, 65029, countRequest(20240305, -100000, "000001", 0)), "DDEL2_DataList");
    ASSERT_EQ(whole.size(), days.size());
    EXPECT_EQ(whole.front().GetUInt32(QStringLiteral("StopBit")), 1u);
    EXPECT_EQ(whole.back().GetUInt32(QStringLiteral("StopBit")), 4u);
}

// Before the open today is no row yet: the day before is the newest.
TEST_F(Level2StatisticsServicesTest, BeforeTheOpenTheDayBeforeIsTheNewest)
{
    setTime(QTime(9, 20));
    // The base is still 5 March, but counting starts at the newest row there is: the last of the
    // two entries is 4 March, and it takes the 4 that 5 March carries after the close.
    const auto entries =
        entriesOf(ask(ShenzhenHistory, 65029, countRequest(20240305, -2, "000001", 0)), "DDEL2_DataList");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.back().GetUInt32(QStringLiteral("Date")), dateNumber(QDate(2024, 3, 4)));
    EXPECT_EQ(entries.back().GetUInt32(QStringLiteral("StopBit")), 4u);
}

TEST_F(Level2StatisticsServicesTest, TodaysRowIsTheDaySoFar)
{
    setTime(QTime(10, 30, 30));
    // The expected day comes from now() at the very second the server's clock was set to, and the
    // count of -1 asks for that one row only.
    const Level2Day now = figures_.now(security("600000", 10), momentAt(QTime(10, 30, 30)));
    const auto entries = entriesOf(ask(ShanghaiHistory, 65052, countRequest(20240305, -1, "600000", 10)), "HISLIST");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].GetUInt32(QStringLiteral("Date")), dateNumber(replayDay));
    EXPECT_EQ(figuresOf(entries[0], {"DealCount"}), figuresOf(now.orders, {now.orders.deals}));
}

// The current statistics: the reply holds the day so far, and pushes follow the market.
TEST_F(Level2StatisticsServicesTest, CurrentStatisticsAreTheDaySoFarAndFollowTheMarket)
{
    setTime(QTime(10, 0, 30));
    // The expected figures are a function of the day, not fixed values, because they are needed
    // twice: for the replies at 10:00:30 and for the pushes at 10:30:30. The first message holds
    // its figures in the reply itself, the other three in the first entry of "DDEL2_DataList",
    // where at(0) throws if the list is empty.
    const struct {
        QString service;
        std::uint32_t messageId;
        const char* sequence;
        std::function<std::vector<double>(const qpl::TDFieldSet&)> read;
        std::function<std::vector<double>(const Level2Day&)> expected;
    } cases[] = {
        {QStringLiteral("L2_SH_DIST"), 61015, "L2_SECUCODESEQ",
         [](const qpl::TDFieldSet& reply) { return figuresOf(reply, {"DealCount"}); },
         [](const Level2Day& day) { return figuresOf(day.orders, {day.orders.deals}); }},
        {QStringLiteral("DDE_SH_DIST"), 62004, "DDE_SECUCODESEQ",
         [](const qpl::TDFieldSet& reply) {
             return figuresOf(entriesOf(reply, "DDEL2_DataList").at(0), {"BuyCount", "SellCount"});
         },
         [](const Level2Day& day) { return figuresOf(day.orders, {day.orders.buyOrders, day.orders.sellOrders}); }},
        {QStringLiteral("DDE_SH_DIST"), 62012, "DDE_SECUCODESEQ",
         [](const qpl::TDFieldSet& reply) {
             return std::vector{entriesOf(reply, "DDEL2_DataList").at(0).GetDecimal(QStringLiteral("MainHold"))};
         },
         [](const Level2Day& day) { return std::vector{day.mainHoldPercent()}; }},
        {QStringLiteral("DDE_SH_DIST"), 62010, "DDE_SECUCODESEQ",
         [](const qpl::TDFieldSet& reply) {
             return std::vector{entriesOf(reply, "DDEL2_DataList").at(0).GetDecimal(QStringLiteral("DisperseHold"))};
         },
         [](const Level2Day& day) { return std::vector{day.disperseHoldPercent()}; }},
    };
    const Security& stock = security("600000", 10);
    // Each subscription gets a channel of its own, 1 to 4, as three of them go to the same service
    // with the same code.
    std::uint32_t channel = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.messageId);
        const qpl::TDFieldSet reply = ask(c.service, c.messageId, subscription(c.sequence, "600000", 10), channel++);
        ASSERT_EQ(errorOf(reply), 0u);
        EXPECT_EQ(reply.GetAscii(QStringLiteral("CodeNum")), QStringLiteral("600000"));
        EXPECT_EQ(c.read(reply), c.expected(figures_.now(stock, momentAt(QTime(10, 0, 30)))));
    }
    // The four subscriptions stay open while the clock moves half an hour on, so the pushes have
    // to bring the later figures.
    setTime(QTime(10, 30, 30));
    const Level2Day later = figures_.now(stock, momentAt(QTime(10, 30, 30)));
    std::set<std::uint32_t> pushed;
    // A push counts only if it holds the later figures, so one with older figures is passed over
    // and the wait goes on. The message id and the service are compared before the reader runs,
    // since a reader would throw on a message without its list. The set holds each message id
    // once, so repeated pushes do not make up for a missing one.
    for (int round = 0; pushed.size() < std::size(cases) && round < 40 && client_.waitForPublications(1); ++round)
        for (const qpl::Frame& push : client_.takePublications())
            for (const auto& c : cases)
                if (push.messageId == c.messageId && push.service == c.service && c.read(push.fields) == c.expected(later))
                    pushed.insert(c.messageId);
    EXPECT_EQ(pushed.size(), std::size(cases));
}

// A new subscriber's reply to a code others hold does not spare them the
// figures of the minute it was made in.
TEST_F(Level2StatisticsServicesTest, ASecondSubscribersReplyLeavesTheOthersPushes)
{
    // Rounds far apart: the second reply comes before the round of its minute.
    ReplayedServer server(std::chrono::milliseconds(300));
    const QString service = QStringLiteral("L2_SH_DIST");
    server.setTime(QTime(10, 0, 30));
    // Channel 1 is the first subscriber and channel 2, below, the second; both use the same client
    // and the same code.
    ASSERT_EQ(errorOf(server.ask(service, 61015, subscription("L2_SECUCODESEQ", "600000", 10), 1)), 0u);
    server.setTime(QTime(10, 1, 30));
    // This reply already holds the figures of 10:01, which channel 1 has yet to be sent.
    const qpl::TDFieldSet reply = server.ask(service, 61015, subscription("L2_SECUCODESEQ", "600000", 10), 2);
    ASSERT_EQ(errorOf(reply), 0u);
    bool pushed = false;
    // Channel 1 must receive a push equal to the second reply in every field. If answering channel
    // 2 marked these figures as sent for the code, no such push would come, and the loop would end
    // with pushed still false.
    for (int round = 0; !pushed && round < 10 && server.client().waitForPublications(1); ++round)
        for (const qpl::Frame& push : server.client().takePublications())
            pushed = pushed || (push.channel == 1 && push.fields == reply);
    EXPECT_TRUE(pushed);
}

// The minutes' own figures add up to the day so far; the book's figures are
// the snapshot's of each minute.
TEST_F(Level2StatisticsServicesTest, MinuteStatisticsRunUpToTheClocksMinute)
{
    setTime(QTime(10, 0, 30));
    const Security& stock = security("000001", 0);
    // The request runs to 1500, but the list ends with the minute the clock is in, 1000, which is
    // included although only half of it has passed.
    const auto entries =
        entriesOf(ask(QStringLiteral("L2_SZ_DIST"), 61052, minuteRequest(930, 1500, "000001", 0)), "L2RealMinInfos");
    ASSERT_EQ(entries.size(), std::size_t(slotsAt(QTime(10, 0))));
    EXPECT_EQ(entries.front().GetUInt32(QStringLiteral("Time")), 930u);
    EXPECT_EQ(entries.back().GetUInt32(QStringLiteral("Time")), 1000u);
    const OrderStatistics day = figures_.now(stock, momentAt(QTime(10, 0, 30))).orders;
    // These two figures belong to each minute alone and have to be summed to reach the day's
    // totals. "BuyLargeOrder" is the ExtraLarge size, as in ShareNames.
    double extraLarge = 0;
    double mainNet = 0;
    for (const qpl::TDFieldSet& entry : entries) {
        extraLarge += entry.GetDecimal(QStringLiteral("BuyLargeOrder"));
        mainNet += entry.GetDecimal(QStringLiteral("BuyDiff"));
    }
    EXPECT_EQ(extraLarge, double(day.bought[std::size_t(OrderSize::ExtraLarge)]));
    EXPECT_EQ(mainNet, double(day.mainNetVolume()));
    const MarketQuotes quotes(market_);
    // The book is a state and not a sum, so only the last entry is compared, with the snapshot of
    // 10:00. The snapshot is read without a check and must exist at that time.
    const QuoteSnapshot quote = *quotes.snapshot(stock, momentAt(QTime(10, 0)));
    EXPECT_EQ(entries.back().GetDecimal(QStringLiteral("SelPriceAll")), double(quote.totalAskVolume));
    EXPECT_EQ(entries.back().GetDecimal(QStringLiteral("BuyPriceAll")), double(quote.totalBidVolume));
    // An average over all asks cannot lie below the best ask, nor one over all bids above the best
    // bid. The 0.001 leaves room for rounding: with a best ask of 10.00 the average must be above
    // 9.999.
    EXPECT_GT(entries.back().GetDecimal(QStringLiteral("SelPriceAve")), quote.asks[0].price - 0.001);
    EXPECT_LT(entries.back().GetDecimal(QStringLiteral("BuyPriceAve")), quote.bids[0].price + 0.001);

    // The client puts entry i in slot i: a later "BeginTime" does not shift the list.
    const auto later = entriesOf(ask(QStringLiteral("L2_SZ_DIST"), 61052, minuteRequest(959, 1130, "000001", 0)),
                                 "L2RealMinInfos");
    ASSERT_EQ(later.size(), entries.size());
    EXPECT_EQ(later.front().GetUInt32(QStringLiteral("Time")), 930u);
}

// Each minute's entry sums the members' books at its end, the same whoever
// asks later.
TEST_F(Level2StatisticsServicesTest, IndexMinuteStatisticsSumTheMembersBooks)
{
    const MarketQuotes quotes(market_);
    // Market type 19 makes this code an index; the pointer is used without a check, so the market
    // must contain it.
    const Security& index = *quotes.find(19, u"000016");
    // Holds the entries of the previous pass, which the next and longer list has to begin with.
    std::vector<qpl::TDFieldSet> earlier;
    for (const QTime minute : {QTime(9, 40), QTime(9, 50)}) {
        // The clock stands half a minute past the minute, while the members' books below are taken
        // at the minute itself.
        setTime(minute.addSecs(30));
        const auto entries = entriesOf(
            ask(QStringLiteral("L2_SH_DIST"), 61054, minuteRequest(930, 1500, "000016", 19)), "L2IndexRealMinItem");
        ASSERT_EQ(entries.size(), std::size_t(slotsAt(minute)));
        double asks = 0;
        double bids = 0;
        for (const Security* member : *quotes.indexMembers().membersOf(index.codeNumber())) {
            const QuoteSnapshot quote = *quotes.snapshot(*member, momentAt(minute));
            asks += double(quote.totalAskVolume);
            bids += double(quote.totalBidVolume);
        }
        // Without this, an index with no members or with empty books would give 0 on both sides
        // and pass the two comparisons below.
        EXPECT_GT(asks, 0);
        EXPECT_EQ(entries.back().GetDecimal(QStringLiteral("SelPriceAll")), asks);
        EXPECT_EQ(entries.back().GetDecimal(QStringLiteral("BuyPriceAll")), bids);
        // On the first pass earlier is empty and this holds at once. On the second, the list at
        // 9:50 must start with the very entries sent at 9:40, so minutes already past may not be
        // worked out anew with other results. The 9:50 list is the longer one, so the comparison
        // stays within it.
        EXPECT_TRUE(std::equal(earlier.begin(), earlier.end(), entries.begin()));
        earlier = entries;
    }
}

TEST_F(Level2StatisticsServicesTest, BadRequestsAreRefused)
{
    setTime(QTime(15, 0));
    // A request that is well formed but names a security the message does not cover gets 404: the
    // other exchange, an index or a fund where a share is needed, a share where an index is
    // needed, or an unknown code. A request that cannot be read as meant gets 400: a count of 0,
    // month 13, a begin after its end, minute 75, command 2, or fields and sequences of another
    // message.
    const struct {
        QString service;
        std::uint32_t messageId;
        qpl::TDFieldSet fields;
        std::uint32_t error;
    } cases[] = {
        {ShanghaiHistory, 65052, countRequest(20240305, -5, "000001", 0), 404},   // the other exchange
        {ShanghaiHistory, 65052, countRequest(20240305, -5, "000001", 19), 404},  // an index
        {ShanghaiHistory, 65029, countRequest(20240305, -5, "510050", 12), 404},  // no DDE of a fund
        {ShanghaiHistory, 65052, countRequest(20240305, -5, "999999", 10), 404},
        {ShanghaiHistory, 65052, countRequest(20240305, 0, "600000", 10), 400},
        {ShanghaiHistory, 65052, countRequest(20241340, -5, "600000", 10), 400},
        {ShanghaiHistory, 65052, rangeRequest(20240301, 20240305, "600000", 10), 400},  // a range by count
        {ShanghaiHistory, 65045, rangeRequest(20240305, 20240301, "600000", 10), 400},
        {QStringLiteral("L2_SZ_DIST"), 61015, subscription("L2_SECUCODESEQ", "600000", 10), 404},
        {QStringLiteral("DDE_SH_DIST"), 62004, subscription("DDE_SECUCODESEQ", "510050", 12), 404},
        {QStringLiteral("DDE_SH_DIST"), 62004, subscription("L2_SECUCODESEQ", "600000", 10), 400},
        {QStringLiteral("L2_SH_DIST"), 61015, subscription("L2_SECUCODESEQ", "600000", 10, 2), 400},
        {QStringLiteral("L2_SZ_DIST"), 61052, minuteRequest(930, 1500, "600000", 10), 404},
        {QStringLiteral("L2_SH_DIST"), 61052, minuteRequest(1500, 930, "600000", 10), 400},
        {QStringLiteral("L2_SH_DIST"), 61052, minuteRequest(930, 2575, "600000", 10), 400},
        {QStringLiteral("L2_SH_DIST"), 61054, minuteRequest(930, 1500, "600000", 10), 404},
        {QStringLiteral("L2_SH_DIST"), 61054, minuteRequest(930, 1500, "399001", 9), 404},
    };
    for (const auto& c : cases) {
        // Several cases share a service and a message, so the trace narrows a failure down to a
        // few rows of the table, not always to one.
        SCOPED_TRACE(c.service.toStdString() + " " + std::to_string(c.messageId));
        const qpl::TDFieldSet reply = ask(c.service, c.messageId, c.fields);
        // Not fatal, so one wrong code does not hide the results of the cases after it.
        EXPECT_EQ(errorOf(reply), c.error);
        EXPECT_TRUE(reply.IsHasField(QStringLiteral("ErrMsg")));
    }
}

}  // namespace
}  // namespace level2_services_test
