/*
 * Exercises the A+H feed without a server, by handing it request texts, hand-built replies and
 * zipped day packets. Outcomes are read from the stock object of the pair, from the notices the
 * module sent and from the recorded debug lines. A reply that cannot be read leaves the held data
 * as it was and writes one debug line, while a reply for a code the module does not hold is
 * dropped without one.
 */
#include "QuoteStore/ah/detail/AHFeed.h"

#include "AHReplyEntries.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ModuleTestSupport.h"
#include "TestCodes.h"

#include "ZorCompresse100/CompressedStreams.h"
#include "qpl/FieldSet.h"

#include <QTemporaryDir>

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;
using QuoteStore::storetest::PublishedModule;

// A pair's number is 3000000 plus its six-digit code, so 001398 becomes 3001398.
constexpr int ShanghaiPair = 3001398;  // market type 30
constexpr int ShenzhenPair = 3002202;  // market type 33
using quotestoretest::ShanghaiIndex;

using quotestoretest::Minute;

// FlagMoment goes in unchanged: tests pass a bare hhmmss such as 93000, or 1093100, which is 93100
// with a 1 in front.
qpl::TDFieldSet Deal(std::uint32_t flagMoment, double price)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("FlagMoment"), flagMoment);
    entry.AddDecimal(QStringLiteral("Price"), price);
    entry.AddDecimal(QStringLiteral("Volume"), 500);
    return entry;
}

// A reply of the Shanghai side as the A+H service writes it.
qpl::TDFieldSet Reply(const QString& code, const QString& list, const std::vector<qpl::TDFieldSet>& entries)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddAscii(QStringLiteral("CodeNum"), code);
    // The service numbers markets in its own way, so the module's type 30 is converted as the feed
    // expects to find it.
    reply.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(30)));
    reply.AddSequence(list, qpl::TDSequence(entries));
    return reply;
}

// Members stand in order of dependence: the folder before the paths that point into it, the
// recorder before its assignment, the module before the day store and the feed built on it.
// Destruction runs backwards, so the feed goes while all it refers to still lives.
class AHFeedTest : public ::testing::Test {
protected:
    std::shared_ptr<TStockData> pair(int codeNum = ShanghaiPair) const { return module_.store->GetStockData(codeNum); }
    int notices(ZorCommandKey::TChangeKey key, int value) const
    {
        // Counts exact matches of both key and value, so a test can tell a repeated notice from a
        // single one.
        int count = 0;
        for (const auto& [k, v] : module_.notices->notices())
            count += k == key && v == value ? 1 : 0;
        return count;
    }

    QTemporaryDir dir_;
    // Each entry gives market type, code number and text; codes left out here, such as 3000700,
    // serve the tests as unknown ones.
    PublishedModule module_{{{30, ShanghaiPair, "HK01398"}, {33, ShenzhenPair, "HK02202"}, {19, ShanghaiIndex, "000001"}}};
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug_};
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> assignedPaths_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(dir_.path())};
    TMultDayStore multDay_{*module_.store};
    TAHFeed feed_{*module_.store, multDay_};
};

TEST_F(AHFeedTest, MinuteRequestWaitsForTheMarketClockAndAStockObject)
{
    // No moment on the Shanghai index yet, so there is no request to send; once it is set, the
    // same call gives a text.
    EXPECT_TRUE(feed_.AHMinuteRequestText(ShanghaiPair, -1).isEmpty());
    module_.store->GetIndexData(ShanghaiIndex)->SetMoment(100000);
    // With -1 as market type the feed takes the one the module holds for the code, hence 30 in
    // front here and 33 for the Shenzhen pair.
    EXPECT_EQ(feed_.AHMinuteRequestText(ShanghaiPair, -1), QStringLiteral("30001398|930|1600"));
    EXPECT_EQ(feed_.AHMinuteRequestText(ShenzhenPair, -1), QStringLiteral("33002202|930|1600"));
    // The index has its moment by now and the market type is given, so the empty text is due to
    // the missing stock object alone.
    EXPECT_TRUE(feed_.AHMinuteRequestText(3000700, 30).isEmpty());
}

