#pragma once

#include "ZorControl_export.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QFont;

// Exclusive-or drawing on a 32-bit image, done on the pixels themselves:
// drawing the same thing twice restores the picture. The raster engine's XOR
// lines go through worker threads, which costs more than a few lines.
namespace ZorControl::XorCanvas {

// The colour bits a pen flips. A "not xor" pen of colour c flips the bits of
// not c; an "xor" pen flips those of c. Dashed pens skip 6 of every 24 pixels.
struct TXorPen {
    QRgb bits = 0;
    bool dashed = false;
};

ZORCONTROL_EXPORT TXorPen NotXorPen(QRgb colour, bool dashed = false);
ZORCONTROL_EXPORT TXorPen XorPen(QRgb colour);

// Only 32-bit images are drawn on.
ZORCONTROL_EXPORT bool CanXor(const QImage& image);

// The pixels from `from` towards `to`, the last one left out; only those
// inside the image are touched.
ZORCONTROL_EXPORT void Line(QImage& image, QPoint from, QPoint to, const TXorPen& pen);
// The outline of the rectangle from topLeft to bottomRight - 1, each pixel once.
ZORCONTROL_EXPORT void Frame(QImage& image, QPoint topLeft, QPoint bottomRight, const TXorPen& pen);
// A black image of `size` with text written in colour at the top left of textRect,
// the source for Invert.
ZORCONTROL_EXPORT QImage TextImage(QSize size, const QFont& font, QRgb colour, const QRect& textRect,
                                   const QString& text);
// Flips the image's pixels by those of `source` (its part `from`) placed at `to`.
ZORCONTROL_EXPORT void Invert(QImage& image, const QImage& source, const QRect& from, QPoint to);

}  // namespace ZorControl::XorCanvas
