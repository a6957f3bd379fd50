/*
 * Exercises the reading and saving of history files on real files in a temporary folder. A day
 * file is a header, a zero-filled block and then fixed-size items in ascending date order;
 * ReadDayFilePage walks it from the end in pages, and SaveDayFile rewrites it or appends to it.
 * Both work on a THisDataInfoEntry, which carries the read position and the file's last date from
 * call to call. PlanDayFileSave, which decides what range a save writes, is also tested without
 * files. Week files and month files hold a state block followed by items, and are read and written
 * whole.
 */
#include "ShortLockTimeout.h"
#include "TestFiles.h"

#include "QuoteStore/files/HisFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <future>
#include <limits>

#include <gtest/gtest.h>

using namespace QuoteStore;
using namespace std::chrono_literals;

namespace {

// Day n of a series: dated 20200101 + n (the dates need only ascend), close = n.
THisDataItem item(int n)
{
    const float value = static_cast<float>(n);
    return THisDataItem{static_cast<std::uint32_t>(20200101 + n), value, value, value, value, value, value};
}

// The count comes first and the starting day second: series(250, 350) holds days 350 to 599.
THisData series(int count, int from = 0)
{
    THisData items;
    for (int n = from; n < from + count; ++n)
        items.push_back(item(n));
    return items;
}

QByteArray dayFileBytes(const THisData& items)
{
    // The items are copied as raw memory, so an item in memory must be exactly HisItemSize bytes,
    // laid out as in the file.
    QByteArray bytes = DayFileHeader() + QByteArray(HisInfoSize, '\0');
    bytes.append(reinterpret_cast<const char*>(items.data()), static_cast<qsizetype>(items.size() * HisItemSize));
    return bytes;
}

// Comparing dates is enough to identify items, since the date of a test item follows from its day
// number.
std::vector<std::uint32_t> datesOf(const THisData& items)
{
    std::vector<std::uint32_t> dates;
    for (const THisDataItem& i : items)
        dates.push_back(i.Date);
    return dates;
}

// Each test gets its own folder, lock table and paging state. The folder must be declared before
// fileName, whose initializer uses it.
class HisFilesTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString fileName = folder.filePath(QStringLiteral("SecuData/Old/Sz/000001.Dat"));
    TFileLockManage locks;
    THisDataInfoEntry paging;

    void writeDayFile(const THisData& items) { testsupport::writeFile(fileName, dayFileBytes(items)); }

    // Reads the file directly instead of through ReadDayFilePage, so a save is checked
    // independently of the reader. The header and the zero block are verified before they are cut
    // off.
    THisData readBack()
    {
        QByteArray bytes = testsupport::readFile(fileName);
        EXPECT_EQ(bytes.left(DayFileItemsOffset), DayFileHeader() + QByteArray(HisInfoSize, '\0'));
        bytes.remove(0, DayFileItemsOffset);
        THisData items(static_cast<std::size_t>(bytes.size() / HisItemSize));
        std::memcpy(items.data(), bytes.constData(), items.size() * HisItemSize);
        return items;
    }
};

TEST_F(HisFilesTest, TheHeaderIsTheLengthPrefixedName)
{
    // The first byte, 0x0a, is 10, the length of the name that follows. The explicit size of 13
    // keeps the two closing zeros, which a plain C string would lose.
    EXPECT_EQ(DayFileHeader(), QByteArray("\x0aZorHisData\0\0", 13));
}

TEST_F(HisFilesTest, SixHundredItemsComeInThreePagesNewestFirst)
{
    writeDayFile(series(600));
    THisData page;

    ASSERT_TRUE(ReadDayFilePage(fileName, locks, paging, page));
    // A page holds up to 250 items, taken from the end but kept in ascending order: 600 - 250 =
    // 350, so days 350 to 599 come first. FileIndex then marks where the next page ends.
    EXPECT_EQ(datesOf(page), datesOf(series(250, 350)));
    EXPECT_TRUE(paging.IsTheFirstLoad);
    EXPECT_EQ(paging.FileIndex, 350);
    EXPECT_EQ(paging.FileLastDate, static_cast<std::int32_t>(item(599).Date));
    EXPECT_FALSE(paging.HaveLoadAllData);

    ASSERT_TRUE(ReadDayFilePage(fileName, locks, paging, page));
    EXPECT_EQ(datesOf(page), datesOf(series(250, 100)));
    EXPECT_FALSE(paging.IsTheFirstLoad);
    EXPECT_EQ(paging.FileIndex, 100);
    EXPECT_FALSE(paging.HaveLoadAllData);

    ASSERT_TRUE(ReadDayFilePage(fileName, locks, paging, page));
    // Only 100 items are left in front of index 100, so the last page is short. FileIndex reaches
    // 0, which marks the series as fully loaded.
    EXPECT_EQ(datesOf(page), datesOf(series(100, 0)));
    EXPECT_EQ(paging.FileIndex, 0);
    EXPECT_TRUE(paging.HaveLoadAllData);

    // The fourth call does not even look at the file.
    QFile::remove(fileName);
    const THisDataInfoEntry before = paging;
    EXPECT_FALSE(ReadDayFilePage(fileName, locks, paging, page));
    EXPECT_TRUE(page.empty());
    EXPECT_EQ(paging.FileIndex, before.FileIndex);
    EXPECT_FALSE(paging.IsTheFirstLoad);
}

