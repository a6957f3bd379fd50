#pragma once

#include "QuoteStore/quotes/BaseData.h"
#include "sharedtypes/Structure.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

// Look-ups in the data centre's multi-day cache, whose entries are blocks of
// past days per security, newest first. Only the first count entries are
// searched. An index day counts only once it is loaded, for finding the code
// as for its dates and items; a stock day from when it is reserved.
namespace GraphKit::MultDayRecords {

template <typename TDay>
bool Counts(const TDay& day, std::int32_t codeNum)
{
    if constexpr (std::is_same_v<TDay, TMultDayIndexDataItem>)
        return day.CodeNum == codeNum && day.Loaded != 0;
    else
        return day.CodeNum == codeNum;
}

template <typename TDay>
bool Find(const std::vector<TDay>& cache, std::int32_t codeNum, int count)
{
    const auto end = cache.begin() + std::clamp(count, 0, int(cache.size()));
    return std::any_of(cache.begin(), end, [codeNum](const TDay& day) { return Counts(day, codeNum); });
}

// The day-th (1-based) entry of the code; nullptr when there is none.
template <typename TDay>
const TDay* Entry(const std::vector<TDay>& cache, std::int32_t codeNum, int day, int count)
{
    const int end = std::clamp(count, 0, int(cache.size()));
    for (int i = 0; i < end; ++i) {
        const TDay& entry = cache[std::size_t(i)];
        if (Counts(entry, codeNum) && --day == 0)
            return &entry;
    }
    return nullptr;
}

template <typename TDay>
std::int32_t DateOf(const std::vector<TDay>& cache, std::int32_t codeNum, int day, int count)
{
    const TDay* entry = Entry(cache, codeNum, day, count);
    return entry ? entry->Date : 0;
}

// The day's minute items; false, and items untouched, without the entry.
template <typename TDay, typename TItem>
bool CopyItems(const std::vector<TDay>& cache, std::int32_t codeNum, int day, TItem* items, int count)
{
    const TDay* entry = Entry(cache, codeNum, day, count);
    if (!entry)
        return false;
    std::copy_n(entry->Items, QuoteStore::DayMinuteSlots, items);
    return true;
}

}  // namespace GraphKit::MultDayRecords
