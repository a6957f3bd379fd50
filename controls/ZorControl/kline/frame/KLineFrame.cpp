/*
 * Paints the chart's border, title, read-outs, date strip, date span and dock picture from
 * geometry and data already held in the chart state. The text functions select a font first and
 * then measure and draw with it, leaving the placing of title and read-outs to the layout
 * functions. DrawTitle alone writes to the state: it stores where the title ends, and
 * DrawValueAtPos places its first read-out from that value, so the title must be drawn first.
 */
#include "ZorControl/kline/frame/KLineFrame.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/frame/KLineDateStrip.h"
#include "ZorControl/kline/frame/KLineFrameTexts.h"

#include <QPainter>

#include <vector>

namespace ZorControl::KLineFrame {

namespace {

using namespace Canvas;

constexpr TColor YearLabelColor = 0x808080;
constexpr int DockIconShown = 2;
constexpr int DockIconHidden = 3;
constexpr int DockIconHoverShift = 8;
constexpr int MinuteLabelsStart = 60;  // past the K pane's right less the right margin
constexpr int DateSpanRightGap = 20;
constexpr int DateSpanTop = 4;

std::vector<int> separatorYs(const TKLineChartState& chart)
{
    const TKLineGeometry& g = chart.Geometry;
    const int m = g.MarkerUnit;
    // With the K pane's bottom at 300 and a marker unit of 4 this is 308. Only kdmKVT adds a
    // second line, at the volume pane's bottom, and kdmV gets none.
    const int underK = g.KLineRect.Bottom + 2 * m;
    switch (chart.Data.GetKLineDisplayMode()) {
    case kdmKVT: return {underK, g.VolumeRect.Bottom};
    case kdmKV:
    case kdmK:
    case kdmKT: return {underK};
    // CalcDrawRect sets no pane heights in this mode, so the line is measured from the client's
    // bottom.
    case kdmT: return {g.ClientRect.Bottom + 2 * m - chart.Data.GetMargin(3)};
    case kdmV: break;
    }
    return {};
}

TTextWidth widthIn(const QPainter& canvas)
{
    // The canvas is captured by reference: the function must not outlive it, and the right font
    // must be selected before it is called.
    return [&canvas](const QString& text) { return textWidth(canvas, text); };
}

void drawTexts(QPainter& canvas, const std::vector<TFrameText>& texts)
{
    for (const TFrameText& text : texts) {
        canvas.setPen(colorOf(text.Color));
        textOut(canvas, text.X, text.Y, text.Text);
    }
}

}  // namespace

void DrawBorder(QPainter& canvas, const TKLineChartState& chart)
{
    const TKLineGeometry& g = chart.Geometry;
    const TKLineColors& colors = chart.Colors;
    const TPixelRect& c = g.ClientRect;
    const int left = c.Left + chart.Data.GetMargin(0);
    const int right = c.Right - chart.Data.GetMargin(2);
    DotHorzLine(canvas, left - 1, 0, colors.Color_BoardColor, right, g.TitleRect.Bottom + 2);
    HorzLine(canvas, c.Left, colors.Color_GridColor, c.Right, c.Top);
    VertLine(canvas, c.Left, colors.Color_GridColor, c.Top + 1, c.Bottom);
    // The bottom edge runs only under the left axis area and stops where the margin ends.
    HorzLine(canvas, c.Left, colors.Color_GridColor, left, c.Bottom - 1);
    for (const int y : separatorYs(chart))
        HorzLine(canvas, left - 1, colors.Color_BoardColor, right, y);
}

TPixelRect AxisStripRect(const TKLineChartState& chart)
{
    const TKLineGeometry& g = chart.Geometry;
    const TPixelRect& c = g.ClientRect;
    // Begins one pixel right of the left edge line and one row below the dotted line at
    // TitleRect.Bottom + 2, so clearing it touches neither.
    return {c.Left + 1, g.TitleRect.Bottom + 3, c.Left + chart.Data.GetMargin(0) - 1, c.Bottom - 1};
}

int DrawTitle(QPainter& canvas, TKLineChartState& chart)
{
    SelectFont(canvas, QStringLiteral("宋体"), 9, false, chart.Colors.Color_PriceSameColor);
    // Widths and line height come from the font selected just above, so these two calls cannot be
    // swapped.
    const TKLineTitle title = KLineTitleLayout(chart, widthIn(canvas), canvas.fontMetrics().height());
    // The box is filled before the texts, which it would otherwise cover.
    FillRect(canvas, title.Box, chart.Colors.Color_TitleBackgdColor);
    drawTexts(canvas, title.Texts);
    chart.TitleEnd = title.End;
    return title.End;
}

int DrawValueAtPos(QPainter& canvas, const TKLineChartState& chart, int pos)
{
    // The colour given here does not reach the read-outs, because drawTexts sets the pen for each
    // text.
    SelectFont(canvas, QStringLiteral("Arial"), 9, false, 0);
    const TKLineReadOuts readOuts = ValueReadOuts(chart, pos, chart.TitleEnd, widthIn(canvas));
    drawTexts(canvas, readOuts.Price);
    drawTexts(canvas, readOuts.Volume);
    return readOuts.EndX;
}

void DrawDate(QPainter& canvas, const TKLineChartState& chart)
{
    const TKLineData& data = chart.Data;
    const THistoryPeriod period = data.GetPeriod();
    if (!IsMinutePeriod(period) && period != hpDay && period != hpWeek && period != hpMonth)
        return;
    const TKLineGeometry& g = chart.Geometry;
    TDateStripInput input;
    // Bars is a view of the chart's own data and BarX refers to the chart, so input is only good
    // while both stay unchanged.
    input.Bars = data.HisData;
    input.ViewStartPos = data.View.ViewStartPos;
    input.ViewEndPos = data.View.ViewEndPos;
    input.BarX = [&chart](int bar) { return chart.BarX(bar); };
    input.MinuteBars = IsMinutePeriod(period);
    input.RightLimit = g.DateRect.Right;
    // Used by dayLabels only, as RightLimit is by monthLabels. A pane right of 800 and a margin of
    // 50 give 810.
    input.MinuteStartX = g.KLineRect.Right - data.GetMargin(2) + MinuteLabelsStart;
    DrawDateStrip(canvas, DateStripLabels(input), g.DateRect.Top,
                  {chart.Colors.Color_DatesColor, YearLabelColor, chart.Colors.Color_BoardColor});
}

void DrawDateSpan(QPainter& canvas, const TKLineChartState& chart, int x, int rightInParent)
{
    const QString text = DateSpanText(chart.Data);
    if (text.isEmpty())
        return;
    SelectFont(canvas, QStringLiteral("宋体"), 9, false, chart.Colors.Color_TitleTextColor);
    const int width = textWidth(canvas, text);
    const int marginRight = chart.Data.GetMargin(2);
    // With a margin of 50, x at 400 and a text 150 wide, the control's right edge must be at 600
    // or beyond; otherwise the span is left out rather than drawn over the read-outs.
    if (rightInParent < marginRight + x + width)
        return;
    const TPixelRect& c = chart.Geometry.ClientRect;
    textOut(canvas, c.Right - marginRight - width - DateSpanRightGap, c.Top + DateSpanTop, text);
}

int DockIconIndex(bool dockPanelShown, bool hover)
{
    return (dockPanelShown ? DockIconShown : DockIconHidden) + (hover ? DockIconHoverShift : 0);
}

void DrawIcon(QPainter& canvas, const TKLineChartState& chart)
{
    const int index = DockIconIndex(chart.DockPanelShown, chart.DockBtnHover);
    // The index is at least 2, so only the upper bound needs a test; a list that is too short
    // draws nothing.
    if (index >= int(chart.DockIconList.size()))
        return;
    canvas.drawImage(chart.Geometry.DockBtnRect.Left, chart.Geometry.DockBtnRect.Top, chart.DockIconList[index]);
}

TColor ColorByPriceEx(const TKLineColors& colors, double ref, double price)
{
    // The comparison is exact, with no tolerance: 10.001 against 10 already takes the rise colour.
    if (price > ref)
        return colors.Color_PriceUpColor;
    return price == ref ? colors.Color_PriceSameColor : colors.Color_PriceDownColor;
}

void SetNormalFont(QPainter& canvas, TColor color)
{
    SelectFont(canvas, QStringLiteral("System"), 10, true, color);
}

}  // namespace ZorControl::KLineFrame
