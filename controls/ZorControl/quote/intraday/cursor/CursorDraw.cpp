#include "ZorControl/quote/intraday/cursor/CursorDraw.h"

#include "ZorControl/quote/intraday/cursor/CursorLabels.h"
#include "ZorControl/quote/intraday/cursor/CursorPosition.h"
#include "ZorControl/quote/intraday/cursor/FlyData.h"
#include "ZorControl/quote/intraday/layout/MinuteLayout.h"
#include "ZorControl/quote/intraday/layout/MinutePaint.h"
#include "ZorControl/quote/intraday/model/MinuteData.h"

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
    chart.FCursorX = std::clamp(chart.FCursorX, lines.left, std::max(lines.left, lines.right));
    chart.FCursorY = std::clamp(chart.FCursorY, g.priceTop(), std::max(g.priceTop(), lines.lowestY));
}

void xorLines(TMinuteData& chart, QPainter& canvas, const TCursorLines& lines)
{
    const TColor color = chart.Color_Cursor;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    if (chart.FCursorOldY != 0)
        MinutePaint::HorzLine(canvas, lines.left, color, lines.right, chart.FCursorOldY);
    MinutePaint::HorzLine(canvas, lines.left, color, lines.right, chart.FCursorY);
    if (chart.FCursorOldX != 0)
        MinutePaint::VertLine(canvas, chart.FCursorOldX, color, lines.top, lines.bottom);
    MinutePaint::VertLine(canvas, chart.FCursorX, color, lines.top, lines.bottom);
    canvas.restore();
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
        if (chart.FKeyCursor)
            chart.FCursorY = chart.TopPrice > 0
                                 ? CalcNowPriceY(chart, CursorPrice(chart, at), chart.PreClose, chart.IsIndex)
                                 : 0;
    }
    const TCursorLines lines = cursorLines(chart);
    keepInPlot(chart, lines);
    xorLines(chart, canvas, lines);
    if (onData && withLabels) {
        DrawTimeBox(chart, canvas, at.Slot);
        DrawHLeaf(chart, canvas);
        DrawPLeaf(chart, canvas);
    }
    chart.FKeyCursor = false;
}

}  // namespace ZorControl::MinuteCursor
