#pragma once

#include "ZorControl_export.h"

#include <cstdint>

// Prices and bars to pixels for what is drawn over the bars.
namespace ZorControl {
struct TKLineChartState;
}

namespace ZorControl::KLineOverlays {

// A price range to scale the K pane to and a K pane with height.
ZORCONTROL_EXPORT bool HasPriceScale(const TKLineChartState& state);
// y(P), measured from the K pane's top, for a price kept within the scale; the
// top itself without a price range.
ZORCONTROL_EXPORT int PriceY(const TKLineChartState& state, double price);
// The same measured from the pane's bottom, as the axis, the extreme labels and
// the chips do; the bottom itself without a price range.
ZORCONTROL_EXPORT int PriceYFromBottom(const TKLineChartState& state, double price);
// The bar of the window whose date is date, -1 when there is none.
ZORCONTROL_EXPORT int WindowBarOf(const TKLineChartState& state, std::int64_t date);

}  // namespace ZorControl::KLineOverlays
