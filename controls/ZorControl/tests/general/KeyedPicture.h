#pragma once

#include <QColor>
#include <QImage>

namespace zorcontroltest {

// A 2 x 1 picture without alpha: magenta (the key colour) on the left, blue on the right.
inline QImage keyedPicture()
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, QColor(255, 0, 255));
    picture.setPixelColor(1, 0, QColor(0, 0, 255));
    return picture;
}

}  // namespace zorcontroltest
