/*
 * Paints pieces of a title picture, caps with the key colour left out and a stretched middle, and
 * measures the scroll bar that narrows the grid's columns.
 */
#include "GraphKit/infogrids/detail/TitlePicture.h"

#include "ZorControl/general/paint/Pictures.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace GraphKit {

void CopyTitleCap(QPainter& canvas, const QImage& picture, const QRect& source, QPoint target)
{
    const QRect part = source.intersected(picture.rect());
    if (part.isEmpty())
        return;
    // Moves the target by as much as clipping cut off at the left and top: a source starting at
    // column -3 is drawn three pixels further right.
    ZorControl::drawTransparent(canvas, QRect(target + (part.topLeft() - source.topLeft()), part.size()),
                                picture.copy(part), TitleKeyColor);
}

void StretchTitleColumns(QPainter& canvas, const QImage& picture, int first, int last, const QRect& target)
{
    if (!ZorControl::hasPicture(picture) || target.isEmpty())
        return;
    // Both end columns count, hence the + 1.
    canvas.drawImage(target, picture, QRect(first, 0, last - first + 1, picture.height()));
}

int OwnVerticalScrollBarWidth(const QAbstractScrollArea& grid)
{
    const bool onlyVertical = grid.verticalScrollBar()->isVisible() && !grid.horizontalScrollBar()->isVisible();
    return onlyVertical ? grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid) : 0;
}

}  // namespace GraphKit
