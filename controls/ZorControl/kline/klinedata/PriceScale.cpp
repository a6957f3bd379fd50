/*
 * Finds the highest high, the lowest nonzero low and the largest volume in a window of bars, in
 * one pass for the high and a second for the other two. An empty range returns false with scale
 * untouched. Both price comparisons are strict, so ties keep the earliest bar.
 */
#include "ZorControl/kline/klinedata/PriceScale.h"

#include <algorithm>

namespace ZorControl {

bool GetMaxMinValue(std::span<const THisDataItem> bars, int from, int to, TKLinePriceScale& scale)
{
    from = std::max(from, 0);
    to = std::min<std::int64_t>(to, std::int64_t(bars.size()) - 1);
    if (to < from)
        return false;
    scale.MaxPricePos = from;
    scale.MaxPriceValue = bars[from].High;
    for (int i = from + 1; i <= to; ++i)
        if (bars[i].High > scale.MaxPriceValue) {
            scale.MaxPriceValue = bars[i].High;
            scale.MaxPricePos = i;
        }

    int first = from;
    while (first <= to && bars[first].Low == 0)
        ++first;
    // These stay when every low is 0: price 0 at the last bar and volume 0, still with true.
    scale.MinPriceValue = 0;
    scale.MinPricePos = to;
    scale.MaxVolumeValue = 0;
    if (first > to)
        return true;
    scale.MinPriceValue = bars[first].Low;
    scale.MinPricePos = first;
    scale.MaxVolumeValue = bars[first].Volume;
    for (int i = first + 1; i <= to; ++i) {
        if (bars[i].Low != 0 && bars[i].Low < scale.MinPriceValue) {
            scale.MinPriceValue = bars[i].Low;
            scale.MinPricePos = i;
        }
        scale.MaxVolumeValue = std::max(scale.MaxVolumeValue, bars[i].Volume);
    }
    return true;
}

}  // namespace ZorControl
