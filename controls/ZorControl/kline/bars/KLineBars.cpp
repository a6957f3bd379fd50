#include "ZorControl/kline/bars/KLineBars.h"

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

void DrawBars(QPainter&, TKLineChartState&, const TBarVisitor&) {}
void DrawMA(QPainter&, const TKLineChartState&) {}
void DrawMaxMinPrice(QPainter&, const TKLineChartState&) {}

}  // namespace ZorControl::KLineBars
