#pragma once

#include "GraphKit_export.h"

#include "sharedtypes/Structure.h"

#include <cstdint>
#include <span>

// Bars of a K-line series found by date, and dates by bar.
namespace GraphKit {

using TBarSpan = std::span<const THisDataItem>;

// The last bar dated on or before date; -1 when every bar is later. (ZorControl's
// one-argument search wants the exact date instead.)
GRAPHKIT_EXPORT int LookForPos(TBarSpan bars, std::int32_t date);
// The first bar of from..to dated exactly date; -1 when there is none, when
// to < from, or when date lies outside the dates of bars from and to.
GRAPHKIT_EXPORT int LookForPos(TBarSpan bars, std::int32_t date, int from, int to);
// The bar's date; -1 outside the bars.
GRAPHKIT_EXPORT std::int32_t LookForDate(TBarSpan bars, int index);

}  // namespace GraphKit
