/*
 * Looks up bars by date with a binary search and tells whether a bar counts as rising. Both
 * LookForPos forms rest on QuickFind, which needs the bars in ascending date order.
 */
#include "ZorControl/kline/klinedata/BarSearch.h"

#include <algorithm>

namespace ZorControl::BarSearch {

bool QuickFind(std::span<const THisDataItem> bars, std::int64_t date, int lo, int& index, int hi)
{
    // With no bars hi becomes -1, the loop is skipped and index is lo.
    hi = std::min<std::int64_t>(hi, std::int64_t(bars.size()) - 1);
    lo = std::max(lo, 0);
    bool found = false;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const std::int64_t midDate = bars[mid].Date;
        if (midDate < date) {
            lo = mid + 1;
        } else {
            // The search goes on to the left after a match, so lo ends on the first of several
            // bars with the same date.
            if (midDate == date)
                found = true;
            hi = mid - 1;
        }
    }
    index = lo;
    return found;
}

int LookForPos(std::span<const THisDataItem> bars, std::int64_t date)
{
    int index = -1;
    return QuickFind(bars, date, 0, index, int(bars.size()) - 1) ? index : -1;
}

int LookForPos(std::span<const THisDataItem> bars, std::int64_t date, int from, int to)
{
    const int count = int(bars.size());
    if (from < 0 || to >= count || to < from)
        return -1;
    if (date < std::int64_t(bars[from].Date) || date > std::int64_t(bars[to].Date))
        return -1;
    int index = -1;
    return QuickFind(bars, date, from, index, to) ? index : -1;
}

std::int64_t LookForDate(std::span<const THisDataItem> bars, int index)
{
    return index >= 0 && index < int(bars.size()) ? std::int64_t(bars[index].Date) : -1;
}

bool GetIsUpAtPos(std::span<const THisDataItem> bars, int index)
{
    if (index >= int(bars.size()) - 1)
        return true;
    // The bar's own prices are not read; for index 0 there is no earlier bar and the answer is
    // true.
    for (int i = std::max(index, 0) - 1; i >= 0; --i)
        if (bars[i].Close != bars[i].Open)
            return bars[i].Close > bars[i].Open;
    return true;
}

}  // namespace ZorControl::BarSearch
