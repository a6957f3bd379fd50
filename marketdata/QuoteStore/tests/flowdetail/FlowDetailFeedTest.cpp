/*
 * Hands hand-built replies to the feed's handlers and checks the two results of each: what is
 * stored and which change notices go out. Stocks and indexes keep their data in the history object
 * of their list entry, while fixed indexes keep it in an item looked up by plain code. A second
 * group checks the feed's requests: how their text is turned into fields and when one is refused.
 * The fixture builds a fresh store and notice recorder for each test, so notice counts cover that
 * test alone.
 */
#include "QuoteStore/flowdetail/FlowDetailFeed.h"

#include "FlowDetailTestSupport.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ModuleTestSupport.h"
#include "TestCodes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

using namespace QuoteStore;
using QuoteStore::storetest::PublishedModule;
using ZorCommandKey::CKL2FUNDSFLOWHIS;
using ZorCommandKey::CKL2FUNDSFLOWHISRANGE;
using ZorCommandKey::CKL2GGFINADetail;

using quotestoretest::Shenzhen;
using quotestoretest::Shanghai;
using quotestoretest::ShanghaiIndex;
using quotestoretest::ShenzhenIndex;
// The store's record date in these tests, which decides which day counts as today when a detail is
// merged.
constexpr int FlowToday = 20240305;

using quotestoretest::AmountNames;

// Gives every amount field the same value, so a test can check whichever order size it likes.
void AddAmounts(qpl::TDFieldSet& fields, double amount)
{
    for (const char* name : AmountNames)
        fields.AddDecimal(QString::fromLatin1(name), amount);
}

// The fields that open a reply. The market type is converted to the server's numbering, and a
// nonzero error marks the reply as failed.
qpl::TDFieldSet Head(int marketType, const char* code, std::uint32_t error = 0)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), error);
    reply.AddAscii(QStringLiteral("CodeNum"), QString::fromLatin1(code));
    reply.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(marketType)));
    return reply;
}

// A detail holds its date and amounts directly in the reply, without a list.
qpl::TDFieldSet Detail(int marketType, const char* code, double amount, std::uint32_t error = 0)
{
    qpl::TDFieldSet reply = Head(marketType, code, error);
    reply.AddUInt32(QStringLiteral("Date"), FlowToday);
    AddAmounts(reply, amount);
    return reply;
}

// A stop bit of 1 adds 100000000 to the date in the day histories: 20240305 is then stored as
// 120240305.
qpl::TDFieldSet ReplyDay(std::uint32_t date, double amount, std::uint32_t stopBit = 0)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("Date"), date);
    entry.AddUInt32(QStringLiteral("StopBit"), stopBit);
    AddAmounts(entry, amount);
    return entry;
}

qpl::TDFieldSet Point(std::uint32_t moment)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("Moment"), moment);
    AddAmounts(entry, 1);
    return entry;
}

// Takes the reply by value, so a temporary head can be extended and returned. With no entries the
// list is still added but empty, which the handlers treat differently from a reply that has no
// list.
qpl::TDFieldSet WithList(qpl::TDFieldSet reply, const char* list, std::vector<qpl::TDFieldSet> entries)
{
    reply.AddSequence(QString::fromLatin1(list), qpl::TDSequence(std::move(entries)));
    return reply;
}

using quotestoretest::DatesOf;

std::vector<std::uint32_t> MomentsOf(const TStockOneFinaItems& points)
{
    // A null series gives an empty result, so a test can compare it without checking the pointer
    // first.
    std::vector<std::uint32_t> moments;
    for (const TStockOneFinaItem& point : points ? *points : std::vector<TStockOneFinaItem>{})
        moments.push_back(point.Moment);
    return moments;
}

// Twenty days up to 2024-03-04 (20240214 to 20240304), newest first, as the service may list them.
std::vector<qpl::TDFieldSet> TwentyDaysNewestFirst()
{
    std::vector<qpl::TDFieldSet> days;
    // Steps back over calendar days, weekends included, and stops on the count; 2024 has a 29
    // February, so the twentieth day is 14 February.
    for (QDate date(2024, 3, 4); days.size() < 20; date = date.addDays(-1))
        days.push_back(ReplyDay(std::uint32_t(date.toString(QStringLiteral("yyyyMMdd")).toUInt()), 5));
    return days;
}

