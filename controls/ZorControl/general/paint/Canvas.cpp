/*
 * Draws lines, frames, dots and texts through a QPainter, with a shortcut that stores line pixels
 * straight into the image behind it. Pen lines go through TLineBatch and dot runs through
 * drawDots; both ask strokesAsPixelLines about the pen and PlainImageOf about the target, and use
 * the painter when either refuses or a line comes too near the image's edge. Both routes have to
 * set the same pixels, so a change to one must be matched in the other. Functions that set a pen,
 * brush or font leave it on the painter; TSavedState brackets drawing that must not.
 */
#include "ZorControl/general/paint/Canvas.h"

#include "ZorControl/general/paint/Fonts.h"
#include "palettehub/ColorThemeInterface.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace ZorControl::Canvas {

namespace {

void penLine(QPainter& canvas, TColor color, QPoint from, QPoint to)
{
    if (from == to)
        return;
    // The batch draws when it goes out of scope here, which also leaves the pen on the painter.
    TLineBatch line(canvas, ThinPen(color));
    line.AddWindowsLine(from, to);
}

// Whether the painter draws the pen's lines as TPixelLines writes them:
// opaque, solid, at most one pixel wide, aliased, painted over.
bool strokesAsPixelLines(const QPainter& canvas, const QPen& pen)
{
    // A direct write replaces the pixel outright, so whatever would make the painter blend, soften
    // or pattern it rules the shortcut out. Width 0, as ThinPen gives, passes.
    return pen.style() == Qt::SolidLine && pen.widthF() <= 1 && pen.brush().style() == Qt::SolidPattern &&
           pen.color().alpha() == 255 && canvas.opacity() == 1 && !canvas.testRenderHint(QPainter::Antialiasing) &&
           canvas.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// Lines written into an image's pixels as the painter's aliased cosmetic
// stroker sets them: ends in 26.6 fixed point, square caps half a pixel beyond
// them, one pixel per step along the longer axis (x when both are as long).
// Only lines that lie inside the image, one pixel from its edges, where the
// stroker clips nothing.
class TPixelLines {
public:
    explicit TPixelLines(QImage& image)
        : bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()), height_(image.height())
    {
    }
    // Testing the two ends is enough: the allowed area is a rectangle, so what lies between them
    // is inside too.
    bool Fits(const QLine& line) const { return inside(line.p1()) && inside(line.p2()); }

    void Write(const QLine& line, QRgb pixel) const
    {
        if (line.x1() == line.x2()) {
            writeColumn(line.x1(), std::min(line.y1(), line.y2()), std::max(line.y1(), line.y2()), pixel);
            return;
        }
        if (line.y1() == line.y2()) {
            QRgb* row = reinterpret_cast<QRgb*>(bits_ + line.y1() * stride_);
            // The + 1 takes in the right end, as std::fill stops before its last position: 3 to 6
            // sets four pixels.
            std::fill(row + std::min(line.x1(), line.x2()), row + std::max(line.x1(), line.x2()) + 1, pixel);
            return;
        }
        const bool steep = std::abs(line.dx()) < std::abs(line.dy());
        int major1 = 64 * (steep ? line.y1() : line.x1());
        int minor1 = 64 * (steep ? line.x1() : line.y1());
        int major2 = 64 * (steep ? line.y2() : line.x2());
        int minor2 = 64 * (steep ? line.x2() : line.y2());
        if (major1 > major2) {
            std::swap(major1, major2);
            std::swap(minor1, minor2);
        }
        // The divisor is above 0: axis-parallel lines have returned already, and the swap put the
        // smaller end first.
        const int step = int((qint64(minor2 - minor1) << 16) / (major2 - major1));  // 16.16
        major1 -= 32;  // the caps
        major2 += 32;
        int major = (major1 + 32) >> 6;
        const int end = (major2 + 32) >> 6;
        // Minor goes from 26.6 to 16.16 (times 1024) and back half a step, to where the cap
        // begins; the next line moves it on to the first pixel. For (10, 10) to (14, 12) step is
        // 32768, major runs from 10 to 14 and minor starts at 10.25 pixels, so y is 10, 10, 11,
        // 11, 12.
        int minor = minor1 * (1 << 10) - (step >> 1);
        minor += ((major * 64) + (step > 0 ? 32 : 0) - major1) * step >> 6;
        for (; major < end; ++major, minor += step) {
            if (steep)
                put(minor >> 16, major, pixel);
            else
                put(major, minor >> 16, pixel);
        }
    }

    // Dots from `from` on, `step` apart, as lines of no length set them.
    void WriteDots(QPoint from, QPoint step, int count, QRgb pixel) const
    {
        uchar* at = bits_ + from.y() * stride_ + from.x() * qsizetype(sizeof(QRgb));
        const qsizetype advance = step.y() * stride_ + step.x() * qsizetype(sizeof(QRgb));
        for (; count > 0; --count, at += advance)
            *reinterpret_cast<QRgb*>(at) = pixel;
    }

private:
    void put(int x, int y, QRgb pixel) const { reinterpret_cast<QRgb*>(bits_ + y * stride_)[x] = pixel; }
    // Axis-parallel lines cover both ends, as the stroker's caps make them.
    void writeColumn(int x, int top, int bottom, QRgb pixel) const
    {
        for (uchar* row = bits_ + top * stride_; top <= bottom; ++top, row += stride_)
            reinterpret_cast<QRgb*>(row)[x] = pixel;
    }
    // In an image 100 pixels wide x may be 1 to 98.
    bool inside(QPoint p) const { return p.x() >= 1 && p.y() >= 1 && p.x() < width_ - 1 && p.y() < height_ - 1; }

    uchar* bits_;
    qsizetype stride_;
    int width_;
    int height_;
};

// One-pixel dots from `from` on, `step` apart, `count` of them: lines of no
// length. A run that lies inside a plain image is written straight into it.
void drawDots(QPainter& canvas, TColor color, QPoint from, QPoint step, int count)
{
    const QPen pen = ThinPen(color);
    // Set before the count is looked at, so the painter carries this pen afterwards even when
    // nothing is drawn or the pixels are written directly.
    canvas.setPen(pen);
    if (count <= 0)
        return;
    QImage* image = strokesAsPixelLines(canvas, pen) ? PlainImageOf(canvas) : nullptr;
    if (image) {
        const TPixelLines pixels(*image);
        // The dots lie evenly on a straight run, so with the first and last inside, the rest are
        // too.
        if (pixels.Fits(QLine(from, from + step * (count - 1)))) {
            pixels.WriteDots(from, step, count, pen.color().rgba());
            return;
        }
    }
    TLineBatch dots(canvas, pen);
    for (int i = 0; i < count; ++i, from += step)
        dots.Add(from, from);
}

// Dots down from y1 while y <= y2, one every step pixels.
void dotColumn(QPainter& canvas, int x, int step, TColor color, int y1, int y2)
{
    // A negative gap can bring the step to 0 or below; at least 1 keeps the division valid and the
    // run going down.
    step = std::max(step, 1);
    // From 10 to 19 with step 5 makes 9 / 5 + 1 = 2 dots, at 10 and 15.
    drawDots(canvas, color, {x, y1}, {0, step}, y2 >= y1 ? (y2 - y1) / step + 1 : 0);
}

}  // namespace

