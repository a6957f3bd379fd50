/*
 * Checks the row operations of the string grid, which are protected, through a subclass that makes
 * them public. Its constructor writes each row's own number into column 0, so after an operation
 * the column read top to bottom shows which row went where.
 */
#include "classlib/gui/StringGrid.h"

#include <gtest/gtest.h>

namespace {

class RowMovingGrid : public classlib::TStringGrid {
public:
    RowMovingGrid()
    {
        SetColCount(1);
        SetRowCount(4);
        for (int row = 0; row < 4; ++row)
            SetCells(0, row, QString::number(row));
    }
    using classlib::TStringGrid::ClearCells;
    using classlib::TStringGrid::MoveRow;
    using classlib::TStringGrid::PermuteRows;

    QString column() const
    {
        QString texts;
        // An empty cell becomes a dash, so that each row still takes one place in the text.
        for (int row = 0; row < GetRowCount(); ++row)
            texts += GetCells(0, row).isEmpty() ? QStringLiteral("-") : GetCells(0, row);
        return texts;
    }
};

TEST(StringGrid, MoveRowShiftsTheRowsBetween)
{
    const struct {
        int from, to;
        // Covers a move down, a move up, two neighbours and a move onto itself, which must change
        // nothing.
        const char* expected;
    } cases[] = {{0, 3, "1230"}, {3, 0, "3012"}, {1, 2, "0213"}, {2, 2, "0123"}};
    for (const auto& c : cases) {
        RowMovingGrid grid;
        grid.MoveRow(c.from, c.to);
        EXPECT_EQ(grid.column(), c.expected) << c.from << " -> " << c.to;
    }
}

TEST(StringGrid, PermuteRowsMovesTheCellsFromAColumnOn)
{
    RowMovingGrid grid;
    grid.SetColCount(2);
    for (int row = 0; row < 4; ++row)
        grid.SetCells(1, row, QStringLiteral("abcd")[row]);
    grid.PermuteRows(1, {3, 1, 2}, 1);
    EXPECT_EQ(grid.column(), "0123") << "column 0 stays";
    // Rows 1 to 3 held b, c and d in column 1; taking the cells of rows 3, 1 and 2 gives d, b and
    // c.
    EXPECT_EQ(grid.GetCells(1, 1) + grid.GetCells(1, 2) + grid.GetCells(1, 3), "dbc");
    EXPECT_EQ(grid.GetCells(1, 0), "a") << "rows outside the range stay";

    grid.PermuteRows(0, {3, 2, 1, 0}, 0);
    // From column 0 on no cell is kept back, so whole rows move, here as two swapped pairs.
    EXPECT_EQ(grid.column(), "3210");
}

TEST(StringGrid, PermuteRowsRefusesAnythingButAPermutation)
{
    const struct {
        int first;
        std::vector<int> order;
    } cases[] = {{1, {1, 1, 2}}, {1, {0, 1, 2}}, {2, {2, 3, 4}}, {-1, {0}}};
    // In turn: a row named twice, a row before the range, three rows from row 2 of a four-row
    // grid, and a negative start.
    for (const auto& c : cases) {
        RowMovingGrid grid;
        EXPECT_THROW(grid.PermuteRows(c.first, c.order, 0), classlib::EInvalidGridOperation) << c.first;
        // The order is checked before anything moves, so a refusal leaves no half-done result.
        EXPECT_EQ(grid.column(), "0123");
    }
}

TEST(StringGrid, ClearCellsKeepsTheCounts)
{
    RowMovingGrid grid;
    grid.ClearCells();
    EXPECT_EQ(grid.column(), "----");
    EXPECT_EQ(grid.GetRowCount(), 4);
}

}  // namespace
