#include "ZorControl/general/paint/detail/Canvas.h"

#include "ZorControl/general/paint/detail/Fonts.h"
#include "palettehub/ColorThemeInterface.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace ZorControl::Canvas {

namespace {

void penLine(QPainter& canvas, TColor color, QPoint from, QPoint to)
{
    if (from == to)
        return;
    TLineBatch line(canvas, ThinPen(color));
    line.AddWindowsLine(from, to);
}

// One-pixel dots from `from` on, `step` apart, `count` of them, in one call.
void drawDots(QPainter& canvas, TColor color, QPoint from, QPoint step, int count)
{
    canvas.setPen(ThinPen(color));
    if (count <= 0)
        return;
    std::vector<QPoint> dots(static_cast<std::size_t>(count));
    for (QPoint& dot : dots) {
        dot = from;
        from += step;
    }
    canvas.drawPoints(dots.data(), count);
}

// Dots down from y1 while y <= y2, one every step pixels.
void dotColumn(QPainter& canvas, int x, int step, TColor color, int y1, int y2)
{
    step = std::max(step, 1);
    drawDots(canvas, color, {x, y1}, {0, step}, y2 >= y1 ? (y2 - y1) / step + 1 : 0);
}

}  // namespace

void TLineBatch::AddWindowsLine(QPoint from, QPoint to)
{
    if (from == to)
        return;
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    Add(from, to - step);
}

void TLineBatch::Flush()
{
    if (lines_.empty())
        return;
    canvas_.setPen(pen_);
    canvas_.drawLines(lines_.data(), int(lines_.size()));
    lines_.clear();
}

QPen ThinPen(TColor color)
{
    return QPen(colorOf(color), 0);
}

void HorzLine(QPainter& canvas, int x1, TColor color, int x2, int y)
{
    penLine(canvas, color, {x1, y}, {x2, y});
}

void VertLine(QPainter& canvas, int x, TColor color, int y1, int y2)
{
    penLine(canvas, color, {x, y1}, {x, y2});
}

void Line(QPainter& canvas, QPoint from, QPoint to, TColor color)
{
    penLine(canvas, color, from, to);
}

void FrameRect(QPainter& canvas, const QRect& rect, TColor color)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    if (rect.width() <= 2 || rect.height() <= 2) {  // all outline; the painter draws no degenerate rectangle
        canvas.fillRect(rect, colorOf(color));
        return;
    }
    canvas.setPen(ThinPen(color));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(rect.adjusted(0, 0, -1, -1));
}

void FillRect(QPainter& canvas, const QRect& rect, TColor color)
{
    if (rect.width() > 0 && rect.height() > 0)
        canvas.fillRect(rect, colorOf(color));
}

void DotFrameEllipse(QPainter& canvas, const QRect& rect, TColor color)
{
    canvas.setPen(ThinPen(color));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawEllipse(rect.adjusted(0, 0, -1, -1));
}

void DotHorzLine(QPainter& canvas, int x1, int gap, TColor color, int x2, int y)
{
    const int step = std::max(gap + 4, 1);
    drawDots(canvas, color, {std::min(x1, x2), y}, {step, 0}, std::abs(x2 - x1) / step + 1);
}

void DotVertLine(QPainter& canvas, int x, int gap, TColor color, int y1, int y2)
{
    dotColumn(canvas, x, gap + 4, color, y1, y2);
}

void DotVertLineT(QPainter& canvas, int x, int gap, TColor color, int y1, int y2)
{
    dotColumn(canvas, x, gap + 1, color, y1, y2);
}

int TextHeight(const QPainter& canvas, const QString& /*text*/)
{
    return canvas.fontMetrics().height();
}

void TextOutRight(QPainter& canvas, int x, const QString& text, int y)
{
    textOut(canvas, x - textWidth(canvas, text), y, text);
}

void TextOutMiddle(QPainter& canvas, int x1, int x2, const QString& text, int y)
{
    textOut(canvas, (x1 + x2 - textWidth(canvas, text)) / 2, y, text);
}

void SelectFont(QPainter& canvas, const QString& family, int points, bool bold, TColor color)
{
    QFont font(family, points);
    font.setBold(bold);
    canvas.setFont(font);
    canvas.setPen(colorOf(color));
}

void SelectThemeFont(QPainter& canvas, const QString& key, TColor color)
{
    const auto theme = palettehub::ColorThemeServices.get();
    const auto fontSet = theme ? theme->GetCurFontSet() : nullptr;
    if (const auto font = fontSet ? fontSet->GetFont(key) : nullptr)
        font->ApplyTo(canvas, color);
    else
        canvas.setPen(colorOf(color));
}

}  // namespace ZorControl::Canvas
