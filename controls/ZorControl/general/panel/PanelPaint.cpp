/*
 * Paints icons and frame sides for panels; the sides come from panelLine, which leaves out the end
 * point it is given.
 */
#include "ZorControl/general/panel/PanelPaint.h"

#include "ZorControl/general/paint/Pictures.h"

#include <QPainter>

namespace ZorControl {

void panelLine(QPainter& painter, QPoint from, QPoint to)
{
    // A zero step would still paint one pixel.
    if (from == to)
        return;
    // The sign of each axis gives a one-pixel step back from the far end, which Qt's drawLine
    // would include: (0, 0) to (0, 40) has step (0, 1) and ends at y = 39.
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    painter.drawLine(from, to - step);
}

void drawPanelIcon(QPainter& painter, QPoint at, const QImage& icon)
{
    drawPicture(painter, QRect(at, icon.size()), icon, pixelColor(icon, 0, icon.height() - 1));
}

void drawBorderLines(QPainter& painter, int width, int height, TBorderLine lines, TColor color)
{
    const int right = width - 1;
    const int bottom = height - 1;
    painter.setPen(colorOf(color));
    if (lines & blLeft)
        panelLine(painter, QPoint(0, 0), QPoint(0, bottom));
    if (lines & blRight)
        panelLine(painter, QPoint(right, 0), QPoint(right, bottom));
    if (lines & blTop)
        panelLine(painter, QPoint(0, 0), QPoint(right, 0));
    if (lines & blBottom)
        panelLine(painter, QPoint(0, bottom), QPoint(width, bottom));
}

}  // namespace ZorControl
