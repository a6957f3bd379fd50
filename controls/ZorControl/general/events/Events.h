#pragma once

#include "ZorPlugInterface/contract/AddressItem.h"
#include "classlib/NotifyEvent.h"

#include <QChar>
#include <QObject>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

// The event types the controls share. An event is a callable bound by its
// owner; arguments passed by reference may be changed by the handler for the caller.
namespace ZorControl {

using ZorPlugInterface::TShiftState;
using classlib::TNotifyEvent;

using TKeyEvent = std::function<void(QObject* sender, std::uint16_t& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;
// Sender, the button pressed or released, the keyboard modifiers held, the point in the sender.
using TMouseEvent =
    std::function<void(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
// Sender, the buttons held, the keyboard modifiers held, the point in the sender.
using TMouseMoveEvent =
    std::function<void(QObject* sender, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)>;
// A wheel turn the owner may handle; a handler sets handled to keep it from going further.
using TMouseWheelUpDownEvent =
    std::function<void(QObject* sender, Qt::KeyboardModifiers shift, QPoint mousePos, bool& handled)>;
// Sender, the code of the row clicked.
using TOnClickRowEvent = std::function<void(QObject* sender, const QString& codeNum)>;
using TGetVarStrProc = std::function<void(QString& text)>;
using TOnTechAreaClickEvent = std::function<void(QObject* sender, const QString& techName)>;
using TOnKLineDrawPosEvent = std::function<void(QObject* sender, int startPos, int endPos, int moveOffset)>;

// Runs an event handler when one is assigned. It runs a copy, so that the
// handler may replace or clear itself while it runs.
template <typename Handler, typename... Args>
void fireEvent(const Handler& handler, Args&&... args)
{
    if (const Handler copy = handler)
        copy(std::forward<Args>(args)...);
}

}  // namespace ZorControl