// Holds a store with four known securities, a recorder for its notices and one for debug lines.
// Members are built in the order written, and codes_ takes its service from module_, so module_
// must stay above it; the reverse order on destruction then releases codes_ while module_ still
// exists.
class FlowDetailFeedTest : public ::testing::Test {
protected:
    FlowDetailFeedTest() { module_.store->SetRecDate(FlowToday); }

    TQuoteStore& store() const { return *module_.store; }
    TFlowDetailFeed& feed() const { return store().FlowDetailFeed(); }
    // The looked-up entry is used at once, so the code number must be one of the stocks registered
    // in module_. Indexes are in a separate list and need indexHistory.
    IHisData2Ptr history(int codeNum) const { return store().StockList.LookUp(codeNum)->GetHisData2(); }
    IHisData2Ptr indexHistory(int codeNum) const { return store().IndexList.LookUp(codeNum)->GetHisData2(); }
    // Counts exact pairs of key and value, so a notice sent under another key or for another
    // security does not count.
    int notices(ZorCommandKey::TChangeKey key, int value) const
    {
        int count = 0;
        for (const auto& [k, v] : module_.notices->notices())
            count += k == key && v == value ? 1 : 0;
        return count;
    }
    int allNotices() const { return static_cast<int>(module_.notices->notices().size()); }

    // The code 000001 appears twice, as a Shenzhen stock under market type 0 and as a Shanghai
    // index under 19, so a handler has to use the market type as well as the code.
    PublishedModule module_{{{0, Shenzhen, "000001"},
                             {10, Shanghai, "600000"},
                             {19, ShanghaiIndex, "000001"},
                             {9, ShenzhenIndex, "399001"}}};
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes_{ZorPlugInterface::CodeNumServices,
                                                                      module_.store};
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug_};
};

TEST_F(FlowDetailFeedTest, ADetailIsKeptAndAnnouncedUnderItsCodeNumber)
{
    // The reply names market type 0 and code 000001; both the stored item and the notice must go
    // by the code number Shenzhen. The reply's date becomes the item's Moment.
    feed().OnDetailReply(Detail(0, "000001", 7));
    EXPECT_FLOAT_EQ(history(Shenzhen)->GetL2GGNowRealItem().SelLargeOrder, 7);
    EXPECT_EQ(history(Shenzhen)->GetL2GGNowRealItem().Moment, std::uint32_t(FlowToday));
    EXPECT_EQ(notices(CKL2GGFINADetail, Shenzhen), 1);
}

TEST_F(FlowDetailFeedTest, RepliesThatFailOrAreNotAboutAStockChangeNothing)
{
    // Four refusals in turn: an error code, an index where only stocks are kept, a stock the store
    // does not hold, and a reply with a date but no amounts.
    feed().OnDetailReply(Detail(10, "600000", 7, 404));
    feed().OnDetailReply(Detail(19, "000001", 7));
    feed().OnDetailReply(Detail(10, "600004", 7));  // no quote object
    qpl::TDFieldSet lacking = Head(10, "600000");
    lacking.AddUInt32(QStringLiteral("Date"), FlowToday);
    feed().OnDetailReply(lacking);
    // A Moment of 0 is what an item has before any detail has arrived.
    EXPECT_EQ(history(Shanghai)->GetL2GGNowRealItem().Moment, 0u);
    EXPECT_EQ(allNotices(), 0);
}

TEST_F(FlowDetailFeedTest, ADayHistoryIsStoredOldestFirstAndTakesTodaysDetail)
{
    // The detail comes first on purpose. The history that follows ends on 20240304, so the stored
    // detail has to be added as 20240305; the series stays at twenty days because 20240214 drops
    // off.
    feed().OnDetailReply(Detail(10, "600000", 9));
    feed().OnDayHistoryReply(WithList(Head(10, "600000"), "HISLIST", TwentyDaysNewestFirst()));
    const TStockFinaItemnDays days = history(Shanghai)->GetL2ZjFlowsHisItems();
    ASSERT_EQ(DatesOf(days).size(), 20u);
    EXPECT_EQ(DatesOf(days).front(), 20240215);  // today's day took the oldest's place
    EXPECT_EQ(DatesOf(days).back(), FlowToday);
    EXPECT_FLOAT_EQ(days->back().BuyBigOrder, 9);
    EXPECT_FLOAT_EQ(days->front().BuyBigOrder, 5);
    EXPECT_TRUE(history(Shanghai)->GetHaveL2ZjFlowsHis());
    // One notice for the detail and one for the history.
    EXPECT_EQ(notices(CKL2GGFINADetail, Shanghai), 2);
}

