#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/events/Events.h"

#include <QFrame>
#include <QPoint>

#include <functional>

namespace ZorControl {

// Sender, the keyboard modifiers, the wheel's turn (120 a notch, positive
// away from the user) and the mouse in the sender; a handler sets handled to
// keep the event from going further.
using TMouseWheelEvent =
    std::function<void(QObject* sender, Qt::KeyboardModifiers shift, int wheelDelta, QPoint mousePos, bool& handled)>;

// A panel that hands its wheel turns to its owner: OnMouseWheel first, then,
// unless that handled it, OnMouseWheelDown or OnMouseWheelUp; an unhandled
// turn goes on to the parent.
class ZORCONTROL_EXPORT TExPanel : public QFrame {
public:
    using QFrame::QFrame;

    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;

protected:
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace ZorControl
