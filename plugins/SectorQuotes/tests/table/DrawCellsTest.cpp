/*
 * Checks the helpers that work on the grid of cells and on the values in it. The grid is a plain
 * nested vector, and the focus is nothing more than marks on its cells, so finding, moving and
 * clearing it all go through the same data. Colours come from comparing two values, given as text
 * or as numbers. The last test asks for facts about securities when there are no stores behind
 * them.
 */
#include "SectorQuotes/table/CellColors.h"
#include "SectorQuotes/table/CellFacts.h"
#include "SectorQuotes/table/DrawCells.h"

#include "table/TableFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using namespace Qt::StringLiterals;

// Three columns (row number, code, name) of two rows.
TDrawRow TwoRows()
{
    // The outer index is the column and the inner one the row, so cells[2][1] is the name in the
    // second row.
    TDrawRow cells(3, TRowRectItems(2));
    for (int row = 0; row < 2; ++row) {
        cells[0][static_cast<std::size_t>(row)].Value = QString::number(row + 1);
        cells[1][static_cast<std::size_t>(row)].Value = u"60000"_s + QString::number(row);
        cells[2][static_cast<std::size_t>(row)].Value = u"名称"_s;
        for (TRowRectItems& column : cells)
            column[static_cast<std::size_t>(row)].CodeNum = u"160000"_s + QString::number(row);
    }
    return cells;
}

TEST(DrawCellsTest, RowWithoutNameIsEmptyExceptInTheMainForceTrace)
{
    TDrawRow cells = TwoRows();
    // A name of spaces counts as missing. For cdtMHT the code column decides instead, so the row
    // is empty there only after its code is cleared.
    cells[2][1].Value = u"  "_s;
    EXPECT_FALSE(IsCodeNull(cells, 0, cdtHQ));
    EXPECT_TRUE(IsCodeNull(cells, 1, cdtHQ));
    EXPECT_FALSE(IsCodeNull(cells, 1, cdtMHT));
    cells[1][1].Value.clear();
    EXPECT_TRUE(IsCodeNull(cells, 1, cdtMHT));
    // A row beyond the two present counts as empty rather than being read.
    EXPECT_TRUE(IsCodeNull(cells, 5, cdtHQ));
}

TEST(DrawCellsTest, FocusMarksTheFirstCellAndSelectsTheOthers)
{
    TDrawRow cells = TwoRows();
    UpdateDrawState(cells, 1);
    EXPECT_EQ(cells[0][1].DrawState, gdFocused);
    EXPECT_EQ(cells[1][1].DrawState, gdSelected);
    EXPECT_EQ(cells[2][1].DrawState, gdSelected);
    EXPECT_EQ(cells[0][0].DrawState, 0);
    EXPECT_EQ(GetFocuse(cells), u"1600001"_s);

    // Row 1 stays marked as well, and GetFocuse gives the upper one. To move the focus down, call
    // InitDrawState first.
    UpdateDrawState(cells, 0);  // marked cells keep their marks
    EXPECT_EQ(GetFocuse(cells), u"1600000"_s);
    InitDrawState(cells);
    EXPECT_TRUE(GetFocuse(cells).isEmpty());
}

TEST(DrawCellsTest, ClearingKeepsTheShapeButNoTextCodeOrMark)
{
    TDrawRow cells = TwoRows();
    UpdateDrawState(cells, 0);
    ClearDrawData(cells);
    ASSERT_EQ(cells.size(), 3U);
    for (const TRowRectItems& column : cells) {
        ASSERT_EQ(column.size(), 2U);
        for (const TRowRectItem& cell : column) {
            EXPECT_TRUE(cell.Value.isEmpty());
            EXPECT_TRUE(cell.CodeNum.isEmpty());
            EXPECT_EQ(cell.DrawState, 0);
        }
    }
}

TEST(DrawCellsTest, ColoursCompareInSinglePrecisionAndGreyAZeroValue)
{
    const TDetailColors& c = tablefakes::C;
    EXPECT_EQ(c.GetColor(u"10.00"_s, u"10.50"_s), c.FPriceUp);
    EXPECT_EQ(c.GetColor(u"10.00"_s, u"9.50"_s), c.FPriceDown);
    // A float near 10 has steps of about 0.000001, so 10.0000001 rounds to 10 and counts as
    // unchanged.
    EXPECT_EQ(c.GetColor(u"10.00"_s, u"10.0000001"_s), c.FPriceSame);
    EXPECT_EQ(c.GetColor(u"10.00"_s, u"0"_s), c.FSecQuotesPriceSame);
    EXPECT_EQ(c.GetColor(u"10.00"_s, u"－"_s), c.FSecQuotesPriceSame);
    // Text that is no number reads as 0, so 1 compares as higher.
    EXPECT_EQ(c.GetColor(u"abc"_s, u"1"_s), c.FPriceUp);
    EXPECT_EQ(c.GetColor(-0.5F, 0.0F), c.FPriceDown);
}

TEST(DrawCellsTest, CellNumbersReadPlainDecimalsOnly)
{
    EXPECT_DOUBLE_EQ(CellNumber(u" 12.50 "_s), 12.5);
    EXPECT_DOUBLE_EQ(CellNumber(u"+3"_s), 3);
    EXPECT_DOUBLE_EQ(CellNumber(u"-0.25"_s), -0.25);
    EXPECT_DOUBLE_EQ(CellNumber(u"678万"_s), 0);
    EXPECT_DOUBLE_EQ(CellNumber(QString()), 0);
    // Trailing text makes the whole value 0; the leading 12 is not kept.
    EXPECT_DOUBLE_EQ(CellNumber(u"12a"_s), 0);
}

TEST(DrawCellsTest, StoreFactsAreNeutralWithoutRunningStores)
{
    // Without stores the answers are false, 0 or empty, so a caller needs no check of its own.
    const auto facts = MakeStoreCellFacts(nullptr);
    facts->RefreshRates();
    EXPECT_FALSE(facts->IsOnline());
    EXPECT_FALSE(facts->IsSz(1));
    EXPECT_EQ(facts->PrevClose(1600000), 0);
    EXPECT_TRUE(facts->PreName(1600000).isEmpty());
    EXPECT_FALSE(facts->HasPriceMine(u"1600000"_s));
    EXPECT_EQ(facts->InvestRate(1600000), 0);
}

}  // namespace
