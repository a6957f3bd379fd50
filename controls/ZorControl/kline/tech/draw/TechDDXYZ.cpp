/*
 * Draws columns with their lines, and a pair of lines with the gap between them filled by vertical
 * strokes, over a whole pane or one part of it. Column drawing first adjusts MaxTech and MinTech
 * through FitZeroLine, so the baseline and line scales must be taken after it. Pair drawing leaves
 * the range alone: it traces both lines to points, compares their heights and sorts the strokes
 * into two lists by colour. A stroke takes the colour of the line that is higher on the screen.
 */
#include "ZorControl/kline/tech/draw/detail/TechDDXYZ.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/tech/draw/TechAxis.h"
#include "ZorControl/kline/tech/draw/TechLines.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"

#include <QLine>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace ZorControl::TechDraw {

namespace {

constexpr int ZeroLineMargin = 6;

void drawStrokes(QPainter& canvas, const QList<QLine>& lines, TColor color)
{
    if (lines.isEmpty())
        return;
    // Width 0 is Qt's cosmetic pen, one pixel wide under whatever transform the painter has.
    canvas.setPen(QPen(colorOf(color), 0));
    canvas.drawLines(lines);
}

// A pen stroke from y1 towards y2, y2 left out.
void addStroke(QList<QLine>& lines, int x, int y1, int y2)
{
    // drawLines paints both end pixels, so the end is pulled in by one: 10 to 20 covers rows
    // 10..19, 20 to 10 covers 20..11.
    if (y1 != y2)
        lines.append(QLine(x, y1, x, y2 > y1 ? y2 - 1 : y2 + 1));
}

// The two traced lines of DDZ, drawn in their colours.
struct TTracedPair {
    TPointDynArray first;   // line 0
    TPointDynArray second;  // line 1
};

TTracedPair traceAndDraw(QPainter& canvas, const TTechPaneData& pane, int top, int height, TColor line0Color,
                         TColor line1Color)
{
    const QPolygon line0 = LinePolygon(pane, 0, 0, LineFromFirstStyle(pane, 0, top, height));
    const QPolygon line1 = LinePolygon(pane, 1, 0, LineFromFirstStyle(pane, 1, top, height));
    DrawPolyline(canvas, line0, line0Color);
    DrawPolyline(canvas, line1, line1Color);
    const int lastX = pane.Bitmap.width() - 1;
    return {LinePoints(line0, 0, lastX), LinePoints(line1, 0, lastX)};
}

void drawMaxMinLabels(QPainter& canvas, const TTechPaneData& pane, int origin, int height)
{
    DrawTechAreaZero(canvas, pane, origin, pane.Color_PriceSame, false, pane.MaxTech);
    DrawTechAreaZero(canvas, pane, origin + height - 10, pane.Color_PriceSame, false, pane.MinTech);
}

void drawColumnLines(QPainter& canvas, const TTechPaneData& pane, int top, int height)
{
    for (int line = 1; line <= 3; ++line)
        DrawLine(canvas, pane, line, 0, LineFromFirstStyle(pane, line, top, height));
}

int baselineOf(const TTechPaneData& pane, int top, int height)
{
    return LineScale(pane, top, height).ZeroY();
}

}  // namespace

// Moves one end of the range so that the zero line keeps clear of the edge: m pixels from the top
// or ZeroLineMargin from the bottom. With height 100, m 6 and a range of -99 to 1, z is 1, so
// MaxTech becomes 6 * -99 / -94 = 6.32 and zero lands on row 6. The inequality tests keep the
// divisors from being 0.
void FitZeroLine(TTechPaneData& pane, int height, int m)
{
    const float maxValue = pane.MaxTech;
    const float minValue = pane.MinTech;
    // The negated test also returns when a NaN is in the range.
    if (!(maxValue > minValue))
        return;
    const float h = float(height);
    const int z = RoundReal(h * maxValue / (maxValue - minValue));
    if (z < ZeroLineMargin && m != height)
        pane.MaxTech = float(m) * minValue / float(m - height);
    if (z > height - ZeroLineMargin && height != ZeroLineMargin)
        pane.MinTech = float(ZeroLineMargin) * pane.MaxTech / float(ZeroLineMargin - height);
}

