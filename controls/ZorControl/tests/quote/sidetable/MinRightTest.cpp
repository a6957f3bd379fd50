/*
 * Drives TMinRight with synthetic mouse events and checks page switching, cell layout, frame and
 * tab pixels, the filling of the minute grid, and unusual data. Tests that depend on layout or
 * drawing start from ShownTable, which sizes, shows and renders the table once; click then sends a
 * press and a release and renders again. Record fields are written straight into the table, so a
 * test calls shot or click before it reads a result that drawing produces. Frame and tab colours
 * are read from the table's back buffer, minute rows from the image that shot returns.
 */
#include "ZorControl/quote/sidetable/detail/MinRight.h"

#include "GridTestSupport.h"

#include "ZorControl/general/grids/detail/HeadGrid.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <limits>

using namespace ZorControl;

namespace {

constexpr int Width = 174;
constexpr int Height = 300;
// The tab bar takes the bottom 18 pixels, so with a height of 300 it starts at y = 282, and y =
// 291 lies halfway down it.
constexpr int TabTop = Height - 18;
constexpr int TabMiddle = TabTop + 9;

// The table must be shown, not just built, because Qt reports a child such as the minute grid as
// visible only while its parent is visible too. The closing shot makes the first drawing happen
// before a test looks at bounds or pixels.
struct ShownTable {
    TMinRight table;
    explicit ShownTable(int width = Width, int height = Height)
    {
        table.resize(width, height);
        table.show();
        shot(table);
    }
    // Valid only after a drawing, and only for points inside the table: with the default size x
    // runs from 0 to 173 and y from 0 to 299.
    QColor buffer(int x, int y) const { return table.GetBackBuffer().pixelColor(x, y); }
};

// Both events go through sendEvent, which returns after they are handled, so the page index is
// settled when shot draws. The release carries NoButton as its button state because the left
// button is no longer held by then.
void click(TMinRight& table, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, table.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&table, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, table.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&table, &release);
    shot(table);
}

// Prices cycle from 10.00 to 10.06 in steps of 0.01. The third value is a running total that grows
// by 1000 each minute, as the minute volume is taken from differences.
TStockMinuteDataItems stockDay(int minutes)
{
    TStockMinuteDataItems items;
    for (int i = 0; i < minutes; ++i)
        items.push_back({10.0f + 0.01f * float(i % 7), 10, 1000.0f * float(i + 1)});
    return items;
}

TEST(MinRight, StartsOnTheMinutesPageWithFourCellsAndTheDarkTheme)
{
    TMinRight table;
    EXPECT_EQ(table.width(), 174);
    EXPECT_EQ(table.GetCellCount(), 4);
    EXPECT_EQ(table.GetPageIndex(), TMinRight::MinutesPage);
    EXPECT_EQ(table.GetAccuracy(), 2);
    EXPECT_EQ(table.GetColor(), clBlack);
    const std::pair<TColor, TColor> colours[] = {
        {table.GetColor_TitleText(), 16776014}, {table.GetColor_CodeNum(), 5263615},
        {table.GetColor_Normal(), 0xC0C0C0},     {table.GetColor_Volume2(), 5306623},
        {table.GetColor_Border(), 262333},       {table.GetColor_PriceUp(), 5263615},
        {table.GetColor_PriceDown(), 0x00FF00},  {table.GetColor_PriceSame(), clWhite},
        {table.GetColor_HighLight(), clWhite},   {table.GetColor_HighlightBK(), 190},
        {table.GetColor_BackGd(), 0},            {table.GetColor_SelectText(), clWhite}};
    // The getters are compared as raw TColor numbers, without a conversion through colorOf, so a
    // mismatch prints the stored value.
    for (const auto& [actual, expected] : colours)
        EXPECT_EQ(actual, expected);
}

