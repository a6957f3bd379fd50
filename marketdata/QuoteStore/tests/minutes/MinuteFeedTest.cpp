/*
 * Checks how TMinuteFeed builds request texts and field sets for minute and call auction series,
 * names the minute files of further markets, and takes replies into the store. Replies are built
 * here as qpl::TDFieldSet values and handed to feed_, which finds the security by market type and
 * code, replaces its series in module_.store and posts a change notice. The fixture reads results
 * back through the store, the recorded notices and the lines logged to debug_. A reply that is
 * refused must leave the held series and the notice count as they were.
 */
#include "QuoteStore/minutes/detail/MinuteFeed.h"

#include "MinuteReplyEntries.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ModuleTestSupport.h"
#include "TestCodes.h"

#include "qpl/FieldSet.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace QuoteStore;
using QuoteStore::storetest::PublishedModule;

using quotestoretest::Shenzhen;
using quotestoretest::Shanghai;
using quotestoretest::ShanghaiIndex;
using quotestoretest::ShenzhenIndex;

// Price and average price share one value and the volume is fixed at 100, so a test tells one
// series from another by price.
qpl::TDFieldSet StockMinute(double price)
{
    qpl::TDFieldSet entry;
    entry.AddDecimal(QStringLiteral("Price"), price);
    entry.AddDecimal(QStringLiteral("AvePrice"), price);
    entry.AddDecimal(QStringLiteral("Volume"), 100);
    return entry;
}

using quotestoretest::IndexMinute;

qpl::TDFieldSet AuctionStep(double price)
{
    qpl::TDFieldSet entry = StockMinute(price);
    entry.AddInt32(QStringLiteral("Direction"), 1);
    return entry;
}

// A reply as the quote service writes it.
qpl::TDFieldSet Reply(int marketType, const QString& code, const QString& list, std::vector<qpl::TDFieldSet> entries)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddAscii(QStringLiteral("CodeNum"), code);
    // Callers pass the store's own market type, such as 10; the reply has to carry the service's
    // number for it, which the feed turns back.
    reply.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(marketType)));
    // An empty list name leaves the sequence field out altogether, and entries is then ignored.
    if (!list.isEmpty())
        reply.AddSequence(list, qpl::TDSequence(std::move(entries)));
    return reply;
}

qpl::TDFieldSet StockSeries(int marketType, const QString& code, int count, double price = 10)
{
    // The count must not be negative: the cast to size_t would turn -1 into a huge length.
    return Reply(marketType, code, QStringLiteral("REAL_STOCKDATALIST"),
                 std::vector<qpl::TDFieldSet>(static_cast<std::size_t>(count), StockMinute(price)));
}

qpl::TDFieldSet AuctionSeries(int marketType, const QString& code, int count, double price = 10)
{
    return Reply(marketType, code, QStringLiteral("CAMinuteDataList"),
                 std::vector<qpl::TDFieldSet>(static_cast<std::size_t>(count), AuctionStep(price)));
}

class MinuteFeedTest : public ::testing::Test {
protected:
    std::shared_ptr<TStockData> stock(int codeNum) const { return module_.store->GetStockData(codeNum); }
    std::shared_ptr<TIndexData> index(int codeNum) const { return module_.store->GetIndexData(codeNum); }
    // Counts the notices whose key and value both match, so a repeated post shows up as 2.
    int notices(ZorCommandKey::TChangeKey key, int value) const
    {
        int count = 0;
        for (const auto& [k, v] : module_.notices->notices())
            count += k == key && v == value ? 1 : 0;
        return count;
    }
    int allNotices() const { return static_cast<int>(module_.notices->notices().size()); }

    // The Shenzhen stock and the Shanghai index share the code 000001, so only the market type
    // keeps their replies apart. Members are built in the order written: feed_ needs this store
    // and assignedDebug_ needs debug_, so neither may move above what it uses.
    PublishedModule module_{{{0, Shenzhen, "000001"},
                             {10, Shanghai, "600000"},
                             {19, ShanghaiIndex, "000001"},
                             {9, ShenzhenIndex, "399001"}}};
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug_};
    TMinuteFeed feed_{*module_.store};
};

TEST_F(MinuteFeedTest, RequestTextIsTheKeyAndTheSessionsStartAndEnd)
{
    // The key is the market type followed by the six-digit code: 10 and 600000 give 10600000, 0
    // and 000001 give 0000001. With -1 in place of a type the feed takes it from the security
    // itself.
    EXPECT_EQ(feed_.MinuteRequestText(Shanghai, 10), QStringLiteral("10600000|0930|1500"));
    EXPECT_EQ(feed_.MinuteRequestText(Shenzhen, -1), QStringLiteral("0000001|0930|1500"));
}

