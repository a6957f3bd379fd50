/*
 * Draws the outer frame of a grid piecemeal: each cell adds just the sides that lie on the grid's
 * border, so inner cells draw nothing and a one-cell grid gets all four.
 */
#include "GraphKit/infogrids/GridOuterLines.h"

#include "ZorControl/general/paint/Canvas.h"

namespace GraphKit {

void DrawGridOuterLines(QPainter& canvas, const QRect& cell, int col, int row, int colCount, int rowCount,
                        ZorControl::TColor color)
{
    using namespace ZorControl::Canvas;
// GraphKit has drawing routines of the same names and other arguments.
namespace Zc = ZorControl::Canvas;
    const int right = ZorControl::RightEdge(cell);
    const int bottom = ZorControl::BottomEdge(cell);
    if (row == 0)
        Zc::HorzLine(canvas, cell.left(), color, right, cell.top());
    // The closing lines lie one pixel inside the cell's bottom and right edges.
    if (row == rowCount - 1)
        Zc::HorzLine(canvas, cell.left(), color, right, bottom - 1);
    if (col == 0)
        Zc::VertLine(canvas, cell.left(), color, cell.top(), bottom);
    if (col == colCount - 1)
        Zc::VertLine(canvas, right - 1, color, cell.top(), bottom);
}

}  // namespace GraphKit