TEST(MinRight, TheMinuteGridIsAPlainThreeColumnGrid)
{
    TMinRight table;
    const auto* grid = table.GetStringGrid();
    EXPECT_EQ(grid->GetColCount(), 3);
    EXPECT_EQ(grid->GetRowCount(), 1);
    EXPECT_EQ(grid->GetFixedCols(), 0);
    EXPECT_EQ(grid->GetFixedRows(), 0);
    EXPECT_EQ(grid->GetDefaultRowHeight(), 20);
    EXPECT_EQ(grid->GetOptions(), classlib::TGridOptions());
    // With default drawing off, the look of a cell is left to drawing code outside the base grid.
    EXPECT_FALSE(grid->GetDefaultDrawing());
    EXPECT_EQ(grid->frameStyle(), 0);
    EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid->GetColor(), colorOf(clBlack));
}

TEST(MinRight, TheGridTakesTheTableColour)
{
    TMinRight table;
    table.SetColor(0x203040);
    EXPECT_EQ(table.GetStringGrid()->GetColor(), colorOf(0x203040));
}

TEST(MinRight, TheMinutesPageShowsOnlyTheGridAboveTheTabBar)
{
    ShownTable shown;
    TMinRight& table = shown.table;
    // On this page the first two cells collapse to height 0 and cell 2 takes the whole area above
    // the tab bar.
    EXPECT_EQ(table.GetPanCells(0).GetBoundsRect().height(), 0);
    EXPECT_EQ(table.GetPanCells(1).GetBoundsRect().height(), 0);
    EXPECT_EQ(table.GetPanCells(2).GetBoundsRect(), QRect(0, 0, Width, TabTop));
    EXPECT_EQ(table.GetPanCells(3).GetBoundsRect(), QRect(0, TabTop, Width, 18));
    EXPECT_TRUE(table.GetStringGrid()->isVisible());
    // The grid is inset by one pixel on each side of cell 2, which leaves room for the frame: 174
    // - 2 = 172 wide and 282 - 2 = 280 high.
    EXPECT_EQ(table.GetStringGrid()->geometry(), QRect(1, 1, Width - 2, TabTop - 2));
}

TEST(MinRight, TabClicksSwitchPagesAndRelayTheCells)
{
    ShownTable shown;
    TMinRight& table = shown.table;
    click(table, {120, TabMiddle});
    EXPECT_EQ(table.GetPageIndex(), TMinRight::ValuesPage);
    EXPECT_FALSE(table.GetStringGrid()->isVisible());
    EXPECT_EQ(table.GetPanCells(0).GetBoundsRect(), QRect(0, 0, Width, 128));
    EXPECT_EQ(table.GetPanCells(1).GetBoundsRect(), QRect(0, 128, Width, 64));
    // The fixed heights 128 and 64 put the third cell at y = 192, and it gets what remains: 282 -
    // 192 = 90 pixels.
    EXPECT_EQ(table.GetPanCells(2).GetBoundsRect(), QRect(0, 192, Width, TabTop - 192));
    EXPECT_EQ(table.GetPanCells(3).GetBoundsRect(), QRect(0, TabTop, Width, 18));
    click(table, {50, TabMiddle});
    EXPECT_EQ(table.GetPageIndex(), TMinRight::MinutesPage);
    EXPECT_TRUE(table.GetStringGrid()->isVisible());
    // Going back must collapse the upper cells again; otherwise they would keep their place under
    // the grid.
    EXPECT_EQ(table.GetPanCells(0).GetBoundsRect().height(), 0);
}

TEST(MinRight, TheTabBarSplitsAt174PixelsInTheMiddle)
{
    ShownTable shown;
    // Each tab is 174 / 2 = 87 pixels wide, so 86 is the last x of the first tab and 87 the first
    // of the second. The closing 86 repeats the left edge case while the values page is showing,
    // so it proves a real switch back.
    const std::pair<int, int> cases[] = {{0, 0}, {86, 0}, {87, 1}, {173, 1}, {86, 0}};
    for (const auto& [x, page] : cases) {
        click(shown.table, {x, TabMiddle});
        EXPECT_EQ(shown.table.GetPageIndex(), page) << x;
    }
}

TEST(MinRight, ClicksAboveTheTabBarKeepThePage)
{
    ShownTable shown;
    click(shown.table, {120, TabTop - 1});
    EXPECT_EQ(shown.table.GetPageIndex(), TMinRight::MinutesPage);
}

