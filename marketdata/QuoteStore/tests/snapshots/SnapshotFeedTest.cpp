/*
 * Drives the snapshot feed with hand-built replies and checks what reaches the stock and index
 * objects, the notices and the debug log. A reply enters through one of the feed's On... handlers
 * or the store's Receive... methods, is converted and checked as a whole, and is then written to
 * the objects of known codes. A bad reply leaves the objects alone and logs a line, while an
 * unknown code is passed over without one. The fixture builds a fresh module with seven securities
 * for each test, so notices and log lines start empty.
 */
#include "QuoteStore/snapshots/SnapshotFeed.h"

#include "QuoteStore/quotes/BaseData.h"

#include "ModuleTestSupport.h"
#include "TestCodes.h"
#include "SnapshotReplies.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorShare100/TimeUtil.h"

#include <QTemporaryDir>

#include <chrono>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;
using namespace QuoteStore::storetest;
using ZorCommandKey::CKGridData;
using ZorCommandKey::CKIndexData;
using ZorCommandKey::CKStockData;
using TNotices = std::vector<std::pair<ZorCommandKey::TChangeKey, qint32>>;

using quotestoretest::Pufa;
constexpr int Baosteel = 600019;      // market type 10
using quotestoretest::PingAn;
using quotestoretest::Composite;
// Shenzhen codes have 1000000 added to their six digits, so 399001 becomes 1399001. This keeps the
// stock 000001 of type 0 (1000001) apart from the index 000001 of type 19 (1).
constexpr int Component = 1399001;    // market type 9
constexpr int Small = 1399005;        // market type 9, no main index
constexpr int ShanghaiFund = 510050;  // market type 13

// The member order matters: the work path and the debug service are assigned before module_ is
// built, and they outlive it because members are destroyed in reverse order.
class SnapshotFeedTest : public ::testing::Test {
protected:
    std::shared_ptr<TStockData> stock(int codeNum) const { return module_.store->GetStockData(codeNum); }
    std::shared_ptr<TIndexData> index(int codeNum) const { return module_.store->GetIndexData(codeNum); }
    TNotices notices() const { return module_.notices->notices(); }
    QStringList logLines() const { return debug_->lines(); }
    TSnapshotFeed& feed() const { return module_.store->SnapshotFeed(); }

    QTemporaryDir dir_;
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> assignedPaths_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(dir_.path())};
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug_};
    PublishedModule module_{{{10, Pufa, "PFYH"},
                             {10, Baosteel, "BGGF"},
                             {0, PingAn, "PAYH"},
                             {13, ShanghaiFund, "50ETF"},
                             {19, Composite, "SZZS"},
                             {9, Component, "SZCZ"},
                             {9, Small, "ZXBZ"}}};
};