void TLineBatch::AddWindowsLine(QPoint from, QPoint to)
{
    // Add draws both ends, so equal ends would still set one pixel.
    if (from == to)
        return;
    // One pixel back towards from on each axis where the ends differ: (2, 5) to (6, 5) is added as
    // 2 to 5, and (6, 5) to (2, 5) as 6 to 3.
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    Add(from, to - step);
}

const QImage* ImageBehind(const QPainter& canvas)
{
    const auto* device = canvas.device();
    const auto* image = device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
    const bool direct = image && image->devicePixelRatio() == 1 && canvas.combinedTransform().isIdentity();
    return direct ? image : nullptr;
}

QImage* PlainImageOf(QPainter& canvas)
{
    // The painter draws on this image, so it may be written through it.
    auto* image = const_cast<QImage*>(ImageBehind(canvas));
    // Direct writes bypass the painter's clip, so a clipped painter has to draw for itself.
    return image && IsWritableImage(*image) && !canvas.hasClipping() ? image : nullptr;
}

TSavedState::TSavedState(QPainter& canvas) : canvas_(canvas)
{
    // save and restore work as a stack: these scopes must nest, and the painter must outlive them.
    canvas_.save();
}

TSavedState::~TSavedState()
{
    canvas_.restore();
}

bool IsWritableImage(const QImage& image)
{
    // bits() on a shared image would detach it onto a new copy, and the writers store whole QRgb
    // words, so both sharing and other pixel formats are refused.
    const auto format = image.format();
    return !image.isNull() && image.isDetached() &&
           (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
            format == QImage::Format_ARGB32_Premultiplied);
}