void DrawColumnsPane(QPainter& canvas, TTechPaneData& pane, std::int32_t firstDate)
{
    const int top = pane.PaneRect.Top;
    const int height = pane.PaneRect.Bottom - pane.PaneRect.Top;
    FitZeroLine(pane, height, ZeroLineMargin);
    if (!(pane.MaxTech > pane.MinTech))
        return;
    DrawColumns(canvas, pane, baselineOf(pane, top, height), firstDate);
    drawColumnLines(canvas, pane, top, height);
}

void DrawTracedPairPane(QPainter& canvas, const TTechPaneData& pane)
{
    const TTracedPair pair =
        traceAndDraw(canvas, pane, pane.PaneRect.Top, LineHeight(pane), pane.Color_PriceDown, pane.Color_PriceUp);
    QList<QLine> up;
    QList<QLine> down;
    const std::size_t common = std::min(pair.first.size(), pair.second.size());
    // Points are paired by index, and the last common pair gets no stroke. Writing k + 1 keeps the
    // unsigned test right for empty lists.
    for (std::size_t k = 0; k + 1 < common; ++k) {
        const QPoint p0 = pair.first[k];
        const int y1 = pair.second[k].y();
        addStroke(y1 < p0.y() ? up : down, p0.x(), p0.y(), y1);
    }
    drawStrokes(canvas, up, pane.Color_PriceUp);
    drawStrokes(canvas, down, pane.Color_PriceDown);
}

// Columns and lines use separate scales: the caller has set the range for the columns, and it is
// taken again over RangeLinesFromOne before the lines. The labels come last and so show the range
// of the lines.
void DrawColumnsThird(QPainter& canvas, TTechPaneData& pane, int origin, int height, std::int32_t firstDate)
{
    const int m = pane.TechTitleHeight + ZeroLineMargin;
    FitZeroLine(pane, height, m);
    DrawColumns(canvas, pane, baselineOf(pane, origin, height), firstDate);
    pane.RangeLines = RangeLinesFromOne;
    pane.TakeViewRange();
    if (pane.MaxTech > pane.MinTech) {
        FitZeroLine(pane, height, m);
        drawColumnLines(canvas, pane, origin, height);
    }
    drawMaxMinLabels(canvas, pane, origin, height);
}

void DrawTracedPairThird(QPainter& canvas, const TTechPaneData& pane, int origin, int height)
{
    const TTracedPair pair = traceAndDraw(canvas, pane, origin, height, pane.Color_PriceUp, pane.Color_PriceDown);
    if (!pair.first.empty() && !pair.second.empty()) {
        const int left = std::min(pair.first.front().x(), pair.second.front().x());
        const int right = std::max(pair.first.back().x(), pair.second.back().x());
        std::vector<int> line1Y(std::size_t(right - left + 1), INT_MIN);
        for (const QPoint& p : pair.second)
            if (p.x() >= left && p.x() <= right)
                line1Y[std::size_t(p.x() - left)] = p.y();
        QList<QLine> up;
        QList<QLine> down;
        for (const QPoint& p : pair.first) {
            if (p.x() < left || p.x() > right || line1Y[std::size_t(p.x() - left)] == INT_MIN)
                continue;
            const int y1 = line1Y[std::size_t(p.x() - left)];
            const bool line0Above = p.y() < y1;
            addStroke(line0Above ? up : down, p.x(), y1, line0Above ? p.y() : p.y() + 1);
        }
        drawStrokes(canvas, up, pane.Color_PriceUp);
        drawStrokes(canvas, down, pane.Color_PriceDown);
    }
    drawMaxMinLabels(canvas, pane, origin, height);
}

}  // namespace ZorControl::TechDraw
