/*
 * Checks the draw grid's counts, sizes, scrolling, painting, selection and input through its
 * public interface. Tests about plain state use a bare grid; those that need a layout use
 * ShownGrid, which shows the grid at a fixed size, so that pixel positions can be worked out from
 * the column and row pitch. Mouse and key events are sent synchronously, and their effect can be
 * read on the next line.
 */
#include "classlib/gui/DrawGrid.h"

#include "GridTestSupport.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace classlib;

namespace {

// Default sizes: columns 64 wide, rows 24 high, lines 1 pixel.
constexpr int ColPitch = 65;
// A pitch is a cell's size plus its line, so cell n of an unscrolled grid starts at n times the
// pitch.
constexpr int RowPitch = 25;

// At the default 400 by 300, the starting five columns (325 pixels) and five rows (125 pixels) fit
// with room to spare, so nothing scrolls until a test adds cells or shrinks the view.
struct ShownGrid {
    TDrawGrid grid;
    explicit ShownGrid(int width = 400, int height = 300) { showAt(grid, width, height); }
};

void press(TDrawGrid& grid, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, modifiers);
    // A scroll area takes mouse events on its viewport, so the position is relative to that. No
    // release follows the press.
    QCoreApplication::sendEvent(grid.viewport(), &event);
}

void key(TDrawGrid& grid, int code)
{
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
    // Keys go to the grid itself, not to the viewport.
    QCoreApplication::sendEvent(&grid, &event);
}

}  // namespace

TEST(DrawGrid, StartsWithFiveByFiveAndOneFixedRowAndColumn)
{
    TDrawGrid grid;
    EXPECT_EQ(grid.GetColCount(), 5);
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(grid.GetFixedCols(), 1);
    EXPECT_EQ(grid.GetFixedRows(), 1);
    EXPECT_EQ(grid.GetCol(), 1);
    EXPECT_EQ(grid.GetRow(), 1);
    EXPECT_EQ(grid.GetTopRow(), 1);
    EXPECT_EQ(grid.GetLeftCol(), 1);
    EXPECT_EQ(grid.GetColWidths(0), 64);
    EXPECT_EQ(grid.GetRowHeights(0), 24);
}

TEST(DrawGrid, CountsNeverGoBelowOneAndFixedCountsStayBelowThem)
{
    TDrawGrid grid;
    grid.SetColCount(0);
    EXPECT_EQ(grid.GetColCount(), 1);
    // The starting fixed column has to go too: with one column left, only 0 is below the count.
    EXPECT_EQ(grid.GetFixedCols(), 0);
    grid.SetRowCount(-3);
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetFixedRows(), 0);
}

TEST(DrawGrid, FixedCountsOutsideTheirRangeAreRefused)
{
    TDrawGrid grid;
    EXPECT_THROW(grid.SetFixedCols(-1), EInvalidGridOperation);
    // With five columns the fixed count may be 0 to 4; five would leave no column to scroll.
    EXPECT_THROW(grid.SetFixedCols(5), EInvalidGridOperation);
    EXPECT_THROW(grid.SetFixedRows(-1), EInvalidGridOperation);
    EXPECT_THROW(grid.SetFixedRows(5), EInvalidGridOperation);
    EXPECT_EQ(grid.GetFixedCols(), 1);
    grid.SetFixedCols(2);
    EXPECT_EQ(grid.GetFixedCols(), 2);
    // The current cell and the first scrolling column both stood at 1, which is now fixed, so both
    // move on to 2.
    EXPECT_EQ(grid.GetCol(), 2);
    EXPECT_EQ(grid.GetLeftCol(), 2);
}

TEST(DrawGrid, SizesOutsideTheCountsAreZero)
{
    TDrawGrid grid;
    EXPECT_EQ(grid.GetColWidths(-1), 0);
    EXPECT_EQ(grid.GetColWidths(5), 0);
    EXPECT_EQ(grid.GetRowHeights(5), 0);
    // Reading a size outside the grid is harmless, but setting one is an error.
    EXPECT_THROW(grid.SetColWidths(5, 10), EInvalidGridOperation);
}

