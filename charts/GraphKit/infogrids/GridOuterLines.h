#pragma once

#include "GraphKit_export.h"

#include "ZorControl/general/paint/Colors.h"

class QPainter;
class QRect;

namespace GraphKit {

// The lines around a whole grid, drawn cell by cell in color: along the top
// of row 0, the bottom of the last row, the left of column 0 and the right
// of the last column.
GRAPHKIT_EXPORT void DrawGridOuterLines(QPainter& canvas, const QRect& cell, int col, int row, int colCount,
                                        int rowCount, ZorControl::TColor color);

}  // namespace GraphKit
