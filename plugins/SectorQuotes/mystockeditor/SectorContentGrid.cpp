/*
 * Holds the stocks of a board, one per row, and paints them with its own colours and picks. An
 * empty list still has one blank row, so an empty code in row 0 is what marks the grid as holding
 * no data. Row edits work on the cell texts of all content columns, including those of zero width.
 * Mouse and wheel events are passed to optional callbacks besides the base grid's own handling.
 */
#include "SectorQuotes/mystockeditor/SectorContentGrid.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace SectorQuotes {

TSectorContentGrid::TSectorContentGrid(QWidget* parent) : TStringGrid(parent)
{
    SetFixedCols(0);
    SetFixedRows(0);
    SetColCount(ContentColumns);
    SetRowCount(1);
    SetOptions(GetOptions() | classlib::goRowSelect | classlib::goRangeSelect);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetColumnWidths();
}

bool TSectorContentGrid::GetIshaveData() const { return !GetCells(ccCode, 0).isEmpty(); }

void TSectorContentGrid::ClearStrnGrd()
{
    ClearCells();
    SetRowCount(1);
    InvalidateGrid();
}

// Moves the row to the end and cuts it off there, so the next one slides into the same index.
// Deleting 2 from row 1 of A B C D gives A C D, then A D. A count that is too large stops at the
// end of the grid, and the sole remaining row is emptied instead of removed.
void TSectorContentGrid::DeleteRowEx(int row, int count)
{
    for (int left = count; left > 0 && row >= 0 && row < GetRowCount(); --left) {
        MoveRow(row, GetRowCount() - 1);
        if (GetRowCount() == 1)
            ClearCells();
        else
            SetRowCount(GetRowCount() - 1);
    }
    InvalidateGrid();
}

QStringList TSectorContentGrid::RowCells(int row) const
{
    QStringList cells;
    for (int col = 0; col < ContentColumns; ++col)
        cells << GetCells(col, row);
    return cells;
}

void TSectorContentGrid::SetRowCells(int row, const QStringList& cells)
{
    // Writing one past the last row appends it.
    if (row >= GetRowCount())
        SetRowCount(row + 1);
    for (int col = 0; col < ContentColumns; ++col)
        SetCells(col, row, cells.value(col));
}

void TSectorContentGrid::ExchangeRows(int first, int second)
{
    // A copy is needed because the next call overwrites the first row.
    const QStringList held = RowCells(first);
    SetRowCells(first, RowCells(second));
    SetRowCells(second, held);
}

int TSectorContentGrid::FindCodeNum(const QString& codeNum) const
{
    for (int row = 0; row < GetRowCount(); ++row)
        if (GetCells(ccCodeNum, row) == codeNum)
            return row;
    return -1;
}

// Splits the viewport between code and name; an odd width leaves one pixel over. Columns from
// ccPrice on get width 0 but keep their texts.
void TSectorContentGrid::SetColumnWidths()
{
    const int half = viewport()->width() / 2;
    SetColWidths(ccCode, half);
    SetColWidths(ccName, half);
    for (int col = ccPrice; col < ContentColumns; ++col)
        SetColWidths(col, 0);
}

void TSectorContentGrid::ToggleCtrlPick(int row)
{
    const auto found = std::ranges::find(FSelectRows1, row);
    if (found == FSelectRows1.end())
        FSelectRows1.push_back(row);
    else
        FSelectRows1.erase(found);
}

bool TSectorContentGrid::IsPicked(int row) const { return std::ranges::find(FSelectRows1, row) != FSelectRows1.end(); }

void TSectorContentGrid::SetColors(const TContentGridColors& colors)
{
    colors_ = colors;
    SetColor(colors.Background);
    InvalidateGrid();
}

void TSectorContentGrid::DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    QPainter& canvas = Canvas();
    if (!GetIshaveData()) {
        canvas.fillRect(rect, colors_.Background);
        return;
    }
    // Once rows are picked, only they are highlighted: with picks 2 and 4, a grid selection on row
    // 3 is painted as an ordinary row.
    const bool selected = (col == ccCode || col == ccName) &&
                          (((state & classlib::gdSelected) && FSelectRows1.empty()) || IsPicked(row));
    canvas.fillRect(rect, selected ? colors_.SelectedRow : row % 2 == 0 ? colors_.EvenRow : colors_.OddRow);
    if (col == ccPrice || col == ccShownMark) {
        canvas.setPen(colors_.Frame);
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(rect.adjusted(4, 2, -5, -3));
    }
    canvas.setPen(selected ? colors_.SelectedText : colors_.Text);
    canvas.drawText(rect, Qt::AlignCenter, GetCells(col, row));
}

void TSectorContentGrid::mousePressEvent(QMouseEvent* event)
{
    // The base grid goes first, so the callback runs after its own handling of the press.
    TStringGrid::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    if (onMouseDown_)
        onMouseDown_(event->button(), event->modifiers(), MouseToCell(at.x(), at.y()));
}

void TSectorContentGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    TStringGrid::mouseDoubleClickEvent(event);
    if (onDoubleClick_)
        onDoubleClick_();
}

void TSectorContentGrid::wheelEvent(QWheelEvent* event)
{
    // Called before the base grid handles the wheel, while the rows are still in their old place.
    if (onWheel_)
        onWheel_();
    TStringGrid::wheelEvent(event);
}

void TSectorContentGrid::resizeEvent(QResizeEvent* event)
{
    TStringGrid::resizeEvent(event);
    // Both halves depend on the viewport's width, so they are computed again after each resize.
    SetColumnWidths();
}

}  // namespace SectorQuotes
