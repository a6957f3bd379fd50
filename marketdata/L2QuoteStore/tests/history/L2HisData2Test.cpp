/*
 * Tests the container that holds one stock's level-2 histories in memory, between server replies,
 * the live feed, the files and the charts. Records come in by merges or setters, a getter reads
 * the file behind its history when needed, and the running day is folded in from live figures.
 * Day-increment merges also write their file at once, while DDE and order statistics merges mark
 * the day file in the stock's shared state for a later save. The fixture publishes a store with
 * one stock and collects its change notices. The last test runs a reader and two writers together,
 * since callers share the arrays without copying them.
 */
#include "DatedRecords.h"
#include "CodeNumFakes.h"
#include "ServiceFakes.h"
#include "ModuleTestSupport.h"

#include "L2QuoteStore/files/L2LocatDBOper.h"
#include "L2QuoteStore/history/L2HisData2.h"
#include "L2QuoteStore/history/detail/L2HisSeries.h"

#include "QuoteStore/files/QuoteStoreHisFiles.h"
#include "QuoteStore/quotes/BaseData.h"
#include "ShortLockTimeout.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace L2QuoteStore;
using L2QuoteStore::testsupport::dated;
using namespace ZorCommandKey;

namespace l2hisdatatest {

constexpr int Code = 600000;
constexpr std::int32_t Today = 20240110;
// The last finished trading day; minute histories that reach it count as up to date.
constexpr std::int32_t PreviousDay = 20240109;

// Knows the one stock of these tests and fixes both trading dates, on which up-to-date states and
// the running day's record depend.
class TradingCodes : public servicefakes::NullCodeNumServices {
public:
    int GetMarketType(int codeNum) override { return codeNum == Code ? 10 : -1; }
    int GetRecDate() override { return Today; }
    int GetLastRecDate() override { return PreviousDay; }
};

// Order statistics whose value tells where a record came from.
TL2ParaItems paraItems(std::initializer_list<std::int32_t> dates, float value)
{
    TL2ParaItems items = dated<TL2ParaItem>(dates);
    for (TL2ParaItem& item : items)
        item.BuyBigOrder = value;
    return items;
}

std::vector<TBigOrderEnergyItem> dayIncs(std::initializer_list<std::int32_t> dates)
{
    std::vector<TBigOrderEnergyItem> items;
    for (const std::int32_t date : dates)
        items.push_back({date, 1});
    return items;
}

// Takes the shared reference a getter returns; a reference passed straight from the call keeps its
// array alive until the dates are copied.
template <typename Items>
std::vector<std::int32_t> datesOf(const Items& items)
{
    std::vector<std::int32_t> dates;
    for (const auto& item : *items)
        dates.push_back(item.Date);
    return dates;
}

// One level-2 stock with its container, its files in a test folder.
class L2HisData2Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The containers reach their files through this global, which is tied to the published
        // store's states, so a save mark set by a merge can be seen there.
        FL2LocatDB.set(std::make_shared<TL2LocatDBOper>(
            std::make_shared<QuoteStore::TQuoteStoreHisFiles>(*module.store)));
        his->SetCurCodeNum(Code);
    }
    void TearDown() override { FL2LocatDB.reset(); }

    bool needsSaving(std::size_t entry) const
    {
        // The mark lies in the stock's state in the store, not in the container.
        return module.store->GetStockData(Code)->GetHisDataInfo()[entry].NeedSaveToFile;
    }
    bool notified(TChangeKey key) const
    {
        // Looks through all notices since the test began. A second notice of the same key cannot
        // be told from the first, so each check is useful only for a key not yet posted.
        const auto notices = module.notices->notices();
        return std::find(notices.begin(), notices.end(), std::pair{key, qint32{Code}}) != notices.end();
    }
    TL2HisFileStore& files() { return FL2LocatDB->L2Files(); }
    // The day-increment file's dates without their flag digits.
    std::vector<std::int32_t> dayIncFileDates()
    {
        TBigOrderEnergyList file;
        EXPECT_EQ(files().LoadWholeFile(TL2HisKind::DayInc, TL2HisPeriod::Day, Code, file), TL2FileRead::Read);
        std::vector<std::int32_t> dates;
        for (const TBigOrderEnergyItem& item : file)
            dates.push_back(L2PlainDate(item.Date));
        return dates;
    }

    QTemporaryDir folder;
    // The services come before the module and the container, so they are in place when those are
    // built and are still there when those are destroyed.
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder.path())};
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes{ZorPlugInterface::CodeNumServices,
                                                                      std::make_shared<TradingCodes>()};
    QuoteStore::storetest::PublishedModule module{{{10, Code, "PFYH"}}};
    std::shared_ptr<TL2HisData2> his = std::make_shared<TL2HisData2>();
};