TEST_F(HisFilesTest, ASmallFileIsOnePageAndFullyLoaded)
{
    writeDayFile(series(3));
    THisData page;
    ASSERT_TRUE(ReadDayFilePage(fileName, locks, paging, page));
    EXPECT_EQ(datesOf(page), datesOf(series(3)));
    EXPECT_TRUE(paging.HaveLoadAllData);
    EXPECT_TRUE(paging.IsTheFirstLoad);
    EXPECT_FALSE(locks.InFind(fileName));
}

TEST_F(HisFilesTest, AMissingFileMarksTheSeriesFullyLoaded)
{
    THisData page;
    EXPECT_FALSE(ReadDayFilePage(fileName, locks, paging, page));
    // Nothing was read, yet the state says fully loaded, so later calls return at once instead of
    // looking for the file again.
    EXPECT_TRUE(paging.HaveLoadAllData);
    EXPECT_TRUE(paging.IsTheFirstLoad);
}

TEST_F(HisFilesTest, ADamagedFileIsDeletedAndTreatedAsAbsent)
{
    const QByteArray good = dayFileBytes(series(2));
    QByteArray otherLength = good;
    // The length byte and the name are damaged separately, to show that both are checked.
    otherLength[0] = 9;
    QByteArray otherCase = good;
    otherCase[1] = 'z';
    // These three files have a correct header and size, so only the item values can give them
    // away.
    THisData notANumber = series(2);
    notANumber[1].Close = std::numeric_limits<float>::quiet_NaN();
    THisData infinite = series(2);
    infinite[0].Volume = std::numeric_limits<float>::infinity();
    THisData negative = series(2);
    negative[1].Low = -1;
    const std::vector<std::pair<const char*, QByteArray>> cases{
        {"empty", QByteArray()},
        {"header and block only", good.left(DayFileItemsOffset)},
        {"short of one item", good.left(DayFileItemsOffset + HisItemSize - 1)},
        {"a torn last item", good.left(good.size() - 1)},
        {"a byte too many", good + 'x'},
        {"length byte not 10", otherLength},
        {"name in another case", otherCase},
        {"a close not a number", dayFileBytes(notANumber)},
        {"an infinite volume", dayFileBytes(infinite)},
        {"a negative low", dayFileBytes(negative)},
    };
    for (const auto& [what, bytes] : cases) {
        testsupport::writeFile(fileName, bytes);
        // The state must be new for each case: a refusal marks it fully loaded, and the next call
        // would then return without opening the file.
        THisDataInfoEntry fresh;
        // Starts with one item to show that a refused read empties the page.
        THisData page{item(1)};
        EXPECT_FALSE(ReadDayFilePage(fileName, locks, fresh, page)) << what;
        EXPECT_TRUE(page.empty()) << what;
        EXPECT_TRUE(fresh.HaveLoadAllData) << what;
        EXPECT_FALSE(QFile::exists(fileName)) << what;
        EXPECT_FALSE(locks.InFind(fileName)) << what;
    }
}

TEST_F(HisFilesTest, APipeInPlaceOfAFileIsRefusedWithoutWaiting)
{
    // Opening a pipe for reading normally blocks until a writer appears, so a plain open would
    // hang here. The page read throws, while the save and the period read report failure through
    // their results.
    testsupport::makePipe(fileName);
    THisData page;
    EXPECT_THROW(ReadDayFilePage(fileName, locks, paging, page), EHisFileError);
    EXPECT_TRUE(page.empty());
    EXPECT_EQ(SaveDayFile(fileName, locks, series(3), true, paging, 20991231), TDaySaveResult::Failed);
    THisDataInfo info{};
    EXPECT_FALSE(ReadPeriodFile(fileName, locks, info, page));
    EXPECT_FALSE(locks.InFind(fileName));
}

