/*
 * Draws the crosshair by inverting pixels of the back buffer, so that drawing the same line twice
 * restores the picture. DrawCursor looks up the slot under the cursor, fills the fly data,
 * confines the position, moves the lines and then draws the labels on the given canvas.
 * FCursorOldX and FCursorOldY remember which lines are in the buffer, with 0 for none; EraseCursor
 * removes them.
 */
#include "ZorControl/quote/intraday/cursor/detail/CursorDraw.h"

#include "ZorControl/general/paint/XorPixels.h"
#include "ZorControl/quote/intraday/cursor/detail/CursorLabels.h"
#include "ZorControl/quote/intraday/cursor/CursorPosition.h"
#include "ZorControl/quote/intraday/cursor/detail/FlyData.h"
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <QPainter>

#include <algorithm>

namespace ZorControl::MinuteCursor {

namespace {

// Where the cursor's lines run: the horizontal one from `left` up to R - 2,
// the vertical one from `top` down to (not including) `bottom`; the
// cursor's y stays between the price pane's top and `lowestY`.
struct TCursorLines {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int lowestY = 0;
};

TCursorLines cursorLines(const TMinuteData& chart)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    const int lowerPaneTop = chart.FBottomRect.top();
    // The extra pixel guarantees at least one row for the vertical line above the lower pane;
    // otherwise the line runs on towards the plot's bottom.
    const bool aboveLowerPane = chart.TechNA && lowerPaneTop > g.priceTop() + 1;
    TCursorLines lines;
    lines.left = ShowsCallAuction(chart) ? g.L + 1 + CallAuctionStripWidth(chart) : g.L;
    lines.right = g.R - 2;
    lines.top = g.priceTop() + 1;
    lines.bottom = aboveLowerPane ? lowerPaneTop : g.plotBottom() - 1;
    lines.lowestY = aboveLowerPane ? lowerPaneTop - 1 : g.plotBottom() - 1;
    return lines;
}

void keepInPlot(TMinuteData& chart, const TCursorLines& lines)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    // The inner std::max keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow, when the plot is very narrow.
    chart.FCursorX = std::clamp(chart.FCursorX, lines.left, std::max(lines.left, lines.right));
    chart.FCursorY = std::clamp(chart.FCursorY, g.priceTop(), std::max(g.priceTop(), lines.lowestY));
}

QRgb cursorBits(const TMinuteData& chart)
{
    // The mask clears the alpha byte, so the XOR changes only the colour of a pixel.
    return colorOf(chart.Color_Cursor).rgb() & 0x00FFFFFF;
}

void xorHorizontal(TMinuteData& chart, const TCursorLines& lines, int y)
{
    XorPixels(chart.FBackBuffer, lines.left, lines.right - 1, y, y, cursorBits(chart));
}

void xorVertical(TMinuteData& chart, const TCursorLines& lines, int x)
{
    XorPixels(chart.FBackBuffer, x, x, lines.top, lines.bottom - 1, cursorBits(chart));
}

bool canXor(const TMinuteData& chart)
{
    return chart.FBackBuffer.depth() == 32;
}

// Takes the lines out by inverting them again, so `lines` must have the same extents as when they
// were drawn. The marks are cleared even when the buffer cannot be inverted, so nothing is taken
// out twice.
void eraseLines(TMinuteData& chart, const TCursorLines& lines)
{
    if (canXor(chart)) {
        if (chart.FCursorOldY != 0)
            xorHorizontal(chart, lines, chart.FCursorOldY);
        if (chart.FCursorOldX != 0)
            xorVertical(chart, lines, chart.FCursorOldX);
    }
    chart.FCursorOldX = 0;
    chart.FCursorOldY = 0;
}

void xorLines(TMinuteData& chart, const TCursorLines& lines)
{
    if (!canXor(chart))
        return;
    // The old pair goes first, since the marks hold just one position.
    eraseLines(chart, lines);
    xorHorizontal(chart, lines, chart.FCursorY);
    xorVertical(chart, lines, chart.FCursorX);
    chart.FCursorOldX = chart.FCursorX;
    chart.FCursorOldY = chart.FCursorY;
}

}  // namespace

void DrawCursor(TMinuteData& chart, QPainter& canvas, bool withLabels)
{
    const TCursorSlot at = GetCursorDateTime(chart);
    const bool onData = IsDataSlot(chart, at);
    if (onData) {
        FillFlyData(chart, at);
        // After a key the cursor's height follows the price at its slot. Without a positive top
        // price it becomes 0, which keepInPlot then raises to the top of the price pane.
        if (chart.FKeyCursor)
            chart.FCursorY = chart.TopPrice > 0
                                 ? CalcNowPriceY(chart, CursorPrice(chart, at), chart.PreClose, chart.IsIndex)
                                 : 0;
    }
    const TCursorLines lines = cursorLines(chart);
    // Confined before drawing, so that the lines, the remembered position and the labels agree.
    keepInPlot(chart, lines);
    xorLines(chart, lines);
    if (onData && withLabels) {
        DrawTimeBox(chart, canvas, at.Slot);
        DrawHLeaf(chart, canvas);
        DrawPLeaf(chart, canvas);
    }
    // Reset only after the labels, because PriceAtY still reads it.
    chart.FKeyCursor = false;
}

void EraseCursor(TMinuteData& chart)
{
    eraseLines(chart, cursorLines(chart));
}

}  // namespace ZorControl::MinuteCursor