void TLineBatch::Flush()
{
    if (lines_.empty())
        return;
    canvas_.setPen(pen_);
    QImage* image = strokesAsPixelLines(canvas_, pen_) ? PlainImageOf(canvas_) : nullptr;
    if (image) {
        const TPixelLines pixels(*image);
        // Lines the painter must draw go to the front, those that fit to the back. The order is
        // lost, which does not show: they share one opaque colour.
        const auto written = std::partition(lines_.begin(), lines_.end(),
                                            [&pixels](const QLine& line) { return !pixels.Fits(line); });
        // With alpha at 255 the same word is right for all three formats, premultiplied or not.
        const QRgb pixel = pen_.color().rgba();
        for (auto line = written; line != lines_.end(); ++line)
            pixels.Write(*line, pixel);
        lines_.erase(written, lines_.end());
    }
    if (!lines_.empty())
        canvas_.drawLines(lines_.data(), int(lines_.size()));
    // Leaves the batch ready for more lines, and the destructor's Flush with nothing to draw
    // twice.
    lines_.clear();
}

QPen ThinPen(TColor color)
{
    // Width 0 is Qt's cosmetic pen: one device pixel whatever the transform.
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
    // An aliased outline reaches one pixel past the width and height given, so a 10 x 10 rect is
    // passed as 9 x 9 to cover 0 to 9.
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
    // With gap 0, 10 to 20 gives 10 / 4 + 1 = 3 dots, at 10, 14 and 18. The ends may come in
    // either order, unlike in the vertical versions, which draw nothing when y2 is above y1.
    const int step = std::max(gap + 4, 1);
    drawDots(canvas, color, {std::min(x1, x2), y}, {step, 0}, std::abs(x2 - x1) / step + 1);
}

void DotVertLine(QPainter& canvas, int x, int gap, TColor color, int y1, int y2)
{
    dotColumn(canvas, x, gap + 4, color, y1, y2);
}

void DotVertLineT(QPainter& canvas, int x, int gap, TColor color, int y1, int y2)
{
    // A gap of 0 gives an unbroken column.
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
    // Text wider than the span sticks out on both sides: 0 to 100 with a width of 120 starts at
    // -10.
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
    // No theme, no font set and no such font all end in the else branch, where only the pen
    // changes.
    const auto theme = palettehub::ColorThemeServices.get();
    const auto fontSet = theme ? theme->GetCurFontSet() : nullptr;
    if (const auto font = fontSet ? fontSet->GetFont(key) : nullptr)
        font->ApplyTo(canvas, color);
    else
        canvas.setPen(colorOf(color));
}

}  // namespace ZorControl::Canvas