TEST_F(HisFilesTest, AFileThatLostItemsSinceTheLastPageIsNotContinued)
{
    writeDayFile(series(600));
    THisData page;
    ASSERT_TRUE(ReadDayFilePage(fileName, locks, paging, page));
    // FileIndex is 350 after the first page, but the file now ends at 100 items, so the page in
    // front of that position no longer exists.
    writeDayFile(series(100));
    EXPECT_FALSE(ReadDayFilePage(fileName, locks, paging, page));
    EXPECT_TRUE(page.empty());
    EXPECT_TRUE(paging.HaveLoadAllData);
}

TEST_F(HisFilesTest, APagingStateBeforeTheFileIsNotContinued)
{
    writeDayFile(series(3));
    // An unread state has FileIndex -1. Other negative values are no valid position and must not
    // be used to compute an offset.
    paging.FileIndex = -7;
    THisData page{item(1)};
    EXPECT_FALSE(ReadDayFilePage(fileName, locks, paging, page));
    EXPECT_TRUE(page.empty());
    EXPECT_TRUE(paging.HaveLoadAllData);
    EXPECT_FALSE(locks.InFind(fileName));
}

TEST_F(HisFilesTest, AFileHeldTooLongIsNotRead)
{
    const ShortLockTimeout shortened(30ms);
    writeDayFile(series(3));
    ASSERT_TRUE(locks.Enter(fileName));
    THisData page;
    const bool read = std::async(std::launch::async, [&] {
        return ReadDayFilePage(fileName, locks, paging, page);
    }).get();
    EXPECT_FALSE(read);
    // A timeout leaves the paging state as it was, unlike a missing file, so the read can be tried
    // again later.
    EXPECT_EQ(paging.FileIndex, -1);
    EXPECT_FALSE(paging.HaveLoadAllData);
    // This save runs on the thread that already holds the name and still fails, because a holder
    // cannot enter the same name twice.
    EXPECT_EQ(SaveDayFile(fileName, locks, series(5), false, paging, 0), TDaySaveResult::Failed);
    EXPECT_EQ(datesOf(readBack()), datesOf(series(3)));
}

// The range to write runs from first up to but not including end, as indexes into items.
struct PlanCase {
    const char* what;
    THisData items;
    bool append;
    bool fileExists;
    std::uint32_t fileLastDate;
    std::uint32_t tradeDate;
    TDaySavePlan::Mode mode;
    std::size_t first;
    std::size_t end;
};

TEST(DaySavePlanTest, WhatASaveWrites)
{
    using Mode = TDaySavePlan::Mode;
    const std::uint32_t today = item(8).Date;
    // Today is index 8, the last of nine items, so a rewrite covers 0 to 8 and leaves it out; with
    // a trade date one later, all nine are written. An append starts after the file's last date:
    // item 5 gives 6, and item 7 gives the empty range 8 to 8, which is still an append. Nothing
    // is planned when that date is not in the series.
    const PlanCase cases[] = {
        {"rewrite all but today", series(9), false, true, 0, today, Mode::Rewrite, 0, 8},
        {"rewrite a series without today", series(9), false, true, 0, today + 1, Mode::Rewrite, 0, 9},
        {"append without a file rewrites", series(9), true, false, item(5).Date, today, Mode::Rewrite, 0, 8},
        {"one item of today writes nothing", series(1, 8), false, false, 0, today, Mode::Nothing, 0, 0},
        {"an empty series writes nothing", {}, false, true, 0, today, Mode::Nothing, 0, 0},
        {"append after index 5", series(9), true, true, item(5).Date, today, Mode::Append, 6, 8},
        {"append after index 0", series(9), true, true, item(0).Date, today, Mode::Append, 1, 8},
        {"append with nothing new", series(9), true, true, item(7).Date, today, Mode::Append, 8, 8},
        {"append with the last date missing", series(9), true, true, 20990101, today, Mode::Nothing, 0, 8},
    };
    for (const PlanCase& c : cases) {
        const TDaySavePlan plan = PlanDayFileSave(c.items, c.append, c.fileExists, c.fileLastDate, c.tradeDate);
        EXPECT_EQ(plan.WriteMode, c.mode) << c.what;
        // The range has no meaning when nothing is written, so it is not compared.
        if (c.mode != Mode::Nothing) {
            EXPECT_EQ(plan.First, c.first) << c.what;
            EXPECT_EQ(plan.End, c.end) << c.what;
        }
    }
}

