/*
 * Paints the intraday chart's border, the call-auction strip and the grid, taking positions from
 * MinuteGeometry on each call. DrawGrid goes from price lines to time lines to volume lines, and
 * the vertical extent of the time lines is settled once for all columns. Two results outlive the
 * painting: FFXGridX holds the x of the foreign-exchange lines and FVolGridY the y of the volume
 * lines. Reaching the middle volume line also triggers AtMiddleVolumeLine, so the grid pass does
 * more than draw lines.
 */
#include "ZorControl/quote/intraday/frame/detail/MinuteFrame.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/quote/intraday/layout/MinuteGridRules.h"
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/lowerpane/detail/LowerPaneRect.h"
#include "ZorControl/quote/intraday/lowerpane/LowerPaneScale.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <QPainter>

namespace ZorControl {

namespace {

using namespace Canvas;

constexpr int ForeignExchangeColumns = 12;

// The vertical course of a time line, the same for each column: y1 to y2, then an optional second
// stretch down to the plot's bottom.
struct TTimeLines {
    int y1 = 0;
    int y2 = 0;
    bool continued = false;  // below the lower pane's title strip
    int continuedFrom = 0;
    int continuedTo = 0;
};

TTimeLines timeLinesOf(const TMinuteData& chart, const TMinuteGeometry& g)
{
    TTimeLines lines;
    lines.y1 = g.priceTop() + 1;
    if (!IsSplitPane(chart.GetTabIndex()))
        lines.y2 = g.plotBottom() - 2;
    else if (chart.TechNA)  // the picture begins at the split pane's top, under the middle line
        lines.y2 = MiddleVolumeGridY(chart) + 1 - chart.GetBotHeightEx() - 2;
    else
        lines.y2 = MiddleVolumeGridY(chart);
    // With y2 at 400, a strip of 16 and the plot's bottom at 500, a line stops at 400 and goes on
    // from 416 to 498.
    lines.continuedFrom = lines.y2 + chart.GetBotHeightEx();
    lines.continuedTo = g.plotBottom() - 2;
    // Panes whose lines reach the bottom already have nothing to continue.
    lines.continued = chart.GetBotHeightEx() > 0 && !chart.TechNA && lines.continuedFrom < lines.continuedTo;
    return lines;
}

void drawTimeLine(QPainter& canvas, const TTimeLines& lines, int x, bool dotted, TColor color)
{
    // Only the upper stretch can be dotted; the continuation is solid either way.
    if (dotted)
        DotVertLineT(canvas, x, 1, color, lines.y1, lines.y2);
    else
        VertLine(canvas, x, color, lines.y1, lines.y2);
    if (lines.continued)
        VertLine(canvas, x, color, lines.continuedFrom, lines.continuedTo);
}

void drawPriceLines(const TMinuteData& chart, QPainter& canvas, const TMinuteGeometry& g, double rowHeight)
{
    const int rows = chart.YGridNum;
    const int last = PriceGridLineCount(rows, chart.Mini);
    // The lower half repeats the upper lines one half further down, so a single loop draws both.
    // With 5 rows of 20 the first pair lies 20 and 120 below the top.
    const int lowerHalf = RoundReal(rows * rowHeight);
    for (int q = 1; q <= last; ++q) {
        const int y = g.priceTop() + RoundReal(q * rowHeight);
        HorzLine(canvas, g.L + 1, chart.Color_GridLineColor, g.R - 1, y);
        HorzLine(canvas, g.L + 1, chart.Color_GridLineColor, g.R - 2, y + lowerHalf);
    }
}

void drawForeignExchangeLines(TMinuteData& chart, QPainter& canvas, const TMinuteGeometry& g, const TTimeLines& lines)
{
    // One rounded step is added up, unlike in drawColumnLines: a width of 610 gives steps of 51
    // and the eleventh line at 561, not 559. Code that needs these positions should read FFXGridX
    // rather than work them out again.
    const int step = RoundReal(double(g.W) / ForeignExchangeColumns);
    chart.FFXGridX.clear();
    int x = g.L;
    for (int k = 1; k < ForeignExchangeColumns; ++k) {
        x += step;
        chart.FFXGridX.push_back(x);
        drawTimeLine(canvas, lines, x, false, chart.GetGridColor());
    }
}

// Columns of the day (or days): on the call-auction pane the trading day right
// of the call-auction strip, with a line at the strip's edge.
void drawColumnLines(const TMinuteData& chart, QPainter& canvas, const TMinuteGeometry& g, const TTimeLines& lines)
{
    const int days = chart.GetMinuteGraphDays();
    const int columns = chart.XGridNum * days;
    if (columns <= 0)
        return;
    const bool callAuction = ShowsCallAuction(chart);
    const TPlotSpan span = callAuction ? TradingDaySpan(chart) : TPlotSpan{g.L, g.W};
    // Column 0 falls on the span's left edge, where the border already has a line on an ordinary
    // chart.
    const int first = callAuction || chart.Mini ? 0 : 1;
    const bool oneDay = days <= 1;
    const TColor color = oneDay ? chart.Color_GridLineColor : chart.GetGridColor();
    for (int j = first; j < columns; ++j) {
        // Rounded from the exact position each time, so rounding errors do not add up across the
        // columns.
        const int x = span.left + RoundReal(double(j) * span.width / columns);
        // One day alternates solid and dotted lines. Over several days only every fourth line is
        // solid, which marks the start of a day when XGridNum is 4.
        const bool dotted = oneDay ? j % 2 == 1 : j % 4 != 0;
        drawTimeLine(canvas, lines, x, dotted, color);
    }
}

void drawTimeLines(TMinuteData& chart, QPainter& canvas, const TMinuteGeometry& g)
{
    const TTimeLines lines = timeLinesOf(chart, g);
    // A foreign-exchange chart of several days takes the ordinary columns and leaves FFXGridX
    // untouched.
    if (chart.GetIsForeignExchange() && chart.GetMinuteGraphDays() <= 1)
        drawForeignExchangeLines(chart, canvas, g, lines);
    else
        drawColumnLines(chart, canvas, g, lines);
}

void drawVolumeLines(TMinuteData& chart, QPainter& canvas, const TMinuteGeometry& g)
{
    const int rows = chart.YGridNumVol;
    chart.FVolGridY.clear();
    for (int q = 1; q < rows; ++q) {
        const int y = VolumeGridY(chart, q);
        chart.FVolGridY.push_back(y);
        HorzLine(canvas, g.L + 1, chart.Color_GridLineColor, g.R - 2, y);
        // Rounded down, so with 7 rows this is the third line. With fewer than 2 rows the loop
        // does not run and the call is not made.
        if (q == rows / 2)
            AtMiddleVolumeLine(chart, canvas, true);
    }
}

}  // namespace

void DrawGrid(TMinuteData& chart, QPainter& canvas)
{
    // Guards the division by the row count below. A chart that fails it also keeps its earlier
    // FFXGridX and FVolGridY.
    if (!HasGridRows(chart))
        return;
    const TMinuteGeometry g = MinuteGeometry(chart);
    // Both price halves and the volume area share one row height: 510 pixels with 5 price rows and
    // 7 volume rows give 510 / 17 = 30.
    drawPriceLines(chart, canvas, g, double(g.H) / (2 * chart.YGridNum + chart.YGridNumVol));
    drawTimeLines(chart, canvas, g);
    drawVolumeLines(chart, canvas, g);
}

void DrawBorder(TMinuteData& chart, QPainter& canvas)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    const TColor border = chart.GetBorderColor();
    const int top = g.priceTop();
    const int bottom = g.plotBottom();
    HorzLine(canvas, g.L, border, g.R, top);
    HorzLine(canvas, g.L, border, g.R, bottom - 1);
    VertLine(canvas, g.L, border, top, bottom);
    VertLine(canvas, g.R - 1, border, top, bottom);
    HorzLine(canvas, g.left, border, g.right, g.top);
    if (chart.IsHistMinute)
        HorzLine(canvas, g.left, border, g.right, g.bottom - 1);
    VertLine(canvas, g.left, border, g.top, g.bottom);

    int lineLeft = g.L + 1;
    if (ShowsCallAuction(chart)) {
        // Filled before the two double lines below, which cross the strip; filling it later would
        // paint over them.
        canvas.fillRect(EdgeRect(g.L + 1, top + 1, g.L + 1 + CallAuctionStripWidth(chart), bottom - 1),
                        colorOf(chart.Color_JHJJRecColor));
        ++lineLeft;
    }
    for (const int y : {g.zeroY, g.zeroY + 1})
        HorzLine(canvas, lineLeft, chart.color_ZeroLine, g.R - 1, y);
    for (const int y : {g.priceBottom() - 2, g.priceBottom() - 1})
        HorzLine(canvas, lineLeft, chart.Color_GridLineColor, g.R - 1, y);
}

}  // namespace ZorControl
