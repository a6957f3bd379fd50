#pragma once

#include <QImage>
#include <QRect>

#include <algorithm>

namespace bench {

// How many pixels of a 32-bit image's area have the colour: how a drawing
// benchmark checks that it drew what it measures.
inline int countPixels(const QImage& image, const QRect& area, QRgb color)
{
    const QRect inside = area & image.rect();
    int found = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        found += int(std::count(row + inside.left(), row + inside.right() + 1, color));
    }
    return found;
}

}  // namespace bench