// An empty localFile expects an empty string from the feed, not a copy of the server name.
struct TFileCase {
    int marketType;
    const char* shortCode;
    const char* serverFile;
    const char* localFile;
};

class MultiMarketMinuteFileTest : public ::testing::TestWithParam<TFileCase> {};

TEST_P(MultiMarketMinuteFileTest, TheMarketsFileNames)
{
    const TFileCase c = GetParam();
    const auto file = TMinuteFeed::MultiMarketMinuteFile(c.marketType, QString::fromLatin1(c.shortCode));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->serverFile, QString::fromLatin1(c.serverFile));
    EXPECT_EQ(file->localFile, QString::fromLatin1(c.localFile));
}

// The type 31 case drops the HK prefix, so HK00700 becomes 31_00700, while HSI under 32 is kept
// whole. In the type 51 case the local folder differs from the server's, KTLV against KTLV11, and
// the type 62 case is filed under the number 60.
INSTANTIATE_TEST_SUITE_P(
    Markets, MultiMarketMinuteFileTest,
    ::testing::Values(TFileCase{31, "HK00700", R"(KTLV\GG\Minute\Latest\31_00700.Dat)", ""},
                      TFileCase{32, "HSI", R"(KTLV\GG\Minute\Latest\32_HSI.Dat)", ""},
                      TFileCase{40, "USDCNY", R"(KTLV\WH\Minute\Latest\40_USDCNY.Dat)", ""},
                      TFileCase{51, "IF2412", R"(KTLV11\QH\Minute\Latest\51_IF2412.Dat)",
                                R"(KTLV\QH\Minute\Latest\51_IF2412.Dat)"},
                      TFileCase{62, "N225", R"(KTLV\ZS\Minute\Latest\60_N225.Dat)", ""}));

TEST(MultiMarketMinuteFileTypesTest, MessageServedTypesHaveNoFile)
{
    for (int marketType : {0, 9, 10, 19, 30, 33, 55, 63})
        EXPECT_FALSE(TMinuteFeed::MultiMarketMinuteFile(marketType, QStringLiteral("X"))) << marketType;
}

TEST(MultiMarketMinuteFileTypesTest, ACodeThatIsNoPlainTextHasNoFile)
{
    // The code becomes part of a path, so separators, dots, a blank or an empty text must yield no
    // file name.
    for (const char* code : {R"(HK..\..\x)", "../x", "", "IF 13"})
        EXPECT_FALSE(TMinuteFeed::MultiMarketMinuteFile(51, QString::fromLatin1(code))) << code;
    // Type 31 strips HK, as from HK00700 to 00700, so the bare prefix leaves no code to name a
    // file with.
    EXPECT_FALSE(TMinuteFeed::MultiMarketMinuteFile(31, QStringLiteral("HK")));
}

TEST_F(MinuteFeedTest, SeriesUpToTheClockWaitsForTheCompositeIndexsMoment)
{
    // No index moment has been set yet, so there is no end time and the text stays empty.
    EXPECT_TRUE(feed_.MultStockMinuteRequestText(Shanghai, -1).isEmpty());
    index(ShanghaiIndex)->SetMoment(143025);
    // The end is the index's moment 143025, seconds included, while the begin is 930 without the
    // leading zero that MinuteRequestText writes.
    EXPECT_EQ(feed_.MultStockMinuteRequestText(Shanghai, -1), QStringLiteral("10600000|930|143025"));
}

TEST_F(MinuteFeedTest, MinuteRequestFieldsAreWhatTheServiceReads)
{
    // The key is split into type 0 and code 000001, and 0930 arrives as the number 930, its
    // leading zero gone.
    const qpl::TDFieldSet fields = feed_.MinuteRequestFields(QStringLiteral("0000001|0930|1500"));
    EXPECT_EQ(qpl_testing::fieldNames(fields), (QStringList{"CodeNum", "MarketType", "BeginTime", "EndTime"}));
    EXPECT_EQ(fields.GetAscii(QStringLiteral("CodeNum")), QStringLiteral("000001"));
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("MarketType")), static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(0)));
    EXPECT_EQ(fields.GetInt32(QStringLiteral("BeginTime")), 930);
    EXPECT_EQ(fields.GetInt32(QStringLiteral("EndTime")), 1500);
    // A key of six digits has no market type before the code, the second text has a begin that is
    // no number, and the third lacks the end. Each must throw rather than give a partly filled
    // request.
    for (const char* text : {"600000|930|1500", "10600000|x|1500", "10600000|930"})
        EXPECT_ANY_THROW(feed_.MinuteRequestFields(QString::fromLatin1(text))) << text;
}

