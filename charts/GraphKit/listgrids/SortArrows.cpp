#include "GraphKit/listgrids/SortArrows.h"

#include <QPolygon>

namespace GraphKit {

TSortArrows::TSortArrows() : picture_(2 * Width, Height, QImage::Format_ARGB32_Premultiplied)
{
    // The transparent background stands for the fuchsia colour key of a bitmap.
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    painter.setPen(Qt::red);
    painter.setBrush(Qt::red);
    painter.drawPolygon(QPolygon({QPoint(0, 4), QPoint(3, 1), QPoint(6, 4)}));
    painter.drawPolygon(QPolygon({QPoint(7, 1), QPoint(13, 1), QPoint(10, 4)}));
}

void TSortArrows::Draw(QPainter& canvas, int x, int y, bool up) const
{
    canvas.drawImage(QPoint(x, y), picture_, QRect(up ? 0 : Width, 0, Width, Height));
}

}  // namespace GraphKit