TEST_F(FlowDetailFeedTest, ADayHistoryWithoutADetailKeepsItsDays)
{
    // With no detail stored, nothing replaces the reply's own entry for today. The two days are
    // turned to oldest first, and today keeps its stop flag.
    feed().OnDayHistoryReply(WithList(Head(10, "600000"), "HISLIST", {ReplyDay(FlowToday, 5, 1), ReplyDay(20240304, 4)}));
    EXPECT_EQ(DatesOf(history(Shanghai)->GetL2ZjFlowsHisItems()),
              (std::vector<std::int32_t>{20240304, 100000000 + FlowToday}));
}

TEST_F(FlowDetailFeedTest, AnEmptyOrUnreadableDayHistoryChangesNothing)
{
    // An empty list, a list with one bad entry, and an index in place of a stock. The negative
    // amount in the second reply also discards the good day before it, so half a history is never
    // stored.
    feed().OnDayHistoryReply(WithList(Head(10, "600000"), "HISLIST", {}));
    feed().OnDayHistoryReply(WithList(Head(10, "600000"), "HISLIST", {ReplyDay(FlowToday, 5), ReplyDay(20240304, -1)}));
    feed().OnDayHistoryReply(WithList(Head(9, "399001"), "HISLIST", {ReplyDay(FlowToday, 5)}));
    EXPECT_TRUE(DatesOf(history(Shanghai)->GetL2ZjFlowsHisItems()).empty());
    EXPECT_FALSE(history(Shanghai)->GetHaveL2ZjFlowsHis());
    EXPECT_EQ(allNotices(), 0);
}

TEST_F(FlowDetailFeedTest, WhileMergingEveryDetailBecomesTodaysDay)
{
    // Traced through: the days 20240301 and 20240304 meet a detail for 20240305, which is appended
    // while the oldest day drops off. The second detail has the same date as the last day and so
    // replaces it, leaving two days with the amount 4.
    feed().OnDayHistoryReply(WithList(Head(0, "000001"), "HISLIST", {ReplyDay(20240301, 1), ReplyDay(20240304, 2)}));
    history(Shenzhen)->SetNeedMergeZjFlowsHis(true);
    feed().OnDetailReply(Detail(0, "000001", 3));
    feed().OnDetailReply(Detail(0, "000001", 4));
    const TStockFinaItemnDays days = history(Shenzhen)->GetL2ZjFlowsHisItems();
    EXPECT_EQ(DatesOf(days), (std::vector<std::int32_t>{20240304, FlowToday}));
    EXPECT_FLOAT_EQ(days->back().SelMidOrder, 4);
    // With the flag off, a detail no longer touches the day history, so the last day keeps 4 and
    // not 8.
    history(Shenzhen)->SetNeedMergeZjFlowsHis(false);
    feed().OnDetailReply(Detail(0, "000001", 8));
    EXPECT_FLOAT_EQ(history(Shenzhen)->GetL2ZjFlowsHisItems()->back().SelMidOrder, 4);
}

TEST_F(FlowDetailFeedTest, FivePointsAreMergedAndAnEmptyListEmptiesThem)
{
    // From an empty series 93000 is not taken, 93500 is, and 93600 comes too soon after it.
    feed().OnFivePointReply(WithList(Head(10, "600000"), "GGFINAFIVE_MoneyDataList",
                                     {Point(93000), Point(93500), Point(93600)}));
    EXPECT_EQ(MomentsOf(history(Shanghai)->GetL2GGMinHisItems()), (std::vector<std::uint32_t>{93500}));
    // Counted from the stored 93500, the point 93800 is too near and 94000 is far enough.
    feed().OnFivePointReply(WithList(Head(10, "600000"), "GGFINAFIVE_MoneyDataList",
                                     {Point(93500), Point(93800), Point(94000)}));
    EXPECT_EQ(MomentsOf(history(Shanghai)->GetL2GGMinHisItems()), (std::vector<std::uint32_t>{93500, 94000}));
    // Without the list the two points stay; with an empty list, as in the next reply, they are
    // cleared.
    feed().OnFivePointReply(Head(10, "600000"));
    EXPECT_EQ(MomentsOf(history(Shanghai)->GetL2GGMinHisItems()).size(), 2u);
    feed().OnFivePointReply(WithList(Head(10, "600000"), "GGFINAFIVE_MoneyDataList", {}));
    EXPECT_TRUE(MomentsOf(history(Shanghai)->GetL2GGMinHisItems()).empty());
    // Each of the four replies is announced, even the one that changed no points.
    EXPECT_EQ(notices(CKL2GGFINADetail, Shanghai), 4);
}

