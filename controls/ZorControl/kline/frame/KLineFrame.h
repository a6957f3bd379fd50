#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/kline/frame/detail/KLineLayout.h"

class QPainter;

namespace ZorControl {
struct TKLineChartState;
struct TKLineColors;
}

// The K-line chart's frame on its back buffer: border, axes, title, read-outs,
// date strip, date span and dock button. Layout: KLineLayout.h.
namespace ZorControl::KLineFrame {

// The dotted line under the title, the outer edges and the pane separators.
ZORCONTROL_EXPORT void DrawBorder(QPainter& canvas, const TKLineChartState& chart);
// The price and volume axes of a full redraw: ticks, grid lines and labels.
ZORCONTROL_EXPORT void DrawCoor(QPainter& canvas, const TKLineChartState& chart);
// The axes of a cursor redraw: ticks and labels over the last full image.
ZORCONTROL_EXPORT void DrawCoorEX(QPainter& canvas, const TKLineChartState& chart);
// The left axis area between the frame's edges and the left axis line, below
// the title's dotted line: what a cursor redraw clears before DrawCoorEX.
ZORCONTROL_EXPORT TPixelRect AxisStripRect(const TKLineChartState& chart);
// The name, period and ex-rights caption; stores and returns where the title ends.
ZORCONTROL_EXPORT int DrawTitle(QPainter& canvas, TKLineChartState& chart);
// The moving-average read-outs of bar pos; returns the x after the last price read-out.
ZORCONTROL_EXPORT int DrawValueAtPos(QPainter& canvas, const TKLineChartState& chart, int pos);
// Month or day labels in DateRect.
ZORCONTROL_EXPORT void DrawDate(QPainter& canvas, const TKLineChartState& chart);
// The dates and length of the window at the top right, when the control's
// right edge in its parent leaves room right of x (the read-outs' end).
ZORCONTROL_EXPORT void DrawDateSpan(QPainter& canvas, const TKLineChartState& chart, int x, int rightInParent);
// The dock button's picture: 2 or 3 (10 or 11 under the mouse) by DockPanelShown.
ZORCONTROL_EXPORT int DockIconIndex(bool dockPanelShown, bool hover);
ZORCONTROL_EXPORT void DrawIcon(QPainter& canvas, const TKLineChartState& chart);

// The rise colour above ref, the same-price colour at it, the fall colour below.
ZORCONTROL_EXPORT TColor ColorByPriceEx(const TKLineColors& colors, double ref, double price);
// "System" 10 bold in colour.
ZORCONTROL_EXPORT void SetNormalFont(QPainter& canvas, TColor color);

}  // namespace ZorControl::KLineFrame
