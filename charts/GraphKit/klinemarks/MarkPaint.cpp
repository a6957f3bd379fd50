/*
 * Paints the marks whose bars MarkerPlan chooses. Each Draw function narrows the bars to the view,
 * asks the plan which of them carry a mark, and turns those bar indexes into pixels through the
 * geometry, with BaseY as the common foot. No state is kept between calls, but the canvas's pen,
 * brush or font may be left changed. DrawWedge is the shared building block, used for the crossing
 * markers, the alert foot and the K-line shapes.
 */
#include "GraphKit/klinemarks/MarkPaint.h"

#include "GraphKit/drawing/Canvas.h"

#include "ZorControl/general/paint/Canvas.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace GraphKit {

namespace {

constexpr int MarkerHeight = 9;
constexpr int AlertFootLines = 5;
constexpr int MinMarkWidth = 4;
constexpr int MaxMarkWidth = 1 << 20;  // wider than any candle, narrow enough to add to an x

QString notice()
{
    return QStringLiteral("！");
}

// Odd, so that the triangle has a middle pixel.
int markWidth(int candleWidth)
{
    // Clamping comes before the rounding to odd: a candle width of 3 becomes 4 and then 5, 8
    // becomes 9, and 7 stays 7.
    const int width = std::clamp(candleWidth, MinMarkWidth, MaxMarkWidth);
    return width % 2 == 0 ? width + 1 : width;
}

// Traces the outline of the nine-line wedge: an upright side at x, 9 pixels high, and a slope down
// to x + 8 on the base.
void drawOutlinedWedge(QPainter& canvas, int x, int base, TColor color)
{
    Line(canvas, x, base, x, base - MarkerHeight, color);
    Line(canvas, x, base - MarkerHeight, x + MarkerHeight - 1, base, color);
    Line(canvas, x + MarkerHeight - 1, base, x, base, color);
}

// From the top of the volume area, or of the indicator area when no volume
// lies above it, to the indicator area's bottom.
void drawMarkerLine(QPainter& canvas, const TKLineGeometry& geometry, int x, TColor color)
{
    const TKLineDisplayMode mode = geometry.DisplayMode;
    const bool fromTech = mode == kdmK || mode == kdmKT || mode == kdmT;
    const int top = fromTech ? geometry.TechRect.Top : geometry.VolumeRect.Top;
    // The subtraction is done in 64 bits, so the smallest int as Bottom does not overflow.
    DotVertLineT(canvas, x, top, ZorControl::ClampToInt(std::int64_t(geometry.TechRect.Bottom) - 1), color, 1);
}

// A marker that is neither a buy nor a sell draws nothing.
void drawMarkerGlyph(QPainter& canvas, const TKLineGeometry& geometry, const TPlacedMarker& marker,
                     const TMarkColors& colors)
{
    const int x = geometry.CentreX(marker.Bar);
    const int base = geometry.BaseY();
    if (marker.Kind == BuyMarker) {
        DrawWedge(canvas, x, base, colors.PriceUp);
        drawMarkerLine(canvas, geometry, x, colors.PriceUp);
    } else if (marker.Kind == SellMarker) {
        // A filled sell wedge would not tell itself from a buy in one colour.
        if (colors.PriceDown == colors.PriceUp)
            drawOutlinedWedge(canvas, x, base, colors.PriceDown);
        else
            DrawWedge(canvas, x, base, colors.PriceDown);
        drawMarkerLine(canvas, geometry, x, colors.PriceDown);
    }
}

// No colour is passed here, so the caller has to set pen or font first. The offset of 9 puts the
// text just past a wedge, whose nine lines take x to x + 8.
void drawNotices(QPainter& canvas, const TKLineGeometry& geometry, const std::vector<int>& bars)
{
    const int top = geometry.BaseY() - 10;
    for (const int bar : bars)
        TextOutRight(canvas, geometry.CentreX(bar) + 9, top, notice());
}

}  // namespace

// Each line is one pixel shorter than the one to its left. With 5 lines on base 200 the tops lie
// at 195, 196, 197, 198 and 199. A count of zero or less draws nothing.
void DrawWedge(QPainter& canvas, int x, int base, TColor color, int lines)
{
    for (int k = 0; k < lines; ++k)
        VertLine(canvas, x + k, base, base - lines + k, color);
}

void DrawMark(QPainter& canvas, const TKLineGeometry& geometry, TBarSpan bars, const TMarkState& state)
{
    const auto bar = MarkBar(ViewBarsOf(bars, geometry), state);
    if (!bar)
        return;
    const int width = markWidth(geometry.CandleWidth);
    const int left = geometry.SlotX(*bar);
    const QColor yellow = ZorControl::colorOf(ZorControl::clYellow);
    // In Qt a pen of width 0 is cosmetic: it stays one pixel wide under any scaling.
    canvas.setPen(QPen(yellow, 0));
    canvas.setBrush(yellow);
    // With left 50, base 200 and width 9 the corners are (50, 200), (59, 200) and the tip (54,
    // 192).
    canvas.drawPolygon(QPolygon({{left, geometry.BaseY()},
                                 {left + width, geometry.BaseY()},
                                 {left + width / 2, geometry.BaseY() + 1 - width}}));
    // Without this, closed figures drawn later on the same canvas would be filled yellow.
    canvas.setBrush(Qt::NoBrush);
}

void DrawMarker(QPainter& canvas, const TKLineGeometry& geometry, TBarSpan bars, const TTechMarkerData& markers,
                const TMarkState& state, const TMarkColors& colors)
{
    for (const TPlacedMarker& marker : PlanMarkers(ViewBarsOf(bars, geometry), markers, state))
        drawMarkerGlyph(canvas, geometry, marker, colors);
}

void DrawAlert(QPainter& canvas, const TKLineGeometry& geometry, TBarSpan bars, const TTechMarkerData& markers,
               const TMarkState& state, const TMarkColors& colors)
{
    const TAlertPlan plan = PlanAlert(ViewBarsOf(bars, geometry), markers, state);
    // The foot and the notices are independent: with the alert date out of view, later notices are
    // still drawn.
    if (plan.FootBar)
        DrawWedge(canvas, geometry.CentreX(*plan.FootBar), geometry.BaseY(), colors.PriceUp, AlertFootLines);
    canvas.setPen(ZorControl::colorOf(colors.PriceDown));
    drawNotices(canvas, geometry, plan.NoticeBars);
}

void DrawKShapeAlert(QPainter& canvas, const TKLineGeometry& geometry, TBarSpan bars, const TTechMarkerData& markers,
                     int minIndiPos, const TKShapeState& shapes, const TMarkColors& colors)
{
    const std::vector<int> notices = PlanKShapeAlert(ViewBarsOf(bars, geometry), markers, minIndiPos, shapes);
    // Leaving before SelectFont keeps the canvas's font unchanged when there is nothing to write.
    if (notices.empty())
        return;
    ZorControl::Canvas::SelectFont(canvas, QStringLiteral("Fixedsys"), 9, false, colors.PriceDown);
    drawNotices(canvas, geometry, notices);
}

}  // namespace GraphKit
