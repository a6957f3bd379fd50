/*
 * Finds bars by date and dates by bar, leaving the searching to ZorControl.
 */
#include "GraphKit/klinemarks/KLineLookup.h"

#include "ZorControl/kline/klinedata/BarSearch.h"

namespace GraphKit {

namespace BarSearch = ZorControl::BarSearch;

int LookForPos(TBarSpan bars, std::int32_t date)
{
    int firstLater = 0;
    // Searches for the day number after date, in 64-bit so the addition cannot overflow. For dates
    // 10, 20, 20, 30 and date 20, the first later bar is 3, so the result is 2.
    BarSearch::QuickFind(bars, std::int64_t(date) + 1, 0, firstLater, int(bars.size()) - 1);
    return firstLater - 1;
}

int LookForPos(TBarSpan bars, std::int32_t date, int from, int to)
{
    return BarSearch::LookForPos(bars, date, from, to);
}

std::int32_t LookForDate(TBarSpan bars, int index)
{
    return std::int32_t(BarSearch::LookForDate(bars, index));
}

}  // namespace GraphKit
