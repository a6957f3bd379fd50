/*
 * Draws the price and volume scales beside the chart's panes. Both entry points run the same code
 * with a different pass: the full pass adds grid lines across the panes and may leave out labels
 * or the whole price axis, while the cursor pass draws just the scale's ticks, labels and frame. A
 * pane the chart does not have is skipped.
 */
#include "ZorControl/kline/frame/KLineFrame.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/frame/KLineNumbers.h"
#include "ZorControl/kline/frame/KLinePriceAxis.h"

#include <QPainter>

namespace ZorControl::KLineFrame {

namespace {

using namespace Canvas;

constexpr int TickLength = 4;
constexpr int PriceLabelRise = 6;      // a label's top above its line
constexpr int MinVolumeLabelRoom = 16; // a full redraw labels the lower volume lines only this far apart

TPriceAxisInput priceAxisInput(const TKLineChartState& chart)
{
    const TPixelRect& k = chart.Geometry.KLineRect;
    return {k.Top, k.Bottom, chart.Data.MaxPrice, chart.Data.MinPrice, chart.Geometry.KLineGridNum};
}

// A full redraw draws no price axis when no step of the table is wide enough
// for the range; a range of zero still gets the pane's bottom line.
bool drawsPriceAxis(const TPriceAxisInput& input, TAxisPass pass)
{
    if (input.GridNum <= 0)
        return false;
    // A missing step in the full pass counts as too wide only if the cursor pass finds one. When
    // neither does, the axis is still drawn.
    const bool rangeTooWide =
        FirstPriceStep(input, TAxisPass::Full) < 0 && FirstPriceStep(input, TAxisPass::Cursor) >= 0;
    return pass == TAxisPass::Cursor || !rangeTooWide;
}

void drawPriceAxis(QPainter& canvas, const TKLineChartState& chart, TAxisPass pass)
{
    const TPriceAxisInput input = priceAxisInput(chart);
    if (!drawsPriceAxis(input, pass))
        return;
    const TKLineColors& colors = chart.Colors;
    const TPixelRect& k = chart.Geometry.KLineRect;
    for (const TPriceTick& tick : PriceAxis(input, pass).Ticks) {
        HorzLine(canvas, k.Left - TickLength, colors.Color_GridColor, k.Left, tick.Y);
        // The tick mark left of the pane belongs to both passes; the line across the pane is for
        // the full pass alone.
        if (pass == TAxisPass::Full)
            HorzLine(canvas, k.Left, colors.Color_GridLineColor, k.Right - 2, tick.Y);
        DrawTwoPartsFloat0_LeftPoint(canvas, tick.Value, k.Left - TickLength + TwoPartsRightInset,
                                     tick.Y - PriceLabelRise, colors.Color_PriceUpColor, chart.Accuracy, true, false);
    }
    // Drawn even when there are no ticks. It lies below the pane by twice the marker unit: a
    // bottom of 300 and a unit of 5 put it at 310.
    const int bottomLine = k.Bottom + 2 * chart.Geometry.MarkerUnit;
    HorzLine(canvas, k.Left, colors.Color_GridColor, chart.Geometry.ClientRect.Left, bottomLine);
}

void drawVolumeAxis(QPainter& canvas, const TKLineChartState& chart, TAxisPass pass)
{
    const TPixelRect& v = chart.Geometry.VolumeRect;
    if (v.Bottom <= v.Top)
        return;
    const TKLineColors& colors = chart.Colors;
    // Lines are counted up from the bottom, so the rounding remainder goes to the top band: a pane
    // from 400 to 500 has a third of 33 and lines at 400, 434 and 467.
    const int third = (v.Bottom - v.Top) / 3;
    for (const int y : {v.Top, v.Bottom - third, v.Bottom - 2 * third}) {
        if (pass == TAxisPass::Full)
            HorzLine(canvas, v.Left, colors.Color_GridLineColor, v.Right, y);
        HorzLine(canvas, v.Left - TickLength, colors.Color_GridColor, v.Left, y);
    }
    SelectFont(canvas, QStringLiteral("Arial"), 9, true, colors.Color_Volume2Color);
    const QRect box = EdgeRect(v.Left - 47, v.Bottom - 14, v.Left - 9, v.Bottom - 1);
    // The fill comes first, since it would cover the frame and the text.
    FillRect(canvas, box, colors.Color);
    FrameRect(canvas, box, colors.Color_GridColor);
    canvas.setPen(colorOf(colors.Color_Volume2Color));
    textOut(canvas, v.Left - 43, v.Bottom - 14, QStringLiteral("X100"));
    // A pane 47 pixels high has a third of 15, so the full pass labels just the top line; at 48
    // all three fit. The cursor pass writes all three at any height.
    const int labels = pass == TAxisPass::Full && third < MinVolumeLabelRoom ? 1 : 3;
    for (int k = 0; k < labels; ++k)
        TextOutRight(canvas, v.Left - 9, VolumeAxisText(chart.Data.MaxVolume, k), v.Top + k * third - 6);
    SelectFont(canvas, QStringLiteral("Arial"), 9, false, colors.Color_Volume2Color);
}

void drawAxes(QPainter& canvas, const TKLineChartState& chart, TAxisPass pass)
{
    if (chart.HasKPane())
        drawPriceAxis(canvas, chart, pass);
    if (chart.HasVolumePane())
        drawVolumeAxis(canvas, chart, pass);
}

}  // namespace

// For a complete redraw, grid lines included.
void DrawCoor(QPainter& canvas, const TKLineChartState& chart)
{
    drawAxes(canvas, chart, TAxisPass::Full);
}

// Redraws the scales without touching the grid inside the panes, and keeps the price axis where
// DrawCoor would leave it out as too wide.
void DrawCoorEX(QPainter& canvas, const TKLineChartState& chart)
{
    drawAxes(canvas, chart, TAxisPass::Cursor);
}

}  // namespace ZorControl::KLineFrame
