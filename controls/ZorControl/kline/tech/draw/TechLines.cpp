/*
 * Turns indicator values, one per bar, into pixel geometry and paints it. For a line, a TLineStyle
 * supplies the scale and the zero rules, LineSpan picks the bars, LinePolygon turns them into
 * points and DrawPolyline strokes them. Sticks use the same span but draw one stroke per bar,
 * while columns do their own scaling around a baseline. The overloads taking a pane convert it
 * with MarkFrame and forward, so the frame versions hold the logic. LinePoints paints nothing: it
 * turns a finished polygon into single pixels.
 */
#include "ZorControl/kline/tech/draw/TechLines.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"

#include "classlib/DelphiFormat.h"

#include <QLine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ZorControl::TechDraw {

namespace {

float clampTo(float value, float minValue, float maxValue)
{
    return value < minValue ? minValue : (value > maxValue ? maxValue : value);
}

void drawLines(QPainter& canvas, const QList<QLine>& lines, TColor color)
{
    if (lines.isEmpty())
        return;
    // Width 0 is Qt's cosmetic pen, one pixel wide whatever the painter's transform.
    canvas.setPen(QPen(colorOf(color), 0));
    canvas.drawLines(lines);
}

void fillRects(QPainter& canvas, const QList<QRect>& rects, TColor color)
{
    if (rects.isEmpty())
        return;
    // Without a pen each QRect fills exactly its width by height; an outline would add to both.
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(colorOf(color));
    canvas.drawRects(rects);
    // Resetting the brush keeps shapes drawn later from being filled with this colour.
    canvas.setBrush(Qt::NoBrush);
}

// Appends the pixels of the segment from a to b (Bresenham), keeping the first of every new x.
void traceSegment(QPoint a, QPoint b, TPointDynArray& points)
{
    const int dx = std::abs(b.x() - a.x());
    const int dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1;
    const int sy = a.y() < b.y() ? 1 : -1;
    // dy is kept negative, so one error term serves both axes. From (0,0) to (4,2) it starts at 4
    // - 2 = 2 and the loop yields (0,0), (1,1), (2,1), (3,2), (4,2).
    int error = dx + dy;
    int x = a.x();
    int y = a.y();
    for (;;) {
        // The comparison also sees the last point of the previous segment, so a shared vertex is
        // stored once. On a steep segment the further pixels of a column are dropped: (0,0) to
        // (1,5) leaves (0,0) and (1,3).
        if (points.empty() || points.back().x() != x)
            points.emplace_back(x, y);
        if (x == b.x() && y == b.y())
            return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

// The part of the segment from a to b over the pixel columns first..last,
// its cut ends on the nearest pixel of the segment; false when it has none.
bool clipToColumns(QPoint& a, QPoint& b, int first, int last)
{
    if (std::max(a.x(), b.x()) < first || std::min(a.x(), b.x()) > last)
        return false;
    // The loop below overwrites a and b, so the interpolation needs the original ends; otherwise
    // the second cut would start from an already rounded point.
    const QPoint from = a;
    const QPoint to = b;
    const auto at = [&](int x) {
        // The divisor cannot be 0 here: a vertical segment is either rejected above or has both
        // ends inside the columns. For (0,0) to (100,50) cut to 20..40, the ends become (20,10)
        // and (40,20).
        const double t = (double(x) - from.x()) / (double(to.x()) - from.x());
        return QPoint(x, RoundReal(from.y() + t * (double(to.y()) - from.y())));
    };
    for (QPoint* end : {&a, &b}) {
        if (end->x() < first)
            *end = at(first);
        else if (end->x() > last)
            *end = at(last);
    }
    return true;
}

// 0, or under TOddValues::Clamp also NaN: neither above nor below 0.
bool zeroLike(float value, const TLineStyle& style)
{
    return style.Scale.OddValues == TOddValues::Clamp ? !(value > 0 || value < 0) : value == 0;
}

// Whether a line's leading value draws no point.
bool leftOut(float value, const TLineStyle& style)
{
    return style.Scale.Skips(value) || (style.FromFirstNonZero && zeroLike(value, style));
}

// Whether a value is drawn at the previous point's height.
bool heldAtPrevious(float value, bool first, const TLineStyle& style)
{
    return style.Scale.Skips(value) || (style.HoldZero && !first && zeroLike(value, style));
}

}  // namespace

// With LineHeight as height, Max lands one pixel below the title area and Min at R.Bottom -
// RectDateHight - 1.
TLineStyle LineStyle(const TTechPaneData& pane, int line)
{
    TLineStyle style;
    style.Scale = LineScale(pane, pane.PaneRect.Top + pane.TechTitleHeight + 1);
    style.Color = pane.GetTechColor(line);
    style.HoldZero = true;
    return style;
}

// Only leading zeros are dropped; since HoldZero stays off, a later zero is drawn at its true
// height.
TLineStyle LineFromFirstStyle(const TTechPaneData& pane, int line, int top, int height)
{
    TLineStyle style;
    style.Scale = LineScale(pane, top, height);
    style.Color = pane.GetTechColor(line);
    style.FromFirstNonZero = true;
    return style;
}

TLineStyle PlainLineStyle(const TTechPaneData& pane, int line)
{
    TLineStyle style;
    style.Scale = LineScale(pane, pane.PaneRect.Top + pane.TechTitleHeight);
    style.Color = pane.GetTechColor(line);
    return style;
}

TLineStyle LinkLineStyle(const TTechPaneData& pane, TColor color)
{
    TLineStyle style;
    style.Scale = LineScale(pane, pane.PaneRect.Top + pane.TechTitleHeight + 2);
    style.Color = color;
    style.HoldZero = true;
    return style;
}

TBarSpan LineSpan(const TMarkFrame& frame, const TTechLine* values, int start)
{
    // Every non-empty result lies inside the line, because First is at least 0 and Last is below
    // its size. Callers index the values without further checks.
    const int first = std::max({start, frame.ViewStartPos, 0});
    const int size = values ? int(values->size()) : 0;
    const int last = frame.StopAtLineEnd ? std::min(frame.ViewEndPos, size - 1) : frame.ViewEndPos;
    // With ViewEndPos 100 and 100 values (bars 0..99), the pane's rule gives an empty span, while
    // StopAtLineEnd gives one ending at bar 99.
    const bool reaches = frame.StopAtLineEnd ? size >= frame.ViewEndPos : size > frame.ViewEndPos;
    if (!values || first >= frame.ViewEndPos || !reaches)
        return {};
    return {first, last};
}

TBarSpan LineSpan(const TTechPaneData& pane, const TTechLine* values, int start)
{
    return LineSpan(MarkFrame(pane), values, start);
}

QPolygon LinePolygon(const TMarkFrame& frame, int line, int start, const TLineStyle& style)
{
    const TTechLine* values = frame.Line(line);
    TBarSpan span = LineSpan(frame, values, start);
    if (span.Empty() || !style.Scale.HasRange())
        return {};
    const TTechLine& v = *values;
    // When every bar is left out, First ends at Last + 1 and the polygon stays empty.
    while (span.First <= span.Last && leftOut(v[std::size_t(span.First)], style))
        ++span.First;
    QPolygon points;
    points.reserve(std::max(span.Last - span.First + 1, 0));
    // This 0 is never drawn: the loop above guarantees that the first remaining value is not
    // skipped, and a first zero is not held, so the first point always gets its own height.
    int previousY = 0;
    for (int i = span.First; i <= span.Last; ++i) {
        const float value = v[std::size_t(i)];
        const int y = heldAtPrevious(value, i == span.First, style) ? previousY : style.Scale.Y(value);
        points.append(QPoint(frame.BarX(i), y));
        // Storing the height even when it was held lets a run of zeros stay level: with HoldZero,
        // 5, 0, 0, 7 gives y(5) three times, then y(7).
        previousY = y;
    }
    return points;
}

QPolygon LinePolygon(const TTechPaneData& pane, int line, int start, const TLineStyle& style)
{
    return LinePolygon(MarkFrame(pane), line, start, style);
}

void DrawPolyline(QPainter& canvas, const QPolygon& points, TColor color, bool dotted)
{
    // A line with a single visible bar therefore leaves no mark.
    if (points.size() < 2)
        return;
    canvas.setPen(QPen(colorOf(color), 0, dotted ? Qt::DotLine : Qt::SolidLine));
    canvas.drawPolyline(points);
}

void DrawLine(QPainter& canvas, const TTechPaneData& pane, int line, int start, const TLineStyle& style)
{
    DrawPolyline(canvas, LinePolygon(pane, line, start, style), style.Color, style.Dotted);
}

void DrawZeroLine(QPainter& canvas, const TLineScale& scale, int left, int right, TColor color)
{
    // Written so that a NaN limit also fails the test. Passing it means the range is not empty and
    // 0 lies strictly inside it.
    if (!(scale.Min < 0 && 0 < scale.Max))
        return;
    Canvas::HorzLine(canvas, left, color, right, scale.ZeroY());
}

void DrawZeroLine(QPainter& canvas, const TTechPaneData& pane, TColor color)
{
    // The same top as the pane's DrawSticks and PlainLineStyle use, so the zero line meets the
    // foot of the sticks.
    const TLineScale scale = LineScale(pane, pane.PaneRect.Top + pane.TechTitleHeight);
    DrawZeroLine(canvas, scale, pane.L0() + 1, pane.PaneRect.Right - pane.MarginRight - 2, color);
}

void DrawSticks(QPainter& canvas, const TMarkFrame& frame, const TLineScale& scale, int line, int start)
{
    const TTechLine* values = frame.Line(line);
    const TBarSpan span = LineSpan(frame, values, start);
    if (span.Empty() || !scale.HasRange())
        return;
    const int zeroY = scale.ZeroY();
    QList<QLine> up;
    QList<QLine> down;
    for (int i = span.First; i <= span.Last; ++i) {
        const float raw = (*values)[std::size_t(i)];
        if (scale.Skips(raw))
            continue;
        const float value = scale.Clamped(raw);
        const int y = scale.Y(value);
        // Must come before the stroke is built: with equal heights the end computed below would
        // fall one pixel under the zero height.
        if (y == zeroY)
            continue;
        // The stroke ends one pixel short of the value, since both ends are painted. From zeroY 50
        // to y 45 it runs 50..46, five pixels, the distance between the two heights.
        const int x = frame.BarX(i);
        (value > 0 ? up : down).append(QLine(x, zeroY, x, y > zeroY ? y - 1 : y + 1));
    }
    drawLines(canvas, up, frame.PriceUp);
    drawLines(canvas, down, frame.PriceDown);
}

void DrawSticks(QPainter& canvas, const TTechPaneData& pane, int line, int start)
{
    DrawSticks(canvas, MarkFrame(pane), LineScale(pane, pane.PaneRect.Top + pane.TechTitleHeight), line, start);
}

bool PrintsAsZero(float value)
{
    // Any negative value counts as printed with its minus sign, although
    // classlib::format writes a small one as "0.000".
    if (std::fabs(value) >= 0.001F || std::isnan(value) || value < 0)
        return false;
    return classlib::format(u"%.3f", {double(value)}) == QStringLiteral("0.000");
}

void DrawColumns(QPainter& canvas, const TTechPaneData& pane, int baseline, std::int32_t firstDate)
{
    // The pointer leads into pane.TechValue, not into the temporary frame, so it remains valid
    // after this statement.
    const TTechLine* values = MarkFrame(pane).Line(0);
    const TBarSpan span = LineSpan(pane, values, 0);
    const float maxValue = pane.MaxTech;
    const float minValue = pane.MinTech;
    // Both directions share the larger absolute limit, so equal amounts up and down get equal
    // heights.
    const float magnitude = std::max(std::fabs(maxValue), std::fabs(minValue));
    if (span.Empty() || !(maxValue > minValue) || !(magnitude > 0))
        return;
    const int width = std::max(1, 2 * pane.CandleHalf);
    QList<QRect> up;
    QList<QRect> down;
    for (int i = span.First; i <= span.Last; ++i) {
        const float raw = (*values)[std::size_t(i)];
        if (!std::isfinite(raw) || PrintsAsZero(raw))
            continue;
        // The first visible bar is exempt from the date test, and so is a bar without an entry in
        // HisData.
        if (i > span.First && i < int(pane.HisData.size()) &&
            std::int64_t(pane.HisData[std::size_t(i)].Date) < firstDate)
            continue;
        const float value = clampTo(raw, minValue, maxValue);
        // With magnitude 3 a value of 1 gives 1 x 6 / 3 = 2 pixels; 0.1 gives 0.2, which the lower
        // bound raises to 1 so that the column stays visible.
        const int height = std::max(1, RoundReal(std::fabs(value) * 6.0F / magnitude));
        const int left = pane.BarX(i) - pane.CandleHalf;
        // Up columns end on the row above baseline and down columns start on baseline itself, so
        // the two never overlap.
        if (value >= 0)
            up.append(QRect(left, baseline - height, width, height));
        else
            down.append(QRect(left, baseline, width, height));
    }
    fillRects(canvas, up, pane.Color_PriceUp);
    fillRects(canvas, down, pane.Color_PriceDown);
}

TPointDynArray LinePoints(const QPolygon& polyline, int firstX, int lastX)
{
    TPointDynArray points;
    // A polygon of one point has no segment for the loop below, so it is tested against the
    // columns here.
    if (polyline.size() == 1 && polyline.front().x() >= firstX && polyline.front().x() <= lastX)
        points.push_back(polyline.front());
    for (qsizetype k = 0; k + 1 < polyline.size(); ++k) {
        QPoint a = polyline[k];
        QPoint b = polyline[k + 1];
        if (clipToColumns(a, b, firstX, lastX))
            traceSegment(a, b, points);
    }
    return points;
}

}  // namespace ZorControl::TechDraw
