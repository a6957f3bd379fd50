/*
 * Works out in pixels where the volume grid lines and the lower pane lie, from the chart's
 * MinuteGeometry. VolumeGridY is the base: the middle line, the curve area and the advance/decline
 * zero line all follow from it. GetBottomRect alone changes the chart, and then only some edges of
 * FBottomRect.
 */
#include "ZorControl/quote/intraday/lowerpane/detail/LowerPaneRect.h"

#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

namespace ZorControl {

bool IsSplitPane(TMinuteTab tab)
{
    return tab == mtBuySaleVol || tab == mtVolPercent || tab == mtUpDownCount;
}

bool IsLevel2Stock(const TMinuteData& chart)
{
    return chart.IsL2 && !chart.IsIndex;
}

bool HasGridRows(const TMinuteData& chart)
{
    return 2 * chart.YGridNum + chart.YGridNumVol != 0 && MinuteGeometry(chart).priceTop() >= 0;
}

int VolumeGridY(const TMinuteData& chart, int q)
{
    const int rows = 2 * chart.YGridNum + chart.YGridNumVol;
    if (rows == 0)
        return 0;
    const TMinuteGeometry g = MinuteGeometry(chart);
    const double rowHeight = double(g.H) / rows;
    const int belowStrip = q > chart.YGridNumVol / 2 ? chart.GetBotHeightEx() : 0;
    return g.priceBottom() + RoundReal(q * rowHeight) + belowStrip;
}

int MiddleVolumeGridY(const TMinuteData& chart)
{
    return VolumeGridY(chart, chart.YGridNumVol / 2);
}

void GetBottomRect(TMinuteData& chart, QRect& rect)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    const int bottom = g.plotBottom() - 1;
    rect = EdgeRect(g.left, bottom - g.volumeSection, g.right - 1, bottom);
    const TMinuteTab tab = chart.GetTabIndex();
    const bool wholeVolumeArea = tab == mtVolume || tab == mtGatherCompetePrice ||
                                 (tab == mtBuySaleAvgPrice && IsLevel2Stock(chart));
    QRect& pane = chart.FBottomRect;
    if (wholeVolumeArea) {
        pane.setTop(BottomEdge(rect));
        return;
    }
    // The top is carried over, because AtMiddleVolumeLine sets it for the split panes.
    pane = EdgeRect(g.L + 1, pane.top(), RightEdge(rect) - g.MR - 1, BottomEdge(rect));
}

void GetBottomRectEx(const TMinuteData& chart, QRect& rect)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    const int left = chart.GetMinuteGraphDays() > 1 ? chart.MultDayLastLeft : g.L + 1;
    rect = EdgeRect(left, MiddleVolumeGridY(chart) + chart.GetBotHeightEx() + 3, g.R - 2, g.plotBottom() - 2);
}

int GetUpDownZeroPos(const TMinuteData& chart)
{
    QRect rect;
    GetBottomRectEx(chart, rect);
    // The halving drops the remainder: a top of 100 and a bottom edge of 141 give 120.
    return rect.top() + (BottomEdge(rect) - rect.top()) / 2;
}

}  // namespace ZorControl
