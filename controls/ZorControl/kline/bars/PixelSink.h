#pragma once

#include "ZorControl_export.h"

#include <QPoint>
#include <QRgb>

#include <optional>
#include <span>

class QImage;
class QPainter;

// Where the bar pass puts its lines and rectangles. Edges follow the Windows
// pen: a line leaves out its last pixel, a rectangle covers left..right - 1
// and top..bottom - 1 and is empty unless right > left and bottom > top.
namespace ZorControl::KLineBars {

class ZORCONTROL_EXPORT TPixelSink {
public:
    virtual ~TPixelSink() = default;
    virtual void VertLine(int x, int y1, int y2, QRgb color) = 0;
    virtual void HorzLine(int x1, int x2, int y, QRgb color) = 0;
    virtual void FillRect(int left, int top, int right, int bottom, QRgb color) = 0;
    // The outline only; a rectangle at most two pixels wide or high is all outline.
    virtual void FrameRect(int left, int top, int right, int bottom, QRgb color) = 0;
    // Lines through the points; only the last point is left out.
    virtual void Polyline(std::span<const QPoint> points, QRgb color) = 0;
};

// Writes the pixels of a 32-bit image itself, clipped to the image; lines are
// stepped with Bresenham's rule (halves towards the start's side).
class ZORCONTROL_EXPORT TImageSink final : public TPixelSink {
public:
    // The image must be one that CanWrite accepts.
    explicit TImageSink(QImage& image);
    // 32-bit pixels, not shared with another image.
    static bool CanWrite(const QImage& image);

    void VertLine(int x, int y1, int y2, QRgb color) override;
    void HorzLine(int x1, int x2, int y, QRgb color) override;
    void FillRect(int left, int top, int right, int bottom, QRgb color) override;
    void FrameRect(int left, int top, int right, int bottom, QRgb color) override;
    void Polyline(std::span<const QPoint> points, QRgb color) override;

private:
    // The pixels from `from` towards `to`, `to` left out.
    void Segment(QPoint from, QPoint to, QRgb color);
    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }
    bool Contains(QPoint p) const { return p.x() >= 0 && p.x() < width_ && p.y() >= 0 && p.y() < height_; }

    uchar* bits_;
    qsizetype stride_;
    int width_;
    int height_;
};

// Draws through a painter, with its pen and brush: any device, transform or clip.
class ZORCONTROL_EXPORT TPainterSink final : public TPixelSink {
public:
    explicit TPainterSink(QPainter& canvas) : canvas_(canvas) {}

    void VertLine(int x, int y1, int y2, QRgb color) override;
    void HorzLine(int x1, int x2, int y, QRgb color) override;
    void FillRect(int left, int top, int right, int bottom, QRgb color) override;
    void FrameRect(int left, int top, int right, int bottom, QRgb color) override;
    void Polyline(std::span<const QPoint> points, QRgb color) override;

private:
    QPainter& canvas_;
};

// The image's own pixels when canvas paints on a writable 32-bit image without
// transform or clip, else the painter.
class ZORCONTROL_EXPORT TCanvasSink {
public:
    explicit TCanvasSink(QPainter& canvas);
    TPixelSink& operator*() { return image_ ? static_cast<TPixelSink&>(*image_) : *painter_; }

private:
    std::optional<TImageSink> image_;
    std::optional<TPainterSink> painter_;
};

}  // namespace ZorControl::KLineBars
