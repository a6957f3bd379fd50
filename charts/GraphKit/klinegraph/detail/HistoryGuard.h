#pragma once

#include "ZorPlugInterface/contract/Guard.h"

#include <utility>

namespace GraphKit {

// Runs a mouse or key handler of the K-line graph; what it throws is reported, never passed on.
template <typename Body>
void GuardedHistory(const char* routine, Body&& body)
{
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), QStringLiteral("unTGraphHistory"),
                                 QString::fromLatin1(routine), std::forward<Body>(body));
}

}  // namespace GraphKit
