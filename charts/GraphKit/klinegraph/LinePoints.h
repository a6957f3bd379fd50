#pragma once

#include "GraphKit_export.h"

#include <QPoint>

#include <vector>

namespace GraphKit {

// Appends the points of Bresenham's line from (x1, y1) to (x2, y2) after the
// start, which ends the previous segment: each point whose x differs from
// the point before it, so at most one point per x column.
GRAPHKIT_EXPORT void AddLinePoints(int x1, int y1, int x2, int y2, std::vector<QPoint>& points);

}  // namespace GraphKit
