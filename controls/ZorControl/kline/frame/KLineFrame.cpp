#include "ZorControl/kline/frame/KLineFrame.h"

#include "ZorControl/kline/chartstate/KLineChartState.h"

#include <QPainter>

namespace ZorControl::KLineFrame {

void DrawBorder(QPainter&, const TKLineChartState&) {}
void DrawCoor(QPainter&, const TKLineChartState&) {}
void DrawCoorEX(QPainter&, const TKLineChartState&) {}

int DrawTitle(QPainter&, TKLineChartState& chart)
{
    return chart.TitleEnd;
}

int DrawValueAtPos(QPainter&, const TKLineChartState&, int)
{
    return 0;
}

void DrawDate(QPainter&, const TKLineChartState&) {}
void DrawDateSpan(QPainter&, const TKLineChartState&, int, int) {}

int DockIconIndex(bool dockPanelShown, bool hover)
{
    return (dockPanelShown ? 2 : 3) + (hover ? 8 : 0);
}

void DrawIcon(QPainter&, const TKLineChartState&) {}

TColor ColorByPriceEx(const TKLineColors& colors, double ref, double price)
{
    if (price > ref)
        return colors.Color_PriceUpColor;
    return price == ref ? colors.Color_PriceSameColor : colors.Color_PriceDownColor;
}

void SetNormalFont(QPainter&, TColor) {}

}  // namespace ZorControl::KLineFrame
