#pragma once

// Input for the quote-panel tests: mouse and wheel events sent straight to a widget.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <functional>

namespace paneltest {

inline void mouse(QWidget& widget, QEvent::Type type, QPoint point, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(point), widget.mapToGlobal(QPointF(point)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

inline void press(QWidget& widget, QPoint point)
{
    mouse(widget, QEvent::MouseButtonPress, point);
}

inline void release(QWidget& widget, QPoint point)
{
    mouse(widget, QEvent::MouseButtonRelease, point);
}

inline void click(QWidget& widget, QPoint point)
{
    press(widget, point);
    release(widget, point);
}

inline void doubleClick(QWidget& widget, QPoint point)
{
    click(widget, point);
    mouse(widget, QEvent::MouseButtonDblClick, point);
    release(widget, point);
}

inline void move(QWidget& widget, QPoint point)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(point), widget.mapToGlobal(QPointF(point)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// One wheel notch at point: negative delta turns towards the user.
inline bool wheel(QWidget& widget, QPoint point, int delta)
{
    QWheelEvent event(QPointF(point), widget.mapToGlobal(QPointF(point)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setAccepted(false);
    QCoreApplication::sendEvent(&widget, &event);
    return event.isAccepted();
}

// A parent that counts the input its children pass on to it.
struct InputCountingParent : QWidget {
    InputCountingParent() { setMouseTracking(true); }

    int keys = 0;
    int presses = 0;
    int moves = 0;
    int releases = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// Runs the event loop until condition holds or the deadline passes.
inline bool waitFor(const std::function<bool()>& condition, int deadlineMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > deadlineMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace paneltest
