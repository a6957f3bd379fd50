#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/klinedata/KLineTypes.h"

#include <span>

namespace ZorControl {

inline constexpr int ChipMaxCount = 30000;  // widest range in cents that gets a distribution

// The volume distribution of bars from..to: every cent from a bar's low to its
// high receives that bar's whole volume / 100; a bar whose volume is not a
// finite number adds nothing. Empty when to < from, when the range lies outside
// the bars or when the prices span no cent or more than ChipMaxCount cents.
// Costs bars + cents, not their product.
ZORCONTROL_EXPORT TVolumeChip GetChip(std::span<const THisDataItem> bars, int from, int to);

}  // namespace ZorControl
