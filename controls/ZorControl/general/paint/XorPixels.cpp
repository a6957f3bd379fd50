/*
 * Flips the given bits in a rectangle of a 32-bit image, so repeating the call restores the
 * pixels; XorTarget finds the image a painter draws on, or null when it is no 32-bit image.
 */
#include "ZorControl/general/paint/XorPixels.h"

#include <QPainter>

#include <algorithm>

namespace ZorControl {

void XorPixels(QImage& image, int x1, int x2, int y1, int y2, QRgb bits)
{
    if (image.depth() != 32)
        return;
    // Both ends are inclusive; a rectangle wholly outside leaves an empty range.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, image.width() - 1);
    y2 = std::min(y2, image.height() - 1);
    for (int y = y1; y <= y2; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = x1; x <= x2; ++x)
            line[x] ^= bits;
    }
}

QImage* XorTarget(const QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    return image->depth() == 32 ? image : nullptr;
}

}  // namespace ZorControl
