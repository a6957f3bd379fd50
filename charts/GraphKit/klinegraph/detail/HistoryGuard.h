#pragma once

#include "GraphKit/graphbase/GraphBase.h"

#include <QString>

#include <utility>

namespace GraphKit {

// Runs an entry point of the K-line graph (a mouse, key or zoom handler, a
// setter that may call the owner) as a guarded step: what it throws is
// reported, never passed on, and an owner's handler that frees the graph ends
// the steps nested in it before they touch the graph.
template <typename Body>
void GuardedHistory(const TGraphBase& graph, const char* routine, Body&& body)
{
    graph.RunGuardedStep(QStringLiteral("unTGraphHistory"), QString::fromLatin1(routine), std::forward<Body>(body));
}

}  // namespace GraphKit
