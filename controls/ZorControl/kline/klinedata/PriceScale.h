#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/klinedata/KLineTypes.h"

#include <span>

namespace ZorControl {

// The extremes of a window of bars that the price and volume axes are scaled to.
struct TKLinePriceScale {
    float MaxPriceValue = 0;
    int MaxPricePos = 0;
    float MinPriceValue = 0;  // lowest nonzero low; 0 when every low is 0
    int MinPricePos = 0;
    float MaxVolumeValue = 0;
};

// The extremes over bars from..to (clamped to the bars); nothing when that
// range is empty. The volume maximum starts at the first bar with a nonzero low.
ZORCONTROL_EXPORT bool GetMaxMinValue(std::span<const THisDataItem> bars, int from, int to, TKLinePriceScale& scale);

}  // namespace ZorControl