TEST(DrawGrid, OwnSizesSurviveANewCountAndNewCellsTakeTheDefault)
{
    TDrawGrid grid;
    grid.SetColWidths(2, 100);
    grid.SetColCount(8);
    EXPECT_EQ(grid.GetColWidths(2), 100);
    EXPECT_EQ(grid.GetColWidths(7), 64);
    grid.SetDefaultColWidth(30);
    // A new default also replaces the width that column 2 had been given for itself.
    EXPECT_EQ(grid.GetColWidths(2), 30);
}

// Counts the notices of new sizes.
struct SizeWatchingGrid : TDrawGrid {
    int colNotices = 0;
    int rowNotices = 0;
    void ColWidthsChanged() override { ++colNotices; }
    void RowHeightsChanged() override { ++rowNotices; }
};

TEST(DrawGrid, ANewSizeOrDefaultIsNoticedAndTheSameSizeIsNot)
{
    SizeWatchingGrid grid;
    grid.SetColWidths(2, 64);  // the default already
    grid.SetRowHeights(1, 24);
    EXPECT_EQ(grid.colNotices, 0);
    EXPECT_EQ(grid.rowNotices, 0);
    grid.SetColWidths(2, 100);
    grid.SetRowHeights(1, 30);
    grid.SetDefaultColWidth(50);
    grid.SetDefaultRowHeight(20);
    // One notice from the column's own width and one from the new default; the earlier call with
    // the same width adds none.
    EXPECT_EQ(grid.colNotices, 2);
    EXPECT_EQ(grid.rowNotices, 2);
}

TEST(DrawGrid, CellRectsFollowTheSizesLinesAndScrolling)
{
    ShownGrid shown(200, 100);
    TDrawGrid& grid = shown.grid;
    grid.SetColCount(10);
    grid.SetRowCount(10);
    EXPECT_EQ(grid.CellRect(0, 0), QRect(0, 0, 64, 24));
    EXPECT_EQ(grid.CellRect(2, 1), QRect(2 * ColPitch, RowPitch, 64, 24));
    grid.SetLeftCol(4);
    grid.SetTopRow(3);
    EXPECT_EQ(grid.CellRect(0, 0), QRect(0, 0, 64, 24));
    // Column 4 and row 3 now stand where column 1 and row 1 stood, right after the fixed ones.
    EXPECT_EQ(grid.CellRect(4, 3), QRect(ColPitch, RowPitch, 64, 24));
    EXPECT_TRUE(grid.CellRect(2, 1).isEmpty());
    // Column 9 would start at (1 + 5) * 65 = 390, beyond the 200 pixels shown.
    EXPECT_TRUE(grid.CellRect(9, 9).isEmpty());
}

TEST(DrawGrid, MouseToCellFindsTheCellUnderAPoint)
{
    ShownGrid shown(300, 200);
    TDrawGrid& grid = shown.grid;
    grid.SetColCount(3);
    grid.SetRowCount(20);
    grid.SetTopRow(2);
    struct Case {
        QPoint at;
        TGridCoord cell;
    };
    // Each axis is answered on its own, with -1 where it has no cell. The point (66, 26) is in the
    // first scrolling cell, which is row 2 after scrolling; x 64 is the line right of column 0; y
    // 290 is below the 200 pixels shown; x 299 is past the third column, which ends at 195.
    for (const Case& c : {Case{{5, 5}, {0, 0}}, Case{{ColPitch + 1, RowPitch + 1}, {1, 2}},
                          Case{{64, 5}, {-1, 0}}, Case{{5, 290}, {0, -1}}, Case{{299, 5}, {-1, 0}}})
        EXPECT_EQ(grid.MouseToCell(c.at.x(), c.at.y()), c.cell) << c.at.x() << "," << c.at.y();
}

TEST(DrawGrid, HiddenColumnsTakeNoRoom)
{
    ShownGrid shown;
    TDrawGrid& grid = shown.grid;
    grid.SetColWidths(1, 0);
    EXPECT_TRUE(grid.CellRect(1, 0).isEmpty());
    // The hidden column gives up its line as well: column 2 starts at 65, not at 66.
    EXPECT_EQ(grid.CellRect(2, 0).left(), ColPitch);
}

