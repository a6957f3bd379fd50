/*
 * Checks the deal feed from the request text to the stored result. Requests are built as text and
 * then turned into the fields sent to the service. Replies are handed straight to the feed, and
 * the tests look at the deals held by the stock, the deal file, the notices posted and the log. A
 * refused reply must leave the first three untouched. The later tests cover the receivers that are
 * given the code number and market type by the caller instead of reading them from the reply.
 */
#include "QuoteStore/feed/detail/DealFeed.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/feed/detail/DealFile.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ModuleTestSupport.h"
#include "TestCodes.h"

#include "qpl/FieldSet.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;
using QuoteStore::storetest::PublishedModule;

using quotestoretest::Shenzhen;
using quotestoretest::Shanghai;
using quotestoretest::ShanghaiIndex;

// The entry carries all four fields, including the deal count that the ordinary decoder insists
// on. Tests for incomplete entries build their own.
qpl::TDFieldSet DealEntry(std::uint32_t flagMoment, double price, double volume)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("FlagMoment"), flagMoment);
    entry.AddDecimal(QStringLiteral("Price"), price);
    entry.AddDecimal(QStringLiteral("Volume"), volume);
    entry.AddUInt32(QStringLiteral("DealCount"), 1);
    return entry;
}

// A reply as the quote service writes it.
qpl::TDFieldSet DealReply(int marketType, const QString& code, const std::vector<qpl::TDFieldSet>& entries)
{
    qpl::TDFieldSet reply;
    // Code 0 marks a successful answer; any test of a failing one overrides this field afterwards.
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddAscii(QStringLiteral("CodeNum"), code);
    // Replies carry the server's numbering of market types, so the local number is converted here
    // and the feed has to convert it back.
    reply.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(marketType)));
    reply.AddSequence(QStringLiteral("DealData_List"), qpl::TDSequence(entries));
    return reply;
}

class DealFeedTest : public ::testing::Test {
protected:
    std::shared_ptr<TStockData> stock(int codeNum) const { return module_.store->GetStockData(codeNum); }
    // Dereferences without checking, so the code must belong to a stock of the module that holds a
    // list, even an empty one.
    TDealDataList dealsOf(int codeNum) const { return *stock(codeNum)->GetDealData(); }
    QString dealFile(const char* relative) const { return dir_.filePath(QString::fromLatin1(relative)); }
    // Counts the stock data notices posted so far and ignores other keys. Tests compare counts,
    // since a notice stays in the record.
    int stockNotices() const
    {
        int count = 0;
        for (const auto& [key, value] : module_.notices->notices())
            count += key == ZorCommandKey::CKStockData ? 1 : 0;
        return count;
    }

    QTemporaryDir dir_;
    // The index shares the code 000001 with the Shenzhen stock, so only the market type tells them
    // apart in a reply.
    PublishedModule module_{{{0, Shenzhen, "000001"}, {10, Shanghai, "600000"}, {19, ShanghaiIndex, "000001"}}};
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug_};
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> assignedPaths_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(dir_.path())};
    // The feed is built on the store of module_, so it has to be declared after it and is
    // destroyed before it.
    TDealFeed feed_{*module_.store};
};

TEST_F(DealFeedTest, RequestTextIsMarketTypeCodeAndCount)
{
    // The text is the market type, the six-character code, a bar and the count: 0, 000001 and 50
    // give 0000001|50.
    EXPECT_EQ(feed_.DealRequestText(Shenzhen, 50, 0), QStringLiteral("0000001|50"));
    // With -1 as the market type, the stock's own type 10 is used.
    EXPECT_EQ(feed_.DealRequestText(Shanghai, 20, -1), QStringLiteral("10600000|20"));
}

TEST_F(DealFeedTest, RequestFieldsAreWhatTheServiceReads)
{
    // The code is the last six characters before the bar and the market type is what precedes it,
    // so 10600000 splits into 10 and 600000.
    const qpl::TDFieldSet fields = feed_.DealRequestFields(QStringLiteral("10600000|20"));
    ASSERT_EQ(fields.FieldCount(), 3);
    EXPECT_EQ(fields.nameAt(0), QStringLiteral("CodeNum"));
    EXPECT_EQ(fields.GetAscii(QStringLiteral("CodeNum")), QStringLiteral("600000"));
    EXPECT_EQ(fields.nameAt(1), QStringLiteral("MarketType"));
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("MarketType")),
              static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(10)));
    EXPECT_EQ(fields.nameAt(2), QStringLiteral("DealCount"));
    EXPECT_EQ(fields.GetInt32(QStringLiteral("DealCount")), 20);
    // A count that is no number becomes 0 instead of failing the request.
    EXPECT_EQ(feed_.DealRequestFields(QStringLiteral("0000001|many")).GetInt32(QStringLiteral("DealCount")), 0);
    // Six characters before the bar are all code and leave no market type, so this text is
    // refused.
    EXPECT_ANY_THROW(feed_.DealRequestFields(QStringLiteral("000001|5")));
}