TEST(MinRight, TheLastPixelOfAnOddTabBarChoosesTheValuesPage)
{
    // 175 / 2 is 87 in whole pixels, so two tabs cover x = 0 to 173 and the pixel at 174 is left
    // over. It has to count as the second tab and not as a third page.
    ShownTable shown(175);
    click(shown.table, {174, TabMiddle});
    EXPECT_EQ(shown.table.GetPageIndex(), TMinRight::ValuesPage);
    EXPECT_EQ(shown.table.GetPanCells(0).GetBoundsRect().height(), 128);
}

TEST(MinRight, ATabBarTooNarrowToSplitKeepsThePage)
{
    // Half of one pixel is 0, so there is no tab width to divide the click position by, and the
    // click must leave the page alone.
    ShownTable shown(1);
    click(shown.table, {0, TabMiddle});
    EXPECT_EQ(shown.table.GetPageIndex(), TMinRight::MinutesPage);
}

TEST(MinRight, MouseDownIsReportedBeforeThePageChanges)
{
    ShownTable shown;
    // Starts at a value that is no page, so the test also fails when the handler is not called.
    int pageSeen = -1;
    QPoint at;
    shown.table.SetOnMouseDown([&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        pageSeen = shown.table.GetPageIndex();
        at = {x, y};
    });
    click(shown.table, {120, TabMiddle});
    EXPECT_EQ(pageSeen, TMinRight::MinutesPage);
    EXPECT_EQ(at, QPoint(120, TabMiddle));
}

// The plain press and the double-click event are one mouse down each, which makes two. Both click
// handlers raise the same counter, so a single 0 rules out either of them, and the second press
// still switches the page.
TEST(MinRight, ADoubleClickIsTwoMouseDownsAndNoClick)
{
    ShownTable shown;
    TMinRight& table = shown.table;
    int downs = 0;
    int clicks = 0;
    table.SetOnMouseDown([&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++downs; });
    table.SetOnClick([&](QObject*) { ++clicks; });
    table.SetOnDblClick([&](QObject*) { ++clicks; });
    click(table, {50, TabMiddle});
    const QPoint at(120, TabMiddle);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, table.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    QCoreApplication::sendEvent(&table, &doubleClick);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(table.GetPageIndex(), TMinRight::ValuesPage);
}

TEST(MinRight, TheChosenTabIsHighlighted)
{
    ShownTable shown;
    TMinRight& table = shown.table;
    // A colour other than the default black shows that the unchosen tab is filled with the table's
    // own colour.
    table.SetColor(0x102030);
    shot(table);
    const QColor highlight = colorOf(table.GetColor_HighlightBK());
    const QColor border = colorOf(table.GetColor_Border());
    const QColor back = colorOf(0x102030);
    EXPECT_EQ(shown.buffer(4, TabMiddle), highlight);
    EXPECT_EQ(shown.buffer(100, TabMiddle), back);
    EXPECT_EQ(shown.buffer(87, TabMiddle), border) << "the line at the chosen tab's end";
    EXPECT_EQ(shown.buffer(0, TabMiddle), border);
    EXPECT_EQ(shown.buffer(173, TabMiddle), border);
    EXPECT_EQ(shown.buffer(120, Height - 1), border);
    click(table, {120, TabMiddle});
    EXPECT_EQ(shown.buffer(4, TabMiddle), back);
    EXPECT_EQ(shown.buffer(90, TabMiddle), highlight);
    // x = 87 belongs to the second tab. It carries the border line while the first tab is chosen
    // and the highlight once the second one is.
    EXPECT_EQ(shown.buffer(87, TabMiddle), highlight);
    EXPECT_EQ(shown.buffer(172, TabMiddle), border);
}

TEST(MinRight, TheValuesPageFramesItsCells)
{
    ShownTable shown;
    TMinRight& table = shown.table;
    table.StockNowData.PrevClose = 10;
    table.StockNowData.NowPrice = 10.5f;
    click(table, {120, TabMiddle});
    const QColor border = colorOf(table.GetColor_Border());
    // The horizontal lines lie on the last row of each cell: 128 - 1 = 127, 192 - 1 = 191 and 282
    // - 1 = 281. The points at x = 0 and x = 173 check the left and right sides of the three
    // cells.
    const std::pair<int, int> lines[] = {{80, 0}, {0, 60}, {173, 60}, {80, 127}, {0, 150}, {173, 150},
                                         {80, 191}, {0, 250}, {173, 250}, {80, TabTop - 1}};
    for (const auto& [x, y] : lines)
        EXPECT_EQ(shown.buffer(x, y), border) << x << "," << y;
    EXPECT_EQ(shown.buffer(80, 200), colorOf(clBlack));
}

