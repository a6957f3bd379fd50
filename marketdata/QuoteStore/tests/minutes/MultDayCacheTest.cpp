/*
 * Checks the cache that holds the minutes of earlier trading days for a few securities. AddDays
 * reserves a block of nine dated entries per security, StoreDay and StoreHongKongDay fill the
 * entry found by code number and date, and FileOf and Load carry entries out to bytes and back. A
 * filled entry has Loaded at 1, while a fresh or refused one stays at 0. Once four blocks are
 * held, a further security takes over the first.
 */
#include "QuoteStore/minutes/detail/MultDayCache.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <limits>

#include <vector>

namespace {

using namespace QuoteStore;

constexpr int Today = 20240614;
// Newest first, starting with the record date. The cache takes a list in any
// order: the shipped trading-day file also holds days after today.
const std::vector<int> Days{20240614, 20240613, 20240612, 20240611, 20240607, 20240606,
                            20240605, 20240604, 20240603, 20240531, 20240530, 20240529};

// Reads one whole block, so first + MultDayBlockSize must not pass the cache's length; the index
// is unchecked.
std::vector<int> DatesOf(const TMultDayStockCache& cache, int first)
{
    std::vector<int> dates;
    for (int k = first; k < first + MultDayBlockSize; ++k)
        dates.push_back(cache.Days()[static_cast<std::size_t>(k)].Date);
    return dates;
}

TEST(MultDayCacheTest, ANewBlockGetsTheNineTradingDaysBeforeTheRecordDateNewestFirst)
{
    TMultDayStockCache cache;
    cache.AddDays(600000, Days, Today);
    ASSERT_EQ(cache.Length(), 9);
    // These are Days[1] to Days[9], from 20240613 back to 20240531. The record date is left out,
    // and the two oldest dates find no slot.
    EXPECT_EQ(DatesOf(cache, 0), std::vector<int>(Days.begin() + 1, Days.begin() + 10));
    for (const auto& day : cache.Days()) {
        EXPECT_EQ(day.CodeNum, 600000);
        EXPECT_EQ(day.Loaded, 0);
    }
}

TEST(MultDayCacheTest, AListWithoutTheRecordDateGivesItsNewestNineInWhateverOrderItRuns)
{
    TMultDayStockCache cache;
    // Today is the last element of the reversed list, so stopping one short leaves it out.
    const std::vector<int> oldestFirst(Days.rbegin(), Days.rend() - 1);  // without today
    cache.AddDays(600000, oldestFirst, Today);
    EXPECT_EQ(DatesOf(cache, 0), std::vector<int>(Days.begin() + 1, Days.begin() + 10));

    // A calendar that runs past the record date gives no later day.
    std::vector<int> withFuture = oldestFirst;
    withFuture.insert(withFuture.end(), {Today, 20240617, 20240618});
    cache.AddDays(1000001, withFuture, Today);
    EXPECT_EQ(DatesOf(cache, 9), std::vector<int>(Days.begin() + 1, Days.begin() + 10));
}

TEST(MultDayCacheTest, FewerTradingDaysThanSlotsFillWhatExistsAndLeaveTheRestEmpty)
{
    TMultDayStockCache cache;
    cache.AddDays(600000, std::vector<int>{Today, 20240613, 20240612}, Today);
    // Two usable dates are left once today is dropped. The other seven entries have date 0 but
    // still carry the security's code number.
    EXPECT_EQ(DatesOf(cache, 0), (std::vector<int>{20240613, 20240612, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(cache.Days().back().CodeNum, 600000);

    // Even with no dates a block of nine is reserved.
    cache.AddDays(1000001, std::vector<int>{}, Today);
    EXPECT_EQ(DatesOf(cache, 9), std::vector<int>(9, 0));
}

TEST(MultDayCacheTest, AFifthSecurityReusesTheFirstBlockAndAHeldOneItsOwn)
{
    TMultDayStockCache cache;
    // Four blocks of nine bring the cache to its limit of 36 entries.
    for (int codeNum : {600000, 600001, 600002, 600003})
        cache.AddDays(codeNum, Days, Today);
    ASSERT_EQ(cache.Length(), MultDayMaxEntries);
    std::vector<TStockMinuteDataItem> day(242, TStockMinuteDataItem{1, 1, 1});
    ASSERT_TRUE(cache.StoreDay(600000, Days[1], day));

    // The first block is overwritten, and the day stored in it must be gone: Loaded and the price
    // are back at 0.
    cache.AddDays(600004, Days, Today);
    EXPECT_EQ(cache.Length(), MultDayMaxEntries);
    EXPECT_EQ(cache.Days()[0].CodeNum, 600004);
    EXPECT_EQ(cache.Days()[0].Loaded, 0);
    EXPECT_FLOAT_EQ(cache.Days()[0].Items[0].Price, 0);
    EXPECT_EQ(cache.Days()[9].CodeNum, 600001);

    // 600002 already holds the block from entry 18 on, so it is renewed in place and 600004 keeps
    // the first block.
    cache.AddDays(600002, Days, Today);
    EXPECT_EQ(cache.Days()[18].CodeNum, 600002);
    EXPECT_EQ(cache.Days()[0].CodeNum, 600004);
}

TEST(MultDayCacheTest, ACacheCutShortOfWholeBlocksReusesTheBlockThatFitsBeforeItsEnd)
{
    TMultDayStockCache cache;
    for (int codeNum : {600000, 600001, 600002, 600003})
        cache.AddDays(codeNum, Days, Today);
    // Cutting 36 entries to 31 leaves three blocks and four entries of 600003. As 31 is under the
    // limit, the next block is appended, which makes 40.
    cache.SetLength(31);
    cache.AddDays(600004, Days, Today);  // entries 31 to 39
    cache.SetLength(38);                 // its first entry less than a block from the end

    // 600004 begins at entry 31, but only seven entries remain before 38, too few for nine. The
    // block moves back to 38 - 9 = 29 and overwrites two entries of 600003, while entry 28 stays.
    cache.AddDays(600004, Days, Today);

    ASSERT_EQ(cache.Length(), 38);
    EXPECT_EQ(DatesOf(cache, 29), std::vector<int>(Days.begin() + 1, Days.begin() + 10));
    EXPECT_EQ(cache.Days()[29].CodeNum, 600004);
    EXPECT_EQ(cache.Days()[28].CodeNum, 600003);
}

TEST(MultDayCacheTest, AStoredDayIsLoadedFromItsFirstSlotOnAndAnUnknownDateChangesNothing)
{
    TMultDayIndexCache cache;
    cache.AddDays(1, Days, Today);
    const std::vector<TIndexMinuteDataItem> day(242, TIndexMinuteDataItem{3000, 2900, 1, 2, 3, 4});

    EXPECT_TRUE(cache.StoreDay(1, Days[2], day));
    // A date outside the block, a code number not held and date 0, which unfilled entries carry,
    // each return false.
    EXPECT_FALSE(cache.StoreDay(1, 20200101, day));
    EXPECT_FALSE(cache.StoreDay(600000, Days[2], day));
    EXPECT_FALSE(cache.StoreDay(1, 0, day));

    const auto& stored = cache.Days()[1];
    EXPECT_EQ(stored.Loaded, 1);
    EXPECT_FLOAT_EQ(stored.Items[241].NPrice, 2900);
    EXPECT_FLOAT_EQ(stored.Items[242].Price, 0);
    EXPECT_EQ(cache.Days()[0].Loaded, 0);
    // Too many slots throw, unlike an unknown day, which only returns false.
    EXPECT_ANY_THROW(cache.StoreDay(1, Days[2], std::vector<TIndexMinuteDataItem>(MultDaySlotCount + 1)));
}

TEST(MultDayCacheTest, AHongKongDaySitsInTheHongKongAreaWithItsLastSlotAsTheAreasLast)
{
    TMultDayStockCache cache;
    cache.AddDays(3001398, Days, Today);
    // Each slot's price is its own index, so a price read back tells which slot landed there.
    std::vector<TStockMinuteDataItem> hongKong(302);
    for (std::size_t slot = 0; slot < hongKong.size(); ++slot)
        hongKong[slot] = {static_cast<float>(slot), 0, 0};

    ASSERT_TRUE(cache.StoreHongKongDay(3001398, Days[1], hongKong));

    const auto& stored = cache.Days()[0];
    EXPECT_FLOAT_EQ(stored.Items[HKAreaFirstSlot - 1].Price, 0);
    EXPECT_FLOAT_EQ(stored.Items[HKAreaFirstSlot].Price, 0);
    // Slot 299 sits at its own offset, but the last slot, 301, goes to the end of the area. With
    // 301 slots that place gets slot 300 instead.
    EXPECT_FLOAT_EQ(stored.Items[HKAreaFirstSlot + 299].Price, 299);
    EXPECT_FLOAT_EQ(stored.Items[MultDaySlotCount - 1].Price, 301);

    hongKong.resize(301);
    ASSERT_TRUE(cache.StoreHongKongDay(3001398, Days[1], hongKong));
    EXPECT_FLOAT_EQ(cache.Days()[0].Items[MultDaySlotCount - 1].Price, 300);
}

TEST(MultDayCacheTest, AHongKongDayLongerThanItsSlotsIsRefused)
{
    TMultDayStockCache cache;
    cache.AddDays(3001398, Days, Today);
    // A day of 302 slots is still accepted in the test above, so 303 is the first length refused.
    EXPECT_THROW(cache.StoreHongKongDay(3001398, Days[1], std::vector<TStockMinuteDataItem>(303, {1, 1, 1})),
                 std::out_of_range);
    EXPECT_EQ(cache.Days()[0].Loaded, 0);
}

TEST(MultDayCacheTest, AFileReplacesTheEntriesOfItsCodeAndDatesOnly)
{
    TMultDayStockCache saved;
    saved.AddDays(600000, Days, Today);
    saved.AddDays(600001, Days, Today);
    ASSERT_TRUE(saved.StoreDay(600000, Days[3], std::vector<TStockMinuteDataItem>(242, TStockMinuteDataItem{5, 5, 5})));
    const QByteArray file = saved.FileOf(600000);
    // Only the nine entries of the requested code are written, though the cache holds eighteen.
    ASSERT_EQ(file.size(), 9 * static_cast<qsizetype>(sizeof(TMultDayStockDataItem)));

    TMultDayStockCache loaded;
    loaded.AddDays(600001, Days, Today);
    loaded.AddDays(600000, Days, 20240613);  // one day older: Days[3] is its second entry
    ASSERT_TRUE(loaded.Load(file));

    // Entries 9 and 10 are 20240612 and 20240611. In the file 20240611 was the third entry and
    // here it is the second of its block, so matching must go by date and not by position.
    EXPECT_EQ(loaded.Days()[10].Date, Days[3]);
    EXPECT_EQ(loaded.Days()[10].Loaded, 1);
    EXPECT_FLOAT_EQ(loaded.Days()[10].Items[0].Price, 5);
    EXPECT_EQ(loaded.Days()[0].Loaded, 0);
    EXPECT_EQ(loaded.Days()[9].Loaded, 0);
}

TEST(MultDayCacheTest, AFileOfNoWholeRecordsIsRefusedWhole)
{
    TMultDayStockCache saved;
    saved.AddDays(600000, Days, Today);
    saved.StoreDay(600000, Days[1], std::vector<TStockMinuteDataItem>(1, TStockMinuteDataItem{5, 5, 5}));
    const QByteArray file = saved.FileOf(600000);

    TMultDayStockCache loaded;
    loaded.AddDays(600000, Days, Today);
    // One byte short of nine records: not even the complete records before the cut may be taken.
    EXPECT_FALSE(loaded.Load(file.chopped(1)));
    EXPECT_EQ(loaded.Days()[0].Loaded, 0);
    // An empty input holds no records and counts as success.
    EXPECT_TRUE(loaded.Load(QByteArrayView()));
}

TEST(MultDayCacheTest, AFileWithAFigureNoQuoteHasIsRefusedWhole)
{
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0F}) {
        TMultDayStockCache saved;
        saved.AddDays(600000, Days, Today);
        saved.StoreDay(600000, Days[1], std::vector<TStockMinuteDataItem>(1, TStockMinuteDataItem{5, 5, 5}));
        // StoreDay keeps the bad figure as given; it is Load that refuses it. The good day in the
        // entry before must then stay unloaded too.
        saved.StoreDay(600000, Days[2], std::vector<TStockMinuteDataItem>(1, TStockMinuteDataItem{5, bad, 5}));

        TMultDayStockCache loaded;
        loaded.AddDays(600000, Days, Today);
        EXPECT_FALSE(loaded.Load(saved.FileOf(600000))) << bad;
        EXPECT_EQ(loaded.Days()[0].Loaded, 0) << bad;
        EXPECT_EQ(loaded.Days()[1].Loaded, 0) << bad;
    }
}

TEST(MultDayCacheTest, SettingTheLengthCutsOrEmpties)
{
    TMultDayStockCache cache;
    cache.AddDays(600000, Days, Today);
    cache.SetLength(4);
    EXPECT_EQ(cache.Length(), 4);
    // A negative length counts as zero.
    cache.SetLength(-1);
    EXPECT_EQ(cache.Length(), 0);
}

}  // namespace
