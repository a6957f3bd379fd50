/*
 * Draws the bars first, then the price labels and the average lines, so that later parts lie over
 * earlier ones. The painter overloads wrap the canvas in a TCanvasSink, which picks direct pixel
 * access or the painter, and pass it to the sink versions.
 */
#include "ZorControl/kline/bars/KLineBars.h"

#include "ZorControl/kline/bars/BarPasses.h"
#include "ZorControl/kline/bars/PixelSink.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"

namespace ZorControl::KLineBars {

void DrawKLine(QPainter& canvas, TKLineChartState& chart, const TBarVisitor& onBar)
{
    if (chart.Data.GetKLineDisplayMode() == kdmT)
        return;
    DrawBars(canvas, chart, onBar);
    if (chart.ScopeStatType == sstNone)
        DrawMaxMinPrice(canvas, chart);
    if (!chart.ISOUT_MARKET_RELA_TITLE)
        DrawMA(canvas, chart);
}

void DrawBars(QPainter& canvas, TKLineChartState& chart, const TBarVisitor& onBar)
{
    TCanvasSink sink(canvas);
    DrawBars(*sink, chart, onBar);
}

void DrawMA(QPainter& canvas, const TKLineChartState& chart)
{
    TCanvasSink sink(canvas);
    DrawMA(*sink, chart);
}

}  // namespace ZorControl::KLineBars