TEST(DrawGrid, TopRowStaysWithinTheRowsThatFillTheScreen)
{
    ShownGrid shown(300, 10 * RowPitch);
    TDrawGrid& grid = shown.grid;
    grid.SetRowCount(5000);
    // Ten rows fit in the height and one of them is fixed, which leaves nine to scroll.
    EXPECT_EQ(grid.VisibleRowCount(), 9);
    grid.SetTopRow(100000);
    // From 4991 on, the nine rows 4991 to 4999 just fill the screen, so no later top row is
    // accepted.
    EXPECT_EQ(grid.GetTopRow(), 5000 - 9);
    grid.SetTopRow(-4);
    // The lowest top row is the first one that is not fixed, here 1 and not 0.
    EXPECT_EQ(grid.GetTopRow(), 1);
}

TEST(DrawGrid, OnlyTheCellsOnScreenAreDrawn)
{
    ShownGrid shown(300, 10 * RowPitch);
    TDrawGrid& grid = shown.grid;
    grid.SetRowCount(5000);
    grid.SetColCount(30);
    grid.SetTopRow(2500);
    std::set<std::pair<int, int>> drawn;
    grid.SetOnDrawCell([&](QObject*, int col, int row, const QRect&, TGridDrawState) { drawn.insert({col, row}); });
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    grid.PaintTo(painter);
    // Rounded up to count the column cut off at the right edge: (300 + 64) / 65 gives 5, the last
    // one starting at 260.
    const int cols = (300 + ColPitch - 1) / ColPitch;
    EXPECT_EQ(drawn.size(), std::size_t(cols * 10));
    EXPECT_TRUE(drawn.count({0, 0}));
    EXPECT_TRUE(drawn.count({1, 2500}));
    // Nine scrolling rows from 2500 on end at 2508.
    EXPECT_TRUE(drawn.count({0, 2508}));
    EXPECT_FALSE(drawn.count({1, 1}));
}

TEST(DrawGrid, TheOwnerDrawsOnTheCanvasWithTheCellState)
{
    ShownGrid shown;
    TDrawGrid& grid = shown.grid;
    std::vector<TGridDrawState> states;
    grid.SetOnDrawCell([&](QObject* sender, int col, int row, const QRect& rect, TGridDrawState state) {
        EXPECT_EQ(sender, &grid);
        if (col == 2 && row == 2)
            grid.Canvas().fillRect(rect, Qt::red);
        // Cell (1, 1) is the starting current cell, and the fixed cell (1, 0) is drawn before it,
        // so the states arrive in that order.
        if (col == 1 && (row == 0 || row == 1))
            states.push_back(state);
    });
    const QImage image = shot(grid);
    EXPECT_EQ(image.pixelColor(grid.CellRect(2, 2).center()), QColor(Qt::red));
    ASSERT_EQ(states.size(), 2u);
    // The fixed cell must carry no other flag, while the current cell may carry more than
    // gdSelected.
    EXPECT_EQ(states[0], TGridDrawState(gdFixed));
    EXPECT_TRUE(states[1] & gdSelected);
}

TEST(DrawGrid, DefaultDrawingFillsCellsAndDrawsLines)
{
    ShownGrid shown;
    TDrawGrid& grid = shown.grid;
    grid.SetColor(Qt::white);
    grid.SetFixedColor(Qt::blue);
    grid.SetOptions(grid.GetOptions() | goRowSelect);
    grid.SetRow(3);
    const QImage image = shot(grid);
    EXPECT_EQ(image.pixelColor(grid.CellRect(0, 0).center()), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(grid.CellRect(2, 2).center()), QColor(Qt::white));
    // The current column is still 1, so a highlight in column 2 can only come from selecting the
    // whole row.
    EXPECT_EQ(image.pixelColor(grid.CellRect(2, 3).center()), grid.palette().color(QPalette::Highlight));
    EXPECT_EQ(image.pixelColor(64, 10), QColor(Qt::black));                      // between fixed cells
    // x 129 is the line right of column 1, and y 55 lies inside row 2, away from the horizontal
    // lines.
    EXPECT_EQ(image.pixelColor(ColPitch + 64, 2 * RowPitch + 5), QColor(192, 192, 192));  // between others
    EXPECT_EQ(image.pixelColor(399, 299), QColor(Qt::white));                    // beyond the last cells
}