TEST(DaySavePlanTest, TheNoOlderDataMarkDoesNotHideADate)
{
    THisData items = series(3);
    // The mark is added on top of the eight-digit date: 20200101 becomes 120200101. It must be
    // removed before the comparison with the file's last date, or index 0 would not match and no
    // append would be planned.
    items[0].Date += 100000000;
    const TDaySavePlan plan = PlanDayFileSave(items, true, true, item(0).Date, 0);
    EXPECT_EQ(plan.WriteMode, TDaySavePlan::Mode::Append);
    EXPECT_EQ(plan.First, 1u);
}

TEST_F(HisFilesTest, ARewriteStoresEverythingButTodayAndRecordsTheLastDate)
{
    ASSERT_EQ(SaveDayFile(fileName, locks, series(9), false, paging, item(8).Date), TDaySaveResult::Saved);
    EXPECT_EQ(datesOf(readBack()), datesOf(series(8)));
    EXPECT_EQ(paging.FileLastDate, static_cast<std::int32_t>(item(7).Date));
    EXPECT_FALSE(locks.InFind(fileName));
}

TEST_F(HisFilesTest, ARewriteReplacesALongerFile)
{
    writeDayFile(series(20));
    // A shorter rewrite must not leave the old items 4 to 19 behind the new ones.
    ASSERT_EQ(SaveDayFile(fileName, locks, series(4), false, paging, 0), TDaySaveResult::Saved);
    EXPECT_EQ(datesOf(readBack()), datesOf(series(4)));
}

TEST_F(HisFilesTest, AOneItemSeriesOfTodayLeavesTheFileAlone)
{
    const QByteArray before = dayFileBytes(series(3));
    testsupport::writeFile(fileName, before);
    EXPECT_EQ(SaveDayFile(fileName, locks, series(1, 8), false, paging, item(8).Date), TDaySaveResult::NothingToSave);
    EXPECT_EQ(testsupport::readFile(fileName), before);

    // Without a file the result is the same, and no empty file may be created.
    QFile::remove(fileName);
    EXPECT_EQ(SaveDayFile(fileName, locks, series(1, 8), false, paging, item(8).Date), TDaySaveResult::NothingToSave);
    EXPECT_FALSE(QFile::exists(fileName));
    EXPECT_EQ(SaveDayFile(fileName, locks, {}, false, paging, 0), TDaySaveResult::NothingToSave);
    EXPECT_FALSE(QFile::exists(fileName));
}

TEST_F(HisFilesTest, AnAppendWritesTheNewTailOnceAndRecordsIt)
{
    writeDayFile(series(6));
    // The file ends at day 5 and day 8 is today, so only days 6 and 7 are added.
    ASSERT_EQ(SaveDayFile(fileName, locks, series(9), true, paging, item(8).Date), TDaySaveResult::Saved);
    EXPECT_EQ(datesOf(readBack()), datesOf(series(8)));
    EXPECT_EQ(paging.FileLastDate, static_cast<std::int32_t>(item(7).Date));

    // The next save of the same series has nothing new to add.
    EXPECT_EQ(SaveDayFile(fileName, locks, series(9), true, paging, item(8).Date), TDaySaveResult::Saved);
    EXPECT_EQ(datesOf(readBack()), datesOf(series(8)));
}

TEST_F(HisFilesTest, AnAppendAfterTheOldestItemInMemory)
{
    writeDayFile(series(5));
    // Memory holds days 4 to 7 and the file ends at day 4, so the match is at index 0 and days 5
    // to 7 are added.
    ASSERT_EQ(SaveDayFile(fileName, locks, series(4, 4), true, paging, 0), TDaySaveResult::Saved);
    EXPECT_EQ(datesOf(readBack()), datesOf(series(8)));
}

