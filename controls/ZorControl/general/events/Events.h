#pragma once

#include "ZorPlugInterface/contract/AddressItem.h"

#include <QChar>
#include <QObject>

#include <cstdint>
#include <functional>
#include <utility>

// The event types the controls share. An event is a callable bound by its
// owner; arguments passed by reference may be changed by the handler for the caller.
namespace ZorControl {

using ZorPlugInterface::TShiftState;

using TNotifyEvent = std::function<void(QObject* sender)>;
using TKeyEvent = std::function<void(QObject* sender, std::uint16_t& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;
// Sender, the button pressed or released, the keyboard modifiers held, the point in the sender.
using TMouseEvent =
    std::function<void(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
// Sender, the buttons held, the keyboard modifiers held, the point in the sender.
using TMouseMoveEvent =
    std::function<void(QObject* sender, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)>;

// Runs an event handler when one is assigned. It runs a copy, so that the
// handler may replace or clear itself while it runs.
template <typename Handler, typename... Args>
void fireEvent(const Handler& handler, Args&&... args)
{
    if (const Handler copy = handler)
        copy(std::forward<Args>(args)...);
}

}  // namespace ZorControl
