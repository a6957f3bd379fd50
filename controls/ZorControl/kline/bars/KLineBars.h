#pragma once

#include "ZorControl_export.h"

#include <functional>

class QPainter;

// The bars of the K-line chart: candles, American bars or the close line with
// their volume bars, the moving-average lines over them and the labels of the
// highest and lowest price. Everything is drawn on the chart's back buffer
// through `canvas`; on a 32-bit image without a transform the lines and
// rectangles are written straight into its pixels.
namespace ZorControl {
struct TKLineChartState;
}

namespace ZorControl::KLineBars {

// Called for every bar of the window the bar pass draws (the information-mine
// check of the overlays), with the bar's index.
using TBarVisitor = std::function<void(int bar)>;

// The bar part of the K-line drawing, in its order: the bars by KLineType, the
// highest and lowest labels without a range statistic, and the MA lines unless
// they are suppressed. Nothing in layout kdmT.
ZORCONTROL_EXPORT void DrawKLine(QPainter& canvas, TKLineChartState& chart, const TBarVisitor& onBar = {});

// The bars of the window with their volume bars. Nothing without bars, with a
// price range not above 0 or a K pane without height; no volume bars unless the
// volume pane is laid out under the K pane and MaxVolume is above 0. A candle
// pass records the security it drew: a window of the single bar 0 of another
// security than the last pass's draws nothing.
ZORCONTROL_EXPORT void DrawBars(QPainter& canvas, TKLineChartState& chart, const TBarVisitor& onBar = {});

// The price MAs in their tech colours and, under the K pane, the three volume MAs.
ZORCONTROL_EXPORT void DrawMA(QPainter& canvas, const TKLineChartState& chart);

// The highest and lowest price of the window with arrows pointing at their bars.
ZORCONTROL_EXPORT void DrawMaxMinPrice(QPainter& canvas, const TKLineChartState& chart);

}  // namespace ZorControl::KLineBars