TEST_F(DealFeedTest, ReplyReplacesTheDealsWritesTheFileAndTellsTheWindows)
{
    // One reply has three effects: the list is replaced, the deal file is written and a single
    // notice is posted, however many deals it holds.
    feed_.OnDealReply(
        DealReply(0, QStringLiteral("000001"), {DealEntry(93000, 10, 100), DealEntry(93003, 10.01, 200)}));
    const TDealDataList deals = dealsOf(Shenzhen);
    ASSERT_EQ(deals.size(), 2U);
    EXPECT_EQ(deals.back().FlagMoment, 93003U);
    EXPECT_EQ(stockNotices(), 1);
    const auto file = ReadStockDealData(dealFile("SecuData/Exchange/Sz/000001.dat2"));
    ASSERT_TRUE(file);
    // The file head holds the full code number, not the six characters used as the file name.
    EXPECT_EQ(file->CodeNum, Shenzhen);
    EXPECT_EQ(file->Deals.size(), 2U);
}

TEST_F(DealFeedTest, ShanghaiReplyKeepsTheCodeAsItsNumber)
{
    // Market type 10 together with 600000 has to lead to the Shanghai stock and to the Sh folder.
    feed_.OnDealReply(DealReply(10, QStringLiteral("600000"), {DealEntry(100000, 8.5, 300)}));
    EXPECT_EQ(dealsOf(Shanghai).size(), 1U);
    EXPECT_TRUE(QFileInfo(dealFile("SecuData/Exchange/Sh/600000.dat2")).isFile());
}

TEST_F(DealFeedTest, EmptyReplyKeepsTheLaterHeldDealsAndWritesNoFileWithoutThem)
{
    // The stock holds no deals yet, so after an empty reply there is nothing to write and no file
    // may appear.
    feed_.OnDealReply(DealReply(10, QStringLiteral("600000"), {}));
    EXPECT_TRUE(dealsOf(Shanghai).empty());
    EXPECT_FALSE(QFileInfo::exists(dealFile("SecuData/Exchange/Sh/600000.dat2")));

    feed_.OnDealReply(DealReply(10, QStringLiteral("600000"), {DealEntry(93000, 8, 100), DealEntry(93100, 8.1, 100)}));
    // An empty reply does not clear the list; the two deals from the reply before it remain.
    feed_.OnDealReply(DealReply(10, QStringLiteral("600000"), {}));
    EXPECT_EQ(dealsOf(Shanghai).size(), 2U);
}

// Each reply here is refused whole: the deals held stay, nothing is posted and the refusal is logged.
struct TRefusedReplyCase {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything. The reply is built
    // when the test runs, not when the suite is registered.
    qpl::TDFieldSet (*reply)();
    // True when the refusal must leave one log line, false when the reply is dropped silently.
    bool logged;
};

class RefusedDealReplyTest : public DealFeedTest, public ::testing::WithParamInterface<TRefusedReplyCase> {};

TEST_P(RefusedDealReplyTest, LeavesTheStockAsItWas)
{
    // A good reply comes first, so the stock holds one deal at 93000 that any wrongly accepted
    // reply would replace. The counts are taken after it and compared as differences.
    feed_.OnDealReply(DealReply(10, QStringLiteral("600000"), {DealEntry(93000, 8, 100)}));
    const int noticesBefore = stockNotices();
    const auto logsBefore = debug_->lines().size();

    feed_.OnDealReply(GetParam().reply());

    ASSERT_EQ(dealsOf(Shanghai).size(), 1U);
    // The refused replies use other times, such as 94000, so the time shows whose deal is held;
    // the size alone would not.
    EXPECT_EQ(dealsOf(Shanghai).front().FlagMoment, 93000U);
    EXPECT_EQ(stockNotices(), noticesBefore);
    EXPECT_EQ(debug_->lines().size() - logsBefore, GetParam().logged ? 1 : 0);
}

