#pragma once

#include "ZorPlugInterface/contract/Guard.h"

#include <utility>

namespace StatusBarL2 {

// Runs one of a control's handlers (paint, mouse, a followed control's
// signal) so that nothing an owner's event handler throws leaves it: the
// error is reported to DebugServers as "StatusBarL2.bpl-><unit>-><routine>
// 发生错误!..." and the control goes on.
template <typename Body>
void guardedHandler(const char* unit, const char* routine, Body&& body)
{
    ZorPlugInterface::RunGuarded(QStringLiteral("StatusBarL2"), QString::fromLatin1(unit),
                                 QString::fromLatin1(routine), std::forward<Body>(body));
}

}  // namespace StatusBarL2
