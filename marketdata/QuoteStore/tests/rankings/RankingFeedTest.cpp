// The ranking feed's replies applied to a data module, without a server.
#include "QuoteStore/rankings/detail/RankingFeed.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ModuleTestSupport.h"
#include "SnapshotReplies.h"
#include "TestCodes.h"

#include "qpl/FieldSet.h"

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;
using QuoteStore::storetest::IndexGridRow;
using QuoteStore::storetest::PublishedModule;
using QuoteStore::storetest::RowsReply;
using QuoteStore::storetest::StockGridRow;
using ZorCommandKey::TChangeKey;

using quotestoretest::Composite;
using quotestoretest::ShenzhenComponent;
// Market type 5 codes are numbered from 1000000 up, so "000002" becomes 1000002 and cannot collide
// with an index whose number is the plain code.
constexpr int Vanke = 1000002;
using quotestoretest::PingAn;
using quotestoretest::Pufa;
constexpr int Minsheng = 600016;

// The market type is written in the server's numbering, because the feed converts it back to the
// local one while reading.
qpl::TDFieldSet Entry(int marketType, const char* code)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(marketType)));
    entry.AddAscii(QStringLiteral("CodeNum"), QString::fromLatin1(code));
    return entry;
}

// Time and Price only complete the entry; the tests here look at the rise speed alone.
qpl::TDFieldSet UpSpeed(int marketType, const char* code, std::int32_t upSpeed)
{
    qpl::TDFieldSet entry = Entry(marketType, code);
    entry.AddUInt32(QStringLiteral("Time"), 100000);
    entry.AddInt32(QStringLiteral("UpSpeed"), upSpeed);
    entry.AddDecimal(QStringLiteral("Price"), 12.5);
    return entry;
}

// Only the code and the value vary. The ratios are all 1 and the counts all 5, since these tests
// follow whole pages and not single fields.
qpl::TDFieldSet Industry(const char* code, double nowValue)
{
    qpl::TDFieldSet entry = Entry(19, code);
    for (const char* name : {"DeltaPercent", "ChangeRate", "UpSpeed", "AvePrice", "MarketRatio", "PE"})
        entry.AddDecimal(QString::fromLatin1(name), 1);
    entry.AddDecimal(QStringLiteral("NowValue"), nowValue);
    for (const char* name : {"UpNum", "DownNum", "SameNum"})
        entry.AddInt32(QString::fromLatin1(name), 5);
    return entry;
}

// Board lists carry the code number as text with no market type, so a stock of market type 5
// appears as "1000002".
qpl::TDFieldSet StockListEntry(const char* codeNum)
{
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CodeNum"), QString::fromLatin1(codeNum));
    return entry;
}

// A non-zero error code with no list; tests that need a failed reply with a list add one to it.
qpl::TDFieldSet Failed(std::uint32_t errCode)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), errCode);
    return reply;
}

// Feeds decoded replies straight into the store's ranking feed and watches three outcomes: the
// quote objects, the posted notices and the debug lines.
class RankingFeedTest : public ::testing::Test {
protected:
    TRankingFeed& Feed() const { return module_.store->RankingFeed(); }
    TBaseDataPtr Object(int codeNum) const { return module_.store->LookUp(codeNum); }
    // Counts exact key and value pairs, so a notice with the right key but another value is not
    // counted.
    int Notices(TChangeKey key, int value) const
    {
        int count = 0;
        for (const auto& [k, v] : module_.notices->notices())
            count += k == key && v == value ? 1 : 0;
        return count;
    }
    std::size_t NoticeCount() const { return module_.notices->notices().size(); }
    QStringList DebugLines() const { return debug_->lines(); }
    // Shows which order the store steps through, the code order or a sort list handed on to it. It
    // moves the current code as a side effect.
    QString NextAfter(const char* codeNum) const
    {
        module_.store->SetCurCodeNum(QString::fromLatin1(codeNum));
        return module_.store->GetNextCodeNum();
    }

    // Two securities share the text "000001" and differ only in market type, 19 and 0, so a lookup
    // that ignored the type would hit the wrong object.
    PublishedModule module_{{{19, Composite, "000001"},
                             {9, ShenzhenComponent, "399001"},
                             {0, PingAn, "000001"},
                             {5, Vanke, "000002"},
                             {10, Pufa, "600000"},
                             {10, Minsheng, "600016"}}};
    // Has to be declared before assignedDebug_, whose initializer uses it; members are built in
    // declaration order and destroyed in reverse.
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug_};
};

TEST_F(RankingFeedTest, RiseSpeedsReachTheStockOrIndexObjectOfEachEntry)
{
    // The last entry, 688981, has no object in the module. It has to be passed over without
    // stopping the others.
    Feed().OnUpSpeedReply(RowsReply("UpSpeedList", {UpSpeed(5, "000002", 120), UpSpeed(9, "399001", -40),
                                                    UpSpeed(10, "600000", 75), UpSpeed(10, "688981", 9)}));

    EXPECT_EQ(Object(Vanke)->UpSpeed, 120);
    EXPECT_EQ(Object(ShenzhenComponent)->UpSpeed, -40);
    EXPECT_EQ(Object(Pufa)->UpSpeed, 75);
    EXPECT_EQ(Object(PingAn)->UpSpeed, 0);
    EXPECT_EQ(Object(Pufa)->InduUpSpeed, 0);
    // One notice stands for the whole reply, not one for each entry.
    EXPECT_EQ(Notices(ZorCommandKey::CKUpSpeed, 0), 1);
}