// A service error, an index and an unknown code are expected in normal running and refused
// silently. Replies that cannot be decoded are logged: a missing field, a time such as 996000, an
// unknown market type or a code with a letter in it.
INSTANTIATE_TEST_SUITE_P(
    Replies, RefusedDealReplyTest,
    ::testing::Values(
        TRefusedReplyCase{"ErrorCode",
                          [] {
                              auto r = DealReply(10, QStringLiteral("600000"), {DealEntry(94000, 9, 1)});
                              // This replaces the 0 that DealReply has put in, so the reply fails
                              // although its deals are good.
                              r.AddUInt32(QStringLiteral("ErrCode"), 2);
                              return r;
                          },
                          false},
        TRefusedReplyCase{"EntryWithoutDealCount",
                          [] {
                              qpl::TDFieldSet bad;
                              bad.AddUInt32(QStringLiteral("FlagMoment"), 94100);
                              // The first entry is complete and the second is not; the good one
                              // must not be stored on its own.
                              return DealReply(10, QStringLiteral("600000"), {DealEntry(94000, 9, 1), bad});
                          },
                          true},
        TRefusedReplyCase{"ImpossibleTime",
                          [] { return DealReply(10, QStringLiteral("600000"), {DealEntry(996000, 9, 1)}); }, true},
        TRefusedReplyCase{"NoErrorCode",
                          [] {
                              // The reply breaks off after the code, so the success of the request
                              // cannot be established.
                              qpl::TDFieldSet r;
                              r.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("600000"));
                              return r;
                          },
                          true},
        TRefusedReplyCase{"UnknownServerMarketType",
                          [] {
                              auto r = DealReply(10, QStringLiteral("600000"), {DealEntry(94000, 9, 1)});
                              // Overrides the converted market type with a number for which the
                              // feed knows no local type.
                              r.AddUInt32(QStringLiteral("MarketType"), 0x00090000);
                              return r;
                          },
                          true},
        TRefusedReplyCase{"CodeThatIsNone",
                          [] { return DealReply(10, QStringLiteral("60000x"), {DealEntry(94000, 9, 1)}); }, true},
        TRefusedReplyCase{"IndexCode",
                          [] { return DealReply(19, QStringLiteral("000001"), {DealEntry(94000, 9, 1)}); }, false},
        TRefusedReplyCase{"UnknownCode",
                          [] { return DealReply(10, QStringLiteral("600001"), {DealEntry(94000, 9, 1)}); }, false}),
    [](const ::testing::TestParamInfo<TRefusedReplyCase>& info) { return std::string(info.param.name); });

TEST_F(DealFeedTest, ExtendedReplyUpdatesAStockOfEitherListButNoIndex)
{
    qpl::TDFieldSet reply;
    reply.AddSequence(QStringLiteral("AH_DealDataSeq"), qpl::TDSequence({DealEntry(93000, 8, 100)}));
    // The code number comes from the caller, so this reply needs no code, market type or error
    // code.
    feed_.ReceiveQPLStockDealDataEX(Shanghai, reply, -1);
    EXPECT_EQ(dealsOf(Shanghai).size(), 1U);
    EXPECT_EQ(stockNotices(), 1);

    // The same reply is now given for the index and must not raise the count, which stays at 1.
    feed_.ReceiveQPLStockDealDataEX(ShanghaiIndex, reply, 19);
    EXPECT_EQ(stockNotices(), 1);
}

// A+H deal entries may lack the deal count; the receivers pick the A+H
// decoder by the market type they are given.
struct TDealCountCase {
    const char* name;
    // Chooses both the receiver and the sequence name, which have to agree for the deals to be
    // found.
    bool extended;
    // The type passed to the receiver, which may differ from that of the stock itself.
    int marketType;
    bool accepted;
};

class DealCountByMarketTest : public DealFeedTest, public ::testing::WithParamInterface<TDealCountCase> {};

// Every case uses the same Shanghai stock and the same entry without a deal count. The outcome
// thus depends on the market type passed in: 30 and 33 select the lenient decoder, while 10
// selects the strict one, which refuses the entry.
TEST_P(DealCountByMarketTest, EntryWithoutDealCountIsAcceptedOnlyForAH)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("FlagMoment"), 93000);
    entry.AddDecimal(QStringLiteral("Price"), 8);
    entry.AddDecimal(QStringLiteral("Volume"), 100);
    qpl::TDFieldSet reply;
    const TDealCountCase c = GetParam();
    reply.AddSequence(c.extended ? QStringLiteral("AH_DealDataSeq") : QStringLiteral("DealData_List"),
                      qpl::TDSequence({entry}));
    if (c.extended)
        feed_.ReceiveQPLStockDealDataEX(Shanghai, reply, c.marketType);
    else
        feed_.ReceiveQPLStockDealData(Shanghai, reply, c.marketType);
    // Unlike dealsOf, this allows for a null list, so a refused case is reported as 0 deals
    // instead of crashing the test.
    const TDealDataListPtr deals = stock(Shanghai)->GetDealData();
    EXPECT_EQ(deals ? deals->size() : 0U, c.accepted ? 1U : 0U);
    EXPECT_EQ(stockNotices(), c.accepted ? 1 : 0);
}

// The three plain cases show the switch by market type; the two extended ones repeat the A+H types
// on the other receiver.
INSTANTIATE_TEST_SUITE_P(MarketTypes, DealCountByMarketTest,
                         ::testing::Values(TDealCountCase{"HongKongOfAH", false, 30, true},
                                           TDealCountCase{"AOfAH", false, 33, true},
                                           TDealCountCase{"ShanghaiA", false, 10, false},
                                           TDealCountCase{"ExtendedHongKongOfAH", true, 30, true},
                                           TDealCountCase{"ExtendedAOfAH", true, 33, true}),
                         [](const ::testing::TestParamInfo<TDealCountCase>& info) { return std::string(info.param.name); });

}  // namespace
