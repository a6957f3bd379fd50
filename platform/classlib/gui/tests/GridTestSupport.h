#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QWidget>

// Widgets of the grid tests are shown offscreen at a fixed size, so that their
// layout is done; scroll areas get no frame and no scroll bars, so that the
// viewport is the whole widget.
inline void showAt(QWidget& widget, int width, int height)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&widget)) {
        area->setFrameStyle(0);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    widget.resize(width, height);
    widget.show();
}

inline QImage shot(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// Only what the widget and its children paint, over the given colour.
inline QImage shotOver(QWidget& widget, const QColor& background)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