TEST(MinRight, TheMinutesPageFramesTheGridOnThreeSides)
{
    ShownTable shown;
    const QColor border = colorOf(shown.table.GetColor_Border());
    EXPECT_EQ(shown.buffer(80, 0), border);
    EXPECT_EQ(shown.buffer(0, 100), border);
    EXPECT_EQ(shown.buffer(Width - 1, 100), border);
}

TEST(MinRight, TheGridHasARowForEveryMinuteOfTheDay)
{
    ShownTable shown;
    TMinRight& table = shown.table;
    table.StockMinuteItems = stockDay(242);
    shot(table);
    // Lets posted events through first, so that the viewport is measured after the scroll bar has
    // been laid out.
    QCoreApplication::processEvents();
    const auto* grid = table.GetStringGrid();
    EXPECT_EQ(grid->GetRowCount(), 242);
    const int third = grid->viewport()->width() / 3;
    EXPECT_LT(grid->viewport()->width(), Width - 2) << "the scroll bar takes its room";
    // The offsets -15, +10 and +5 cancel out, so the three columns together are three thirds of
    // the viewport and need no horizontal scroll bar.
    EXPECT_EQ(grid->GetColWidths(0), third - 15);
    EXPECT_EQ(grid->GetColWidths(1), third + 10);
    EXPECT_EQ(grid->GetColWidths(2), third + 5);
}

TEST(MinRight, AnIndexFillsTheGridFromItsOwnItems)
{
    ShownTable shown;
    TMinRight& table = shown.table;
    // Ten stock minutes stay in place beside five index minutes, so a count of 5 can only come
    // from the index items.
    table.StockMinuteItems = stockDay(10);
    table.IsIndex = true;
    table.IndexMinuteItems.assign(5, TIndexMinuteDataItem{3000, 3000, 100, 1000, 1, 1});
    shot(table);
    EXPECT_EQ(table.GetStringGrid()->GetRowCount(), 5);
}

// A point of row 0 in the minute column, left of its right-aligned volume.
QPoint firstRowVolumeProbe(const TMinRight& table)
{
    const auto* grid = table.GetStringGrid();
    const QRect cell = grid->CellRect(2, 0);
    // Two pixels in from the left edge and 10 down, half of the 20 pixel row. The point is mapped
    // to the table because the grid scrolls and paints on a viewport of its own.
    return grid->viewport()->mapTo(&table, cell.topLeft() + QPoint(2, 10));
}

TEST(MinRight, MinuteRowsAreFilledWithTheTableColour)
{
    ShownTable shown;
    TMinRight& table = shown.table;
    table.SetColor(0x102030);
    table.StockMinuteItems = stockDay(3);
    shot(table);
    QCoreApplication::processEvents();
    EXPECT_EQ(shot(table).pixelColor(firstRowVolumeProbe(table)), colorOf(0x102030));
}

TEST(MinRight, AnEmptyDayDrawsNoMinuteRow)
{
    ShownTable shown;
    TMinRight& table = shown.table;
    table.SetColor(0x102030);
    shot(table);
    QCoreApplication::processEvents();
    // The grid keeps its single row even without data, so the row count cannot tell an empty day
    // from a day of one minute. The pixel does: no row is filled with the table colour.
    EXPECT_EQ(table.GetStringGrid()->GetRowCount(), 1);
    EXPECT_NE(shot(table).pixelColor(firstRowVolumeProbe(table)), colorOf(0x102030));
}

