#pragma once

// Mouse input as a widget receives it, at points the test chooses (outside
// the widget too, as while the mouse is held).
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

namespace statusbartest {

inline void sendMouse(QWidget& target, QEvent::Type type, QPoint point, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(point), QPointF(target.mapToGlobal(point)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

inline void press(QWidget& target, QPoint point, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(target, QEvent::MouseButtonPress, point, button);
}

inline void move(QWidget& target, QPoint point)
{
    sendMouse(target, QEvent::MouseMove, point);
}

inline void release(QWidget& target, QPoint point, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(target, QEvent::MouseButtonRelease, point, button);
}

// A press inside and the release at point.
inline void click(QWidget& target, QPoint releaseAt = QPoint(1, 1))
{
    press(target, QPoint(1, 1));
    release(target, releaseAt);
}

// The colour the widget shows at point, its children included.
inline QColor shownColor(QWidget& widget, QPoint point)
{
    return widget.grab().toImage().pixelColor(point);
}

}  // namespace statusbartest
