/*
 * Sends mouse events in the widget's own coordinates straight to its handlers, which have finished
 * when the call returns, with press, move and release each building on sendMouse and a click being
 * a press and then a release.
 */
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

// Mouse events sent straight to a control, as a user's would arrive.
namespace StatusBarL2Test {

inline void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

inline void pressAt(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonPress, at, button, button);
}

inline void moveTo(QWidget& widget, QPoint at, Qt::MouseButtons held = Qt::NoButton)
{
    sendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, held);
}

inline void releaseAt(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    // The released button no longer counts as held, whereas a press names its button in both
    // places.
    sendMouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

inline void clickAt(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    pressAt(widget, at, button);
    releaseAt(widget, at, button);
}

}  // namespace StatusBarL2Test