TEST_F(AHFeedTest, RequestFieldsAreWhatTheServiceReads)
{
    // The text is cut at the bars, and its first part again into market type and code: 30001398
    // gives 30 and 001398, then 930 and 1600 are the begin and end times.
    const qpl::TDFieldSet minutes = feed_.AHMinuteRequestFields(QStringLiteral("30001398|930|1600"));
    EXPECT_EQ(qpl_testing::fieldNames(minutes), (QStringList{"CodeNum", "MarketType", "BeginTime", "EndTime"}));
    EXPECT_EQ(minutes.GetAscii(QStringLiteral("CodeNum")), QStringLiteral("001398"));
    EXPECT_EQ(minutes.GetUInt32(QStringLiteral("MarketType")), static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(30)));
    EXPECT_EQ(minutes.GetUInt32(QStringLiteral("EndTime")), 1600U);

    // The two deal requests differ in form: the plain one puts "0|" before the code, the Ex one
    // sends the code alone.
    EXPECT_EQ(feed_.AHDealRequestText(ShenzhenPair, -1), QStringLiteral("0|33002202"));
    EXPECT_EQ(feed_.AHDealExRequestText(ShenzhenPair, 33), QStringLiteral("33002202"));
    const qpl::TDFieldSet deals = feed_.AHDealRequestFields(QStringLiteral("0|33002202"));
    EXPECT_EQ(qpl_testing::fieldNames(deals), (QStringList{"CodeNum", "MarketType", "FileID"}));
    EXPECT_EQ(deals.GetUInt32(QStringLiteral("MarketType")), static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(33)));
    // 002202 lacks the two digits of the market type, and the minute text after it lacks the end
    // time; both throw instead of giving a partly filled request.
    EXPECT_ANY_THROW(feed_.AHDealRequestFields(QStringLiteral("0|002202")));
    EXPECT_ANY_THROW(feed_.AHMinuteRequestFields(QStringLiteral("30001398|930")));
}

TEST_F(AHFeedTest, AMinuteReplyReplacesTheSeriesSetsTheMomentAndTellsTheWindows)
{
    // The moment is taken from the newest entry, 93100. One reply raises two notices: one for the
    // pair, and one for the grid with the value -1.
    feed_.OnAHMinuteReply(Reply(QStringLiteral("001398"), QStringLiteral("AHREAL_STOCKDATALIST"),
                                {Minute(93000, 4.5), Minute(93100, 4.6)}));

    ASSERT_EQ(pair()->GetMinuteDataItems()->size(), 2U);
    EXPECT_FLOAT_EQ(pair()->GetMinuteDataItems()->back().Price, 4.6F);
    EXPECT_EQ(pair()->GetMoment(), 93100);
    EXPECT_EQ(notices(ZorCommandKey::CKStockData, ShanghaiPair), 1);
    EXPECT_EQ(notices(ZorCommandKey::CKGridData, -1), 1);
}

TEST_F(AHFeedTest, AnEntryBeforeTheOpeningAuctionIsSkippedAndTheSeriesKept)
{
    // 91500 lies before the first slot at 93000. It costs one debug line but does not refuse the
    // reply, so the series starts with the price 4.5.
    feed_.OnAHMinuteReply(Reply(QStringLiteral("001398"), QStringLiteral("AHREAL_STOCKDATALIST"),
                                {Minute(91500, 4.4), Minute(93000, 4.5), Minute(93100, 4.6)}));
    ASSERT_EQ(pair()->GetMinuteDataItems()->size(), 2U);
    EXPECT_FLOAT_EQ(pair()->GetMinuteDataItems()->front().Price, 4.5F);
    EXPECT_EQ(debug_->lines().size(), 1);
}

