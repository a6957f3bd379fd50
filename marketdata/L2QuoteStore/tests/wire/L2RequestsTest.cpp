// The level-2 requests, recorded instead of sent: which role gets which
// parameter text, and which subscriptions end first.
#include "L2QuoteStore/wire/L2Requests.h"

#include "QuoteStore/quotes/BaseData.h"

#include "ModuleTestSupport.h"
#include "TestCodes.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using namespace L2QuoteStore;
using quotestoretest::Composite;
using quotestoretest::Shanghai;
using quotestoretest::Shenzhen;
using quotestoretest::ShenzhenComponent;
// Code numbers of two published objects that are left out of levelTwoObjects, so the tests can
// show what is asked for a market or a security without level 2.
constexpr int ShanghaiAH = 3000700;
constexpr int ShenzhenBond = 1112233;

// Keeps every request as one line of text.
class RecordingSink : public IL2RequestSink {
public:
    void Unsubscribe(const QString& role) override { lines << QStringLiteral("unsub ") + role; }
    void Send(const QString& role, const QString& params, bool flag) override
    {
        // The three-argument form of arg fills all places in one pass, so a percent sign inside
        // the parameters is never taken for a place marker. The suffix appears only for a set
        // flag, which keeps the ordinary expected lines short.
        lines << QStringLiteral("send %1 %2%3").arg(role, params, flag ? QStringLiteral(" flagged") : QString());
    }
    void SendStockDealEx(int codeNum, int count, int marketType) override
    {
        lines << QStringLiteral("deals %1 %2 %3").arg(codeNum).arg(count).arg(marketType);
    }
    void SendMinutes(int codeNum, int marketType) override
    {
        lines << QStringLiteral("minutes %1 %2").arg(codeNum).arg(marketType);
    }
    void SendAHMinutes(int codeNum, int marketType) override
    {
        lines << QStringLiteral("ah minutes %1 %2").arg(codeNum).arg(marketType);
    }
    void SendMultStockMinutes(int codeNum, int marketType) override
    {
        lines << QStringLiteral("multi-day minutes %1 %2").arg(codeNum).arg(marketType);
    }

    QStringList lines;
};

class L2RequestsTest : public ::testing::Test {
protected:
    // The flag lives outside the fixture, so it is set for each test instead of relying on what an
    // earlier test left behind.
    L2RequestsTest() { QuoteStore::IsLevel2Power = true; }

    // Clears the sink before the call, so the returned lines belong to this one request even
    // though a test runs many cases on the same fixture. An empty list means that nothing was
    // ended and nothing was sent.
    QStringList Recorded(const std::function<void(TL2Requests&)>& ask)
    {
        sink.lines.clear();
        ask(requests);
        return sink.lines;
    }

    // The objects the requests can look up, each with market type, code number and code.
    // Declaration order matters here: requests is built from the store, the sink and a callback
    // that reads levelTwoObjects, so those members must be declared before it and are destroyed
    // after it.
    QuoteStore::storetest::PublishedModule module{{{10, Shanghai, "600000"},
                                                   {0, Shenzhen, "000001"},
                                                   {19, Composite, "000001"},
                                                   {9, ShenzhenComponent, "399001"},
                                                   {30, ShanghaiAH, "00700"},
                                                   {3, ShenzhenBond, "112233"}}};
    RecordingSink sink;
    // Answers the callback given to TL2Requests. Only these two count as having level-2 data; the
    // other four published objects exist in the store alone.
    std::set<int> levelTwoObjects{Shanghai, Shenzhen};
    TL2Requests requests{*module.store, sink, [this](int codeNum) { return levelTwoObjects.contains(codeNum); }};
};

// One call and the complete list of lines it must record. The order counts: where a sender ends a
// subscription, the "unsub" line has to come before the "send" line.
struct TSenderCase {
    const char* name;
    std::function<void(TL2Requests&)> ask;
    QStringList expected;
};

