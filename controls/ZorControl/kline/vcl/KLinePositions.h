#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/klinedata/KLineTypes.h"

#include <Qt>

#include <algorithm>
#include <cstdint>
#include <limits>

// Bars and prices under the mouse of the K-line chart, and the x of bars:
// conversions between client pixels and the visible window.
namespace ZorControl {
struct TKLineChartState;
}

namespace ZorControl::KLineInteraction {

// A sum of bar indices or pixels kept within int.
// The bar index under x, rounded to the nearest bar; 1 while no spacing is
// known. Not limited to the bars: see ClampToBars.
ZORCONTROL_EXPORT int GetCursorPos(const TKLineChartState& chart, int x);
// The price at y inside the K pane on the drawing scale; 0 outside it.
ZORCONTROL_EXPORT float GetCursorPrice(const TKLineChartState& chart, int y);
// Bars one key press moves: a tenth of the window plus one with Ctrl held, else 1.
ZORCONTROL_EXPORT int GetCursorStep(const TKLineChartState& chart, Qt::KeyboardModifiers shift);
// The same for drawNum bars in the window; GraphKit's K-line graph shares it.
ZORCONTROL_EXPORT int CursorStep(int drawNum, Qt::KeyboardModifiers shift);
// The wick x of the cursor bar.
ZORCONTROL_EXPORT int XOfCursorPos(const TKLineChartState& chart);
// The left of bar index's slot, without the candle's half width.
ZORCONTROL_EXPORT int PosOfKLineIndex(const TKLineChartState& chart, int index);
// The K pane is drawn: not in the indicator-only and volume-only layouts, nor
// while several securities are shown.
ZORCONTROL_EXPORT bool KVisible(const TKLineChartState& chart);
// Index within 0 .. the last bar; 0 without bars.
ZORCONTROL_EXPORT int ClampToBars(const TKLineChartState& chart, int index);
// The bar under x by whole slots (no rounding), as the drag scroll and the
// ex-rights markers count; not limited to the bars.
ZORCONTROL_EXPORT int SlotAt(const TKLineChartState& chart, int x);

// What lies under (x, y): the bar, and whether the point is within its
// high-low range on the drawing scale. A bar past the window or outside the
// bars is never "in candle".
struct TCandleHit {
    int Bar = 0;
    bool InCandle = false;
};
ZORCONTROL_EXPORT TCandleHit InCandleRact(const TKLineChartState& chart, int x, int y);

// The first bar dated at or after date, when date lies between the first and
// the last bar's dates; -1 otherwise.
ZORCONTROL_EXPORT int BarOfCursorDate(const TKLineChartState& chart, std::int64_t date);
// The same over bars in date order; GraphKit's K-line graph shares it.
ZORCONTROL_EXPORT int BarOfDate(const THisData& bars, std::int64_t date);

}  // namespace ZorControl::KLineInteraction