// The merge of 4 and 3 into 1, 2, 3 sorts the new record in and keeps the held record 3 with its
// value 1, not the received 2. An empty merge posts no notice.
TEST_F(L2HisData2Test, ADayMergeKeepsTheHeldRecordAndMarksTheDayFileForSaving)
{
    his->SetL2HisData(THistoryPeriod::Day, paraItems({1, 2, 3}, 1));
    his->MergeL2ParaHisData(paraItems({4, 3}, 2));

    const TL2ParaItemsRef merged = his->GetL2HisData(THistoryPeriod::Day);
    EXPECT_EQ(datesOf(merged), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ((*merged)[2].BuyBigOrder, 1);
    EXPECT_TRUE(notified(CKStockData));
    EXPECT_TRUE(needsSaving(QuoteStore::THisType::L2Para));

    his->MergeL2DDEData(dated<TL2DDEItem>({5}));
    EXPECT_TRUE(notified(CKDDEL2));
    EXPECT_TRUE(needsSaving(QuoteStore::THisType::DDE));
    his->MergeL2MainHoldData({});
    EXPECT_FALSE(notified(CKMAINHOLDL2));
}

// As the cases show, a leading 1 on the oldest date means there is no older data, 2 sets the load
// year one before the oldest record's, and 4 on the newest means up to date. Without a digit, a
// single record still ends the search for older data, and two leave it open.
TEST_F(L2HisData2Test, TheDayIncrementsFlagDigitsSetItsStateAndItsFileKeepsThem)
{
    struct TCase {
        std::initializer_list<std::int32_t> received;
        bool noOlderData;
        std::int32_t loadYear;
        bool upToDate;
    } const cases[] = {
        {{20100105}, true, 0, false},
        {{20100106, 120100105}, true, 2010, false},
        {{220100105, 420100106}, false, 2009, true},
        {{20100105, 20100106}, false, 2010, false},
    };
    for (const TCase& c : cases) {
        // Empties the file, so that the records of the case before are not merged into this one.
        ASSERT_TRUE(files().SaveWholeFile(TL2HisKind::DayInc, TL2HisPeriod::Day, Code, TBigOrderEnergyList{}));
        TL2HisData2 merging;
        merging.SetCurCodeNum(Code);
        merging.MergeL2DayIncData(dayIncs(c.received));
        // Has received nothing and knows only what the merge wrote, so it gets the same state only
        // if the file kept the digits.
        TL2HisData2 reading;
        reading.SetCurCodeNum(Code);
        for (TL2HisData2* container : {&merging, &reading}) {
            // The dates in memory carry no digit: 120100105 / 10000 would be 12010 instead of
            // 2010.
            EXPECT_EQ(datesOf(container->GetL2DayIncData(THistoryPeriod::Day)).front() / 10000, 2010);
            const THisDataInfo info = container->GetL2DayIncInfo(THistoryPeriod::Day);
            EXPECT_EQ(info.NoOlderData, c.noOlderData);
            // A load year of 0 in the table means it is not checked.
            if (c.loadYear != 0) {
                EXPECT_EQ(info.LoadYear, c.loadYear);
            }
        }
        EXPECT_EQ(merging.GetL2DayIncInfo(THistoryPeriod::Day).UpToDate, c.upToDate);
    }
    EXPECT_TRUE(notified(CKL2DayInc));
}

// The later container has not read the file when it merges, yet its write must not drop the two
// records there. The running day stays out because its figure is not final.
TEST_F(L2HisData2Test, TheDayIncrementFileKeepsItsOlderRecordsAndNotTheRunningDay)
{
    his->MergeL2DayIncData(dayIncs({20240102, 20240103}));
    TL2HisData2 later;
    later.SetCurCodeNum(Code);
    later.MergeL2DayIncData(dayIncs({20240101, Today}));

    EXPECT_EQ(dayIncFileDates(), (std::vector<std::int32_t>{20240101, 20240102, 20240103}));
}

// If a failed read passed for an empty file, the merge would write its single record over the two
// stored ones. The record is kept in memory instead and reaches the file with the next merge.
TEST_F(L2HisData2Test, ADayIncrementFileThatCouldNotBeReadKeepsItsRecords)
{
    ASSERT_TRUE(files().SaveWholeFile(TL2HisKind::DayInc, TL2HisPeriod::Day, Code, dayIncs({20240102, 20240103})));
    const QString file = folder.filePath(QStringLiteral("SecuData/Old/L2/DayInc/Sh/600000.Dat"));
    {
        // The block ends the short wait and the lock before the second merge, which then gets the
        // file.
        const QuoteStore::ShortLockTimeout shortWait(std::chrono::milliseconds(30));
        ASSERT_TRUE(FL2LocatDB->FileLocks().Enter(file));
        his->MergeL2DayIncData(dayIncs({20240104}));
        FL2LocatDB->FileLocks().Leave(file);
    }
    his->MergeL2DayIncData(dayIncs({20240105}));

    EXPECT_EQ(dayIncFileDates(), (std::vector<std::int32_t>{20240102, 20240103, 20240104, 20240105}));
}

// The write still due must not depend on new records: the second merge brings a date already held
// and has to write the file all the same.
TEST_F(L2HisData2Test, ADayIncrementFileThatCouldNotBeWrittenIsWrittenByTheNextMerge)
{
    ASSERT_TRUE(files().SaveWholeFile(TL2HisKind::DayInc, TL2HisPeriod::Day, Code, dayIncs({20240102})));
    // Reads the file before the lock is taken, so that only the write can fail below.
    ASSERT_EQ(his->GetL2DayIncData(THistoryPeriod::Day)->size(), 1u);
    const QString file = folder.filePath(QStringLiteral("SecuData/Old/L2/DayInc/Sh/600000.Dat"));
    {
        const QuoteStore::ShortLockTimeout shortWait(std::chrono::milliseconds(30));
        ASSERT_TRUE(FL2LocatDB->FileLocks().Enter(file));
        his->MergeL2DayIncData(dayIncs({20240103}));
        FL2LocatDB->FileLocks().Leave(file);
    }
    his->MergeL2DayIncData(dayIncs({20240103}));  // adds nothing new

    EXPECT_EQ(dayIncFileDates(), (std::vector<std::int32_t>{20240102, 20240103}));
}

// The empty answer given while the file was locked must not be remembered as its content;
// otherwise the history would stay empty for this container's life.
TEST_F(L2HisData2Test, ADayFileHeldByAnotherIsReadAtTheNextAsk)
{
    ASSERT_EQ(files().SaveL2DDEDataFile(Code, dated<TL2DDEItem>({20240102, 20240103}), false, 0),
              QuoteStore::TDaySaveResult::Saved);
    const QString file = folder.filePath(QStringLiteral("SecuData/Old/L2/DDE/Sh/600000.Dat"));
    {
        const QuoteStore::ShortLockTimeout shortWait(std::chrono::milliseconds(30));
        ASSERT_TRUE(FL2LocatDB->FileLocks().Enter(file));
        EXPECT_TRUE(his->GetL2DDEData(THistoryPeriod::Day)->empty());
        FL2LocatDB->FileLocks().Leave(file);
    }
    EXPECT_EQ(datesOf(his->GetL2DDEData(THistoryPeriod::Day)), (std::vector<std::int32_t>{20240102, 20240103}));
}

// The first read adds the file's records to those merged before it instead of replacing them. The
// file's leading 1 is taken off the date and becomes NoOlderData, and its oldest record gives the
// load year.
TEST_F(L2HisData2Test, AMergeBeforeTheFirstReadStaysWhenTheFileIsRead)
{
    ASSERT_TRUE(files().SaveWholeFile(TL2HisKind::MainHold, TL2HisPeriod::Day, Code,
                                      dated<TStockMainHoldItem>({120100105, 20100106})));
    his->MergeL2MainHoldData(dated<TStockMainHoldItem>({20100107}));

    EXPECT_EQ(datesOf(his->GetL2MainHoldItems(THistoryPeriod::Day)),
              (std::vector<std::int32_t>{20100105, 20100106, 20100107}));
    const THisDataInfo info = his->GetL2MainHoldInfo(THistoryPeriod::Day);
    EXPECT_TRUE(info.NoOlderData);
    EXPECT_EQ(info.LoadYear, 2010);
    EXPECT_TRUE(notified(CKMAINHOLDL2));
}

// The minute periods share one history, so reading it for 15 minutes also sets the state seen for
// 5. The stamp 1091500 lies on 9 January, the previous trading day; the day history has a state of
// its own and is untouched.
TEST_F(L2HisData2Test, AMinuteFileReachingThePreviousTradingDayIsUpToDate)
{
    ASSERT_TRUE(files().SaveWholeFile(TL2HisKind::DDE, TL2HisPeriod::Minute, Code,
                                      dated<TL2DDEItem>({1010915, 1091500, 1100935})));
    EXPECT_EQ(his->GetL2DDEData(THistoryPeriod::Min15)->size(), 3u);
    EXPECT_TRUE(his->GetL2DDEDataInfo(THistoryPeriod::Min5).UpToDate);
    EXPECT_FALSE(his->GetL2DDEDataInfo(THistoryPeriod::Day).UpToDate);
}

// Unlike a day merge, nothing held before stays, and the records keep the order they came in, here
// 09:40 before 09:35.
TEST_F(L2HisData2Test, AMinuteMergeReplacesTheMinuteHistory)
{
    his->SetL2DispHoldItems(THistoryPeriod::Min5, dated<TStockMainHoldItem>({1100930}));
    his->MergeL2MinDispHoldData(dated<TStockMainHoldItem>({1100940, 1100935}));
    EXPECT_EQ(datesOf(his->GetL2DispHoldItems(THistoryPeriod::Min60)),
              (std::vector<std::int32_t>{1100940, 1100935}));
    EXPECT_TRUE(his->GetL2DispHoldInfo(THistoryPeriod::Min5).UpToDate);
    EXPECT_TRUE(notified(CKMINDISPERSEHOLDL2));
}

// A value past the last period must not fall back to some history: what is set for it is dropped,
// reads give an empty array, not null, and the day history stays as it was.
TEST_F(L2HisData2Test, APeriodAboveCustomSelectsNoHistory)
{
    const auto none = static_cast<THistoryPeriod>(9);
    his->SetL2HisData(none, dated<TL2ParaItem>({1}));
    THisDataInfo info{};
    info.UpToDate = true;
    his->SetL2HisInfo(none, info);
    EXPECT_TRUE(his->GetL2HisData(none)->empty());
    EXPECT_TRUE(his->GetL2HisData(THistoryPeriod::Day)->empty());
    EXPECT_FALSE(his->GetL2HisInfo(none).UpToDate);
}

// The day history ends at the previous day, so the live figures become a new last record dated
// with the running day.
TEST_F(L2HisData2Test, TheRunningDayFoldsIntoTheDayHistory)
{
    his->SetL2DDEData(THistoryPeriod::Day, dated<TL2DDEItem>({PreviousDay}));
    TL2DDEOneItem live{};
    live.SelBigOrder = 3;
    live.SellCount = 4;
    his->UpdateL2CurDDEToHisData(live);
    const TL2DDEItemsRef days = his->GetL2DDEData(THistoryPeriod::Day);
    EXPECT_EQ(datesOf(days), (std::vector<std::int32_t>{PreviousDay, Today}));
    EXPECT_EQ(days->back().SelBigOrder, 3);
    EXPECT_EQ(days->back().SellCount, 4);
}

// A merge between the copy and its publishing is kept: the running day is
// written again into the merged history.
TEST_F(L2HisData2Test, APreparedRunningDayKeepsAMergeMadeMeanwhile)
{
    his->SetL2DDEData(THistoryPeriod::Day, dated<TL2DDEItem>({PreviousDay}));
    TL2DDEOneItem live{};
    live.BuyCount = 7;
    std::optional<TL2RunningDDE> prepared = his->PrepareL2CurDDE(live);
    ASSERT_TRUE(prepared);
    // Comes between the copy and its publishing. Publishing the copy as it stands would lose this
    // record, since the copy was made without it.
    his->MergeL2DDEData(dated<TL2DDEItem>({PreviousDay - 1}));
    his->PublishL2CurDDE(*prepared);
    const TL2DDEItemsRef days = his->GetL2DDEData(THistoryPeriod::Day);
    EXPECT_EQ(datesOf(days), (std::vector<std::int32_t>{PreviousDay - 1, PreviousDay, Today}));
    EXPECT_EQ(days->back().BuyCount, 7);
}

// One record per bar of the day period, matched by date, with a zero record where a bar has none.
// Before any order statistics are held, their array is empty, while the DDE array already has its
// two zero records.
TEST_F(L2HisData2Test, TheRecordsAlignToTheBarsOfTheCurrentPeriod)
{
    his->SetDayHisData(THisData{{20240108, 1, 1, 1, 1, 1, 1}, {20240109, 1, 1, 1, 1, 1, 1}});
    his->SetPeriod(THistoryPeriod::Day);
    EXPECT_TRUE(his->GetL2AllData()->empty());
    EXPECT_EQ(datesOf(his->GetL2AllDDEData()), (std::vector<std::int32_t>{0, 0}));

    his->SetL2HisData(THistoryPeriod::Day, paraItems({20240109}, 5));
    EXPECT_EQ(datesOf(his->GetL2AllData()), (std::vector<std::int32_t>{0, 20240109}));
    // The dates are passed newest first, and the record of 20240109 is still counted.
    EXPECT_EQ(his->GetTotalBuySelOrder(20240109, 20240101).BuyBigOrder, 5);
}

// A reply handler merging and the live feed updating while a chart reads: a
// reader sees whole arrays, oldest first, never one changing under it.
TEST_F(L2HisData2Test, AReaderAndWritersRunSideBySide)
{
    his->SetL2HisData(THistoryPeriod::Day, dated<TL2ParaItem>({20240102}));
    std::atomic<bool> done = false;
    std::thread reader([&] {
        while (!done) {
            const TL2ParaItemsRef days = his->GetL2HisData(THistoryPeriod::Day);
            // Each date must lie after the one before, so a half-merged or unsorted array fails
            // here. The reference held in days keeps this array alive while the writers publish
            // newer ones.
            for (std::size_t n = 1; n < days->size(); ++n)
                ASSERT_LT((*days)[n - 1].Date, (*days)[n].Date);
            his->GetL2HisInfo(THistoryPeriod::Day);
            his->GetTotalBuySelOrder(20240101, Today);
        }
    });
    std::thread feed([&] {
        TL2ParaOneItem live{};
        for (int n = 0; n < 200; ++n) {
            live.DealCount = static_cast<float>(n);
            his->UpdateL2CurParaToHisData(live);
        }
    });
    // Thirty merges from 20231201 to 20231230, each older than the running day that the feed keeps
    // rewriting, so both writers work on the same history.
    for (std::int32_t date = 20231201; date < 20231231; ++date) {
        his->MergeL2ParaHisData(dated<TL2ParaItem>({date}));
        THisDataInfo info{};
        info.LoadYear = 2023;
        his->SetL2HisInfo(THistoryPeriod::Day, info);
    }
    // The reader is stopped only after both writers have finished, so it runs against them to the
    // end.
    feed.join();
    done = true;
    reader.join();
    // The starting record, 30 merged days and the running day make 32; the feed's last value, 199,
    // shows that no merge put back an older running day.
    EXPECT_EQ(his->GetL2HisData(THistoryPeriod::Day)->size(), 32u);
    EXPECT_EQ(his->GetL2HisData(THistoryPeriod::Day)->back().DealCount, 199);
}

}  // namespace l2hisdatatest