// Walks the senders one by one and compares role, text and order of the recorded lines. The role
// names are spelled out as plain text, so a changed name in a sender shows up here.
TEST_F(L2RequestsTest, EachSenderHandsItsTextToItsRole)
{
    // The composite's moment sets the end of the minute spans: 101500 becomes 1015 in
    // "930|1015|0000001". It has to be set before the loop, because without a moment the minute
    // senders record nothing.
    module.store->GetIndexData(Composite)->SetMoment(101500);
    // With -1 as market type the sender finds the type itself: Shanghai's 600000 goes out as
    // "10600000" and 1000001 as "0000001", just as when 10 or 0 is given. Now data and rankings
    // end the roles of both markets first, even when the new market then has no role to send to.
    // The two minute senders record no "unsub" line. A blank name list, an unpublished code and an
    // object of the wrong kind all leave the list empty.
    const TSenderCase cases[] = {
        {"now data, Shanghai", [](TL2Requests& r) { r.SendL2NowData(QStringLiteral("600000"), -1); },
         {"unsub QPL_HQ_L2Now", "unsub QPL_SZHQ_L2Now", "send QPL_HQ_L2Now 0|10600000"}},
        {"now data, Shenzhen", [](TL2Requests& r) { r.SendL2NowData(QStringLiteral("1000001"), -1); },
         {"unsub QPL_HQ_L2Now", "unsub QPL_SZHQ_L2Now", "send QPL_SZHQ_L2Now 0|0000001"}},
        {"now data, other market", [](TL2Requests& r) { r.SendL2NowData(QStringLiteral("3000700"), -1); },
         {"unsub QPL_HQ_L2Now", "unsub QPL_SZHQ_L2Now"}},
        {"order statistics", [](TL2Requests& r) { r.SendParaOneL2Data(Shenzhen, -1); },
         {"unsub QPL_SZHQ_OREDERSTATL2", "send QPL_SZHQ_OREDERSTATL2 0|0000001"}},
        {"order statistics outside level 2", [](TL2Requests& r) { r.SendParaOneL2Data(Composite, -1); }, {}},
        {"DDE statistics", [](TL2Requests& r) { r.SendHQ_DDerStatL2Data(Shanghai, -1); },
         {"unsub QPL_HQ_DDERSTATL2", "send QPL_HQ_DDERSTATL2 0|10600000"}},
        {"main-force holding", [](TL2Requests& r) { r.SendHQ_L2MainHoldStatData(Shenzhen, -1); },
         {"unsub QPL_SZHQ_MAINHOLDSTATL2", "send QPL_SZHQ_MAINHOLDSTATL2 0|0000001"}},
        {"disperse holding", [](TL2Requests& r) { r.SendHQ_L2DisperseHoldStatData(Shanghai, 10); },
         {"unsub QPL_HQ_DISPERSEHOLDStatL2", "send QPL_HQ_DISPERSEHOLDStatL2 0|10600000"}},
        {"order-by-order buys", [](TL2Requests& r) { r.SendSZ_OrderDATABUY(QStringLiteral("1000001"), -1); },
         {"unsub QPL_HQ_ORDERDATABUY", "send QPL_HQ_ORDERDATABUY 0|0000001"}},
        {"order-by-order sells", [](TL2Requests& r) { r.SendSZ_OrderDATASELL(QStringLiteral("1000001"), 0); },
         {"unsub QPL_HQ_ORDERDATASELL", "send QPL_HQ_ORDERDATASELL 0|0000001"}},
        {"order-by-order cancels", [](TL2Requests& r) { r.SendSZ_OrderDATACANCEL(QStringLiteral("1000001"), -1); },
         {"unsub QPL_HQ_ORDERDATACXL", "send QPL_HQ_ORDERDATACXL 0|0000001"}},
        {"previous name", [](TL2Requests& r) { r.SendSZPreName(QStringLiteral("0000001,0000002")); },
         {"unsub QPL_SZ_HQ_STOCKPRENAME", "send QPL_SZ_HQ_STOCKPRENAME 0|0000001,0000002 flagged"}},
        {"previous name of nothing", [](TL2Requests& r) { r.SendSZPreName(QStringLiteral("   ")); }, {}},
        {"previous-name list", [](TL2Requests& r) { r.SendSZ_STOCKPRENAMELIST(QStringLiteral("0000001")); },
         {"unsub QPL_SZHQ_STOCKPRENAMELIST", "send QPL_SZHQ_STOCKPRENAMELIST 0|0000001"}},
        {"previous-name list of nothing", [](TL2Requests& r) { r.SendSZ_STOCKPRENAMELIST(QString()); }, {}},
        {"deal list", [](TL2Requests& r) { r.SendHQ_DealL2EXData(Shenzhen, -1); },
         {"unsub QPL_HQ_L2DealEx", "send QPL_HQ_L2DealEx 0000001"}},
        {"minute statistics", [](TL2Requests& r) { r.SendHQ_L2RealMinData(Shenzhen, -1); },
         {"send QPL_SZHQ_L2RealMin 930|1015|0000001"}},
        {"minute statistics without a quote object", [](TL2Requests& r) { r.SendHQ_L2RealMinData(600016, 10); },
         {}},
        {"index minute statistics", [](TL2Requests& r) { r.SendHQ_L2IndexRealMinData(Composite, -1); },
         {"send QPL_HQ_L2IndexRealMin 930|1015|19000001"}},
        {"index minute statistics of a stock", [](TL2Requests& r) { r.SendHQ_L2IndexRealMinData(Shanghai, -1); },
         {}},
        {"Shenzhen rankings", [](TL2Requests& r) { r.SendL2StockChartData(0); },
         {"unsub QPL_HQ_SORTL2", "unsub QPL_SZHQ_SORTL2", "send QPL_SZHQ_SORTL2 0|0"}},
        {"Shanghai rankings", [](TL2Requests& r) { r.SendL2StockChartData(10); },
         {"unsub QPL_HQ_SORTL2", "unsub QPL_SZHQ_SORTL2", "send QPL_HQ_SORTL2 0|10"}},
        {"rankings of another marker", [](TL2Requests& r) { r.SendL2StockChartData(5); },
         {"unsub QPL_HQ_SORTL2", "unsub QPL_SZHQ_SORTL2"}},
        {"DDE page", [](TL2Requests& r) { r.SendHQ_L2DDEData(QStringLiteral("1|2|A|0|20|1")); },
         {"unsub QPL_HQ_L2DDEDATA", "send QPL_HQ_L2DDEDATA 0|1|2|A|0|20|1"}},
        {"DDE rows", [](TL2Requests& r) { r.SendHQ_L2DDEDataTypeData(QStringLiteral("10600000")); },
         {"unsub QPL_HQ_L2DDEDATATYPE", "send QPL_HQ_L2DDEDATATYPE 0|10600000"}},
        {"big-order rows", [](TL2Requests& r) { r.SendBigGridDataList(QStringLiteral("10600000")); },
         {"unsub QPL_HQ_BigNow", "send QPL_HQ_BigNow 0|10600000"}},
        {"big-order page", [](TL2Requests& r) { r.SendHQ_BigTYPESORT(QStringLiteral("1|2|A|0|20|1")); },
         {"unsub QPL_HQ_BigSort", "send QPL_HQ_BigSort 0|1|2|A|0|20|1"}},
        {"both now roles ended", [](TL2Requests& r) { r.UnsubSZHQ_L2Now(); },
         {"unsub QPL_SZHQ_L2Now", "unsub QPL_HQ_L2Now"}},
        {"both rankings ended", [](TL2Requests& r) { r.UnsubL2StockChartData(); },
         {"unsub QPL_HQ_SORTL2", "unsub QPL_SZHQ_SORTL2"}},
        {"Shanghai chart subscriptions ended", [](TL2Requests& r) { r.DeleteL2ReCommandList(10, false); },
         {"unsub QPL_HQ_L2Now", "unsub QPL_HQ_DEALL2", "unsub QPL_HQ_LEAVEORDERL2", "unsub QPL_HQ_ORDERQUEUELB2",
          "unsub QPL_HQ_ORDERQUEUELS2", "unsub QPL_HQ_ZF_NowReal"}},
        {"other chart subscriptions ended", [](TL2Requests& r) { r.DeleteL2ReCommandList(30, false); },
         {"unsub QPL_SZHQ_L2Now", "unsub QPL_SZHQ_DEALL2", "unsub QPL_SZHQ_LEAVEORDERL2",
          "unsub QPL_SZHQ_ORDERQUEUELB2", "unsub QPL_SZHQ_ORDERQUEUELS2", "unsub QPL_HQ_ZF_NowReal"}},
        {"chart subscriptions kept", [](TL2Requests& r) { r.DeleteL2ReCommandList(10, true); }, {}},
    };
    for (const TSenderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Recorded(c.ask), c.expected);
    }
}

