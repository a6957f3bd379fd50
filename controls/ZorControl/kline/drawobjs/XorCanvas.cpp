/*
 * Draws lines, frames and text by flipping colour bits in 32-bit pixels. NotXorPen and XorPen
 * reduce a colour to the bits to flip, Line and Frame choose the pixels, and flip changes one
 * pixel if it lies inside the image. Text takes two steps: TextImage paints it on black, then
 * Invert lays it over the target. To erase, a caller repeats the call with the same arguments.
 */
#include "ZorControl/kline/drawobjs/XorCanvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace ZorControl::XorCanvas {

namespace {

constexpr QRgb ColourBits = 0x00FFFFFF;
constexpr int DashPeriod = 24;
constexpr int DashOn = 18;

void flip(QImage& image, std::int64_t x, std::int64_t y, QRgb bits)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    reinterpret_cast<QRgb*>(image.scanLine(int(y)))[x] ^= bits;
}

// The minor coordinate at step i of n along a run of `delta`, rounded to the
// nearest pixel. Long double holds the product of two 33-bit spans exactly.
std::int64_t minorAt(std::int64_t i, std::int64_t n, std::int64_t delta)
{
    // Rounding works on the absolute value, so runs up and down mirror each other: i = 1, n = 2
    // gives 2 for delta 3 and -2 for delta -3.
    const auto step = std::int64_t(std::floor((static_cast<long double>(i) * std::abs(delta)) / n + 0.5L));
    return delta < 0 ? -step : step;
}

}  // namespace

TXorPen NotXorPen(QRgb colour, bool dashed)
{
    // On white the line shows in the given colour: red FF0000 gives bits 00FFFF, and FFFFFF ^
    // 00FFFF = FF0000. A white pen has no bits and changes nothing.
    return {~colour & ColourBits, dashed};
}

TXorPen XorPen(QRgb colour)
{
    return {colour & ColourBits, false};
}

bool CanXor(const QImage& image)
{
    return image.depth() == 32;
}

void Line(QImage& image, QPoint from, QPoint to, const TXorPen& pen)
{
    if (!CanXor(image))
        return;
    const std::int64_t dx = std::int64_t(to.x()) - from.x();
    const std::int64_t dy = std::int64_t(to.y()) - from.y();
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const std::int64_t steps = alongX ? std::abs(dx) : std::abs(dy);
    if (steps == 0)
        return;
    // Only the steps whose major coordinate lies in the image are walked.
    const std::int64_t start = alongX ? from.x() : from.y();
    const std::int64_t extent = alongX ? image.width() : image.height();
    const int sign = (alongX ? dx : dy) < 0 ? -1 : 1;
    // Solves 0 <= start + sign * i < extent for i. From x = -10 to 20 in an image 100 wide, i runs
    // from 10 to 29.
    std::int64_t first = sign > 0 ? -start : start - (extent - 1);
    std::int64_t last = sign > 0 ? extent - 1 - start : start;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, steps - 1);
    for (std::int64_t i = first; i <= last; ++i) {
        // The dash phase counts from the line's own start, not from the first visible step, so
        // clipping does not shift the pattern.
        if (pen.dashed && i % DashPeriod >= DashOn)
            continue;
        const std::int64_t major = start + sign * i;
        const std::int64_t minor = (alongX ? from.y() : from.x()) + minorAt(i, steps, alongX ? dy : dx);
        if (alongX)
            flip(image, major, minor, pen.bits);
        else
            flip(image, minor, major, pen.bits);
    }
}

void Frame(QImage& image, QPoint topLeft, QPoint bottomRight, const TXorPen& pen)
{
    if (!CanXor(image))
        return;
    const int left = topLeft.x();
    const int top = topLeft.y();
    const int right = bottomRight.x() - 1;
    const int bottom = bottomRight.y() - 1;
    if (right < left || bottom < top)
        return;
    for (int x = left; x <= right; ++x) {
        flip(image, x, top, pen.bits);
        // A frame one row high would otherwise flip its pixels twice and vanish; the column loop
        // guards a width of one likewise.
        if (bottom != top)
            flip(image, x, bottom, pen.bits);
    }
    for (int y = top + 1; y < bottom; ++y) {
        flip(image, left, y, pen.bits);
        if (right != left)
            flip(image, right, y, pen.bits);
    }
}

QImage TextImage(QSize size, const QFont& font, QRgb colour, const QRect& textRect, const QString& text)
{
    QImage image(size, QImage::Format_RGB32);
    // Black has no colour bits, so Invert leaves the target unchanged wherever there is no text.
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(colour));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text);
    return image;
}

void Invert(QImage& image, const QImage& source, const QRect& from, QPoint to)
{
    if (!CanXor(image) || !CanXor(source))
        return;
    const QRect part = from & source.rect();
    // The shift comes from the requested rectangle, not the clipped one, so clipping does not move
    // the picture: from.left() = -5 and to.x() = 10 put source column 0 at 15.
    const std::int64_t shiftX = std::int64_t(to.x()) - from.left();
    const std::int64_t shiftY = std::int64_t(to.y()) - from.top();
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = part.left(); x <= part.right(); ++x)
            flip(image, shiftX + x, shiftY + y, line[x] & ColourBits);
    }
}

}  // namespace ZorControl::XorCanvas

