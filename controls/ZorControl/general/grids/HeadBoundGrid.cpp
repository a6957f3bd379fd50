/*
 * Adds rules for sizing, fixed rows and columns, selection and scrolling to the drawing grid.
 * Shrinking the grid lowers the fixed counts to fit, whereas setting a fixed count out of range
 * throws. Both size setters pass through ChangeSize, which puts the old size back on failure.
 * Moving the current cell asks SelectCell first, then stores the cell and anchor, and scrolls if
 * wanted.
 */
#include "ZorControl/general/grids/detail/HeadBoundGrid.h"

#include <algorithm>

namespace ZorControl {

using classlib::EInvalidGridOperation;
using classlib::TGridCoord;
using classlib::TGridRect;

THeadBoundGrid::THeadBoundGrid(QWidget* parent) : classlib::TDrawGrid(parent) {}

void THeadBoundGrid::SetColCount(int value)
{
    if (value == GetColCount())
        return;
    value = std::max(value, 0);
    // The fixed columns are reduced before the size changes, so they never exceed the new column
    // count.
    if (const int fixedCols = FixedColsForColCount(value); fixedCols != GetFixedCols())
        StoreFixed(fixedCols, GetFixedRows());
    ChangeSize(value, GetRowCount());
    if (GetOptions() & classlib::goRowSelect) {
        StoreAnchor({GetColCount() - 1, GetAnchor().Y});
        InvalidateGrid();
    }
}

int THeadBoundGrid::FixedColsForColCount(int count) const
{
    // Leaves at least one column unfixed where there is one: with 2 fixed columns, a count of 2
    // gives 1, a count of 3 keeps 2 and a count of 0 gives 0.
    return GetFixedCols() >= count ? std::max(count - 1, 0) : GetFixedCols();
}

void THeadBoundGrid::SetRowCount(int value)
{
    if (value == GetRowCount())
        return;
    value = std::max(value, 0);
    // Unlike columns, all rows may be fixed: with 2 fixed rows, a count of 2 keeps both and a
    // count of 1 leaves 1.
    if (value < GetFixedRows())
        StoreFixed(GetFixedCols(), value);
    ChangeSize(GetColCount(), value);
}

void THeadBoundGrid::SetFixedCols(int value)
{
    if (value == GetFixedCols())
        return;
    if (value < 0)
        throw EInvalidGridOperation(classlib::SGridIndexOutOfRange);
    if (value > GetColCount())
        throw EInvalidGridOperation(classlib::SFixedColTooBig);
    StoreFixed(value, GetFixedRows());
    InitializeGrid();
    InvalidateGrid();
}

void THeadBoundGrid::SetFixedRows(int value)
{
    if (value == GetFixedRows())
        return;
    if (value < 0)
        throw EInvalidGridOperation(classlib::SGridIndexOutOfRange);
    if (value > GetRowCount())
        throw EInvalidGridOperation(classlib::SFixedRowTooBig);
    StoreFixed(GetFixedCols(), value);
    InitializeGrid();
    InvalidateGrid();
}

void THeadBoundGrid::ChangeSize(int newColCount, int newRowCount)
{
    const int oldColCount = GetColCount();
    const int oldRowCount = GetRowCount();
    try {
        classlib::TDrawGrid::ChangeSize(newColCount, newRowCount);
    } catch (...) {
        classlib::TDrawGrid::ChangeSize(oldColCount, oldRowCount);
        InvalidateGrid();
        throw;
    }
}

TGridRect THeadBoundGrid::GetSelection() const
{
    TGridRect selection = classlib::TDrawGrid::GetSelection();
    if (GetOptions() & classlib::goRowSelect) {
        // In row selection the whole row counts as selected, whichever columns the stored cells
        // name.
        selection.Left = 0;
        selection.Right = GetColCount() - 1;
    }
    return selection;
}

void THeadBoundGrid::MoveCurrent(int col, int row, bool moveAnchor, bool show)
{
    if (col < -1 || row < -1 || col > GetColCount() || row > GetRowCount())
        throw EInvalidGridOperation(classlib::SGridIndexOutOfRange);
    // A refusal leaves the current cell, anchor and scroll position as they were.
    if (!SelectCell(col, row))
        return;
    StoreCurrent({col, row});
    // Without range selection the anchor follows the current cell even when the caller asked to
    // leave it.
    if (moveAnchor || !(GetOptions() & classlib::goRangeSelect))
        StoreAnchor({col, row});
    if (show)
        ClampInView({col, row});
    InvalidateGrid();
}

void THeadBoundGrid::ClampInView(const TGridCoord& cell)
{
    if (!IsCellVisible(cell))
        SetTopRow(TopRowShowing(cell.Y));
}

void THeadBoundGrid::resizeEvent(QResizeEvent* event)
{
    classlib::TDrawGrid::resizeEvent(event);
    // The handler runs last, after the base class has dealt with the new size.
    fireEvent(onResize_, this);
}

}  // namespace ZorControl