TEST_F(AHFeedTest, AMinuteReplyThatDoesNotReadKeepsTheSeriesAndTheMoment)
{
    // A good reply first, so that there is a series and a moment to lose.
    feed_.OnAHMinuteReply(Reply(QStringLiteral("001398"), QStringLiteral("AHREAL_STOCKDATALIST"), {Minute(93000, 4.5)}));
    qpl::TDFieldSet withoutPrice;
    withoutPrice.AddUInt32(QStringLiteral("Time"), 93100);

    // The first entry reads well and the second has no price. The list is refused as a whole, so
    // the price 9 must not show up in the series.
    feed_.OnAHMinuteReply(Reply(QStringLiteral("001398"), QStringLiteral("AHREAL_STOCKDATALIST"),
                                {Minute(93000, 9), withoutPrice}));
    // The unknown code 000700 adds no debug line, so the single line checked below comes from the
    // entry without a price.
    feed_.OnAHMinuteReply(Reply(QStringLiteral("000700"), QStringLiteral("AHREAL_STOCKDATALIST"), {Minute(93000, 9)}));

    ASSERT_EQ(pair()->GetMinuteDataItems()->size(), 1U);
    EXPECT_FLOAT_EQ(pair()->GetMinuteDataItems()->front().Price, 4.5F);
    EXPECT_EQ(pair()->GetMoment(), 93000);
    EXPECT_EQ(notices(ZorCommandKey::CKStockData, ShanghaiPair), 1);
    EXPECT_EQ(notices(ZorCommandKey::CKGridData, -1), 3);  // every answer, taken or not
    ASSERT_EQ(debug_->lines().size(), 1);
    EXPECT_TRUE(debug_->lines().front().startsWith(
        QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->ConvertStreamToStockMinData 读流发生错误!错误信息:")));
}

TEST_F(AHFeedTest, AMinuteAnswerWithoutAListTellsTheGridAndAnErrorTellsNothing)
{
    // Varies the two things that decide the outcome, the error code and the presence of the list,
    // and keeps the rest of the reply constant.
    const auto answer = [](std::uint32_t errCode, bool withList) {
        qpl::TDFieldSet reply;
        reply.AddUInt32(QStringLiteral("ErrCode"), errCode);
        reply.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("001398"));
        reply.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(30)));
        if (withList)
            reply.AddSequence(QStringLiteral("AHREAL_STOCKDATALIST"), qpl::TDSequence({Minute(93000, 4.5)}));
        return reply;
    };
    // An answer without a list is still an answer: the grid is told, but the pair is not, as its
    // series did not change.
    feed_.OnAHMinuteReply(answer(0, false));
    EXPECT_EQ(notices(ZorCommandKey::CKGridData, -1), 1);
    EXPECT_EQ(notices(ZorCommandKey::CKStockData, ShanghaiPair), 0);

    // The error code is looked at before the list: the readable minute is ignored and the grid
    // count stays at the 1 of the previous answer.
    feed_.OnAHMinuteReply(answer(1, true));
    EXPECT_EQ(notices(ZorCommandKey::CKGridData, -1), 1);
    EXPECT_TRUE(pair()->GetMinuteDataItems()->empty());
}

TEST_F(AHFeedTest, DealRepliesOfBothFormsReplaceTheDeals)
{
    // FlagMoment is stored as sent, with the leading 1 of 1093100 kept.
    feed_.OnAHDealReply(
        Reply(QStringLiteral("001398"), QStringLiteral("DealData_List"), {Deal(93000, 4.5), Deal(1093100, 4.4)}));
    ASSERT_EQ(pair()->GetDealData()->size(), 2U);
    EXPECT_EQ(pair()->GetDealData()->back().FlagMoment, 1093100U);

    // The Ex form carries its deals under another list name but ends in the same place: it
    // replaces the two held deals and raises the pair's second notice.
    feed_.OnAHDealExReply(Reply(QStringLiteral("001398"), QStringLiteral("AH_DealDataSeq"), {Deal(100000, 4.7)}));
    EXPECT_FLOAT_EQ(pair()->GetDealData()->back().Price, 4.7F);
    EXPECT_EQ(notices(ZorCommandKey::CKStockData, ShanghaiPair), 2);
}