TEST(DrawGrid, LinesAreGreyOnASilverGrid)
{
    ShownGrid shown;
    shown.grid.SetColor(QColor(192, 192, 192));
    const QImage image = shot(shown.grid);
    // Lines are normally silver, as the test above expects, and would not show on a silver grid.
    EXPECT_EQ(image.pixelColor(ColPitch + 64, 2 * RowPitch + 5), QColor(128, 128, 128));
}

TEST(DrawGrid, MovingTheCurrentCellBelowTheScreenScrollsIt)
{
    ShownGrid shown(300, 10 * RowPitch);
    TDrawGrid& grid = shown.grid;
    grid.SetRowCount(5000);
    grid.SetColCount(20);
    grid.SetRow(100);
    EXPECT_EQ(grid.GetRow(), 100);
    // Nine scrolling rows are visible, so top row 92 puts row 100 on the last of them: just enough
    // scrolling to show it.
    EXPECT_EQ(grid.GetTopRow(), 100 - 8);
    grid.SetRow(50);
    // Row 50 is above the top row 92, so it becomes the top row itself.
    EXPECT_EQ(grid.GetTopRow(), 50);
    grid.SetCol(15);
    EXPECT_FALSE(grid.CellRect(15, 50).isEmpty());
    EXPECT_THROW(grid.SetRow(5000), EInvalidGridOperation);
}

TEST(DrawGrid, ScrollingTellsTheOwner)
{
    ShownGrid shown;
    TDrawGrid& grid = shown.grid;
    grid.SetRowCount(100);
    grid.SetColCount(100);
    int notices = 0;
    grid.SetOnTopLeftChanged([&](QObject*) { ++notices; });
    grid.verticalScrollBar()->setValue(10);
    // The scroll bar's value is the row number itself, with the fixed row counted.
    EXPECT_EQ(grid.GetTopRow(), 10);
    grid.horizontalScrollBar()->setValue(7);
    EXPECT_EQ(grid.GetLeftCol(), 7);
    grid.SetLeftCol(7);
    // Setting the left column to the 7 it already has sends no third notice.
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 10);
}

TEST(DrawGrid, AClickMovesTheCurrentCellWhenTheOwnerAgrees)
{
    ShownGrid shown;
    TDrawGrid& grid = shown.grid;
    bool allow = false;
    grid.SetOnSelectCell([&](QObject*, int, int, bool& canSelect) { canSelect = allow; });
    // Worked out once and used for both clicks, which is possible because nothing scrolls in
    // between.
    const QPoint cell32 = grid.CellRect(3, 2).center();
    press(grid, cell32);
    // The owner refused, so the current cell is still the starting one.
    EXPECT_EQ(grid.GetCol(), 1);
    allow = true;
    press(grid, cell32);
    EXPECT_EQ(grid.GetCol(), 3);
    EXPECT_EQ(grid.GetRow(), 2);
    press(grid, grid.CellRect(0, 0).center());  // fixed cells are not selected
    EXPECT_EQ(grid.GetCol(), 3);
}

TEST(DrawGrid, ShiftClickExtendsTheSelection)
{
    ShownGrid shown;
    TDrawGrid& grid = shown.grid;
    press(grid, grid.CellRect(1, 1).center());
    press(grid, grid.CellRect(3, 2).center(), Qt::ShiftModifier);
    // The first click stays as the anchor corner. The rectangle lists left, top, right and bottom.
    EXPECT_EQ(grid.GetSelection(), (TGridRect{1, 1, 3, 2}));
}

TEST(DrawGrid, ArrowKeysMoveTheCurrentCellWithinTheScrollingCells)
{
    ShownGrid shown;
    TDrawGrid& grid = shown.grid;
    key(grid, Qt::Key_Down);
    key(grid, Qt::Key_Right);
    EXPECT_EQ(grid.GetRow(), 2);
    EXPECT_EQ(grid.GetCol(), 2);
    // One more step each way than is needed to get back from cell (2, 2): the surplus presses must
    // stop at the fixed row and column.
    for (int code : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Left, Qt::Key_Left})
        key(grid, code);
    EXPECT_EQ(grid.GetRow(), 1);
    EXPECT_EQ(grid.GetCol(), 1);
    key(grid, Qt::Key_PageDown);
    // A page is longer than this grid, so the move ends at the last row.
    EXPECT_EQ(grid.GetRow(), 4);
}
