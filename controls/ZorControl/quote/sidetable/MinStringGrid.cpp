#include "ZorControl/quote/sidetable/detail/MinStringGrid.h"

#include "ZorControl/general/paint/detail/Fonts.h"

#include <algorithm>

namespace ZorControl::uMinRight {

namespace {

constexpr int MaxInsertedRows = 20;

}  // namespace

TStringGrid::TStringGrid(QWidget* parent) : classlib::TDrawGrid(parent)
{
    sizeCells(GetColCount(), GetRowCount());
}

void TStringGrid::sizeCells(int colCount, int rowCount)
{
    rows_.resize(static_cast<std::size_t>(rowCount));
    for (QStringList& row : rows_)
        row.resize(colCount);
}

void TStringGrid::ChangeSize(int newColCount, int newRowCount)
{
    sizeCells(newColCount, newRowCount);
    classlib::TDrawGrid::ChangeSize(newColCount, newRowCount);
}

QString TStringGrid::GetCells(int col, int row) const
{
    if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColCount())
        return {};
    return rows_[static_cast<std::size_t>(row)][col];
}

void TStringGrid::SetCells(int col, int row, const QString& value)
{
    if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColCount())
        throw classlib::EInvalidGridOperation(classlib::SGridIndexOutOfRange);
    rows_[static_cast<std::size_t>(row)][col] = value;
    InvalidateCell(col, row);
}

void TStringGrid::ClearContent()
{
    for (QStringList& row : rows_)
        row.fill(QString());
    SetRowCount(1);
    viewport()->repaint();
}

void TStringGrid::InsertRow(int toIndex)
{
    const int grownCount = GetRowCount() < MaxInsertedRows ? GetRowCount() + 1 : GetRowCount();
    if (toIndex < 0 || toIndex >= grownCount)
        throw classlib::EInvalidGridOperation(classlib::SGridIndexOutOfRange);
    SetRowCount(grownCount);
    const auto last = rows_.begin() + (grownCount - 1);
    const auto target = rows_.begin() + toIndex;
    std::rotate(target, last, last + 1);
    target->fill(QString());
    InvalidateGrid();
}

void TStringGrid::DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    if (GetDefaultDrawing())
        textOut(Canvas(), rect.left() + 2, rect.top() + 2, GetCells(col, row));
    classlib::TDrawGrid::DrawCell(col, row, rect, state);
}

}  // namespace ZorControl::uMinRight