TEST_F(AHFeedTest, ADealListThatDoesNotReadKeepsTheHeldDeals)
{
    feed_.OnAHDealReply(Reply(QStringLiteral("001398"), QStringLiteral("DealData_List"), {Deal(93000, 4.5)}));
    // A negative price is an impossible figure and refuses the list. The one deal and the one
    // notice that remain belong to the reply before it.
    feed_.OnAHDealReply(Reply(QStringLiteral("001398"), QStringLiteral("DealData_List"), {Deal(93100, -4.5)}));
    ASSERT_EQ(pair()->GetDealData()->size(), 1U);
    EXPECT_EQ(notices(ZorCommandKey::CKStockData, ShanghaiPair), 1);
    ASSERT_EQ(debug_->lines().size(), 1);
    EXPECT_TRUE(debug_->lines().front().contains(QStringLiteral("ConvertStreamToAHStockDealData")));
}

TEST_F(AHFeedTest, GridRowsGoIntoTheStockObjectsOfTheirCodes)
{
    qpl::TDFieldSet row;
    row.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("001398"));
    row.AddDecimal(QStringLiteral("NowPrice"), 4.6);
    qpl::TDFieldSet unknown;
    unknown.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("000700"));
    qpl::TDFieldSet reply;
    // The unknown 000700 travels in the same list, to show that a row without a stock object does
    // not keep the others from being stored.
    reply.AddSequence(QStringLiteral("HQ_AHTYPE_LIST"), qpl::TDSequence({row, unknown}));

    feed_.ReceiveQPLAHStockGridData(reply);

    EXPECT_FLOAT_EQ(pair()->GetNowData().NowPrice, 4.6F);
    // Grid rows announce themselves with the value 1, unlike minute replies, which use -1.
    EXPECT_EQ(notices(ZorCommandKey::CKGridData, 1), 1);
}

TEST_F(AHFeedTest, GridRowsThatDoNotReadChangeNothing)
{
    qpl::TDFieldSet row;
    row.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("001398"));
    row.AddDecimal(QStringLiteral("NowPrice"), 4.6);
    qpl::TDFieldSet bad;
    bad.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("001398"));
    // The price is added as text where a decimal is expected, which makes this row unreadable.
    bad.AddAscii(QStringLiteral("NowPrice"), QStringLiteral("4.6"));
    qpl::TDFieldSet reply;
    reply.AddSequence(QStringLiteral("HQ_AHTYPE_LIST"), qpl::TDSequence({row, bad}));

    feed_.ReceiveQPLAHStockGridData(reply);

    // The good row came first and still left no trace: all rows are converted before the first one
    // is stored.
    EXPECT_FLOAT_EQ(pair()->GetNowData().NowPrice, 0);
    EXPECT_EQ(notices(ZorCommandKey::CKGridData, 1), 0);
    ASSERT_EQ(debug_->lines().size(), 1);
    EXPECT_TRUE(debug_->lines().front().contains(QStringLiteral("ConvertStreamToAHStockGridData")));
}

TEST_F(AHFeedTest, ADownloadedHongKongDayOfAnUnknownCodeOrUnreadableIsDropped)
{
    // Registers the day as wanted; its Loaded stays 0 until a packet for it is accepted.
    multDay_.AddDays(TMultDayStore::TKind::Stock, ShanghaiPair, std::vector<int>{20240613}, 20240614);
    feed_.ReceiveAHMultMinuteStockData(ShanghaiPair, 20240613, QByteArray("damaged"));
    // This packet is readable, as the same bytes are accepted for the pair below, so it is dropped
    // for its code alone. That adds no debug line; the one line counted comes from the damaged
    // packet.
    feed_.ReceiveAHMultMinuteStockData(3000700, 20240613, ZorCompresse100::ZipStrm(QByteArray(12 + 192 + 3612, '\0')));
    EXPECT_EQ(multDay_.StockDays().front().Loaded, 0);
    EXPECT_EQ(notices(ZorCommandKey::CKHisReal, ShanghaiPair), 0);
    EXPECT_EQ(debug_->lines().size(), 1);

    feed_.ReceiveAHMultMinuteStockData(ShanghaiPair, 20240613,
                                       ZorCompresse100::ZipStrm(QByteArray(12 + 192 + 3612, '\0')));
    EXPECT_EQ(multDay_.StockDays().front().Loaded, 1);
    EXPECT_EQ(notices(ZorCommandKey::CKHisReal, ShanghaiPair), 1);
}

}  // namespace