TEST_F(RankingFeedTest, IndustryRiseSpeedsGoToTheirOwnFigure)
{
    Feed().OnInduUpSpeedReply(RowsReply("UpSpeedList", {UpSpeed(10, "600000", 33)}));
    EXPECT_EQ(Object(Pufa)->InduUpSpeed, 33);
    EXPECT_EQ(Object(Pufa)->UpSpeed, 0);
    EXPECT_EQ(Notices(ZorCommandKey::CKUpSpeed, 0), 1);

    // A successful reply without a list changes no figure but still posts its notice, so the count
    // goes up to 2.
    qpl::TDFieldSet noList;
    noList.AddUInt32(QStringLiteral("ErrCode"), 0);
    Feed().OnInduUpSpeedReply(noList);
    EXPECT_EQ(Notices(ZorCommandKey::CKUpSpeed, 0), 2);
}

TEST_F(RankingFeedTest, ARiseSpeedReplyThatDoesNotReadWholeChangesNothing)
{
    // The first entry is good and the second has a letter in its code. The whole reply is read
    // before anything is applied, so the good entry must not reach its object either.
    Feed().OnUpSpeedReply(RowsReply("UpSpeedList", {UpSpeed(10, "600000", 75), UpSpeed(10, "60001x", 5)}));
    EXPECT_EQ(Object(Pufa)->UpSpeed, 0);
    EXPECT_EQ(NoticeCount(), 0U);
    EXPECT_EQ(DebugLines().filter(QStringLiteral("QPL_HQ_UPSPEEDEndDataUpdate 发生错误")).size(), 1);

    // The error code outweighs the list: the entry is well formed, yet neither figure may change
    // and no notice may go out.
    qpl::TDFieldSet failed = Failed(7);
    failed.AddSequence(QStringLiteral("UpSpeedList"), qpl::TDSequence({UpSpeed(10, "600000", 75)}));
    Feed().OnUpSpeedReply(failed);
    Feed().OnInduUpSpeedReply(failed);
    EXPECT_EQ(Object(Pufa)->UpSpeed, 0);
    EXPECT_EQ(Object(Pufa)->InduUpSpeed, 0);
    EXPECT_EQ(NoticeCount(), 0U);
}

TEST_F(RankingFeedTest, AnIndustrySortPageReplacesTheLastOneWhole)
{
    Feed().OnIndustrySortReply(RowsReply("IndustrySortList", {Industry("888001", 1010), Industry("888002", 990)}));
    // Held across the next reply to show that a new page replaces the stored one and does not
    // alter what a reader already has.
    const auto first = module_.store->IndustrySortItems();
    ASSERT_EQ(first->size(), 2U);
    EXPECT_EQ(first->at(1).CodeNum, 888002);

    Feed().OnIndustrySortReply(RowsReply("IndustrySortList", {Industry("888003", 1000)}));
    ASSERT_EQ(module_.store->IndustrySortItems()->size(), 1U);
    EXPECT_EQ(first->size(), 2U);  // a reader's copy stays whole
    EXPECT_EQ(Notices(ZorCommandKey::CKINDUSTRYSORT, 0), 2);

    // With no error and no list the stored page stays, but a notice is still posted; the failed
    // reply after it posts none.
    qpl::TDFieldSet noList;
    noList.AddUInt32(QStringLiteral("ErrCode"), 0);
    Feed().OnIndustrySortReply(noList);
    EXPECT_EQ(module_.store->IndustrySortItems()->size(), 1U);
    EXPECT_EQ(Notices(ZorCommandKey::CKINDUSTRYSORT, 0), 3);

    Feed().OnIndustrySortReply(Failed(5));
    EXPECT_EQ(Notices(ZorCommandKey::CKINDUSTRYSORT, 0), 3);
    Feed().ClearIndustrySortItems();
    EXPECT_TRUE(module_.store->IndustrySortItems()->empty());
}