TEST_F(MinuteFeedTest, CallAuctionTextAndFields)
{
    // The date in the text comes from the store's record date, so it is set before the text is
    // built.
    module_.store->SetRecDate(20240614);
    const QString text = feed_.CallAuctionRequestText(Shenzhen, -1);
    EXPECT_EQ(text, QStringLiteral("0|20240614|0000001"));
    const qpl::TDFieldSet fields = feed_.CallAuctionRequestFields(text);
    EXPECT_EQ(qpl_testing::fieldNames(fields), (QStringList{"OpenDate", "CodeNum", "MarketType", "CommandType"}));
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("OpenDate")), 20240614U);
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("CommandType")), 0U);
}

TEST_F(MinuteFeedTest, StockRepliesReplaceTheSeriesOfTheirCodeNumber)
{
    // A reply carries no code number, only market type and code: 0 with 000001 has to lead to
    // Shenzhen and 10 with 600000 to Shanghai. The 242 entries of the second are the longest
    // series accepted, as 243 is refused further down.
    feed_.OnMinuteReply(StockSeries(0, QStringLiteral("000001"), 3, 11));
    feed_.OnMinuteReply(StockSeries(10, QStringLiteral("600000"), 242, 8));

    ASSERT_EQ(stock(Shenzhen)->GetMinuteDataItems()->size(), 3U);
    EXPECT_FLOAT_EQ(stock(Shenzhen)->GetMinuteDataItems()->at(2).Price, 11);
    EXPECT_EQ(stock(Shanghai)->GetMinuteDataItems()->size(), 242U);
    EXPECT_EQ(notices(ZorCommandKey::CKStockData, Shenzhen), 1);
    EXPECT_EQ(notices(ZorCommandKey::CKStockData, Shanghai), 1);
}

TEST_F(MinuteFeedTest, IndexRepliesOfBothExchangesReplaceTheIndexSeries)
{
    feed_.OnMinuteReply(Reply(9, QStringLiteral("399001"), QStringLiteral("REAL_INDEXDATALIST"), {IndexMinute(9000)}));
    feed_.OnMinuteReply(Reply(19, QStringLiteral("000001"), QStringLiteral("REAL_INDEXDATALIST"),
                              {IndexMinute(3000), IndexMinute(3001)}));

    ASSERT_EQ(index(ShenzhenIndex)->GetMinuteDataItems()->size(), 1U);
    ASSERT_EQ(index(ShanghaiIndex)->GetMinuteDataItems()->size(), 2U);
    EXPECT_FLOAT_EQ(index(ShanghaiIndex)->GetMinuteDataItems()->at(1).UpCount, 3001);
    EXPECT_EQ(notices(ZorCommandKey::CKIndexData, ShenzhenIndex), 1);
    EXPECT_EQ(notices(ZorCommandKey::CKIndexData, ShanghaiIndex), 1);
    // The Shanghai index reply also has the code 000001; the empty stock series shows that its
    // market type kept it away from the Shenzhen stock.
    EXPECT_TRUE(stock(Shenzhen)->GetMinuteDataItems()->empty());
}

TEST_F(MinuteFeedTest, AReplyWithoutASeriesKeepsTheSeriesAndStillTellsTheWindows)
{
    feed_.OnMinuteReply(StockSeries(10, QStringLiteral("600000"), 5));
    feed_.OnMinuteReply(Reply(10, QStringLiteral("600000"), QString(), {}));
    EXPECT_EQ(stock(Shanghai)->GetMinuteDataItems()->size(), 5U);
    // Both replies post a notice, the one with five entries and the one with no list.
    EXPECT_EQ(notices(ZorCommandKey::CKStockData, Shanghai), 2);
}

// The reply is a function, so the field set is built when the test calls it. The logged flag says
// whether the refusal must write one log line or none.
struct TRefusedReply {
    const char* name;
    std::function<qpl::TDFieldSet()> reply;
    bool logged;
};

class RefusedMinuteReplyTest : public MinuteFeedTest, public ::testing::WithParamInterface<TRefusedReply> {};

TEST_P(RefusedMinuteReplyTest, LeavesTheSeriesAndPostsNothing)
{
    // A good series goes in first, so a kept series can be told from one that was emptied or
    // replaced. Its price 9 differs from the 10 that StockSeries uses by default, and its own
    // notice is counted before the refused reply arrives.
    feed_.OnMinuteReply(StockSeries(10, QStringLiteral("600000"), 5, 9));
    const int before = allNotices();

    feed_.OnMinuteReply(GetParam().reply());

    ASSERT_EQ(stock(Shanghai)->GetMinuteDataItems()->size(), 5U);
    EXPECT_FLOAT_EQ(stock(Shanghai)->GetMinuteDataItems()->at(0).Price, 9);
    EXPECT_EQ(allNotices(), before);
    EXPECT_EQ(debug_->lines().size(), GetParam().logged ? 1 : 0) << debug_->lines().join(u'\n').toStdString();
}

