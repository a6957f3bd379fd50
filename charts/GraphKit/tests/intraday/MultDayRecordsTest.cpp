/*
 * Checks how days are looked up in a cache that mixes several codes, by code and by a day number
 * counted from 1 in cache order. Stock days count whether loaded or not, while index days count
 * only once loaded, so the same cache gives different answers for the two types.
 */
#include "GraphKit/intraday/MultDayRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace GraphKit;

// Everything but the first price is zero; that price marks the day, so a copy shows which entry it
// came from.
template <typename TDay>
TDay Day(std::int32_t code, std::int32_t date, bool loaded, float price)
{
    TDay day{};
    day.CodeNum = code;
    day.Date = date;
    day.Loaded = loaded ? 1 : 0;
    day.Items[0].Price = price;
    return day;
}

// Newest first: code 7 holds three days, the middle one of the index days not loaded yet.
template <typename TDay>
std::vector<TDay> Cache()
{
    return {Day<TDay>(5, 20240614, true, 50), Day<TDay>(7, 20240614, true, 71), Day<TDay>(7, 20240613, false, 72),
            Day<TDay>(7, 20240612, true, 73)};
}

TEST(MultDayRecordsTest, StockDaysCountInCacheOrder)
{
    const auto cache = Cache<TMultDayStockDataItem>();
    EXPECT_TRUE(MultDayRecords::Find(cache, 7, 4));
    EXPECT_FALSE(MultDayRecords::Find(cache, 7, 1));  // only the first count entries
    EXPECT_FALSE(MultDayRecords::Find(cache, 7, -1));
    EXPECT_EQ(MultDayRecords::DateOf(cache, 7, 2, 4), 20240613);
    // A day number beyond those held gives date 0.
    EXPECT_EQ(MultDayRecords::DateOf(cache, 7, 4, 4), 0);
    // The third day is the fourth entry, which a count of 3 cuts off.
    EXPECT_EQ(MultDayRecords::DateOf(cache, 7, 3, 3), 0);
    // A count larger than the cache stops at its end.
    EXPECT_EQ(MultDayRecords::DateOf(cache, 7, 1, 99), 20240614);

    TStockMinuteDataItem items[MultDaySlotCount]{};
    // The mark shows that a failed copy leaves the target untouched.
    items[0].Price = -1;
    EXPECT_FALSE(MultDayRecords::CopyItems(cache, 9, 1, items, 4));
    EXPECT_EQ(items[0].Price, -1);
    EXPECT_TRUE(MultDayRecords::CopyItems(cache, 7, 3, items, 4));
    EXPECT_EQ(items[0].Price, 73);
}

TEST(MultDayRecordsTest, IndexDaysCountOnlyOnceLoaded)
{
    const auto cache = Cache<TMultDayIndexDataItem>();
    // The unloaded 20240613 is skipped, so day 2 is 20240612, where a stock gives 20240613.
    EXPECT_EQ(MultDayRecords::DateOf(cache, 7, 2, 4), 20240612);
    TIndexMinuteDataItem items[MultDaySlotCount]{};
    EXPECT_TRUE(MultDayRecords::CopyItems(cache, 7, 2, items, 4));
    EXPECT_EQ(items[0].Price, 73);
}

TEST(MultDayRecordsTest, AnIndexIsFoundOnlyByALoadedDayAStockFromItsReservedDays)
{
    auto indexes = Cache<TMultDayIndexDataItem>();
    // Code 8 has a single day, not loaded: unknown as an index, yet found as a stock below.
    indexes.push_back(Day<TMultDayIndexDataItem>(8, 20240614, false, 80));
    EXPECT_FALSE(MultDayRecords::Find(indexes, 8, 5));
    EXPECT_EQ(MultDayRecords::DateOf(indexes, 8, 1, 5), 0);
    EXPECT_TRUE(MultDayRecords::Find(indexes, 7, 5));

    auto stocks = Cache<TMultDayStockDataItem>();
    stocks.push_back(Day<TMultDayStockDataItem>(8, 20240614, false, 80));
    EXPECT_TRUE(MultDayRecords::Find(stocks, 8, 5));
    EXPECT_EQ(MultDayRecords::DateOf(stocks, 8, 1, 5), 20240614);
}

}  // namespace
