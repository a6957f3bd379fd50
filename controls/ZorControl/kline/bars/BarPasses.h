#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/bars/KLineBars.h"

// The bar pass and the MA lines on any pixel sink: the chart draws on its
// image's pixels, the tests compare that with the same drawing through a painter.
namespace ZorControl::KLineBars {

class TPixelSink;

ZORCONTROL_EXPORT void DrawBars(TPixelSink& sink, TKLineChartState& chart, const TBarVisitor& onBar);
ZORCONTROL_EXPORT void DrawMA(TPixelSink& sink, const TKLineChartState& chart);

}  // namespace ZorControl::KLineBars
