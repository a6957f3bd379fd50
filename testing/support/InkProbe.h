#pragma once

// Pixel probes of text painters: what a painter inks on a white strip.

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <limits>

namespace testsupport {

struct Ink {
    int left = std::numeric_limits<int>::max();  // the leftmost inked column
    int right = -1;                              // the rightmost
    bool onlyReddish = true;                     // every inked pixel red blended with white
};

inline Ink inkOf(const std::function<void(QPainter&)>& paint, int width = 300, int height = 40)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter canvas(&image);
        paint(canvas);
    }
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == Qt::white)
                continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.onlyReddish = ink.onlyReddish && c.red() == 255 && c.green() == c.blue();
        }
    return ink;
}

}  // namespace testsupport
