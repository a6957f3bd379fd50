/*
 * Checks where a column header puts its cells, which column it finds at an x position, and what it
 * paints. FakeHeader answers the header's questions about columns from plain fields and records
 * each column it is asked to draw. A test sets those fields first, then shows the header at a
 * fixed size, and only then reads Cells, ColumnAt or a rendered image.
 */
#include "classlib/gui/ColumnHeader.h"

#include "GridTestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <utility>

using namespace classlib;

namespace {

// A header over fixed numbers: six columns of 30 pixels, columns 0 and 1
// fixed, the scrolling band from column 3. Each cell is filled with its colour.
class FakeHeader : public TColumnHeader {
public:
    int fixedCols = 2;
    int leftCol = 3;
    int colCount = 6;
    std::vector<int> widths = std::vector<int>(6, 30);
    int scrollOffset = 0;
    std::vector<int> drawn;

protected:
    int HeaderFixedCols() const override { return fixedCols; }
    int HeaderLeftCol() const override { return leftCol; }
    int HeaderColCount() const override { return colCount; }
    int HeaderColWidth(int col) const override { return widths[std::size_t(col)]; }
    int HeaderScrollOffset() const override { return scrollOffset; }
    void DrawCell(int col, const QRect& rect) override
    {
        // The colour follows the column number, not the position: columns 1 and 3 stand side by
        // side in the default layout and are both red.
        drawn.push_back(col);
        Canvas().fillRect(rect, col % 2 ? Qt::red : Qt::green);
    }
};

std::vector<int> columnsOf(const std::vector<TColumnHeader::Cell>& cells)
{
    std::vector<int> cols;
    for (const auto& cell : cells)
        cols.push_back(cell.col);
    return cols;
}

}  // namespace

TEST(ColumnHeader, LaysTheFixedBandThenTheScrollingBand)
{
    FakeHeader header;
    showAt(header, 200, 20);
    const auto cells = header.Cells();
    // Column 2 lies between the fixed band and the first scrolling column, so it has no cell.
    // Column 3 therefore starts right after the two fixed ones, at 2 * 30 = 60.
    EXPECT_EQ(columnsOf(cells), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(cells[2].rect, QRect(60, 0, 30, 20));
}

TEST(ColumnHeader, StopsAtACellThatStartsBeyondTheBar)
{
    FakeHeader header;
    showAt(header, 75, 20);
    // Column 3 covers 60 to 89 and is cut by the bar's end at 75, yet it counts. Column 4 would
    // start at 90.
    EXPECT_EQ(columnsOf(header.Cells()), (std::vector<int>{0, 1, 3}));
}

TEST(ColumnHeader, ColumnAtFollowsTheRunningSumOfWidths)
{
    FakeHeader header;
    header.widths[1] = 0;
    showAt(header, 200, 20);
    struct Case {
        int x;
        int col;
    };
    // Column 1 has no width and is never hit. Column 0 covers 0 to 29, column 3 30 to 59, column 4
    // 60 to 89 and column 5 90 to 119, so 120 is the first x without a column.
    for (const Case& c : {Case{0, 0}, Case{29, 0}, Case{30, 3}, Case{59, 3}, Case{60, 4}, Case{119, 5}, Case{120, -1}})
        EXPECT_EQ(header.ColumnAt(c.x), c.col) << c.x;
}

TEST(ColumnHeader, PaintsItsCellsOverItsColour)
{
    FakeHeader header;
    header.SetTransparent(false);
    header.SetColor(Qt::blue);
    showAt(header, 200, 20);
    const QImage image = shot(header);
    EXPECT_EQ(header.drawn, (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(65, 5), QColor(Qt::red));
    // Five cells of 30 pixels end at 150, so 190 shows the header's own colour.
    EXPECT_EQ(image.pixelColor(190, 5), QColor(Qt::blue));
}

// One fixed column of 60 pixels; the scrolling band from column 2, moved 40
// pixels left: column 2 (20..50) lies wholly under the fixed band, column 3
// (50..80) partly.
void scrollUnderTheFixedBand(FakeHeader& header)
{
    header.fixedCols = 1;
    header.widths[0] = 60;
    header.leftCol = 2;
    header.scrollOffset = 40;
}

TEST(ColumnHeader, ScrollOffsetMovesTheScrollingBandUnderTheFixedBand)
{
    FakeHeader header;
    scrollUnderTheFixedBand(header);
    showAt(header, 200, 20);
    const auto cells = header.Cells();
    EXPECT_EQ(columnsOf(cells), (std::vector<int>{0, 3, 4, 5}));
    // The rectangle is not clipped: it keeps its left edge at 60 + 30 - 40 = 50 although the fixed
    // column reaches to 59. ColumnAt gives that shared stretch to the fixed column.
    EXPECT_EQ(cells[1].rect, QRect(50, 0, 30, 20));
    EXPECT_EQ(header.ColumnAt(55), 0);
    EXPECT_EQ(header.ColumnAt(65), 3);
    EXPECT_EQ(header.ColumnAt(85), 4);
}

TEST(ColumnHeader, PaintsACellPartlyUnderTheFixedBandClipped)
{
    FakeHeader header;
    scrollUnderTheFixedBand(header);
    showAt(header, 200, 20);
    const QImage image = shot(header);
    // Both column 0 and column 3 cover x 55. Green means that the fixed cell wins there.
    EXPECT_EQ(image.pixelColor(55, 5), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(65, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(85, 5), QColor(Qt::green));
}

TEST(ColumnHeader, AnEmptyColumnAtTheBandsStartIsStillACell)
{
    FakeHeader header;
    header.fixedCols = 0;
    header.leftCol = 0;
    header.widths[0] = 0;
    showAt(header, 200, 20);
    const auto cells = header.Cells();
    // An assertion rather than an expectation, because the next lines read the first cell.
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells[0].col, 0);
    EXPECT_EQ(cells[0].rect.width(), 0);
}
