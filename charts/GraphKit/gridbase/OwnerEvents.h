#pragma once

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/tabs/TabStrip.h"

#include <QObject>
#include <QPointer>

#include <utility>

namespace GraphKit {

// Runs an owner's handler on behalf of control; false when the handler
// destroyed the control, whose members must then be left alone.
template <typename Handler, typename... Args>
[[nodiscard]] bool FireOwnerEvent(QObject& control, const Handler& handler, Args&&... args)
{
    const QPointer<QObject> alive(&control);
    ZorControl::fireEvent(handler, std::forward<Args>(args)...);
    return !alive.isNull();
}

// ZorControl::tabChangeAllowed for a handler that may destroy control: false
// when the handler refused the change or left control destroyed.
[[nodiscard]] inline bool OwnerAllowsTabChange(QObject& control, const ZorControl::TTabChangeEvent& onChange,
                                               QObject* sender, int newTab)
{
    bool allowChange = true;
    return FireOwnerEvent(control, onChange, sender, newTab, allowChange) && allowChange;
}

}  // namespace GraphKit
