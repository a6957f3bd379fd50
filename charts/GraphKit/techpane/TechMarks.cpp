/*
 * Turns indicator lines into painted marks. Most functions combine the pane's mark frame, which
 * gives access to lines and bars, with a scale from value to height, and pass both to the shared
 * ZorControl drawing code. The DDX and DDZ marks do more work here, because they treat leading
 * zeros, dates and the space between two lines in their own way. The pane is only read, so its
 * range has to be set before a mark is drawn.
 */
#include "GraphKit/techpane/TechMarks.h"

#include "GraphKit/techpane/TechPaneContext.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/tech/draw/TechBars.h"
#include "ZorControl/kline/tech/draw/TechLines.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace GraphKit {

namespace {

namespace Td = ZorControl::TechDraw;

Td::TLineStyle lineStyle(const TTechPaneContext& pane, int base, bool holdZero, bool dotted)
{
    Td::TLineStyle style;
    style.Scale = pane.LineScale(base);
    style.HoldZero = holdZero;
    style.Dotted = dotted;
    return style;
}

QPolygon polygonOf(const TTechPaneContext& pane, int k, int from, const Td::TLineStyle& style)
{
    return Td::LinePolygon(pane.MarkFrame(), k, from, style);
}

// The index of the first entry of the line that is above or below 0; 0 when none.
int firstNonZero(const ZorControl::TTechLine& line)
{
    // The two comparisons are both false for NaN, so NaN entries are passed over like zeros; a
    // test for "not equal to 0" would stop at them.
    const auto found = std::find_if(line.begin(), line.end(), [](float v) { return v > 0 || v < 0; });
    return found == line.end() ? 0 : int(found - line.begin());
}

// The pixel columns of a polyline after its first point, one point each.
ZorControl::TPointDynArray columnsAfterStart(const QPolygon& polyline)
{
    // The widest symmetric bounds are passed, so that no column is cut off.
    constexpr int all = std::numeric_limits<int>::max();
    ZorControl::TPointDynArray points = Td::LinePoints(polyline, -all, all);
    // Erasing from an empty array would be undefined behaviour.
    if (!points.empty())
        points.erase(points.begin());
    return points;
}

// Starts the line at its first entry other than zero, so the zeros before it are not drawn; a line
// of zeros only starts at index 0. A missing line gives an empty polygon.
QPolygon ddzLine(const TTechPaneContext& pane, int k, int base)
{
    const ZorControl::TTechLine* line = pane.MarkFrame().Line(k);
    if (!line)
        return {};
    return polygonOf(pane, k, firstNonZero(*line), lineStyle(pane, base, false, false));
}

}  // namespace

void DrawPlainLine(QPainter& canvas, const TTechPaneContext& pane, int k, int from, ZorControl::TColor color,
                   bool dotted)
{
    const Td::TLineStyle style = lineStyle(pane, pane.Geometry.TechRect.Top, true, dotted);
    Td::DrawPolyline(canvas, polygonOf(pane, k, from, style), color, dotted);
}

void DrawLinkageLine(QPainter& canvas, const TTechPaneContext& pane, int k, int from, ZorControl::TColor color)
{
    const Td::TLineStyle style =
        lineStyle(pane, ZorControl::ClampToInt(std::int64_t(pane.Geometry.TechRect.Top) + 2), true, false);
    Td::DrawPolyline(canvas, polygonOf(pane, k, from, style), color);
}

void DrawWRLine(QPainter& canvas, const TTechPaneContext& pane, int k, int from, bool dotted)
{
    // Scaling from base 0 gives heights relative to 0, which the loop then measures upwards from
    // the bottom edge: with Bottom at 200, a y of 30 becomes 170. Another base would shift the
    // mirrored line.
    QPolygon points = polygonOf(pane, k, from, lineStyle(pane, 0, false, dotted));
    const int bottom = pane.Geometry.TechRect.Bottom;
    for (QPoint& point : points)
        point.setY(ZorControl::ClampToInt(std::int64_t(bottom) - point.y()));
    Td::DrawPolyline(canvas, points, pane.Colors.Key(QStringLiteral("Tech[%1]").arg(k)), dotted);
}

void DrawTechZeroLine(QPainter& canvas, const TTechPaneContext& pane, ZorControl::TColor color)
{
    const auto& r = pane.Geometry.TechRect;
    Td::DrawZeroLine(canvas, pane.LineScale(r.Top), ZorControl::ClampToInt(std::int64_t(r.Left) + 1),
                     ZorControl::ClampToInt(std::int64_t(r.Right) - 2), color);
}

void DrawColourSticks(QPainter& canvas, const TTechPaneContext& pane, int k, int from)
{
    Td::DrawSticks(canvas, pane.MarkFrame(), pane.LineScale(pane.Geometry.TechRect.Top), k, from);
}

// Candles, bars, circles and boxes take BarScale, not the LineScale that the lines and sticks use,
// and so need no base height.
void DrawTechCandles(QPainter& canvas, const TTechPaneContext& pane, int base)
{
    Td::DrawCandles(canvas, pane.MarkFrame(), pane.BarScale(), base);
}

void DrawAmericanBars(QPainter& canvas, const TTechPaneContext& pane, int base)
{
    Td::DrawBars(canvas, pane.MarkFrame(), pane.BarScale(), base);
}

