#include "ZorControl/kline/frame/KLineLayout.h"

#include "ZorControl/kline/chartstate/KLineChartState.h"

namespace ZorControl::KLineFrame {

TPixelRect DockBtnRectOf(const TPixelRect& client)
{
    return {client.Right - DockBtnSize, 1, client.Right, DockBtnSize};
}

int CalcDrawRect(TKLineChartState& chart)
{
    return chart.Geometry.KLineGridNum;
}

void ResizeLayout(TKLineChartState& chart, const TPixelRect& client)
{
    chart.Geometry.ClientRect = client;
    chart.Geometry.KLineRect = client;
    chart.Geometry.DockBtnRect = DockBtnRectOf(client);
    CalcDrawRect(chart);
}

void PlaceDateRect(TKLineChartState& /*chart*/) {}

}  // namespace ZorControl::KLineFrame