TEST_F(HisFilesTest, AnAppendStartsAfterTheFilesNewestItemWhateverWasRecorded)
{
    writeDayFile(series(7));
    // The recorded date is older than the file's real end at day 6. Continuing from day 3 would
    // store days 4 to 6 twice, so the newest item in the file decides.
    paging.FileLastDate = static_cast<std::int32_t>(item(3).Date);
    ASSERT_EQ(SaveDayFile(fileName, locks, series(9), true, paging, 0), TDaySaveResult::Saved);
    EXPECT_EQ(datesOf(readBack()), datesOf(series(9)));
}

TEST_F(HisFilesTest, AnAppendIsRefusedWhenMemoryLacksTheFilesNewestDay)
{
    const QByteArray before = dayFileBytes(series(7));
    testsupport::writeFile(fileName, before);
    paging.FileLastDate = static_cast<std::int32_t>(item(6).Date);
    // Memory begins at day 8 while the file ends at day 6. Appending would leave a gap at day 7,
    // so the file and the recorded date stay unchanged.
    EXPECT_EQ(SaveDayFile(fileName, locks, series(4, 8), true, paging, 0), TDaySaveResult::NothingToSave);
    EXPECT_EQ(testsupport::readFile(fileName), before);
    EXPECT_EQ(paging.FileLastDate, static_cast<std::int32_t>(item(6).Date));
}

TEST_F(HisFilesTest, AnAppendToADamagedFileIsRefused)
{
    const QByteArray damaged = dayFileBytes(series(5)) + 'x';
    testsupport::writeFile(fileName, damaged);
    // A save leaves the damaged file in place, whereas a page read deletes it.
    EXPECT_EQ(SaveDayFile(fileName, locks, series(8), true, paging, 0), TDaySaveResult::Failed);
    EXPECT_EQ(testsupport::readFile(fileName), damaged);
}

TEST_F(HisFilesTest, PeriodFilesKeepTheirStateBlockAndItems)
{
    const QString weekFile = folder.filePath(QStringLiteral("SecuData/Old/Week/Sz/000001.Dat"));
    THisDataInfo info{};
    info.NoOlderData = true;
    info.LoadYear = 2016;
    ASSERT_TRUE(WritePeriodFile(weekFile, locks, info, series(30)));
    // A period file has no name header: the state block comes first and the items follow directly.
    EXPECT_EQ(QFileInfo(weekFile).size(), HisInfoSize + 30 * HisItemSize);

    THisDataInfo readInfo{};
    THisData items;
    ASSERT_TRUE(ReadPeriodFile(weekFile, locks, readInfo, items));
    EXPECT_TRUE(readInfo.NoOlderData);
    EXPECT_EQ(readInfo.LoadYear, 2016);
    EXPECT_FALSE(readInfo.UpToDate);
    EXPECT_EQ(datesOf(items), datesOf(series(30)));
    EXPECT_FALSE(locks.InFind(weekFile));

    EXPECT_FALSE(WritePeriodFile(weekFile, locks, info, {})) << "an empty series writes nothing";
    // The refused write must not have truncated the file, so all 30 items are still there.
    ASSERT_TRUE(ReadPeriodFile(weekFile, locks, readInfo, items));
    EXPECT_EQ(items.size(), 30u);
}

TEST_F(HisFilesTest, ADamagedOrMissingPeriodFileIsRefused)
{
    const QString monthFile = folder.filePath(QStringLiteral("SecuData/Old/Month/Sz/000001.Dat"));
    THisDataInfo info{};
    THisData items{item(1)};
    EXPECT_FALSE(ReadPeriodFile(monthFile, locks, info, items));
    // The state block takes 12 bytes and an item 28. The sizes stand for an empty file, a block
    // one byte short, and one item with a byte missing or a byte too many.
    for (const qsizetype size : {qsizetype(0), qsizetype(11), qsizetype(12 + 27), qsizetype(12 + 29)}) {
        testsupport::writeFile(monthFile, QByteArray(size, '\1'));
        EXPECT_FALSE(ReadPeriodFile(monthFile, locks, info, items)) << size;
        // A refused period read leaves the caller's items alone, unlike a page read, which empties
        // the page.
        EXPECT_EQ(items.size(), 1u) << size;
    }
    THisData notANumber = series(3);
    notANumber[2].Amount = std::numeric_limits<float>::quiet_NaN();
    // Writing does not check the values, so a NaN reaches the file and is refused only when it is
    // read back.
    ASSERT_TRUE(WritePeriodFile(monthFile, locks, info, notANumber));
    EXPECT_FALSE(ReadPeriodFile(monthFile, locks, info, items));
    EXPECT_EQ(items.size(), 1u);
}

}  // namespace
