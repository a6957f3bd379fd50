#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/areastat/detail/AreaStat.h"

namespace ZorControl {
struct TKLineChartState;
}

// Where the K-line chart's panes lie in the client area.
namespace ZorControl::KLineFrame {

inline constexpr int TitleBandHeight = 16;
inline constexpr int DockBtnSize = 18;
inline constexpr int DateStripHeight = 16;
inline constexpr int PriceGridPixels = 45;  // one price grid interval wanted per this many pixels
inline constexpr int MinPriceGridNum = 4;

// The dock button at the client's top right corner.
ZORCONTROL_EXPORT TPixelRect DockBtnRectOf(const TPixelRect& client);

// Lays out the title band, the K and volume panes and the date strip of the
// display mode in Geometry.ClientRect, sets the view's pane width and, in
// every mode but kdmT, KLineGridNum. Returns KLineGridNum.
ZORCONTROL_EXPORT int CalcDrawRect(TKLineChartState& chart);

// What a resize does to the geometry: the client rectangle becomes the client
// area and the K pane until laid out, the dock button moves, then CalcDrawRect.
ZORCONTROL_EXPORT void ResizeLayout(TKLineChartState& chart, const TPixelRect& client);

// The date strip of a full redraw: 16 pixels at the bottom with ShowRectDate
// (RectDateHight 16 when it was 0), else RectDateHight 0.
ZORCONTROL_EXPORT void PlaceDateRect(TKLineChartState& chart);

}  // namespace ZorControl::KLineFrame