TEST_F(SnapshotFeedTest, StockSnapshotUpdatesTheObjectAndPostsOneNotice)
{
    feed().OnStockNowReply(StockNow(10, "600000"));

    const TLocadStockNowData now = stock(Pufa)->GetNowData();
    EXPECT_FLOAT_EQ(+now.NowPrice, 10.5F);
    EXPECT_FLOAT_EQ(+now.PrevClose, 10.0F);
    EXPECT_FLOAT_EQ(+now.BuyVol2, 400.0F);
    // Derived from the two prices: 10.5 - 10.0.
    EXPECT_FLOAT_EQ(+now.DeltaPrice, 0.5F);
    // The previous close is also copied to the stock object's own field, apart from the snapshot
    // record.
    EXPECT_FLOAT_EQ(stock(Pufa)->PrevClose, 10.0F);
    EXPECT_EQ(stock(Pufa)->GetMoment(), 100000);
    ASSERT_EQ(stock(Pufa)->GetDealData()->size(), 1u);
    // The last deal's volume, after the snapshot's own difference.
    EXPECT_FLOAT_EQ(+stock(Pufa)->GetNowData().DeltaVol, 100.0F);
    EXPECT_EQ(notices(), (TNotices{{CKStockData, Pufa}}));
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(SnapshotFeedTest, EachSnapshotPostsItsOwnNotice)
{
    feed().OnStockNowReply(StockNow(10, "600000"));
    feed().OnStockNowReply(StockNow(0, "000001"));
    // A repeat of the first snapshot is not merged with it: three replies give three notices, in
    // order of arrival.
    feed().OnStockNowReply(StockNow(10, "600000"));
    EXPECT_EQ(notices(), (TNotices{{CKStockData, Pufa}, {CKStockData, PingAn}, {CKStockData, Pufa}}));
    EXPECT_FLOAT_EQ(+stock(PingAn)->GetNowData().NowPrice, 10.5F);
}

TEST_F(SnapshotFeedTest, IndexSnapshotsComeOnEitherRole)
{
    // The market type in the reply, 19 here, decides that this is an index, even though it arrives
    // through the stock handler.
    feed().OnStockNowReply(IndexNow(19, "000001"));
    feed().OnIndexNowReply(IndexNow(9, "399001", 11000));

    EXPECT_FLOAT_EQ(+index(Composite)->GetNowData().NowPrice, 3050.0F);
    EXPECT_EQ(+index(Composite)->GetNowData().UpNum, 800);
    EXPECT_FLOAT_EQ(+index(Component)->GetNowData().NowPrice, 11000.0F);
    EXPECT_EQ(index(Component)->GetMoment(), 100000);
    EXPECT_EQ(notices(), (TNotices{{CKIndexData, Composite}, {CKIndexData, Component}}));
}

TEST_F(SnapshotFeedTest, SnapshotWithSevenDealsKeepsTheFirstSixAndItsPrices)
{
    // The surplus seventh deal is dropped without a log line and without losing the prices that
    // came with it.
    feed().OnStockNowReply(StockNow(10, "600000", 7));

    EXPECT_FLOAT_EQ(+stock(Pufa)->GetNowData().NowPrice, 10.5F);
    EXPECT_EQ(stock(Pufa)->GetMoment(), 100000);
    EXPECT_EQ(stock(Pufa)->GetDealData()->size(), 6u);
    EXPECT_EQ(notices(), (TNotices{{CKStockData, Pufa}}));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(SnapshotFeedTest, SnapshotWithAnImpossibleValueLeavesTheObjectAsItWas)
{
    feed().OnStockNowReply(StockNow(10, "600000"));
    qpl::TDFieldSet bad = StockNow(10, "600000");
    bad.AddDecimal(QStringLiteral("NowPrice"), 11);
    // The new price 11 is valid in itself, but the negative low spoils the reply. The price
    // staying at 10.5 shows that checking is finished before anything is written.
    bad.AddDecimal(QStringLiteral("TodayLow"), -3);
    feed().OnStockNowReply(bad);

    EXPECT_FLOAT_EQ(+stock(Pufa)->GetNowData().NowPrice, 10.5F);
    EXPECT_EQ(notices().size(), 1u);
    EXPECT_EQ(logLines().size(), 1);
}

TEST_F(SnapshotFeedTest, FailedStockReplyStillTellsTheWindowsFailedIndexReplyDoesNot)
{
    // The error code overrides the good fields in both replies, so neither price is stored. They
    // differ in the notice: the stock handler posts one all the same, the index handler does not.
    qpl::TDFieldSet failed = StockNow(0, "000001");
    failed.AddUInt32(QStringLiteral("ErrCode"), 1);
    feed().OnStockNowReply(failed);
    qpl::TDFieldSet failedIndex = IndexNow(19, "000001");
    failedIndex.AddUInt32(QStringLiteral("ErrCode"), 1);
    feed().OnIndexNowReply(failedIndex);

    EXPECT_EQ(notices(), (TNotices{{CKStockData, PingAn}}));
    EXPECT_EQ(+stock(PingAn)->GetNowData().NowPrice, 0.0F);
    EXPECT_EQ(+index(Composite)->GetNowData().NowPrice, 0.0F);
}

TEST_F(SnapshotFeedTest, SnapshotOfAnUnknownCodeIsDroppedSilently)
{
    // Three ways to miss: a stock and an index that are not in the module's list, and a text that
    // is no number at all.
    feed().OnStockNowReply(StockNow(10, "601988"));
    feed().OnIndexNowReply(IndexNow(19, "000300"));
    feed().OnStockNowReply(StockNow(10, "abcdef"));
    EXPECT_TRUE(notices().empty());
    EXPECT_TRUE(logLines().isEmpty());
}

// A code text beyond one to six digits, signed or padded names no security,
// whichever object its number would hit.
TEST_F(SnapshotFeedTest, SnapshotWhoseCodeIsNoSixDigitCodeUpdatesNothing)
{
    // Read as a plain number, "1000001" would hit PingAn, and a lenient parser would take
    // "+600000" or " 600000" for Pufa. That is why both objects are checked below.
    for (const char* code : {"1000001", "+600000", " 600000", "-600000", "60000a", ""})
        feed().OnStockNowReply(StockNow(10, code));

    EXPECT_EQ(+stock(PingAn)->GetNowData().NowPrice, 0.0F);
    EXPECT_EQ(+stock(Pufa)->GetNowData().NowPrice, 0.0F);
    EXPECT_TRUE(notices().empty());
}

TEST_F(SnapshotFeedTest, GridRowsUpdateKnownStocksUnderOneNotice)
{
    // The middle row names a stock the module does not know. It is skipped without stopping the
    // row after it.
    module_.store->ReceiveQPLStockGridData(RowsReply(
        "StockGridDataList", {StockGridRow(10, "600000"), StockGridRow(10, "601988"), StockGridRow(0, "000001", 9)}));

    EXPECT_FLOAT_EQ(+stock(Pufa)->GetNowData().NowPrice, 10.5F);
    EXPECT_FLOAT_EQ(+stock(Pufa)->GetNowData().BuyVol1, 300.0F);
    EXPECT_FLOAT_EQ(+stock(PingAn)->GetNowData().NowPrice, 9.0F);
    // The 1 is a fixed value for a grid reply, not a code number or a row count: two stocks were
    // updated here.
    EXPECT_EQ(notices(), (TNotices{{CKStockData, 1}}));
}

TEST_F(SnapshotFeedTest, GridRowsForTheTypeTableKeepTheServersTurnover)
{
    // This entry point stores the turnover rate carried by the row, 1.25, in the stock's
    // ChangeRate.
    module_.store->ReceiveQPLStockGridDataForHQType(RowsReply("StockGridDataList", {StockGridRow(10, "600000")}));
    EXPECT_FLOAT_EQ(+stock(Pufa)->GetNowData().ChangeRate, 1.25F);
}

TEST_F(SnapshotFeedTest, GridRowsTakePriceToBookFromTheStocksAccounts)
{
    auto financed = module_.store->GetNStockData(Pufa);
    ASSERT_TRUE(financed);
    TAccountData accounts{};
    // The accounts hold amounts in units of CurrencyUnit, so this is a net asset of 5 per share.
    // The ratio is price over net asset: 10.5 / 5 = 2.1.
    accounts.NetAssetPS = 5 * CurrencyUnit;
    financed->GetAccountInfo().SetAccountData(accounts);

    module_.store->ReceiveQPLStockGridData(RowsReply("StockGridDataList", {StockGridRow(10, "600000")}));
    EXPECT_FLOAT_EQ(+stock(Pufa)->GetNowData().MarketNetRate, 2.1F);

    // Before the first trade the previous close stands for the price.
    module_.store->ReceiveQPLStockGridData(RowsReply("StockGridDataList", {StockGridRow(10, "600000", 0)}));
    // With a price of 0 the ratio falls back to 10.0 / 5 = 2.0.
    EXPECT_FLOAT_EQ(+stock(Pufa)->GetNowData().MarketNetRate, 2.0F);
}

TEST_F(SnapshotFeedTest, GridReplyWithABadRowChangesNoObject)
{
    qpl::TDFieldSet bad = StockGridRow(0, "000001");
    // The good row stands first on purpose: if rows were written as they were read, Pufa would
    // already have changed when the infinite volume was found.
    bad.AddDecimal(QStringLiteral("Volume"), std::numeric_limits<double>::infinity());
    module_.store->ReceiveQPLStockGridData(RowsReply("StockGridDataList", {StockGridRow(10, "600000"), bad}));

    EXPECT_EQ(+stock(Pufa)->GetNowData().NowPrice, 0.0F);
    EXPECT_TRUE(notices().empty());
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().front().contains(QStringLiteral("ReceiveStockGridData")));
}

TEST_F(SnapshotFeedTest, IndexGridRowsNotifyOnlyTheMainIndexes)
{
    // Both index objects take the new price, but 399005 is not a main index, so the notices name
    // the composite alone.
    module_.store->ReceiveQPLIndexGridData(
        RowsReply("IndexGridDataList", {IndexGridRow(19, "000001"), IndexGridRow(9, "399005")}));

    EXPECT_FLOAT_EQ(+index(Composite)->GetNowData().NowPrice, 3050.0F);
    EXPECT_FLOAT_EQ(+index(Small)->GetNowData().NowPrice, 3050.0F);
    EXPECT_EQ(notices(), (TNotices{{CKIndexData, Composite}}));
}

TEST_F(SnapshotFeedTest, IndexGridRowOfTheCompositeExtendsItsMinuteSeries)
{
    // The row has to land in the minute slot of the index's current moment, so the moment is set
    // before the reply is received.
    index(Composite)->SetMoment(100000);
    module_.store->ReceiveQPLIndexGridData(RowsReply("IndexGridDataList", {IndexGridRow(19, "000001")}));
    const auto items = *index(Composite)->GetMinuteDataItems();
    const int slot = ZorShare100::TTimeUtil::MomentToOffset(100000);
    // Stops the test here if the series is too short, since the next line indexes it without a
    // check.
    ASSERT_GT(static_cast<int>(items.size()), slot);
    EXPECT_FLOAT_EQ(+items[slot].Price, 3050.0F);
}

TEST_F(SnapshotFeedTest, SortedPageKeepsTheRowsPositions)
{
    module_.store->ReceiveQPLStockSortGridData(RowsReply(
        "StockGridDataList", {StockSortRow(10, "600019"), StockSortRow(10, "601988"), StockSortRow(10, "600000")}));

    // The unknown 601988 leaves a 0 in its place, so list positions still match the rows of the
    // page.
    EXPECT_EQ(module_.store->GetGridTypeSortCodeNumList(), (std::vector<int>{Baosteel, 0, Pufa}));
    // The object keeps the rise speed as an integer, 10000 times the row's figure: 0.5 becomes
    // 5000.
    EXPECT_EQ(stock(Pufa)->UpSpeed, 5000);
    EXPECT_FLOAT_EQ(stock(Baosteel)->PrevClose, 10.0F);
    EXPECT_EQ(notices(), (TNotices{{CKStockData, 1}}));
}

TEST_F(SnapshotFeedTest, SortedPageWithoutRowsEmptiesTheListAndStillNotifies)
{
    module_.store->ReceiveQPLStockSortGridData(RowsReply("StockGridDataList", {StockSortRow(10, "600000")}));
    // This reply has no stock list at all, which counts as a page with no rows. The code list from
    // the first page must be cleared, not left standing.
    module_.store->ReceiveQPLStockSortGridData(RowsReply("IndexGridDataList", {}));
    EXPECT_TRUE(module_.store->GetGridTypeSortCodeNumList().empty());
    EXPECT_EQ(notices(), (TNotices{{CKStockData, 1}, {CKStockData, 1}}));
}

TEST_F(SnapshotFeedTest, SortedIndexPageReplacesTheListAndNotifiesTheMainIndexes)
{
    module_.store->ReceiveQPLIndexSortGridData(
        RowsReply("IndexGridDataList", {IndexGridRow(9, "399005"), IndexGridRow(9, "399001")}));
    // The list follows the row order and includes Small, although only Component, a main index,
    // gets a notice.
    EXPECT_EQ(module_.store->GetGridTypeSortCodeNumList(), (std::vector<int>{Small, Component}));
    EXPECT_FLOAT_EQ(+index(Small)->GetNowData().NowPrice, 3050.0F);
    EXPECT_EQ(notices(), (TNotices{{CKIndexData, Component}}));
}

// Index objects are written under the module lock, as stock objects are: a
// reader holding it sees no row change until it lets go.
TEST_F(SnapshotFeedTest, SortedIndexPageWaitsForTheModuleLock)
{
    // Taken before the thread starts, so the receiver cannot write its row ahead of the first
    // check.
    std::unique_lock reader(module_.store->ModuleLock);
    std::thread receiver([&] {
        module_.store->ReceiveQPLIndexSortGridData(RowsReply("IndexGridDataList", {IndexGridRow(9, "399005")}));
    });
    // Gives the receiver time to arrive at the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // EXPECT lets the test go on to the join. A return from here would destroy a joinable thread,
    // which ends the process.
    EXPECT_FLOAT_EQ(+index(Small)->GetNowData().NowPrice, 0.0F) << "written while the lock was held";
    reader.unlock();
    // The join makes sure the row has been written before the last check reads it.
    receiver.join();
    EXPECT_FLOAT_EQ(+index(Small)->GetNowData().NowPrice, 3050.0F);
}

TEST_F(SnapshotFeedTest, TypeGridReplyGoesByItsListAndTellsTheTables)
{
    // One handler serves both kinds of reply and chooses by the name of the list inside. The stock
    // branch keeps the server's turnover rate, as ReceiveQPLStockGridDataForHQType does.
    feed().OnTypeGridReply(RowsReply("IndexGridDataList", {IndexGridRow(9, "399001")}));
    feed().OnTypeGridReply(RowsReply("StockGridDataList", {StockGridRow(10, "600000")}));
    EXPECT_FLOAT_EQ(+index(Component)->GetNowData().NowPrice, 3050.0F);
    EXPECT_FLOAT_EQ(+stock(Pufa)->GetNowData().ChangeRate, 1.25F);
    // For each reply the notice about the objects comes first and CKGridData second, so the data
    // is in place when the tables are told.
    EXPECT_EQ(notices(), (TNotices{{CKIndexData, Component}, {CKGridData, -1}, {CKStockData, 1}, {CKGridData, -1}}));
}

TEST_F(SnapshotFeedTest, ClockReplySetsTheMomentOfTheMainIndexes)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddUInt32(QStringLiteral("MOMENT"), 101500);
    // The caller names the field that holds the time. Moments are written as hhmmss, so 101500 is
    // 10:15:00.
    feed().OnMomentReply(reply, QStringLiteral("MOMENT"));
    EXPECT_EQ(index(Composite)->GetMoment(), 101500);
    EXPECT_EQ(index(Component)->GetMoment(), 101500);
    EXPECT_EQ(index(Small)->GetMoment(), 0);

    // 999999 is no time of day. The old moment stays and one line is logged.
    reply.AddUInt32(QStringLiteral("MOMENT"), 999999);
    feed().OnMomentReply(reply, QStringLiteral("MOMENT"));
    EXPECT_EQ(index(Composite)->GetMoment(), 101500);
    EXPECT_EQ(logLines().size(), 1);

    // The time 103000 is valid, so it is the error code alone that keeps it from being stored.
    reply.AddUInt32(QStringLiteral("ErrCode"), 2);
    reply.AddUInt32(QStringLiteral("MOMENT"), 103000);
    feed().OnMomentReply(reply, QStringLiteral("MOMENT"));
    EXPECT_EQ(index(Composite)->GetMoment(), 101500);
}

