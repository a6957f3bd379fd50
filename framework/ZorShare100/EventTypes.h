#pragma once

#include <QEvent>

// The terminal's own event types. Posted events stand in for the window
// messages of the Windows design; every type is listed here, in one
// enumeration, so that no two collide.
namespace ZorShare100 {

enum class ZorEvent : int {
    HostProgress = QEvent::User,  // a progress report to the host's main window
    Notice,                       // a change notice to a registered receiver
    HotKeyEnter,                  // enter the hot key at a position of the list
    LoginWindowShown,             // the login window has been shown for the first time
    ChartModuleChange,            // the chart data module's change of one module kind to its chart window
    End
};

static_assert(static_cast<int>(ZorEvent::End) <= QEvent::MaxUser);

constexpr QEvent::Type eventType(ZorEvent event)
{
    return static_cast<QEvent::Type>(event);
}

}  // namespace ZorShare100