TEST_F(FlowDetailFeedTest, AMinuteHistoryReplacesTheSeriesSilently)
{
    // Stores one point first, to show that the history replaces it instead of being merged. This
    // reply also causes the only notice the test expects.
    feed().OnFivePointReply(WithList(Head(10, "600000"), "GGFINAFIVE_MoneyDataList", {Point(93500)}));
    feed().OnMinuteHistoryReply(WithList(Head(10, "600000"), "HISLIST", {ReplyDay(20240304, 1), ReplyDay(FlowToday, 2, 1)}));
    // The dates take the place of times in Moment, with the stop flag added to today's.
    EXPECT_EQ(MomentsOf(history(Shanghai)->GetL2GGMinHisItems()),
              (std::vector<std::uint32_t>{20240304, 100000000 + FlowToday}));
    // An empty list leaves the replaced series as it was, unlike an empty five-point list.
    feed().OnMinuteHistoryReply(WithList(Head(10, "600000"), "HISLIST", {}));
    EXPECT_EQ(MomentsOf(history(Shanghai)->GetL2GGMinHisItems()).size(), 2u);
    EXPECT_EQ(notices(CKL2GGFINADetail, Shanghai), 1);
}

TEST_F(FlowDetailFeedTest, StatisticsGoToTheSecuritysOwnContainer)
{
    // Statistics are kept in the order received and without stop flags: today comes first although
    // it is newer, and its stop bit of 1 leaves the date plain. The index's data goes to the index
    // list's entry.
    feed().OnFundStatReply(WithList(Head(9, "399001"), "HISLIST", {ReplyDay(FlowToday, 1, 1), ReplyDay(20240304, 2)}));
    EXPECT_EQ(DatesOf(indexHistory(ShenzhenIndex)->GetFundFlowHisItems()),
              (std::vector<std::int32_t>{FlowToday, 20240304}));
    EXPECT_EQ(notices(CKL2FUNDSFLOWHIS, ShenzhenIndex), 1);

    feed().OnAreaFundReply(WithList(Head(10, "600000"), "HISLIST", {ReplyDay(20240304, 2)}));
    EXPECT_EQ(DatesOf(history(Shanghai)->GetAreaFundHisItems()), (std::vector<std::int32_t>{20240304}));
    EXPECT_EQ(notices(CKL2FUNDSFLOWHISRANGE, Shanghai), 1);

    // A reply without the list counts as one with no days, so it is still announced.
    feed().OnFundStatReply(Head(10, "600000"));
    EXPECT_TRUE(DatesOf(history(Shanghai)->GetFundFlowHisItems()).empty());
    EXPECT_EQ(notices(CKL2FUNDSFLOWHIS, Shanghai), 1);
}

TEST_F(FlowDetailFeedTest, FixedIndexRepliesKeyTheirItemByTheCodeAlone)
{
    // Item and notice both go by the number 399001, not by the code number ShenzhenIndex. The days
    // are turned to oldest first, as for stocks.
    feed().OnFixIndexDayReply(WithList(Head(9, "399001"), "HISLIST", {ReplyDay(FlowToday, 1), ReplyDay(20240304, 2)}));
    TFixIndexOneItem item = store().GetL2FixIndexOne(399001);
    EXPECT_EQ(DatesOf(item.DayItems), (std::vector<std::int32_t>{20240304, FlowToday}));
    EXPECT_TRUE(item.HaveDayItems);
    EXPECT_EQ(notices(CKL2GGFINADetail, 399001), 1);

    // The item is a local copy, so the flag takes effect only once it is written back.
    item.NeedMerge = true;
    store().SetL2FixIndexOne(399001, item);
    feed().OnFixIndexDetailReply(Detail(9, "399001", 6));
    item = store().GetL2FixIndexOne(399001);
    EXPECT_FLOAT_EQ(item.NowItem.BuyMidOrder, 6);
    // The last stored day is already today's, so the detail replaces its amounts.
    EXPECT_FLOAT_EQ(item.DayItems->back().BuyMidOrder, 6);

    feed().OnFixIndexFivePointReply(WithList(Head(9, "399001"), "GGFINAFIVE_MoneyDataList",
                                             {Point(93000), Point(93500)}));
    EXPECT_EQ(MomentsOf(store().GetL2FixIndexOne(399001).MinItems), (std::vector<std::uint32_t>{93500}));
    EXPECT_EQ(notices(CKL2GGFINADetail, 399001), 3);
}

