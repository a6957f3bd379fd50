/*
 * Inserting recycles the last row: a grid of 20 no longer grows, so each further insert drops the
 * bottom row's text.
 */
#include "ZorControl/quote/sidetable/detail/MinStringGrid.h"

namespace ZorControl::uMinRight {

namespace {

constexpr int MaxInsertedRows = 20;

}  // namespace

void TStringGrid::ClearContent()
{
    ClearCells();
    SetRowCount(1);
    viewport()->repaint();
}

void TStringGrid::InsertRow(int toIndex)
{
    const int grownCount = GetRowCount() < MaxInsertedRows ? GetRowCount() + 1 : GetRowCount();
    // Checked before the grid grows, so a refused index leaves the rows as they were.
    if (toIndex < 0 || toIndex >= grownCount)
        throw classlib::EInvalidGridOperation(classlib::SGridIndexOutOfRange);
    SetRowCount(grownCount);
    MoveRow(grownCount - 1, toIndex);
    for (int col = 0; col < GetColCount(); ++col)
        SetCells(col, toIndex, QString());
    InvalidateGrid();
}

}  // namespace ZorControl::uMinRight
