#pragma once

#include "ZorControl_export.h"

#include <QPoint>

// One mouse move of each drag mode of the K-line chart, on the chart's state.
namespace ZorControl {
struct TKLineChartState;
struct TPixelRect;
}

namespace ZorControl::KLineInteraction {

// Moves the border under the K pane to the drag y (Geometry.ResizeY), kept
// 40 pixels below the pane's top and clear of the client's bottom; in the
// layouts with a volume pane the pane's share follows, so the next layout keeps it.
ZORCONTROL_EXPORT void ResizeRect(TKLineChartState& chart);

// Places the result box's corner at (x, y) less the grab offset, kept inside the client.
ZORCONTROL_EXPORT void MoveAreaStatResult(TKLineChartState& chart, int x, int y);
// How a corner beside the client's edges is kept. This chart moves one past
// the left edge, or within 15 of the top or 161 of the bottom, back inside;
// GraphKit's K-line graph compares strictly and leaves the one pixel next to
// each of those limits where it is.
enum class TResultBoxEdges { Inclusive, Strict };
// The result box's corner (left, top) kept inside client; GraphKit's K-line graph shares it.
ZORCONTROL_EXPORT QPoint ResultBoxCorner(int left, int top, const TPixelRect& client,
                                         TResultBoxEdges edges = TResultBoxEdges::Inclusive);

// The selection at mouse-down moved by the mouse's way since then.
ZORCONTROL_EXPORT void MoveAreaStat(TKLineChartState& chart, int x, int y);

// Moves the grabbed side of the selection to x, keeping the selection at
// least one bar wide.
ZORCONTROL_EXPORT void ResizeAreaStat(TKLineChartState& chart, int x);
// Where the grabbed side (resizeRight: the right one) of a selection from
// left to right goes for x, at least one bar from the other side at bar
// step spacing8; GraphKit's K-line graph shares it.
ZORCONTROL_EXPORT int ResizedSelectionSide(bool resizeRight, int x, int left, int right, int spacing8);

// The drag scroll: the window moves so that the bar grabbed at mouse-down
// (Cursor.CursorDragPos) comes under x, kept within the bars; a shown cursor
// stays on the bar of its date.
enum class TDragScroll { OutOfReach, Unchanged, Scrolled };
ZORCONTROL_EXPORT TDragScroll DragScroll(TKLineChartState& chart, int x);

}  // namespace ZorControl::KLineInteraction
