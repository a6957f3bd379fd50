/*
 * Keeps the grid's texts as one QStringList per row, each as long as the column count, next to the
 * counts that the base grid holds. ChangeSize keeps the two in step, which lets GetCells and
 * SetCells check an index against the base counts and then use it on the store. Reads outside the
 * grid give an empty text, writes there throw. MoveRow and PermuteRows move whole row lists
 * instead of single cells, and DrawCell fetches its text through GetCells.
 */
#include "classlib/gui/StringGrid.h"

#include <QPainter>

#include <algorithm>

namespace classlib {

TStringGrid::TStringGrid(QWidget* parent) : TDrawGrid(parent)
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
    // The store changes first, so once the base holds larger counts, a list entry exists for each
    // cell that GetCells lets through.
    sizeCells(newColCount, newRowCount);
    TDrawGrid::ChangeSize(newColCount, newRowCount);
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
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    rows_[static_cast<std::size_t>(row)][col] = value;
    InvalidateCell(col, row);
}

void TStringGrid::ClearCells()
{
    for (QStringList& row : rows_)
        row.fill(QString());
}

void TStringGrid::MoveRow(int from, int to)
{
    const auto at = [this](int index) { return rows_.begin() + index; };
    // std::rotate makes its middle argument the new first row. From 0 to 3, rows 0 1 2 3 become 1
    // 2 3 0; from 3 to 0 they become 3 0 1 2. Equal positions change nothing.
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else if (to < from)
        std::rotate(at(to), at(from), at(from + 1));
}

void TStringGrid::PermuteRows(int first, const std::vector<int>& order, int fromCol)
{
    const auto count = static_cast<int>(order.size());
    // Subtracting first from the row count, rather than adding count to it, cannot overflow once
    // first is known not to be negative.
    if (first < 0 || count > GetRowCount() - first)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    std::vector<bool> taken(order.size(), false);
    for (const int row : order) {
        // As many entries as rows, each in range and none taken twice, can only be a permutation.
        // The whole order is checked before a row moves, so a refused one leaves the grid as it
        // was.
        if (row < first || row - first >= count || taken[static_cast<std::size_t>(row - first)])
            throw EInvalidGridOperation(SGridIndexOutOfRange);
        taken[static_cast<std::size_t>(row - first)] = true;
    }
    // Follows each cycle of the order with one row in hand; the kept cells
    // are handed back along the cycle, so each stays in its row. Each row's
    // list is held by the grid alone, so nothing here copies one.
    const auto at = [&](int index) -> QStringList& { return rows_[static_cast<std::size_t>(first + index)]; };
    const int kept = std::clamp(fromCol, 0, GetColCount());
    const auto keepCells = [kept](QStringList& row, QStringList& hand) {
        for (int col = 0; col < kept; ++col)
            std::swap(row[col], hand[col]);
    };
    std::vector<bool> placed(order.size(), false);
    for (int start = 0; start < count; ++start) {
        if (placed[static_cast<std::size_t>(start)])
            continue;
        // With first 1, order 3, 1, 2 and fromCol 1, rows 1b, 2c, 3d become 1d, 2b, 3c: row 1 is
        // in hand, row 1 takes 3d and swaps back its 1, row 3 takes 2c and swaps back its 3, and
        // row 2 gets the hand, by then 2b.
        QStringList hand = std::move(at(start));
        int index = start;
        for (int source = order[static_cast<std::size_t>(index)] - first; source != start;
             source = order[static_cast<std::size_t>(index)] - first) {
            at(index) = std::move(at(source));
            keepCells(at(index), hand);
            placed[static_cast<std::size_t>(index)] = true;
            index = source;
        }
        at(index) = std::move(hand);
        placed[static_cast<std::size_t>(index)] = true;
    }
    InvalidateGrid();
}

void TStringGrid::DrawCell(int col, int row, const QRect& rect, TGridDrawState state)
{
    if (GetDefaultDrawing()) {
        QPainter& painter = Canvas();
        const Qt::BGMode mode = painter.backgroundMode();
        painter.setBackgroundMode(Qt::TransparentMode);
        // drawText expects the baseline, hence the ascent on top of the two pixels. The
        // transparent mode keeps the text from painting a box behind itself.
        painter.drawText(rect.left() + 2, rect.top() + 2 + painter.fontMetrics().ascent(), GetCells(col, row));
        painter.setBackgroundMode(mode);
    }
    TDrawGrid::DrawCell(col, row, rect, state);
}

}  // namespace classlib