void DrawSARCircles(QPainter& canvas, const TTechPaneContext& pane, int from)
{
    Td::DrawDots(canvas, pane.MarkFrame(), pane.BarScale(), from);
}

void DrawTWRBoxes(QPainter& canvas, const TTechPaneContext& pane)
{
    Td::DrawBoxes(canvas, pane.MarkFrame(), pane.BarScale());
}

// Draws a line whose leading zeros shrink to a single point. For bars 0 to 5 with the first
// non-zero entry at 3, the point of bar 0 is moved to bars 1 and 2, then bars 3, 4 and 5 add their
// own, which makes four points.
void DrawDDXLine(QPainter& canvas, const TTechPaneContext& pane, int k, int from, int base)
{
    const Td::TMarkFrame frame = pane.MarkFrame();
    const ZorControl::TTechLine* line = frame.Line(k);
    const Td::TBarSpan span = Td::LineSpan(frame, line, from);
    const Td::TLineScale scale = pane.LineScale(base);
    // The dereference below relies on an empty span for a missing line, so this check has to come
    // first.
    if (span.Empty() || !scale.HasRange())
        return;
    const int waitUntil = firstNonZero(*line);
    QPolygon points;
    points.append(QPoint(frame.BarX(span.First), scale.Y((*line)[std::size_t(span.First)])));
    for (int i = span.First + 1; i <= span.Last; ++i) {
        if (i < waitUntil)
            points.back().setX(frame.BarX(i));  // the pen moves along at the first height
        else
            points.append(QPoint(frame.BarX(i), scale.Y((*line)[std::size_t(i)])));
    }
    Td::DrawPolyline(canvas, points, pane.Colors.TechLine(k));
}

// Draws bars up and down from a zero line in the middle of a strip 24 pixels high, each side
// scaled by the larger absolute end of the range. With a range of -2 to 4, a value of 2 gets 2 x
// 12 / 4 = 6 pixels.
void DrawDDXBars(QPainter& canvas, const TTechPaneContext& pane, int base, std::int32_t firstDate)
{
    constexpr int strip = 24;
    const Td::TMarkFrame frame = pane.MarkFrame();
    const ZorControl::TTechLine* line = frame.Line(0);
    const Td::TBarSpan span = Td::LineSpan(frame, line, 0);
    const Td::TLineScale scale = pane.LineScale(base);
    const float magnitude = std::max(std::fabs(scale.Max), std::fabs(scale.Min));
    // The negated comparison also returns when the magnitude is NaN, and it prevents a division by
    // zero below.
    if (span.Empty() || !(magnitude > 0))
        return;
    const int zeroY = ZorControl::ClampToInt(std::int64_t(base) + strip / 2);
    const int width = ZorControl::ClampToInt(2 * std::int64_t(frame.CandleHalf));
    for (int i = span.First; i <= span.Last; ++i) {
        const float raw = (*line)[std::size_t(i)];
        if (Td::PrintsAsZero(raw))
            continue;
        // Bars dated before firstDate are left out, except the first of the span; a negative
        // firstDate turns the test off. The index is checked against the bar count before Bars is
        // read, as the line may be longer.
        if (i > span.First && firstDate >= 0 && i < frame.BarCount() &&
            std::int64_t((*frame.Bars)[std::size_t(i)].Date) < firstDate)
            continue;
        const float value = scale.Clamped(raw);  // NaN prints as no number: a bar at the minimum
        // At least one pixel, so that a small value that does not print as zero stays visible.
        const int height = std::max(1, ZorControl::RoundReal(std::fabs(value) * (strip / 2.0F) / magnitude));
        const int left = ZorControl::ClampToInt(std::int64_t(frame.BarX(i)) - frame.CandleHalf);
        const int upTop = ZorControl::ClampToInt(std::int64_t(zeroY) - height);
        if (value >= 0)
            ZorControl::Canvas::FillRect(canvas, QRect(left, upTop, width, height), pane.Colors.CandleUp);
        else
            ZorControl::Canvas::FillRect(canvas, QRect(left, zeroY, width, height), pane.Colors.CandleDown);
    }
}

// Draws two lines and fills the space between them with one vertical per pixel column. The
// verticals come last and so cover the lines where they meet.
void DrawDDZBand(QPainter& canvas, const TTechPaneContext& pane, int base)
{
    const QPolygon line0 = ddzLine(pane, 0, base);
    const QPolygon line1 = ddzLine(pane, 1, base);
    Td::DrawPolyline(canvas, line0, pane.Colors.PriceDown);
    Td::DrawPolyline(canvas, line1, pane.Colors.PriceUp);
    const ZorControl::TPointDynArray p0 = columnsAfterStart(line0);
    const ZorControl::TPointDynArray p1 = columnsAfterStart(line1);
    for (std::size_t i = 0; i < std::min(p0.size(), p1.size()); ++i) {
        // Points are paired by index, and the lines can start at different bars, so a pair in
        // different columns is left out.
        if (p0[i].x() != p1[i].x())
            continue;
        const ZorControl::TColor color = p0[i].y() > p1[i].y() ? pane.Colors.PriceUp : pane.Colors.PriceDown;
        ZorControl::Canvas::Line(canvas, p0[i], QPoint(p0[i].x(), p1[i].y()), color);
    }
}

}  // namespace GraphKit
