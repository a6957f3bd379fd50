#pragma once

#include "GraphKit/techengine/TechCalcEngine.h"
#include "GraphKit_export.h"

#include <cstddef>
#include <optional>
#include <span>

namespace GraphKit {

// The two lines whose crossings mark buys and sells: line A crossing above
// line B is a buy.
struct TMarkerLinePair {
    std::size_t LineA;
    std::size_t LineB;
};

// The line pair of an indicator (exact name); none for indicators without markers.
GRAPHKIT_EXPORT std::optional<TMarkerLinePair> MarkerLinePair(const QString& name);

// Appends the buy (kind 1) and sell (kind 2) markers of lines A and B over the
// bars. A buy is shown only with a sell that closes above it, except the latest
// pair, which is always shown. Throws ETechCalcError when a line is shorter
// than the bars or a value cannot be rounded.
GRAPHKIT_EXPORT void GetGeneralMarker(const THisData& bars, std::span<const float> lineA,
                                      std::span<const float> lineB, TTechMarkerData& markers);

}  // namespace GraphKit
