#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/klinedata/KLineTypes.h"

#include <span>

// Finding bars by date in an array sorted by date, and reading a bar's direction.
namespace ZorControl::BarSearch {

// Binary search of date in bars lo..hi (hi lowered to the last bar). True with
// index at the first bar of that date; false with index at the insertion point.
ZORCONTROL_EXPORT bool QuickFind(std::span<const THisDataItem> bars, std::int64_t date, int lo, int& index, int hi);
// The first bar of date, -1 when absent.
ZORCONTROL_EXPORT int LookForPos(std::span<const THisDataItem> bars, std::int64_t date);
// The same within from..to; -1 as well when the bounds are not valid bars, to < from,
// or date lies outside the dates of bars from and to.
ZORCONTROL_EXPORT int LookForPos(std::span<const THisDataItem> bars, std::int64_t date, int from, int to);
// The date of bar index, -1 outside the bars.
ZORCONTROL_EXPORT std::int64_t LookForDate(std::span<const THisDataItem> bars, int index);
// Whether bar index counts as rising: true at or past the last bar; otherwise the
// nearest earlier bar with a body decides (close above open); true when none has one.
ZORCONTROL_EXPORT bool GetIsUpAtPos(std::span<const THisDataItem> bars, int index);

}  // namespace ZorControl::BarSearch