TEST_F(RankingFeedTest, ABoardStockListBecomesTheCurrentSortListUnlessTheServerFailed)
{
    // Taken before a sort list exists, as the yardstick for the fallback to code order at the end
    // of the test.
    const QString afterPufaInCodeOrder = NextAfter("600000");
    Feed().OnTypeStockListReply(RowsReply("StockList", {StockListEntry("600016"), StockListEntry("600000"),
                                                        StockListEntry("1000002")}));
    EXPECT_EQ(module_.store->GetGridTypeSortStockList(),
              (QStringList{QStringLiteral("600016"), QStringLiteral("600000"), QStringLiteral("1000002")}));
    // In the reply 600000 is followed by 1000002, so stepping now follows the server's order.
    EXPECT_EQ(NextAfter("600000"), QStringLiteral("1000002"));

    // A failure empties the visible list only. Stepping from code to code keeps the last good
    // order.
    Feed().OnTypeStockListReply(Failed(3));
    EXPECT_TRUE(module_.store->GetGridTypeSortStockList().isEmpty());
    EXPECT_EQ(NextAfter("600000"), QStringLiteral("1000002"));  // the sort list was not handed on

    // A successful but empty list is handed on, unlike a failure, so stepping returns to code
    // order.
    Feed().OnTypeStockListReply(RowsReply("StockList", {}));
    EXPECT_TRUE(module_.store->GetGridTypeSortStockList().isEmpty());
    EXPECT_EQ(NextAfter("600000"), afterPufaInCodeOrder);
    // Counts cannot be negative, so a sum of 0 means that neither notice was posted.
    EXPECT_EQ(Notices(ZorCommandKey::CKGridData, -1) + Notices(ZorCommandKey::CKTypeSort, -1), 0);
}

TEST_F(RankingFeedTest, ABlockTypeReplyIsKeptAndFillsTheStocksWithItsChangeRate)
{
    // 601398 has no object in the module but still counts as a row of the kept grid, which mirrors
    // the reply and not the known stocks.
    Feed().OnBlockTypeReply(RowsReply("StockGridDataList", {StockGridRow(10, "600000", 11.2), StockGridRow(10, "601398")}));
    const auto grid = module_.store->BlockTypeGridData();
    ASSERT_EQ(grid->size(), 2U);
    EXPECT_FLOAT_EQ(grid->front().ChangeRate, 1.25F);
    const auto pufa = module_.store->GetStockData(Pufa);
    EXPECT_FLOAT_EQ(pufa->GetNowData().NowPrice, 11.2F);
    EXPECT_FLOAT_EQ(pufa->GetNowData().ChangeRate, 1.25F);
    EXPECT_EQ(Notices(ZorCommandKey::CKGridData, 2), 1);

    // A failed reply leaves the grid in place and posts nothing, so the notice count stays at 1.
    Feed().OnBlockTypeReply(Failed(1));
    EXPECT_EQ(module_.store->BlockTypeGridData(), grid);
    EXPECT_EQ(Notices(ZorCommandKey::CKGridData, 2), 1);
}

TEST_F(RankingFeedTest, RelatedIndustryRowsFillTheirObjectsAndTellTheIndustryGrid)
{
    qpl::TDFieldSet reply = RowsReply("StockGridDataList", {StockGridRow(10, "600016", 8.8)});
    // One reply carries two lists, stock rows and index rows. Each has to reach objects of its own
    // kind, and a single notice covers both.
    reply.AddSequence(QStringLiteral("IndexGridDataList"), qpl::TDSequence({IndexGridRow(19, "000001")}));
    Feed().OnRelaInduReply(reply);

    EXPECT_FLOAT_EQ(module_.store->GetStockData(Minsheng)->GetNowData().NowPrice, 8.8F);
    EXPECT_FLOAT_EQ(+module_.store->GetIndexData(Composite)->GetNowData().NowPrice, 3050.F);
    EXPECT_EQ(Notices(ZorCommandKey::CKInduGridData, -1), 1);

    Feed().OnRelaInduReply(Failed(2));
    EXPECT_EQ(Notices(ZorCommandKey::CKInduGridData, -1), 1);
}

TEST_F(RankingFeedTest, TheIndustryGridIsDrawnByItsFirstCode)
{
    // The first code is an index, so the grid takes the 18-column index layout. The stock in
    // second place has no index data and becomes a row of 18 empty cells, which keeps the rows
    // aligned with the code list.
    module_.store->SetInduGridCodeNumList({Composite, PingAn});
    const TRawGridData indexes = module_.store->InduMakeGridData();
    EXPECT_EQ(indexes.Header.size(), 18U);
    ASSERT_EQ(indexes.Line.size(), 2U);
    EXPECT_EQ(indexes.Line[0].size(), 18U);
    EXPECT_FALSE(indexes.Line[0][1].isEmpty());
    ASSERT_EQ(indexes.Line[1].size(), 18U);
    for (const QString& text : indexes.Line[1])
        EXPECT_TRUE(text.isEmpty());

    // With a stock first the layout has 30 columns; the unknown code 688981 still gets its own
    // blank row.
    module_.store->SetInduGridCodeNumList({Pufa, 688981});
    const TRawGridData stocks = module_.store->InduMakeGridData();
    EXPECT_EQ(stocks.Header.size(), 30U);
    ASSERT_EQ(stocks.Line.size(), 2U);
    EXPECT_EQ(stocks.Line[1], TGridLine(30));

    // Without a first code there is no layout to choose, so even the header is empty.
    module_.store->SetInduGridCodeNumList({});
    EXPECT_TRUE(module_.store->InduMakeGridData().Header.empty());
    EXPECT_TRUE(module_.store->InduMakeGridData().Line.empty());
}

}  // namespace
