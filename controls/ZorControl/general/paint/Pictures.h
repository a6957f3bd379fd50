#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QRect>

class QPainter;

// Pictures of the controls' glyphs and backgrounds are QImages. One with an
// alpha channel draws with its own transparency; one without marks its
// transparent parts with one colour, which a control names (or takes from a
// corner pixel).
namespace ZorControl {

// An empty image counts as no picture.
inline bool hasPicture(const QImage& picture)
{
    return !picture.isNull() && picture.width() > 0 && picture.height() > 0;
}

// The colour of a pixel as $BBGGRR; black for a point outside the picture.
ZORCONTROL_EXPORT TColor pixelColor(const QImage& picture, int x, int y);

// Stretches picture over target, leaving out the pixels of the transparent colour.
ZORCONTROL_EXPORT void drawTransparent(QPainter& painter, const QRect& target, const QImage& picture,
                                       TColor transparent);
// Draws picture over target: with its own alpha when it has an alpha channel,
// else keyed by the transparent colour.
ZORCONTROL_EXPORT void drawPicture(QPainter& painter, const QRect& target, const QImage& picture,
                                   TColor transparent);

// The scroll triangles of a short-line list: 11 x 7 pictures on the transparent magenta, the
// triangle's outline and inside in color.
struct TScrollTriangles {
    QImage up;
    QImage down;
};
ZORCONTROL_EXPORT TScrollTriangles scrollTriangles(TColor color);

}  // namespace ZorControl
