/*
 * Runs the level-2 history file store against a temporary folder, with fake services for the work
 * path, the code numbers and the debug output. The tests save through the store or put raw bytes
 * on disk, then compare the result code, the file and the security's state entry, which carries
 * the paging position and whether a save is still due. Clearing the state between a save and a
 * load makes the store start from the file alone. Two layouts are covered: day files with a
 * header, read in pages and bounded in length, and whole files of bare records. Tests that need a
 * busy file take its lock themselves through the lock manager they share with the store.
 */
#include "L2QuoteStore/files/L2HisFileStore.h"
#include "L2QuoteStore/files/L2Records.h"
#include "L2QuoteStore/files/detail/L2HisFiles.h"

#include "QuoteStore/files/HisFiles.h"
#include "ShortLockTimeout.h"

#include "CodeNumFakes.h"
#include "ServiceFakes.h"
#include "TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

#include <map>

using namespace L2QuoteStore;
using QuoteStore::TDaySaveResult;
using QuoteStore::THisDataInfoEntry;
using QuoteStore::THisDataInfoEX;
using QuoteStore::THisType;

namespace {

constexpr int Stock = 600000;   // market type 10
constexpr int Index = 1399001;  // market type 9: no level-2 files
constexpr int Today = 20240110;

// Knows one stock and one index; every other code gets market type -1. The fixed trading date
// keeps the results independent of the clock.
class L2MarketCodes : public servicefakes::NullCodeNumServices {
public:
    int GetMarketType(int codeNum) override { return codeNum == Stock ? 10 : codeNum == Index ? 9 : -1; }
    bool IsIndex(int codeNum) override { return codeNum == Index; }
    int GetRecDate() override { return Today; }
};

// Holds the load and save state per security. The map makes an empty entry at the first access, so
// a security not seen before looks like one whose files were never read. Reads hand out a copy,
// while a change runs on the stored entry itself.
class L2Securities : public QuoteStore::IHisFileSecurities {
public:
    THisDataInfoEX GetHisDataInfo(int codeNum, bool isIndex) override { return infos[{codeNum, isIndex}]; }
    void ChangeHisDataInfo(int codeNum, bool isIndex, const std::function<void(THisDataInfoEX&)>& change) override
    {
        change(infos[{codeNum, isIndex}]);
    }
    QuoteStore::IHisData2Ptr GetHisData(int, bool) override { return nullptr; }

    std::map<std::pair<int, bool>, THisDataInfoEX> infos;
};

// DDE days from 2020-01-01 on, numbered by their position (dates need not be real days).
TL2DDEItems ddeDays(int count, std::int32_t firstDate = 20200101)
{
    // The vector zeroes its records, so figures not set below stay 0.
    TL2DDEItems items(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        // Plain addition without a calendar: 300 days run from 20200101 to 20200400. The tests
        // need only ascending numbers below the running day.
        items[n].Date = firstDate + n;
        items[n].BuyBigOrder = static_cast<float>(n);
    }
    return items;
}

std::vector<std::int32_t> datesOf(const TL2DDEItems& items)
{
    std::vector<std::int32_t> dates;
    for (const auto& item : items)
        dates.push_back(item.Date);
    return dates;
}

// Gives each test an empty folder, empty states and its own locks. The file paths used here are
// those of the Shanghai stock, whose name is its six-digit code.
class L2HisFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ZorPlugInterface::SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
        ZorPlugInterface::CodeNumServices.set(std::make_shared<L2MarketCodes>());
        ZorPlugInterface::DebugServers.set(std::make_shared<servicefakes::RecordingDebug>());
    }
    void TearDown() override
    {
        // The services are globals that outlive the fixture; left set, they would carry this
        // test's removed folder into the next one.
        ZorPlugInterface::SysWorkDataPath.reset();
        ZorPlugInterface::CodeNumServices.reset();
        ZorPlugInterface::DebugServers.reset();
    }

    QString path(const char* relative) const { return folder.filePath(QLatin1String(relative)); }
    QString ddeFile() const { return path("SecuData/Old/L2/DDE/Sh/600000.Dat"); }
    // Looked up anew at each call, because tests clear the map and a reference kept across that
    // would dangle.
    THisDataInfoEntry& ddeState() { return securities->infos[{Stock, false}][THisType::DDE]; }
    // A day file is 25 bytes of header and then 48 bytes a record: 300 records make 14425 bytes,
    // and (14425 - 25) / 48 gives 300 back. The division drops a part record, and a file that does
    // not exist counts as 0.
    qint64 ddeRecordsInFile() const { return (QFileInfo(ddeFile()).size() - 25) / 48; }

    QTemporaryDir folder;
    std::shared_ptr<L2Securities> securities = std::make_shared<L2Securities>();
    QuoteStore::TFileLockManage locks;
    // Declared last because it is built from the two members above, and members are built in the
    // order of their declaration.
    TL2HisFileStore store{securities, locks};
};

