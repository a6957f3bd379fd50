#pragma once

#include "ZorControl_export.h"

// The cursor keys of the K-line chart on its state: the owner binds Left,
// Right, Home and End to them. None of them recalculates or draws.
namespace ZorControl {
struct TKLineChartState;
class TKLineView;
}

namespace ZorControl::KLineInteraction {

enum class TKeyDirection { Left, Right };

// Moves a shown cursor step bars, scrolling the window when it leaves it; a
// shown selection moves instead by step bars' width; otherwise the cursor
// appears on the window's last bar (Left) or first bar (Right). Nothing without bars.
ZORCONTROL_EXPORT void MoveCursor(TKLineChartState& chart, TKeyDirection direction, int step);
// The cursor on the first bar of the window, shown; the window kept within the bars.
ZORCONTROL_EXPORT void MoveFirst(TKLineChartState& chart);
// The cursor on the last bar of the window, shown; the window ends at the
// last bar at the latest.
ZORCONTROL_EXPORT void MoveLast(TKLineChartState& chart);
// The scroll offsets of the first and the last window, for the view's
// SetKLineDrawPos to place; GraphKit's K-line graph shares them.
ZORCONTROL_EXPORT void ScrollToFirstWindow(TKLineView& view);
ZORCONTROL_EXPORT void ScrollToLastWindow(TKLineView& view);
// The cursor's date from its bar.
ZORCONTROL_EXPORT void SyncCursorDate(TKLineChartState& chart);

}  // namespace ZorControl::KLineInteraction
