#pragma once

#include "GraphKit/graphbase/GraphBase.h"

#include <QString>

#include <utility>

namespace GraphKit {

// Runs a mouse, key or zoom handler of the K-line graph as a guarded step:
// what it throws is reported, never passed on, and an owner's handler that
// frees the graph ends the steps nested in it before they touch the graph.
template <typename Body>
void GuardedHistory(const TGraphBase& graph, const char* routine, Body&& body)
{
    graph.RunGuardedStep(QStringLiteral("unTGraphHistory"), QString::fromLatin1(routine), std::forward<Body>(body));
}

}  // namespace GraphKit
