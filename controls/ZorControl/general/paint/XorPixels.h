#pragma once

#include "ZorControl_export.h"

#include <QImage>

class QPainter;

namespace ZorControl {

// Inverts the colour bits of the pixels x1..x2, y1..y2 (inclusive, clipped to
// the image) of a 32-bit image, as a raster XOR pen does; twice over restores
// them. Done on the pixels themselves: the paint engine hands XOR lines to
// worker threads, which costs more than the few thousand pixels of a cursor.
// Images of another depth are left as they are.
ZORCONTROL_EXPORT void XorPixels(QImage& image, int x1, int x2, int y1, int y2, QRgb bits);

// The back buffer a painter draws on, when it is an image that XorPixels can change.
ZORCONTROL_EXPORT QImage* XorTarget(const QPainter& painter);

}  // namespace ZorControl
