#pragma once

// Where a panel painter inks a black image: the bounding box of every pixel it changed.

#include <QImage>
#include <QPainter>
#include <QRect>

#include <functional>

namespace pricepaneltest {

inline QRect InkBounds(const std::function<void(QPainter&)>& paint, QSize size = {390, 300})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter canvas(&image);
        paint(canvas);
    }
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

}  // namespace pricepaneltest
