#pragma once

#include "ZorPlugInterface/contract/Guard.h"

#include <QString>

#include <utility>

namespace host {

// The name under which the host reports the errors of its guarded routines.
inline QString hostPackageName()
{
    return QStringLiteral("Zor2");
}

// Runs a routine of one of the host's units; an error is reported as
// "Zor2.bpl-><unit>-><routine> 发生错误!...".
template <typename Body>
void runHostGuarded(const QString& unit, const QString& routine, Body&& body)
{
    ZorPlugInterface::RunGuarded(hostPackageName(), unit, routine, std::forward<Body>(body));
}

}  // namespace host
