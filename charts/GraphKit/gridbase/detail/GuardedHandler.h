#pragma once

#include "ZorPlugInterface/contract/Guard.h"

#include <utility>

namespace GraphKit {

// Runs one of a grid's or panel's handlers (paint, mouse, key, wheel, timer)
// so that nothing thrown leaves it: an error is reported to DebugServers as
// "GraphKit.bpl-><unit>-><routine> 发生错误!..." and the control goes on.
template <typename Body>
void GuardedHandler(const char* unit, const char* routine, Body&& body)
{
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), QString::fromLatin1(unit), QString::fromLatin1(routine),
                                 std::forward<Body>(body));
}

}  // namespace GraphKit