// A page is 250 records, taken from the end. Of 300 records the first load returns positions 50 to
// 299 and leaves FileIndex at 50, the number still unread; the second returns those 50 and marks
// the file as fully loaded.
TEST_F(L2HisFileStoreTest, DayFileIsReadInPagesFromTheEnd)
{
    ASSERT_EQ(store.SaveL2DDEDataFile(Stock, ddeDays(300), false, 0), TDaySaveResult::Saved);
    // The save has left its own state behind; without it the load has to find its position from
    // the file.
    securities->infos.clear();

    TL2DDEItems page;
    ASSERT_TRUE(store.LoadL2DDEDataFile(Stock, page));
    EXPECT_EQ(page.size(), 250u);
    EXPECT_EQ(page.front().Date, 20200101 + 50);
    EXPECT_EQ(ddeState().FileIndex, 50);
    EXPECT_TRUE(ddeState().IsTheFirstLoad);
    EXPECT_EQ(ddeState().FileLastDate, 20200101 + 299);

    ASSERT_TRUE(store.LoadL2DDEDataFile(Stock, page));
    EXPECT_EQ(datesOf(page), datesOf(ddeDays(50)));
    EXPECT_FALSE(ddeState().IsTheFirstLoad);
    EXPECT_TRUE(ddeState().HaveLoadAllData);

    // With the file gone, a false result alone could come from the missing file; the point is that
    // a fully loaded history gives an empty page and no repeated records.
    QFile::remove(ddeFile());
    EXPECT_FALSE(store.LoadL2DDEDataFile(Stock, page)) << "everything was read: the file is not looked at";
    EXPECT_TRUE(page.empty());
}

// A date can carry a flag digit in front of its eight digits, as 120240102 does for 20240102. The
// digit must survive the save and the load, while FileLastDate is the plain date of the newest
// record.
TEST_F(L2HisFileStoreTest, ParaPagesKeepTheirFirstRecordsFlagDigit)
{
    TL2ParaItems items(3);
    items[0].Date = 100000000 + 20240102;
    items[1].Date = 20240103;
    items[2].Date = 20240104;
    items[2].DealCount = 7;
    ASSERT_EQ(store.SaveL2HisDataFile(Stock, items, false, 0), TDaySaveResult::Saved);
    ASSERT_TRUE(QFile::exists(path("SecuData/Old/L2/Para/Sh/600000.Dat")));

    TL2ParaItems page;
    ASSERT_TRUE(store.LoadL2HisDataFile(Stock, page));
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[0].Date, 100000000 + 20240102);
    EXPECT_EQ(page[2].DealCount, 7.0f);
    EXPECT_EQ((securities->infos[{Stock, false}][THisType::L2Para].FileLastDate), 20240104);
}

// One way to damage a DDE day file: the whole records after the header, the bytes beyond them, and
// whether the header is wrong. The name becomes the test's suffix.
struct DamagedFile {
    const char* name;
    qint64 records;
    qint64 extraBytes;
    bool badHeader;
};

// Takes the parameter interface beside the fixture, so that each damaged file meets a fresh folder
// and state.
class L2DamagedDayFileTest : public L2HisFileStoreTest, public ::testing::WithParamInterface<DamagedFile> {};