// A code that is no number used to land on item 0 and be announced.
TEST_F(FlowDetailFeedTest, FixedIndexRepliesWithoutACodeAreSkippedWhole)
{
    // Both codes go through all three handlers, since each has to turn the code into a key.
    for (const char* code : {"", "abc"}) {
        SCOPED_TRACE(code);
        feed().OnFixIndexDayReply(WithList(Head(9, code), "HISLIST", {ReplyDay(FlowToday, 1)}));
        feed().OnFixIndexDetailReply(Detail(9, code, 6));
        feed().OnFixIndexFivePointReply(WithList(Head(9, code), "GGFINAFIVE_MoneyDataList", {Point(93500)}));
    }
    // Item 0 is where a failed conversion to a number would land, so it must still be in its
    // initial state.
    const TFixIndexOneItem item = store().GetL2FixIndexOne(0);
    EXPECT_FALSE(item.HaveDayItems);
    EXPECT_TRUE(DatesOf(item.DayItems).empty());
    EXPECT_EQ(item.NowItem.Moment, 0u);
    EXPECT_TRUE(MomentsOf(item.MinItems).empty());
    EXPECT_EQ(allNotices(), 0);
    // A skipped reply leaves a debug line, the only trace of it.
    EXPECT_FALSE(debug_->lines().empty());
}

TEST_F(FlowDetailFeedTest, ARequestedDayHistoryThatArrivedIsAnnouncedAtOnce)
{
    // The flag stands in for a history that came earlier. The request is then answered by a notice
    // during the call, and merging is switched on so that later details reach the history.
    history(Shanghai)->SetHaveL2ZjFlowsHis(true);
    feed().SendZjFlowsDayHisData(Shanghai, -1);
    EXPECT_EQ(notices(CKL2GGFINADetail, Shanghai), 1);
    EXPECT_TRUE(history(Shanghai)->GetNeedMergeZjFlowsHis());
    // This code number belongs to the index list, not to the stocks, so nothing is announced.
    feed().SendZjFlowsDayHisData(ShenzhenIndex, -1);
    EXPECT_EQ(notices(CKL2GGFINADetail, ShenzhenIndex), 0);
}

TEST_F(FlowDetailFeedTest, DetailRequestsNameTheSecurityAndTheCommand)
{
    // The text is a command, a bar and a code number whose last six digits are the code. In
    // 0000001 the market type is 0 and the code 000001; in 10600000 they are 10 and 600000.
    const qpl::TDFieldSet fields = feed().DetailRequestFields(QStringLiteral("1|0000001"));
    EXPECT_EQ(fields.GetAscii(QStringLiteral("CodeNum")), QStringLiteral("000001"));
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("MarketType")), std::uint32_t(ConvertZORtoQPLMarketType(0)));
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("CommandType")), 1u);
    // A command that is no number is read as 0, while a code number without a market type, as in
    // the next check, is refused.
    EXPECT_EQ(feed().DetailRequestFields(QStringLiteral("x|10600000")).GetUInt32(QStringLiteral("CommandType")), 0u);
    EXPECT_ANY_THROW(feed().DetailRequestFields(QStringLiteral("0|600000")));
}

TEST_F(FlowDetailFeedTest, FivePointRequestsNeedAMarketType)
{
    // Here the code and the market type are separate parts, followed by the moment to begin from.
    const qpl::TDFieldSet fields = feed().FivePointRequestFields(QStringLiteral("0|600000|10|93500"));
    EXPECT_EQ(qpl_testing::fieldNames(fields), (QStringList{"CodeNum", "MarketType", "BeginMoment", "CommandType"}));
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("BeginMoment")), 93500u);
    // A try block is used because the message itself is checked; EXPECT_THROW would check only the
    // type.
    try {
        feed().FivePointRequestFields(QStringLiteral("0|600000||93000"));
        ADD_FAILURE() << "sent without a market type";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "QPL_HQ_ZF_MinHisFive 市场类型为空");
    }
    // The begin moment is sent as an unsigned number, so a negative one is refused and not wrapped
    // round.
    EXPECT_ANY_THROW(feed().FivePointRequestFields(QStringLiteral("0|600000|10|-1")));
}

}  // namespace