// NaN and negative figures have to get through the drawing of both pages, first as a stock and
// then as an index on the values page. Apart from the page and the turnover rate, the check is
// that drawing finishes.
TEST(MinRight, BadRecordsDrawBothPages)
{
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    ShownTable shown;
    TMinRight& table = shown.table;
    table.StockMinuteItems = {{NaN, NaN, NaN}, {0, 0, -100}, {NaN, 0, 5}};
    table.StockNowData = {};
    table.StockNowData.NowPrice = NaN;
    table.StockNowData.Volume = -5;
    table.CirculateShares = NaN;
    shot(table);
    click(table, {120, TabMiddle});
    shot(table);
    table.IsIndex = true;
    table.IndexNowData.PrevClose = NaN;
    shot(table);
    EXPECT_EQ(table.GetPageIndex(), TMinRight::ValuesPage);
    EXPECT_FLOAT_EQ(table.GetHandRate(), 0) << "no circulating shares to count on";
}

TEST(MinRight, TheTurnoverRateIsTakenWhenTheValuesPageIsDrawn)
{
    ShownTable shown;
    TMinRight& table = shown.table;
    table.StockNowData.Volume = 500;
    table.CirculateShares = 10000;
    // Setting the fields computes nothing. The click draws the values page, and only then is the
    // rate 500 / 10000 * 100 = 5.
    EXPECT_FLOAT_EQ(table.GetHandRate(), 0);
    click(table, {120, TabMiddle});
    EXPECT_FLOAT_EQ(table.GetHandRate(), 5);
}

TEST(MinRight, CellsOutsideTheListAreRefused)
{
    TMinRight table;
    for (const int index : {-1, 4}) {
        // Caught by hand because the message text is compared as well; EXPECT_THROW would check
        // the type alone.
        try {
            table.GetPanCells(index);
            ADD_FAILURE() << index;
        } catch (const EAssertionFailed& e) {
            EXPECT_STREQ(e.what(), "无效的绘制区域索引！");
        }
    }
}

TEST(MinRight, ANewCellCountMakesNewCellsAndTheSameCountKeepsThem)
{
    TMinRight table;
    // The odd bounds mark the cell: they survive when the count stays at 4, and are gone when 5
    // replaces the cells with new ones. A negative count ends as 0.
    table.GetPanCells(0).SetBoundsRect(QRect(1, 2, 3, 4));
    table.SetCellCount(4);
    EXPECT_EQ(table.GetPanCells(0).GetBoundsRect(), QRect(1, 2, 3, 4));
    table.SetCellCount(5);
    EXPECT_EQ(table.GetCellCount(), 5);
    EXPECT_EQ(table.GetPanCells(0).GetBoundsRect(), QRect());
    table.SetCellCount(-3);
    EXPECT_EQ(table.GetCellCount(), 0);
}

TEST(MinRight, OtherCellCountsDrawAndTakeClicks)
{
    for (const int count : {0, 2, 3, 6}) {
        ShownTable shown;
        TMinRight& table = shown.table;
        table.SetCellCount(count);
        shot(table);
        click(table, {120, TabMiddle});
        // The tab bar is cell 3, so a table with three cells or fewer has none and the click
        // changes nothing.
        EXPECT_EQ(table.GetPageIndex(), count > 3 ? TMinRight::ValuesPage : TMinRight::MinutesPage) << count;
        shot(table);
    }
}

TEST(MinRight, ClearedCellsLeaveNothingToDraw)
{
    ShownTable shown;
    shown.table.ClearCells();
    EXPECT_EQ(shown.table.GetCellCount(), 0);
    shot(shown.table);
    shown.table.SetCellCount(4);
    EXPECT_EQ(shown.table.GetCellCount(), 4);
}

// Makes Paint callable from the test, since Qt sends no paint event to a widget without an area.
struct PaintableTable : TMinRight {
    using TMinRight::Paint;
};

TEST(MinRight, AnEmptyTableDrawsNothing)
{
    PaintableTable table;
    table.resize(0, 0);
    table.Paint();
    EXPECT_TRUE(table.GetBackBuffer().isNull());
    table.resize(0, 40);
    table.Paint();
    EXPECT_TRUE(table.GetBackBuffer().isNull());
}

TEST(MinRight, TheGridRefusesSelectionThroughItsHandler)
{
    TMinRight table;
    // Starts as true because the handler answers through this reference; a handler that did
    // nothing would fail the test.
    bool canSelect = true;
    table.DoStringGrid1SelectCell(table.GetStringGrid(), 1, 1, canSelect);
    EXPECT_FALSE(canSelect);
}

}  // namespace