// Malformed replies are logged, while an error code sent by the service and a code the store does
// not hold are dropped silently. The names become part of the test names, so gtest needs them
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Replies, RefusedMinuteReplyTest,
    ::testing::Values(
        TRefusedReply{"NonZeroErrorCode",
                      [] {
                          qpl::TDFieldSet r = StockSeries(10, QStringLiteral("600000"), 1);
                          // StockSeries already wrote ErrCode 0; the case depends on this second
                          // add taking its place.
                          r.AddUInt32(QStringLiteral("ErrCode"), 404);
                          return r;
                      },
                      false},
        TRefusedReply{"NoErrorCode",
                      [] {
                          qpl::TDFieldSet r;
                          r.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("600000"));
                          return r;
                      },
                      true},
        TRefusedReply{"MoreEntriesThanTheDayHasSlots", [] { return StockSeries(10, QStringLiteral("600000"), 243); },
                      true},
        TRefusedReply{"NegativePrice", [] { return StockSeries(10, QStringLiteral("600000"), 2, -1); }, true},
        TRefusedReply{"UnknownServerMarketType",
                      [] {
                          qpl::TDFieldSet r = StockSeries(10, QStringLiteral("600000"), 1);
                          // Takes the place of the type that Reply wrote; the feed must find no
                          // market type of its own for this value.
                          r.AddUInt32(QStringLiteral("MarketType"), 0x00090000);
                          return r;
                      },
                      true},
        TRefusedReply{"CodeThatIsNone", [] { return StockSeries(10, QStringLiteral("6000x0"), 1); }, true},
        TRefusedReply{"UnknownCode", [] { return StockSeries(10, QStringLiteral("600001"), 1); }, false}),
    [](const ::testing::TestParamInfo<TRefusedReply>& info) { return std::string(info.param.name); });

TEST_F(MinuteFeedTest, AnUnreadableSeriesIsLoggedAsTheReadersError)
{
    feed_.OnMinuteReply(StockSeries(10, QStringLiteral("600000"), 243));
    ASSERT_EQ(debug_->lines().size(), 1);
    // Only the fixed head is compared, because the text after it comes from the error itself.
    EXPECT_TRUE(debug_->lines().front().startsWith(
        QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->ConvertStreamToStockMinData 读流发生错误!错误信息:")));
}

TEST_F(MinuteFeedTest, OnlyTheCurrentSecuritysCallAuctionIsTaken)
{
    // SetCurCodeNum takes text, hence the conversion. The current security is Shenzhen, so the
    // well-formed Shanghai reply that follows must change nothing.
    module_.store->SetCurCodeNum(QString::number(Shenzhen));
    feed_.OnCallAuctionReply(AuctionSeries(10, QStringLiteral("600000"), 10));
    EXPECT_TRUE(stock(Shanghai)->GetMinuteData()->GetJHJJDataItems()->empty());

    feed_.OnCallAuctionReply(AuctionSeries(0, QStringLiteral("000001"), 100, 10.5));
    const TStockJHJJDataPtr items = stock(Shenzhen)->GetMinuteData()->GetJHJJDataItems();
    ASSERT_EQ(items->size(), 100U);
    EXPECT_FLOAT_EQ(items->back().Price, 10.5F);
    EXPECT_EQ(notices(ZorCommandKey::CK_CALLAUCTION, Shenzhen), 1);
    EXPECT_EQ(notices(ZorCommandKey::CK_CALLAUCTION, Shanghai), 0);
}

TEST_F(MinuteFeedTest, ACallAuctionOfMoreThanAHundredStepsKeepsTheHeldSeries)
{
    module_.store->SetCurCodeNum(QString::number(Shanghai));
    feed_.OnCallAuctionReply(AuctionSeries(10, QStringLiteral("600000"), 3, 8));
    // One step over the hundred: this reply is logged and dropped, so price 8 and the single
    // notice of the first reply remain.
    feed_.OnCallAuctionReply(AuctionSeries(10, QStringLiteral("600000"), 101, 9));

    EXPECT_FLOAT_EQ(stock(Shanghai)->GetMinuteData()->GetJHJJDataItems()->front().Price, 8);
    EXPECT_EQ(notices(ZorCommandKey::CK_CALLAUCTION, Shanghai), 1);
    EXPECT_EQ(debug_->lines().size(), 1);
}

}  // namespace
