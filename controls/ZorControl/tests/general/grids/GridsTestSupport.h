#pragma once

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

// Grid widgets in these tests are shown offscreen at a fixed size, so that
// their layout is done; scroll areas get no frame and no scroll bars, so that
// the viewport is the whole widget.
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

inline void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// Whether any pixel of the area differs from the colour.
inline bool anyPixelOtherThan(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != colour)
                return true;
    return false;
}