// The fixture is new for each test and no moment is set here, so the span has no end time. Both
// the stock and the index sender must then stay silent instead of sending an incomplete span.
TEST_F(L2RequestsTest, MinuteStatisticsWaitForTheCompositesFirstMoment)
{
    EXPECT_TRUE(Recorded([](TL2Requests& r) { r.SendHQ_L2RealMinData(Shanghai, -1); }).isEmpty());
    EXPECT_TRUE(Recorded([](TL2Requests& r) { r.SendHQ_L2IndexRealMinData(Composite, -1); }).isEmpty());
}

// One call of SendL2NowDataEx with the state it depends on, and every line it must record.
struct TChartCase {
    const char* name;
    const char* codeNum;
    // Becomes RepeatRequest. For Shanghai it suppresses the ticks and the plain order queues;
    // Shenzhen asks for both again regardless.
    bool repeat;
    // In the cases below 0 asks for the order queues, 1 for cancelled orders and 2 for the big
    // queues; 9 asks for none of them.
    int queueKind;
    // Selects the extra request after ticks and queues: in the cases below 1 is deals, 2 minutes,
    // 3 big deals and 5 multi-day minutes, while 0 adds nothing.
    int page;
    QStringList expected;
};

TEST_F(L2RequestsTest, TheChartWindowsAskFollowsMarketPageAndQueueKind)
{
    // Ticks come first, then for page 3 the big deals, then the queues, and the deals of page 1
    // last. The deals request passes the caller's -1 on unchanged, while the minutes request
    // carries the resolved type 10. The multi-day page asks for 1399001, the Shenzhen component
    // index, and not for the stock. An object without level 2 gets no tick or queue request, yet
    // 3000700 still gets its AH minutes.
    const TChartCase cases[] = {
        {"Shanghai order queues, deals page", "600000", false, 0, 1,
         {"unsub QPL_HQ_DEALL2", "send QPL_HQ_DEALL2 0|50|10600000", "unsub QPL_HQ_ORDERQUEUELB2",
          "send QPL_HQ_ORDERQUEUELB2 0|10600000", "unsub QPL_HQ_ORDERQUEUELS2", "send QPL_HQ_ORDERQUEUELS2 0|10600000",
          "deals 600000 30 -1"}},
        {"Shanghai repeated: no ticks, no queues", "600000", true, 0, 0, {}},
        {"Shanghai repeated still asks cancelled orders", "600000", true, 1, 0,
         {"unsub QPL_HQ_LEAVEORDERL2", "send QPL_HQ_LEAVEORDERL2 0"}},
        {"Shanghai repeated still asks big queues", "600000", true, 2, 0,
         {"unsub QPL_HQ_ORDERQUEUELBIGB2", "unsub QPL_HQ_ORDERQUEUELBIGS2", "send QPL_HQ_ORDERQUEUELBIGB2 0|10600000",
          "send QPL_HQ_ORDERQUEUELBIGS2 0|10600000"}},
        {"Shenzhen repeated keeps nothing, big deals page", "1000001", true, 0, 3,
         {"unsub QPL_SZHQ_DEALL2", "send QPL_SZHQ_DEALL2 0|50|0000001", "send QPL_SZHQ_BIGDEALL2 50|0000001",
          "unsub QPL_SZHQ_ORDERQUEUELB2", "send QPL_SZHQ_ORDERQUEUELB2 0|0000001", "unsub QPL_SZHQ_ORDERQUEUELS2",
          "send QPL_SZHQ_ORDERQUEUELS2 0|0000001"}},
        {"Shenzhen multi-day page", "1000001", false, 9, 5,
         {"unsub QPL_SZHQ_DEALL2", "send QPL_SZHQ_DEALL2 0|50|0000001", "multi-day minutes 1399001 9"}},
        {"Shanghai minutes page", "600000", false, 9, 2,
         {"unsub QPL_HQ_DEALL2", "send QPL_HQ_DEALL2 0|50|10600000", "minutes 600000 10"}},
        {"a level-1 object asks nothing", "1112233", false, 0, 1, {}},
        {"another market asks only level 1", "3000700", false, 0, 2, {"ah minutes 3000700 30"}},
    };
    for (const TChartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case because requests is shared by the whole loop; otherwise one
        // case's value would carry over into the next.
        requests.RepeatRequest = c.repeat;
        EXPECT_EQ(Recorded([&c](TL2Requests& r) {
                      // The -1 leaves the market type to be found from the code, and 50 is the
                      // count that appears in the tick text "0|50|10600000" and in the big-deal
                      // text "50|0000001".
                      r.SendL2NowDataEx(QString::fromLatin1(c.codeNum), -1, c.queueKind, c.page, 50);
                  }),
                  c.expected);
    }
}

}  // namespace