TEST_F(SnapshotFeedTest, GridListsOfMarketTypes)
{
    // A market type selects the module's codes of that market, in the order they were registered.
    module_.store->SetGridMarketType(10);
    EXPECT_EQ(feed().GridCodeNumList(), (std::vector<int>{Pufa, Baosteel}));
    module_.store->SetGridMarketType(13);
    EXPECT_EQ(feed().GridCodeNumList(), (std::vector<int>{ShanghaiFund}));
    // Type 80 belongs to none of the fixture's securities, yet it yields three codes, so it stands
    // for a group and is not matched literally.
    module_.store->SetGridMarketType(80);
    EXPECT_EQ(feed().GridCodeNumList().size(), 3u);
    // An explicit list takes precedence over the market type set before it.
    module_.store->SetGridCodeNumList({PingAn});
    EXPECT_EQ(feed().GridCodeNumList(), (std::vector<int>{PingAn}));
}

TEST_F(SnapshotFeedTest, TypeSortStockListIsKept)
{
    // The codes are kept as the texts given, in their order, and not turned into code numbers.
    const QStringList codes{QStringLiteral("600000"), QStringLiteral("1000001")};
    module_.store->SetGridTypeSortStockList(codes);
    EXPECT_EQ(module_.store->GetGridTypeSortStockList(), codes);
}

}  // namespace
