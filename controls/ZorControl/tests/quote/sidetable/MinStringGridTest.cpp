/*
 * Checks the text grid of the side table: cell storage, clearing, and row insertion with its limit
 * of twenty rows. Tests of whole rows fill the first column through numbered and read it back
 * through firstColumn, so a moved row shows up as a number out of order.
 */
#include "ZorControl/quote/sidetable/detail/MinStringGrid.h"

#include <gtest/gtest.h>

using ZorControl::uMinRight::TStringGrid;

namespace {

// Writes each row's own index into column 0. Returns the grid it was given, which the caller keeps
// owning.
TStringGrid& numbered(TStringGrid& grid, int rows)
{
    grid.SetColCount(2);
    grid.SetRowCount(rows);
    for (int row = 0; row < rows; ++row)
        grid.SetCells(0, row, QString::number(row));
    return grid;
}

QStringList firstColumn(const TStringGrid& grid)
{
    QStringList texts;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        texts << grid.GetCells(0, row);
    return texts;
}

TEST(MinRightStringGrid, KeepsATextPerCellAndNothingOutside)
{
    TStringGrid grid;
    grid.SetCells(2, 3, QStringLiteral("x"));
    EXPECT_EQ(grid.GetCells(2, 3), "x");
    // Reading outside the grid gives an empty text, while writing there throws.
    EXPECT_EQ(grid.GetCells(3, 2), "");
    EXPECT_EQ(grid.GetCells(9, 9), "");
    EXPECT_EQ(grid.GetCells(-1, 0), "");
    EXPECT_THROW(grid.SetCells(5, 0, QStringLiteral("x")), classlib::EInvalidGridOperation);
    grid.SetRowCount(2);
    // Shrinking discards the text for good, so growing back does not restore it.
    EXPECT_EQ(grid.GetCells(2, 3), "");
    grid.SetRowCount(5);
    EXPECT_EQ(grid.GetCells(2, 3), "") << "a row that comes back is empty";
}

TEST(MinRightStringGrid, ClearContentLeavesOneEmptyRow)
{
    TStringGrid grid;
    numbered(grid, 4);
    grid.ClearContent();
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetCells(0, 0), "");
}

TEST(MinRightStringGrid, InsertRowMovesTheLastRowThereEmptied)
{
    TStringGrid grid;
    numbered(grid, 3);
    grid.InsertRow(1);
    EXPECT_EQ(firstColumn(grid), QStringList({"0", "", "1", "2"}));
}

TEST(MinRightStringGrid, InsertRowStopsGrowingAtTwentyRows)
{
    TStringGrid grid;
    numbered(grid, 20);
    // At twenty rows nothing is added. The last row is emptied and moved to the top, so "19" is
    // lost and "18" ends up last.
    grid.InsertRow(0);
    EXPECT_EQ(grid.GetRowCount(), 20);
    const QStringList texts = firstColumn(grid);
    EXPECT_EQ(texts.front(), "");
    EXPECT_EQ(texts[1], "0");
    EXPECT_EQ(texts.back(), "18") << "the last row's text is dropped";
}

TEST(MinRightStringGrid, InsertRowOutsideTheRowsChangesNothing)
{
    TStringGrid grid;
    numbered(grid, 3);
    EXPECT_THROW(grid.InsertRow(4), classlib::EInvalidGridOperation);
    EXPECT_THROW(grid.InsertRow(-1), classlib::EInvalidGridOperation);
    EXPECT_EQ(firstColumn(grid), QStringList({"0", "1", "2"}));
    // An index equal to the row count is allowed and appends; one more is refused before anything
    // moves.
    grid.InsertRow(3);
    EXPECT_EQ(firstColumn(grid), QStringList({"0", "1", "2", ""}));
}

}  // namespace
