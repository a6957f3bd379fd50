#pragma once

#include "GraphKit_export.h"

#include "ZorControl/kline/tech/draw/TechIndicatorTable.h"

#include <QString>

// What the K-line graph's indicator area draws for each indicator name. It is
// ZorControl's indicator-pane table (TechIndicatorTable), the two drawing
// the same rows, but for the rows listed in TechPaneTable.cpp, where this area
// differs.
namespace GraphKit {

// The row of a name; nullptr for a name without one.
GRAPHKIT_EXPORT const ZorControl::TechDraw::TTechIndicator* TechPaneRow(const QString& name);

}  // namespace GraphKit
