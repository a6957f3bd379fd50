/*
 * Exercises the grid that holds a board's stocks, without a dialog around it: filling, clearing,
 * deleting and exchanging rows, finding a row by code number, the Ctrl picks and the column
 * widths. The grid keeps one row even when it holds nothing, so GetIshaveData and not the row
 * count tells whether there are stocks.
 */
#include "SectorQuotes/mystockeditor/SectorContentGrid.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

QStringList ContentGridCodes(const TSectorContentGrid& grid)
{
    QStringList codes;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        codes << grid.GetCells(ccCode, row);
    return codes;
}

class SectorContentGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first stock goes over the blank row 0, as GetIshaveData is still false; the others
        // go to the row count, one below the last row.
        for (const char* code : {"600000", "600036", "000001", "000002"})
            grid.SetRowCells(grid.GetIshaveData() ? grid.GetRowCount() : 0,
                             {QString::fromLatin1(code), QStringLiteral("n"), QStringLiteral("1.00"), QString(),
                              QString::fromLatin1(code), QString()});
    }

    TSectorContentGrid grid;
};

TEST_F(SectorContentGridTest, AnEmptyGridKeepsOneBlankRow)
{
    grid.ClearStrnGrd();
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_FALSE(grid.GetIshaveData());
    EXPECT_EQ(grid.GetColCount(), ContentColumns);
}

TEST_F(SectorContentGridTest, DeleteRowExRemovesRowsAndEmptiesTheLast)
{
    // Both bounds count: rows 1 and 2 go, and later 0 to 0 removes a single row.
    grid.DeleteRowEx(1, 2);
    EXPECT_EQ(ContentGridCodes(grid), (QStringList{"600000", "000002"}));
    grid.DeleteRowEx(0, 0);
    EXPECT_EQ(grid.GetRowCount(), 2);
    // More rows than there are: the last one stays, emptied.
    grid.DeleteRowEx(0, 5);
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_FALSE(grid.GetIshaveData());
    EXPECT_EQ(grid.GetCells(ccCodeNum, 0), QString());
}

TEST_F(SectorContentGridTest, RowsExchangeAndAreFoundByCodeNumber)
{
    grid.ExchangeRows(0, 3);
    EXPECT_EQ(ContentGridCodes(grid), (QStringList{"000002", "600036", "000001", "600000"}));
    EXPECT_EQ(grid.FindCodeNum(QStringLiteral("600000")), 3);
    // "1" is part of 000001 but not equal to it, so a partial match is not a hit.
    EXPECT_EQ(grid.FindCodeNum(QStringLiteral("1")), -1);
}

TEST_F(SectorContentGridTest, CtrlPicksToggle)
{
    grid.ToggleCtrlPick(2);
    grid.ToggleCtrlPick(0);
    grid.ToggleCtrlPick(2);
    // Row 2 was picked and unpicked, which leaves row 0.
    EXPECT_EQ(grid.CtrlPicks(), std::vector<int>{0});
    grid.ClearCtrlPicks();
    EXPECT_TRUE(grid.CtrlPicks().empty());
}

TEST_F(SectorContentGridTest, OnlyCodeAndNameAreSeenEachHalfTheWidth)
{
    grid.resize(300, 200);
    grid.SetColumnWidths();
    const int half = grid.viewport()->width() / 2;
    EXPECT_EQ(grid.GetColWidths(ccCode), half);
    EXPECT_EQ(grid.GetColWidths(ccName), half);
    for (int col = ccPrice; col < ContentColumns; ++col)
        EXPECT_EQ(grid.GetColWidths(col), 0) << col;
}

}  // namespace
