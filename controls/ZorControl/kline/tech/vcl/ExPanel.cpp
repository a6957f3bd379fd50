/*
 * Offers the wheel's vertical turn to the owner's handlers through one shared flag; a turn of 0
 * reaches OnMouseWheel alone. A flag still false leaves the event ignored, so Qt passes it to the
 * parent.
 */
#include "ZorControl/kline/tech/vcl/ExPanel.h"

#include <QWheelEvent>

namespace ZorControl {

void TExPanel::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    const QPoint pos = event->position().toPoint();
    const Qt::KeyboardModifiers shift = event->modifiers();
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, shift, delta, pos, handled);
    if (!handled && delta < 0 && OnMouseWheelDown)
        OnMouseWheelDown(this, shift, pos, handled);
    if (!handled && delta > 0 && OnMouseWheelUp)
        OnMouseWheelUp(this, shift, pos, handled);
    event->setAccepted(handled);
}

}  // namespace ZorControl
