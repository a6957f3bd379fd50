/*
 * Labels the highest and lowest price in view, each with an arrow at its bar. DrawMaxMinPrice
 * selects the font and finds each bar's position, the two place functions choose side and offsets,
 * and drawLabel draws the arrow and then the text. The font must be set before drawLabel, which
 * measures the text with it.
 */
#include "ZorControl/kline/bars/MaxMinLabels.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/kline/bars/KLineBars.h"
#include "ZorControl/kline/bars/PixelSink.h"
#include "ZorControl/kline/bars/detail/BarScale.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "classlib/DelphiFormat.h"

#include <QPainter>

namespace ZorControl::KLineBars {

namespace {

constexpr int ArrowShaft = 10;

// Two head strokes from the tip and a shaft away from it.
void drawArrow(TPixelSink& sink, QPoint tip, bool pointsRight)
{
    // The strokes run back from the tip. A tip at (50, 20) pointing right gets strokes towards
    // (48, 18) and (47, 23) and a shaft towards (40, 20).
    const int away = pointsRight ? -1 : 1;
    const QRgb color = colorOf(KLineMaxMinArrowColor).rgb();
    const QPoint upper[] = {tip, tip + QPoint(2 * away, -2)};
    const QPoint lower[] = {tip, tip + QPoint(3 * away, 3)};
    sink.Polyline(upper, color);
    sink.Polyline(lower, color);
    sink.HorzLine(tip.x(), tip.x() + ArrowShaft * away, tip.y(), color);
}

void drawLabel(QPainter& canvas, TPixelSink& sink, const TPriceLabelPlace& place, const QString& text,
               TColor color)
{
    drawArrow(sink, place.Tip, place.PointsRight);
    canvas.setPen(colorOf(color));  // a sink that draws through the painter has set its own pen
    const int left = place.PointsRight ? place.TextX - textWidth(canvas, text) : place.TextX;
    textOut(canvas, left, place.TextTop, text);
}

bool inView(const TKLineChartState& chart, int bar)
{
    const TKLineView& view = chart.Data.View;
    return bar >= view.ViewStartPos && bar <= view.ViewEndPos && bar < int(chart.Data.HisData.size());
}

}  // namespace

TPriceLabelPlace HighestLabelPlace(int x, int y, int paneMiddle)
{
    // With x = 300, y = 40 and the middle at 200, the tip is at (298, 40) and the text ends at 285
    // with its top at 37. A bar exactly on the middle gets its label on the right.
    if (x > paneMiddle)
        return {{x - 2, y}, true, x - 15, y - 3};
    return {{x + 2, y}, false, x + 12, y - 3};
}

TPriceLabelPlace LowestLabelPlace(int x, int y, int paneMiddle)
{
    if (x > paneMiddle)
        return {{x - 2, y - 2}, true, x - 12, y - 15};
    return {{x + 2, y - 2}, false, x + 13, y - 15};
}

void DrawMaxMinPrice(QPainter& canvas, const TKLineChartState& chart)
{
    const TBarScale scale(chart);
    // HasPrices keeps PriceYFromBottom from dividing by a price range of 0.
    if (!chart.HasKPane() || !chart.Data.View.HasBarsInView() || !scale.HasPrices())
        return;
    const TKLinePriceScale& extremes = chart.Data.Scale;
    const TPixelRect& pane = chart.Geometry.KLineRect;
    const int middle = (pane.Left + pane.Right) / 2;
    const QString pattern = chart.ISBStock ? QStringLiteral("####0.000") : QStringLiteral("####0.00");
    TCanvasSink sink(canvas);
    Canvas::SelectFont(canvas, QStringLiteral("Arial"), 9, true, chart.Colors.Color_Normal);
    if (inView(chart, extremes.MaxPricePos)) {
        const int x = chart.BarX(extremes.MaxPricePos);
        // The arrow's y is kept within the scale's limits, while the text shows the extreme
        // itself. PriceYFromBottom rounds from the other edge than PriceY, so the tip can be a
        // pixel off the wick's end: halfway up a pane 5 high, one gives Top + 3 and the other Top
        // + 2.
        drawLabel(canvas, *sink, HighestLabelPlace(x, scale.PriceYFromBottom(extremes.MaxPriceValue), middle),
                  classlib::formatFloat(pattern, extremes.MaxPriceValue), chart.Colors.Color_Normal);
    }
    if (inView(chart, extremes.MinPricePos)) {
        const int x = chart.BarX(extremes.MinPricePos);
        drawLabel(canvas, *sink, LowestLabelPlace(x, scale.PriceYFromBottom(extremes.MinPriceValue), middle),
                  classlib::formatFloat(pattern, extremes.MinPriceValue), chart.Colors.Color_Normal);
    }
    // Only bold is taken back; the canvas keeps the font family and size selected above.
    QFont font = canvas.font();
    font.setBold(false);
    canvas.setFont(font);
}

}  // namespace ZorControl::KLineBars
