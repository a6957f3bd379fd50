#include "ZorControl/kline/bars/PixelSink.h"

#include "ZorControl/general/paint/Canvas.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace ZorControl::KLineBars {

namespace {

TColor tcolor(QRgb color)
{
    return TColor(qRed(color) | qGreen(color) << 8 | qBlue(color) << 16);
}

// Parameters t0..t1 of the part of from + t * (to - from) inside [low, high] on one
// axis; false when no part is.
bool clipAxis(double from, double delta, double low, double high, double& t0, double& t1)
{
    if (delta == 0)
        return from >= low && from <= high;
    double a = (low - from) / delta;
    double b = (high - from) / delta;
    if (a > b)
        std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
}

}  // namespace

TImageSink::TImageSink(QImage& image)
    : bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()), height_(image.height())
{
}

bool TImageSink::CanWrite(const QImage& image)
{
    return Canvas::IsWritableImage(image);
}

void TImageSink::FillRect(int left, int top, int right, int bottom, QRgb color)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom)
        return;
    const QRgb pixel = 0xFF000000 | color;
    if (right - left == 1) {
        for (int y = top; y < bottom; ++y)
            Row(y)[left] = pixel;
        return;
    }
    for (int y = top; y < bottom; ++y)
        std::fill(Row(y) + left, Row(y) + right, pixel);
}

void TImageSink::VertLine(int x, int y1, int y2, QRgb color)
{
    if (y1 <= y2)
        FillRect(x, y1, x + 1, y2, color);
    else
        FillRect(x, y2 + 1, x + 1, y1 + 1, color);
}

void TImageSink::HorzLine(int x1, int x2, int y, QRgb color)
{
    if (x1 <= x2)
        FillRect(x1, y, x2, y + 1, color);
    else
        FillRect(x2 + 1, y, x1 + 1, y + 1, color);
}

void TImageSink::FrameRect(int left, int top, int right, int bottom, QRgb color)
{
    // A rectangle one pixel wide or high gets its row or column once from each side.
    FillRect(left, top, right, top + 1, color);
    FillRect(left, bottom - 1, right, bottom, color);
    FillRect(left, top + 1, left + 1, bottom - 1, color);
    FillRect(right - 1, top + 1, right, bottom - 1, color);
}

void TImageSink::Polyline(std::span<const QPoint> points, QRgb color)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        Segment(points[i - 1], points[i], color);
}

void TImageSink::Segment(QPoint from, QPoint to, QRgb color)
{
    // Steps k = 0 .. steps - 1 along the major axis; the minor offset of step k is
    // k * minor / steps rounded, halves down, as Bresenham's error term gives it.
    const std::int64_t dx = std::int64_t(to.x()) - from.x();
    const std::int64_t dy = std::int64_t(to.y()) - from.y();
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t steps = xMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t minor = xMajor ? std::abs(dy) : std::abs(dx);
    if (steps == 0)
        return;
    const int xStep = dx > 0 ? 1 : -1;
    const int yStep = dy > 0 ? 1 : -1;
    const QRgb pixel = 0xFF000000 | color;
    if (Contains(from) && Contains(to)) {
        const qsizetype rowStep = yStep * stride_ / qsizetype(sizeof(QRgb));
        const qsizetype majorStep = xMajor ? xStep : rowStep;
        const qsizetype minorStep = xMajor ? rowStep : xStep;
        QRgb* p = Row(from.y()) + from.x();
        // Without branches on the error: its sign is a mask.
        for (std::int64_t k = 0, error = 2 * minor - steps; k < steps; ++k) {
            *p = pixel;
            const std::int64_t step = -std::int64_t(error > 0);
            p += majorStep + (minorStep & step);
            error += 2 * minor - (2 * steps & step);
        }
        return;
    }
    // Only the steps whose ideal point lies within a pixel of the image can hit it.
    double t0 = 0;
    double t1 = 1;
    if (!clipAxis(from.x(), double(dx), -1, width_, t0, t1) || !clipAxis(from.y(), double(dy), -1, height_, t0, t1))
        return;
    const std::int64_t first = std::max<std::int64_t>(0, std::int64_t(std::floor(t0 * double(steps))) - 1);
    const std::int64_t last = std::min<std::int64_t>(steps - 1, std::int64_t(std::ceil(t1 * double(steps))) + 1);
    // The minor offset of step `first`, ceil((2 first minor - steps) / 2 steps), and its
    // error term, by quotient and remainder: first * minor fills 64 bits unsigned.
    const std::uint64_t product = std::uint64_t(first) * std::uint64_t(minor);
    const auto remainder = std::int64_t(product % std::uint64_t(steps));
    const bool roundsUp = 2 * remainder > steps;
    const auto offset = std::int64_t(product / std::uint64_t(steps)) + std::int64_t(roundsUp);
    std::int64_t error = 2 * minor - steps + 2 * (remainder - (roundsUp ? steps : 0));
    std::int64_t x = from.x() + (xMajor ? first : offset) * xStep;
    std::int64_t y = from.y() + (xMajor ? offset : first) * yStep;
    for (std::int64_t k = first; k <= last; ++k) {
        if (x >= 0 && x < width_ && y >= 0 && y < height_)
            Row(int(y))[x] = pixel;
        if (error > 0) {
            (xMajor ? y : x) += xMajor ? yStep : xStep;
            error -= 2 * steps;
        }
        error += 2 * minor;
        (xMajor ? x : y) += xMajor ? xStep : yStep;
    }
}

void TPainterSink::VertLine(int x, int y1, int y2, QRgb color)
{
    Canvas::VertLine(canvas_, x, tcolor(color), y1, y2);
}

void TPainterSink::HorzLine(int x1, int x2, int y, QRgb color)
{
    Canvas::HorzLine(canvas_, x1, tcolor(color), x2, y);
}

void TPainterSink::FillRect(int left, int top, int right, int bottom, QRgb color)
{
    Canvas::FillRect(canvas_, EdgeRect(left, top, right, bottom), tcolor(color));
}

void TPainterSink::FrameRect(int left, int top, int right, int bottom, QRgb color)
{
    Canvas::FrameRect(canvas_, EdgeRect(left, top, right, bottom), tcolor(color));
}

void TPainterSink::Polyline(std::span<const QPoint> points, QRgb color)
{
    // Line by line: the painter's own polyline keeps the last point of some directions.
    for (std::size_t i = 1; i < points.size(); ++i)
        Canvas::Line(canvas_, points[i - 1], points[i], tcolor(color));
}

TCanvasSink::TCanvasSink(QPainter& canvas)
{
    if (QImage* image = Canvas::PlainImageOf(canvas))
        image_.emplace(*image);
    else
        painter_.emplace(canvas);
}

}  // namespace ZorControl::KLineBars
