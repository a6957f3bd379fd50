/*
 * Reads pixels from pictures, draws them with alpha or a transparent colour, and makes the scroll
 * triangles. drawPicture chooses the way and hands pictures without alpha to drawTransparent,
 * which clears the key colour in a scaled copy, so the caller's picture stays unchanged.
 */
#include "ZorControl/general/paint/Pictures.h"

#include <QPainter>
#include <QPolygon>

namespace ZorControl {

TColor pixelColor(const QImage& picture, int x, int y)
{
    if (!picture.valid(x, y))
        return clBlack;
    return tcolorOf(picture.pixelColor(x, y));
}

void drawTransparent(QPainter& painter, const QRect& target, const QImage& picture, TColor transparent)
{
    if (!hasPicture(picture) || target.isEmpty())
        return;
    // Fast scaling only repeats or drops pixels. Smooth scaling would mix the key with its
    // neighbours, and the exact comparison below would miss those.
    QImage keyed = picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                       .convertToFormat(QImage::Format_ARGB32);
    const QRgb key = colorOf(transparent).rgb() & RGB_MASK;
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] & RGB_MASK) == key)
                line[x] = 0;
    }
    painter.drawImage(target.topLeft(), keyed);
}

void drawPicture(QPainter& painter, const QRect& target, const QImage& picture, TColor transparent)
{
    if (!hasPicture(picture) || target.isEmpty())
        return;
    // Asks whether the picture can hold alpha, not whether a pixel uses it: an opaque ARGB picture
    // is not keyed.
    if (picture.hasAlphaChannel())
        painter.drawImage(target, picture);
    else
        drawTransparent(painter, target, picture, transparent);
}

namespace {

constexpr TColor ScrollTriangleKey = 0xFF00FF;

QImage scrollTriangle(TColor color, const QPolygon& points)
{
    // RGB32 has no alpha channel, so drawPicture keys these pictures.
    QImage picture(11, 7, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill must come before drawing.
    picture.fill(colorOf(ScrollTriangleKey));
    QPainter painter(&picture);
    painter.setPen(colorOf(color));
    painter.setBrush(colorOf(color));
    painter.drawPolygon(points);
    return picture;
}

}  // namespace

TScrollTriangles scrollTriangles(TColor color)
{
    // The corners stay one pixel inside the 11 x 7 picture. Up comes first, as in
    // TScrollTriangles.
    return {scrollTriangle(color, QPolygon({QPoint(1, 5), QPoint(5, 1), QPoint(9, 5)})),
            scrollTriangle(color, QPolygon({QPoint(1, 1), QPoint(9, 1), QPoint(5, 5)}))};
}

}  // namespace ZorControl
