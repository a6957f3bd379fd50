/*
 * Turns the client rectangle, margins and display mode into pane rectangles and a price grid
 * count. ResizeLayout stores the client and runs CalcDrawRect, which reserves RectDateHight above
 * the bottom but gives DateRect itself no height. PlaceDateRect sets that height and the strip's
 * rectangle, so it must follow CalcDrawRect for a visible strip, and a height it changes reaches
 * the panes only at the next CalcDrawRect.
 */
#include "ZorControl/kline/frame/detail/KLineLayout.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"

#include <algorithm>

namespace ZorControl::KLineFrame {

namespace {

constexpr int PriceTopGap = 14;     // between the title band and the K pane, besides m
constexpr int VolumeTopGap = 14;    // between the K pane and the volume pane, besides 2m
constexpr int FixedRows = 49;       // what the K pane's share is taken of: the height less this
constexpr int MinKPaneHeight = 40;

void layoutKAndVolume(TKLineGeometry& g, int m, int clientHeight, int paneBottom)
{
    g.KLineRect.Top = g.TitleRect.Bottom + m + PriceTopGap;
    // With a height of 449, a ratio of 0.6, m at 4 and the title ending at 20, Top is 38, share
    // 240 and Bottom 270, and the volume pane starts at 292. In a low client the 40-pixel minimum
    // wins.
    const int share = RoundReal(double(clientHeight - FixedRows) * double(g.KPaneRatio));
    g.KLineRect.Bottom = std::max(share + g.KLineRect.Top - 2 * m, g.KLineRect.Top + MinKPaneHeight);
    g.VolumeRect.Top = g.KLineRect.Bottom + 2 * m + VolumeTopGap;
    g.VolumeRect.Bottom = paneBottom;
}

}  // namespace

TPixelRect DockBtnRectOf(const TPixelRect& client)
{
    return {client.Right - DockBtnSize, 1, client.Right, DockBtnSize};
}

int CalcDrawRect(TKLineChartState& chart)
{
    TKLineGeometry& g = chart.Geometry;
    const TPixelRect& c = g.ClientRect;
    const TKLineData& data = chart.Data;
    const int left = c.Left + data.GetMargin(0);
    const int right = c.Right - data.GetMargin(2);
    const int m = g.MarkerUnit;
    g.TitleRect = {left, c.Top, right, c.Top + TitleBandHeight};
    for (TPixelRect* pane : {&g.KLineRect, &g.VolumeRect, &g.DateRect}) {
        pane->Left = left;
        pane->Right = right;
    }
    g.DateRect.Top = g.DateRect.Bottom = c.Bottom - 1;
    const int lowest = g.DateRect.Top - g.RectDateHight;  // the panes end above the date strip
    // A pane the mode does not lay out keeps its earlier top and bottom.
    switch (data.GetKLineDisplayMode()) {
    case kdmKVT:
    case kdmKV: layoutKAndVolume(g, m, c.Bottom - c.Top, lowest); break;
    case kdmK:
    case kdmKT:
        g.KLineRect.Top = g.TitleRect.Bottom + m;
        g.KLineRect.Bottom = lowest - 2 * m;
        break;
    case kdmV:
        g.VolumeRect.Top = g.TitleRect.Bottom + m;
        g.VolumeRect.Bottom = lowest - 2 * m;
        break;
    case kdmT: break;
    }
    // Margins wider than the client would make this negative, hence the floor of 0.
    chart.Data.View.KPaneWidth = std::max(g.KLineRect.Right - g.KLineRect.Left, 0);
    if (data.GetKLineDisplayMode() != kdmT)
        g.KLineGridNum = std::max((g.KLineRect.Bottom - g.KLineRect.Top) / PriceGridPixels, MinPriceGridNum);
    return g.KLineGridNum;
}

void ResizeLayout(TKLineChartState& chart, const TPixelRect& client)
{
    chart.Geometry.ClientRect = client;
    // CalcDrawRect replaces the sides, but top and bottom only in modes with a K pane; in the
    // others the pane keeps the client's height.
    chart.Geometry.KLineRect = client;
    chart.Geometry.DockBtnRect = DockBtnRectOf(client);
    CalcDrawRect(chart);
}

void PlaceDateRect(TKLineChartState& chart)
{
    TKLineGeometry& g = chart.Geometry;
    if (!chart.ShowRectDate) {
        g.RectDateHight = 0;
        return;
    }
    // Only a strip that was hidden gets the default height; one already set is kept.
    if (g.RectDateHight == 0)
        g.RectDateHight = DateStripHeight;
    const TPixelRect& c = g.ClientRect;
    g.DateRect = {c.Left + chart.Data.GetMargin(0), c.Bottom - g.RectDateHight, c.Right - chart.Data.GetMargin(2),
                  c.Bottom};
}

}  // namespace ZorControl::KLineFrame
