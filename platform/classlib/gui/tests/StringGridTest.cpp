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

    QString column() const
    {
        QString texts;
        for (int row = 0; row < GetRowCount(); ++row)
            texts += GetCells(0, row).isEmpty() ? QStringLiteral("-") : GetCells(0, row);
        return texts;
    }
};

TEST(StringGrid, MoveRowShiftsTheRowsBetween)
{
    const struct {
        int from, to;
        const char* expected;
    } cases[] = {{0, 3, "1230"}, {3, 0, "3012"}, {1, 2, "0213"}, {2, 2, "0123"}};
    for (const auto& c : cases) {
        RowMovingGrid grid;
        grid.MoveRow(c.from, c.to);
        EXPECT_EQ(grid.column(), c.expected) << c.from << " -> " << c.to;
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