// A damaged file is removed and its history counts as fully loaded, so later loads do not try it
// again. IsTheFirstLoad stays true since no page was delivered.
TEST_P(L2DamagedDayFileTest, IsDeletedAndCountsAsFullyLoaded)
{
    const DamagedFile& c = GetParam();
    // The header and 12 more bytes make up the 25 bytes in front of the first record.
    QByteArray bytes = QuoteStore::DayFileHeader() + QByteArray(12, '\0');
    if (c.badHeader)
        bytes[0] = 9;
    // PartOfARecord gives 3 * 48 + 7 = 151 bytes, which is no multiple of 48. The records are
    // zeros, so only the length or the header can be at fault.
    bytes.append(QByteArray(c.records * 48 + c.extraBytes, '\0'));
    testsupport::writeFile(ddeFile(), bytes);

    TL2DDEItems page;
    EXPECT_FALSE(store.LoadL2DDEDataFile(Stock, page));
    EXPECT_FALSE(QFile::exists(ddeFile()));
    EXPECT_TRUE(ddeState().HaveLoadAllData);
    EXPECT_TRUE(ddeState().IsTheFirstLoad);
}

// Each case breaks one rule: at least one record, the right header, whole records, and no more
// than L2DayFileMaxRecords of them.
INSTANTIATE_TEST_SUITE_P(Files, L2DamagedDayFileTest,
                         ::testing::Values(DamagedFile{"HeaderOnly", 0, 0, false},
                                           DamagedFile{"WrongHeader", 3, 0, true},
                                           DamagedFile{"PartOfARecord", 3, 7, false},
                                           DamagedFile{"MoreThanACentury", L2DayFileMaxRecords + 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A figure no quote can have (not finite, negative, beyond a Single) damages
// the file, as it does a level-1 day file.
TEST_F(L2HisFileStoreTest, ADayFileWithAFigureNoQuoteCanHaveIsDeleted)
{
    for (const float figure : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f}) {
        // Three good days with one bad figure in the middle record: checking only the first or the
        // last record would miss it.
        TL2DDEItems days = ddeDays(3);
        days[1].SellCount = figure;
        // Written around the store, so that the bad figure surely reaches the disk and the load
        // has to find it.
        testsupport::writeFile(ddeFile(), QuoteStore::DayFileHeader() + QByteArray(12, '\0')
                                              + L2BytesOf(days).toByteArray());
        // The round before marked the history as fully loaded, and the next load would then return
        // without looking at the new file.
        securities->infos.clear();

        TL2DDEItems page;
        EXPECT_FALSE(store.LoadL2DDEDataFile(Stock, page)) << figure;
        EXPECT_TRUE(page.empty()) << figure;
        EXPECT_FALSE(QFile::exists(ddeFile())) << figure;
    }
}

// Days numbered from 1900 on stay older than the running day, however many.
constexpr std::int32_t LongAgo = 19000101;

// A history length and the result its rewrite must give.
struct LongHistory {
    const char* name;
    qint64 records;
    TDaySaveResult result;
};

// Runs each length on its own folder, since a refused rewrite is judged by the file that was there
// before.
class L2LongHistoryTest : public L2HisFileStoreTest, public ::testing::WithParamInterface<LongHistory> {};

// The writer and the reader must agree on the bound. If the writer accepted one record more than
// the reader does, the next load would take the file for damaged and delete it.
TEST_P(L2LongHistoryTest, ARewriteUpToTheBoundReadsBackAndOnePastItIsRefused)
{
    const LongHistory& c = GetParam();
    // Two records to fall back on: a refused rewrite must leave this file as it was, not cut or
    // empty.
    ASSERT_EQ(store.SaveL2DDEDataFile(Stock, ddeDays(2), false, 0), TDaySaveResult::Saved);
    EXPECT_EQ(store.SaveL2DDEDataFile(Stock, ddeDays(static_cast<int>(c.records), LongAgo), false, 0), c.result);
    const qint64 kept = c.result == TDaySaveResult::Saved ? c.records : 2;
    EXPECT_EQ(ddeRecordsInFile(), kept);

    securities->infos.clear();
    TL2DDEItems page;
    ASSERT_TRUE(store.LoadL2DDEDataFile(Stock, page)) << "the file the writer left is not damaged";
    // For 7320 records the newest date is 19000101 + 7319 = 19007420; after a refusal it is still
    // that of the two first records.
    EXPECT_EQ(ddeState().FileLastDate, c.result == TDaySaveResult::Saved ? LongAgo + c.records - 1 : 20200102);
}

INSTANTIATE_TEST_SUITE_P(Files, L2LongHistoryTest,
                         ::testing::Values(LongHistory{"TwentyYears", 20 * 366, TDaySaveResult::Saved},
                                           LongHistory{"AtTheBound", L2DayFileMaxRecords, TDaySaveResult::Saved},
                                           LongHistory{"PastTheBound", L2DayFileMaxRecords + 1,
                                                       TDaySaveResult::Failed}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bound holds for the length after the append, not for the records added: a full file plus one
// new record is refused, and the save stays due.
TEST_F(L2HisFileStoreTest, AnAppendPastTheBoundIsRefusedAndTheFileStaysReadable)
{
    const TL2DDEItems full = ddeDays(static_cast<int>(L2DayFileMaxRecords), LongAgo);
    ASSERT_EQ(store.SaveL2DDEDataFile(Stock, full, false, 0), TDaySaveResult::Saved);
    TL2DDEItems longer = full;
    // Dated one after the file's last record, so the list continues the file properly and only the
    // bound can refuse it.
    longer.push_back(ddeDays(1, LongAgo + static_cast<std::int32_t>(L2DayFileMaxRecords)).front());
    ddeState().NeedSaveToFile = true;

    EXPECT_EQ(store.SaveL2DDEDataFile(Stock, longer, true, 0), TDaySaveResult::Failed);
    EXPECT_EQ(ddeRecordsInFile(), L2DayFileMaxRecords);
    EXPECT_TRUE(ddeState().NeedSaveToFile);
    TL2DDEItems page;
    EXPECT_TRUE(store.LoadL2DDEDataFile(Stock, page));
}

// An append finds the file's newest date in the list and writes what follows it. The list starts
// at position 50 of the file, so writing it whole would lose the oldest 50 records or repeat the
// rest.
TEST_F(L2HisFileStoreTest, RepeatedAppendsAddOnlyNewerRecords)
{
    ASSERT_EQ(store.SaveL2DDEDataFile(Stock, ddeDays(300), false, 0), TDaySaveResult::Saved);
    securities->infos.clear();
    TL2DDEItems held;
    ASSERT_TRUE(store.LoadL2DDEDataFile(Stock, held));  // the newest 250: not everything is in memory
    const TL2DDEItems newer = ddeDays(3, 20200101 + 300);
    held.insert(held.end(), newer.begin(), newer.end());
    ddeState().NeedSaveToFile = true;

    // The saver passes again and again over the same history.
    for (int pass = 0; pass < 3; ++pass)
        ASSERT_NE(store.SaveL2DDEDataFile(Stock, held, true, 0), TDaySaveResult::Failed);

    EXPECT_EQ(ddeRecordsInFile(), 303);
    EXPECT_EQ(ddeState().FileLastDate, 20200101 + 302);
    EXPECT_FALSE(ddeState().NeedSaveToFile);
}

// A save clears NeedSaveToFile only when the change count it was given is still the current one.
// Otherwise records merged after the copy was taken would never reach the file.
TEST_F(L2HisFileStoreTest, RecordsMergedWhileASaveRunsKeepItDue)
{
    ddeState().MarkChanged();
    // Taken together with the copy, before the second change; reading it after that change would
    // make the save look complete.
    const std::uint32_t seen = ddeState().Changes;
    const TL2DDEItems taken = ddeDays(2);
    ddeState().MarkChanged();  // a server reply merged after the saver took its copy

    ASSERT_EQ(store.SaveL2DDEDataFile(Stock, taken, false, seen), TDaySaveResult::Saved);
    EXPECT_TRUE(ddeState().NeedSaveToFile);
    ASSERT_EQ(store.SaveL2DDEDataFile(Stock, ddeDays(3), true, ddeState().Changes), TDaySaveResult::Saved);
    EXPECT_FALSE(ddeState().NeedSaveToFile);
    EXPECT_EQ(ddeRecordsInFile(), 3);
}

// The running day is still changing, so a save leaves it out; FileLastDate then names the last
// finished day and a later append can add today once it is over.
TEST_F(L2HisFileStoreTest, TheRunningDayIsNeverWritten)
{
    TL2DDEItems items = ddeDays(2);
    items.push_back(TL2DDEItem{0, Today, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_EQ(store.SaveL2DDEDataFile(Stock, items, false, 0), TDaySaveResult::Saved);
    EXPECT_EQ(ddeRecordsInFile(), 2);
    EXPECT_EQ(ddeState().FileLastDate, 20200102);
}

// A zero record at the end of the list is no day. The append still finds 20200102 in the list and
// adds only the third day.
TEST_F(L2HisFileStoreTest, ADDEAppendLeavesOutANewestRecordDatedZero)
{
    ASSERT_EQ(store.SaveL2DDEDataFile(Stock, ddeDays(2), false, 0), TDaySaveResult::Saved);
    TL2DDEItems items = ddeDays(3);
    items.push_back(TL2DDEItem{});
    ASSERT_EQ(store.SaveL2DDEDataFile(Stock, items, true, 0), TDaySaveResult::Saved);
    EXPECT_EQ(ddeRecordsInFile(), 3);
}

// None of the three dates is the file's newest, 20200102, so the list cannot be shown to continue
// the file and appending could leave a gap. The save stays due.
TEST_F(L2HisFileStoreTest, AnAppendWithoutTheFilesNewestDateWritesNothing)
{
    ASSERT_EQ(store.SaveL2DDEDataFile(Stock, ddeDays(2), false, 0), TDaySaveResult::Saved);
    ddeState().NeedSaveToFile = true;
    EXPECT_EQ(store.SaveL2DDEDataFile(Stock, ddeDays(3, 20230101), true, 0), TDaySaveResult::NothingToSave);
    EXPECT_EQ(ddeRecordsInFile(), 2);
    EXPECT_TRUE(ddeState().NeedSaveToFile);
}

// A save that cannot get the file's lock must change neither the file nor the state, so that the
// next pass tries again.
TEST_F(L2HisFileStoreTest, ALockTimeOutFailsAndLeavesTheSaveDue)
{
    // Shortens the wait for a lock while it lives, so the test does not sit out the normal
    // time-out.
    const QuoteStore::ShortLockTimeout shortWait(std::chrono::milliseconds(30));
    ddeState().NeedSaveToFile = true;
    ASSERT_TRUE(locks.Enter(ddeFile()));
    EXPECT_EQ(store.SaveL2DDEDataFile(Stock, ddeDays(2), false, 0), TDaySaveResult::Failed);
    locks.Leave(ddeFile());
    EXPECT_FALSE(QFile::exists(ddeFile()));
    EXPECT_TRUE(ddeState().NeedSaveToFile);
    EXPECT_EQ(ddeState().FileLastDate, 0);
}

// Whole files have no header, and bytes after the last full record are ignored: 100 bytes hold two
// 40-byte records and 20 bytes left over, 7 bytes hold none.
TEST_F(L2HisFileStoreTest, WholeFilesKeepOnlyWholeRecords)
{
    testsupport::writeFile(path("SecuData/Old/L2/MinHis/Sh/600000.Dat"), QByteArray(100, '\1'));
    testsupport::writeFile(path("SecuData/Old/L2/MainHold/Sh/600000.Dat"), QByteArray(7, '\1'));

    TL2ParaItems minutes;
    ASSERT_EQ(store.LoadWholeFile(TL2HisKind::Para, TL2HisPeriod::Minute, Stock, minutes), TL2FileRead::Read);
    EXPECT_EQ(minutes.size(), 2u);
    // Starts with a record in it to show that a read replaces the caller's list, even when the
    // file yields nothing.
    TStockMainHoldItems holds{TStockMainHoldItem{1, 2}};
    ASSERT_EQ(store.LoadWholeFile(TL2HisKind::MainHold, TL2HisPeriod::Day, Stock, holds), TL2FileRead::Read);
    EXPECT_TRUE(holds.empty());
    EXPECT_EQ(store.LoadWholeFile(TL2HisKind::DispHold, TL2HisPeriod::Day, Stock, holds), TL2FileRead::Missing);
}

// A caller may write a new file over a missing one, but doing so after a failed lock would lose
// the records in it; hence the two results.
TEST_F(L2HisFileStoreTest, AWholeFileWhoseLockIsHeldIsUnreadableNotMissing)
{
    const QString file = path("SecuData/Old/L2/MainHold/Sh/600000.Dat");
    testsupport::writeFile(file, QByteArray(8, '\1'));
    const QuoteStore::ShortLockTimeout shortWait(std::chrono::milliseconds(30));
    ASSERT_TRUE(locks.Enter(file));
    TStockMainHoldItems holds;
    EXPECT_EQ(store.LoadWholeFile(TL2HisKind::MainHold, TL2HisPeriod::Day, Stock, holds), TL2FileRead::Unreadable);
    locks.Leave(file);
    EXPECT_TRUE(holds.empty());
}

// Unlike a day file, the list is written without a header and with its flag digits: two records of
// 8 bytes make 16 bytes.
TEST_F(L2HisFileStoreTest, WholeFilesAreRewrittenAsTheyStand)
{
    const TBigOrderEnergyList flagged{{100000000 + 20240102, 1.5f}, {400000000 + 20240103, 2.5f}};
    ASSERT_TRUE(store.SaveWholeFile(TL2HisKind::DayInc, TL2HisPeriod::Day, Stock, flagged));
    TBigOrderEnergyList read;
    ASSERT_EQ(store.LoadWholeFile(TL2HisKind::DayInc, TL2HisPeriod::Day, Stock, read), TL2FileRead::Read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].Date, 400000000 + 20240103);
    EXPECT_EQ(read[1].DayOfInc, 2.5f);
    EXPECT_EQ(QFileInfo(path("SecuData/Old/L2/DayInc/Sh/600000.Dat")).size(), 16);
}

// A file one byte over the limit is deleted and reported as missing, so the caller can start a new
// one. Growing the file by resize avoids building that many bytes in memory.
TEST_F(L2HisFileStoreTest, AnOversizedWholeFileIsDamagedAndDeleted)
{
    const QString file = path("SecuData/Old/L2/MinHis/Sh/600000.Dat");
    testsupport::writeFile(file, QByteArray(4, '\1'));
    QFile grown(file);
    ASSERT_TRUE(grown.resize(L2RecordFileMaxBytes + 1));

    TL2ParaItems items;
    EXPECT_EQ(store.LoadWholeFile(TL2HisKind::Para, TL2HisPeriod::Minute, Stock, items), TL2FileRead::Missing);
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(QFile::exists(file));
}

// An index has no level-2 file name. Saving it must clear the due mark, or the saver would come
// back to it for ever, and must not create the folders.
TEST_F(L2HisFileStoreTest, ASecurityWithoutLevel2FilesReadsNothingAndSavesNothing)
{
    THisDataInfoEntry& indexState = securities->infos[{Index, true}][THisType::DDE];
    indexState.MarkChanged();
    TL2DDEItems page;
    EXPECT_FALSE(store.LoadL2DDEDataFile(Index, page));
    EXPECT_EQ(store.SaveL2DDEDataFile(Index, ddeDays(2), false, indexState.Changes), TDaySaveResult::NothingToSave);
    EXPECT_FALSE(indexState.NeedSaveToFile);
    EXPECT_TRUE(store.SaveWholeFile(TL2HisKind::MainHold, TL2HisPeriod::Minute, Index, TStockMainHoldItems(2)));
    TStockMainHoldItems holds;
    EXPECT_EQ(store.LoadWholeFile(TL2HisKind::MainHold, TL2HisPeriod::Minute, Index, holds), TL2FileRead::Missing);
    EXPECT_FALSE(QFileInfo::exists(path("SecuData/Old/L2")));
}

}  // namespace
