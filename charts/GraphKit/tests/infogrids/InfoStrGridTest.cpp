/*
 * Checks the string grid behind the information tables: how a cell's text is shaped, coloured and
 * aligned, how columns and rows are kept, and how titles sort. Per-column settings decide all of
 * the first part, and they can be read back from the grid without painting. Row 0 is the title and
 * column 0 is fixed, so test data starts at row 1 and sorting is tried on column 1 or 2. The later
 * tests show the grid and send real clicks, then read cells or pixels. Themes go through a global
 * service, which a test has to reset after use.
 */
#include "GraphKit/infogrids/InfoStrGrid.h"

#include "GridTestSupport.h"
#include "ThemeFakes.h"
#include "PointerEvents.h"

#include "ZorControl/general/paint/Colors.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace GraphKit::InfoStrGrid {
namespace {

using GraphKitTest::clickAt;
using GraphKitTest::moveTo;

// A grid of one title row and the given column texts, one string a column.
void fill(TStringGrid& grid, const std::vector<QStringList>& columns)
{
    grid.SetColCount(int(columns.size()));
    // The first column sets the number of rows, so there must be at least one column and the
    // others should be as long. Row 0 is left as it was.
    grid.SetRowCount(int(columns.front().size()) + 1);
    for (int col = 0; col < int(columns.size()); ++col)
        for (int row = 0; row < columns[std::size_t(col)].size(); ++row)
            grid.SetCells(col, row + 1, columns[std::size_t(col)][row]);
}

QStringList column(const TStringGrid& grid, int col)
{
    // Skips the title but includes empty rows at the bottom, so expected lists need an entry for
    // those too.
    QStringList texts;
    for (int row = 1; row < grid.GetRowCount(); ++row)
        texts << grid.GetCells(col, row);
    return texts;
}

TEST(InfoStrGridText, DataTypesShapeTheShownText)
{
    // Abbreviation divides by 10^8 or 10^4 and rounds to two places: 56789 becomes 5.68 with 万,
    // and 100000000 drops its zeros and reads 1亿. Texts that are no number, such as "--", pass
    // unchanged and get no percent sign either.
    const struct {
        TColDataProp type;
        TColPropEx extra;
        const char* cell;
        const char* shown;
    } cases[] = {
        {TColDataProp::cdpNumAbbr, TColPropEx::cpxNormal, "123456789", "1.23亿"},
        {TColDataProp::cdpNumAbbr, TColPropEx::cpxNormal, "56789", "5.68万"},
        {TColDataProp::cdpNumAbbr, TColPropEx::cpxNormal, "12.346", "12.35"},
        {TColDataProp::cdpNumAbbr, TColPropEx::cpxNormal, "-56789", "-5.68万"},
        {TColDataProp::cdpNumAbbr, TColPropEx::cpxNormal, "100000000", "1亿"},
        {TColDataProp::cdpNumAbbr, TColPropEx::cpxNormal, "--", "--"},
        {TColDataProp::cdpNumAbbr, TColPropEx::cpxNormal, "", ""},
        {TColDataProp::cdpNumAbbr, TColPropEx::cpxNormal, "n/a", "n/a"},
        {TColDataProp::cdpNumAbbr, TColPropEx::cpxNoMinus, "-56789", "5.68万"},
        {TColDataProp::cdpNumber, TColPropEx::cpxNoMinus, "-3.5", "3.5"},
        {TColDataProp::cdpPercent, TColPropEx::cpxNormal, "3.5", "3.5%"},
        {TColDataProp::cdpPercent, TColPropEx::cpxNoMinus, "-2", "2%"},
        {TColDataProp::cdpPercent, TColPropEx::cpxNormal, "--", "--"},
        {TColDataProp::cdpText, TColPropEx::cpxNormal, "-abc", "-abc"},
    };
    for (const auto& c : cases) {
        TStringGrid grid;
        grid.SetDataColProp(1, c.type);
        grid.SetColPropEx(1, c.extra);
        grid.SetCells(1, 1, QString::fromUtf8(c.cell));
        EXPECT_EQ(grid.ShownText(1, 1), QString::fromUtf8(c.shown)) << c.cell;
    }
}

TEST(InfoStrGridText, SerialNumbersStopAtTheEmptyRows)
{
    TStringGrid grid;
    grid.SetRowCount(10);
    // 10 rows less 2 gives 8, the last row that shows a number. Row 9 shows its own cell text
    // instead.
    grid.SetNullRowCount(2);
    grid.SetColProp(0, TColProp::cpSN);
    grid.SetCells(0, 9, QStringLiteral("x"));
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(grid.ShownText(0, row), QString::number(row));
    EXPECT_EQ(grid.ShownText(0, 9), QStringLiteral("x"));
    grid.SetColProp(1, TColProp::cpSN);
    grid.SetCells(1, 3, QStringLiteral("y"));
    EXPECT_EQ(grid.ShownText(1, 3), QStringLiteral("y")) << "numbers in column 0 only";
}

TEST(InfoStrGridText, ColumnPropertiesColourTheText)
{
    TStringGrid grid;
    const TDecoColor& deco = grid.DecoColor();
    // left goes into column 1, beside the tested cell in column 2. A cpprice cell takes its colour
    // from the word there, so "10.5" turns to DownText next to "卖出". Blanks around a buy or sell
    // word are ignored, and a cpUpDown text that is no number counts as zero.
    const struct {
        TColProp prop;
        const char* left;
        const char* cell;
        TColor colour;
    } cases[] = {
        {TColProp::cpNormal, "", "1", deco.NormalText},
        {TColProp::cpUpDown, "", "0.5", deco.UpText},
        {TColProp::cpUpDown, "", "-0.5", deco.DownText},
        {TColProp::cpUpDown, "", "0", deco.ZeroText},
        {TColProp::cpUpDown, "", "abc", deco.ZeroText},
        {TColProp::cpTextUp, "", "-1", deco.UpText},
        {TColProp::cpTextDown, "", "1", deco.DownText},
        {TColProp::cpHighligh, "", "", deco.HotText},
        {TColProp::cpHotClick, "", "", deco.HotText},
        {TColProp::cpBuySale, "", " 买入 ", deco.UpText},
        {TColProp::cpBuySale, "", "卖出", deco.DownText},
        {TColProp::cpBuySale, "", "撤单", deco.NormalText},
        {TColProp::cpprice, "卖出", "10.5", deco.DownText},
        {TColProp::cpprice, "", "10.5", deco.NormalText},
    };
    for (const auto& c : cases) {
        grid.SetColProp(2, c.prop);
        grid.SetCells(1, 1, QString::fromUtf8(c.left));
        grid.SetCells(2, 1, QString::fromUtf8(c.cell));
        EXPECT_EQ(grid.TextColor(2, 1, false), c.colour) << int(c.prop) << " " << c.cell;
    }
    grid.SetSelectTrans(false);
    EXPECT_EQ(grid.TextColor(2, 1, false), deco.NormalText) << "no colours by property";
}

TEST(InfoStrGridText, SelectedRowsTakeTheThemesSelectionColours)
{
    auto theme = std::make_shared<themefakes::FakeTheme>();
    // Each entry has a different value, so the result names the key it was read from.
    theme->colors->colors = {{QStringLiteral("RowSelectRed"), 0x000011},
                             {QStringLiteral("RowSelectGreen"), 0x000022},
                             {QStringLiteral("RowSelectWhite"), 0x000033},
                             {QStringLiteral("RowSelectYellow"), 0x000044},
                             {QStringLiteral("RowSelectBlack"), 0x000055}};
    TStringGrid grid;
    const struct {
        TColProp prop;
        const char* cell;
        TColor themed;
        TColor own;   // without the theme package
    } cases[] = {
        {TColProp::cpUpDown, "1", 0x000011, 0x5050FF},
        {TColProp::cpUpDown, "-1", 0x000022, 0x00FF00},
        {TColProp::cpUpDown, "0", 0x000033, ZorControl::clWhite},
        {TColProp::cpHotClick, "x", 0x000044, ZorControl::clYellow},
        {TColProp::cpNormal, "x", 0x000055, ZorControl::clWhite},
        {TColProp::cpBuySale, "买入", 0x000011, 0x5050FF},
    };
    for (const auto& c : cases) {
        grid.SetColProp(1, c.prop);
        grid.SetCells(1, 1, QString::fromUtf8(c.cell));
        // The same grid is asked with and without the theme: the colours are looked up at the time
        // of the call, not stored. Resetting inside the loop also keeps the theme from reaching
        // later tests.
        palettehub::ColorThemeServices.set(theme);
        EXPECT_EQ(grid.TextColor(1, 1, true), c.themed) << int(c.prop) << " " << c.cell;
        palettehub::ColorThemeServices.reset();
        EXPECT_EQ(grid.TextColor(1, 1, true), c.own) << int(c.prop) << " " << c.cell;
    }
}

TEST(InfoStrGridText, UpDownColumnMayTakeItsSignFromAnother)
{
    TStringGrid grid;
    grid.SetColProp(3, TColProp::cpUpDown);
    // The sign comes from "-2" in column 1 although the cell's own 12.5 is positive. A reference
    // of 0, the default, leaves a column to judge its own text.
    grid.SetUpDownReferCol(3, 1);
    grid.SetCells(1, 1, QStringLiteral("-2"));
    grid.SetCells(3, 1, QStringLiteral("12.5"));
    EXPECT_EQ(grid.TextColor(3, 1, false), grid.DecoColor().DownText);
}

TEST(InfoStrGridText, PropertiesAndTypesAlignTheText)
{
    TStringGrid grid;
    // The property is looked at first: buy/sell, highlight and price columns are centred even when
    // they hold numbers. For cpNormal and cpUpDown the data type decides, numbers to the right and
    // the rest to the left.
    const struct {
        TColProp prop;
        TColDataProp type;
        Qt::Alignment alignment;
    } cases[] = {
        {TColProp::cpNormal, TColDataProp::cdpText, Qt::AlignLeft},
        {TColProp::cpNormal, TColDataProp::cdpDateTime, Qt::AlignLeft},
        {TColProp::cpNormal, TColDataProp::cdpNumber, Qt::AlignRight},
        {TColProp::cpUpDown, TColDataProp::cdpPercent, Qt::AlignRight},
        {TColProp::cpNormal, TColDataProp::cdpNumAbbr, Qt::AlignRight},
        {TColProp::cpBuySale, TColDataProp::cdpNumber, Qt::AlignHCenter},
        {TColProp::cpHighligh, TColDataProp::cdpText, Qt::AlignHCenter},
        {TColProp::cpprice, TColDataProp::cdpNumber, Qt::AlignHCenter},
    };
    for (const auto& c : cases) {
        grid.SetColProp(1, c.prop);
        grid.SetDataColProp(1, c.type);
        EXPECT_EQ(grid.TextAlignment(1), c.alignment) << int(c.prop) << " " << int(c.type);
    }
}

TEST(InfoStrGridColumns, UnsetColumnsReadTheirDefaults)
{
    TStringGrid grid;
    // Reading past the stored columns, or at -1, must give a default and not fail.
    EXPECT_EQ(grid.GetColProp(40), TColProp::cpNormal);
    EXPECT_EQ(grid.GetColPropEx(-1), TColPropEx::cpxNormal);
    EXPECT_EQ(grid.GetDataColProp(7), TColDataProp::cdpText);
    EXPECT_EQ(grid.GetUpDownReferCol(7), 0);
    EXPECT_FALSE(grid.GetColUpFlag(30));
    EXPECT_TRUE(grid.GetcolAllowsort(30));
    // Setting column 5 makes the list grow over the columns before it, and those must keep the
    // default: True here, False for the up flags below.
    grid.SetColAllowSort(5, false);
    EXPECT_TRUE(grid.GetcolAllowsort(4)) << "grown with True";
    EXPECT_FALSE(grid.GetcolAllowsort(5));
    grid.SetColUpFlag(12, true);
    EXPECT_FALSE(grid.GetColUpFlag(11));
    EXPECT_TRUE(grid.GetColUpFlag(12));
}

TEST(InfoStrGridColumns, MergedGroupsAreFoundByAnyOfTheirColumns)
{
    TStringGrid grid;
    grid.MergeTitle(2, 4, QStringLiteral("五档"));
    grid.MergeTitle(300, 310, QStringLiteral("远处"));
    int first = -1;
    int last = -1;
    // The result is the index of the group in the order of the MergeTitle calls, or -1; first and
    // last are filled in for a column inside a group.
    EXPECT_EQ(grid.IsMergeCol(1, first, last), -1);
    for (int col : {2, 3, 4}) {
        EXPECT_EQ(grid.IsMergeCol(col, first, last), 0) << col;
        EXPECT_EQ(first, 2);
        EXPECT_EQ(last, 4);
    }
    EXPECT_EQ(grid.IsMergeCol(305, first, last), 1) << "groups past column 255 keep their last column";
    EXPECT_EQ(last, 310);
    grid.ClearMerge();
    EXPECT_EQ(grid.IsMergeCol(3, first, last), -1);
}

TEST(InfoStrGridColumns, GroupCaptionTakesTheUpperHalfOfItsColumnsOnly)
{
    TStringGrid grid;
    grid.SetColCount(6);
    grid.SetRowHeights(0, 30);
    grid.SetColor(Qt::white);
    grid.MergeTitle(2, 4, QStringLiteral("五档"));
    showAt(grid, 485, 100);
    const QImage image = shot(grid);
    // One pixel below the middle of the 30-pixel title, y = 16, where the line under the group
    // caption runs.
    const int captionTop = 30 / 2 + 1;
    const QRgb line = QColor(Qt::black).rgb();   // pixel (8, 0) of no title picture
    for (int col : {2, 3, 4})
        EXPECT_EQ(image.pixel(grid.CellRect(col, 0).left() + 3, captionTop), line) << col;
    EXPECT_NE(image.pixel(grid.CellRect(1, 0).left() + 30, captionTop), line);
    EXPECT_NE(image.pixel(grid.CellRect(5, 0).left() + 30, captionTop), line);
}

TEST(InfoStrGridColumns, CheckLayoutWidensTheLastVisibleColumn)
{
    TStringGrid grid;
    grid.SetColCount(3);
    for (int col = 0; col < 3; ++col)
        grid.SetColWidths(col, 100);
    // The columns take up 300 pixels and the last one gets the 185 that are left, 285 in all. With
    // column 2 hidden its whole width goes to column 1: 100 + 385 is again 485.
    grid.CheckLayout();
    EXPECT_EQ(grid.GetColWidths(2), 285);
    grid.SetColWidths(2, 0);
    grid.CheckLayout();
    EXPECT_EQ(grid.GetColWidths(1), 385) << "the last column is hidden";
    EXPECT_EQ(grid.GetColWidths(2), 0);
}

TEST(InfoStrGridRows, ClearingKeepsTheTitles)
{
    TStringGrid grid;
    fill(grid, {{"a", "b", "c"}, {"1", "2", "3"}});
    grid.SetCells(1, 0, QStringLiteral("价格"));
    grid.SetNullRowCount(1);
    // Blanks the data but keeps all 4 rows, whereas ClearRows below shrinks the grid to the title
    // and one empty row. Both set the number of empty rows back to 0.
    grid.ClearRows_Money();
    EXPECT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(column(grid, 0), QStringList({"", "", ""}));
    EXPECT_EQ(grid.GetCells(1, 0), QStringLiteral("价格"));
    EXPECT_EQ(grid.GetNullRowCount(), 0);

    grid.SetCells(0, 3, QStringLiteral("z"));
    grid.SetNullRowCount(1);
    grid.ClearRows();
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetCells(0, 1), QString());
    EXPECT_EQ(grid.GetCells(1, 0), QStringLiteral("价格"));
    EXPECT_EQ(grid.GetNullRowCount(), 0);
}

TEST(InfoStrGridRows, RefusedRowChangeIsAskedAgain)
{
    TStringGrid grid;
    bool allow = false;
    int asked = 0;
    grid.SetOnRowChanging([&](QObject*, int, int, bool& canSelect) {
        ++asked;
        canSelect = allow;
    });
    bool canSelect = true;
    grid.OnSelfSelectCell(&grid, 1, 3, canSelect);
    EXPECT_EQ(grid.GetLastRow(), -1);
    // The refusing handler wrote False into it, so it has to be set again for the second request.
    canSelect = true;
    grid.OnSelfSelectCell(&grid, 1, 3, canSelect);
    EXPECT_EQ(asked, 2) << "the same row is asked again";
    allow = true;
    // A refusal leaves the last row at -1, so row 3 still counts as new and is asked a third time.
    // Once accepted it is remembered, and a change of column within it asks nothing.
    grid.OnSelfSelectCell(&grid, 2, 3, canSelect);
    EXPECT_EQ(grid.GetLastRow(), 3);
    grid.OnSelfSelectCell(&grid, 1, 3, canSelect);
    EXPECT_EQ(asked, 3) << "an accepted row is not asked again";
}

TEST(InfoStrGridRows, TitlePictureSetsOrTakesTheTitleHeight)
{
    TStringGrid grid;
    QImage tall(40, 30, QImage::Format_RGB32);
    tall.fill(Qt::green);
    grid.SetTitleBk(tall);
    EXPECT_EQ(grid.GetRowHeights(0), 30);

    grid.SetRowHeights(0, 40);
    QImage shortPicture(40, 25, QImage::Format_RGB32);
    shortPicture.fill(Qt::white);
    // The picture lacks 40 - 25 = 15 rows, and the red band from 6 to 20 is just 15 rows high, so
    // every added row has to be red.
    QPainter(&shortPicture).fillRect(0, 6, 40, 15, Qt::red);
    grid.SetTitleBk(shortPicture);
    EXPECT_EQ(grid.GetRowHeights(0), 40);
    ASSERT_EQ(grid.TitleBk().height(), 40);
    EXPECT_EQ(grid.TitleBk().pixel(3, 0), QColor(Qt::white).rgb()) << "the picture's own top";
    for (int y = 25; y < 40; ++y)
        EXPECT_EQ(grid.TitleBk().pixel(3, y), QColor(Qt::red).rgb()) << "rows 6 to 20 repeated at " << y;
}

TEST(InfoStrGridSort, SortsTextByteWiseAndNumbersByValue)
{
    // As text, digits come before capitals and capitals before small letters, and "10" before "9".
    // "啊" comes before "中" as in the GBK byte order; by Unicode value it would be the other way
    // round. As a number "abc" counts as 0 and stands between -1 and 2.5.
    const struct {
        TColDataProp type;
        bool up;
        QStringList cells;
        QStringList sorted;
    } cases[] = {
        {TColDataProp::cdpText, true, {"b", "B", "a", "10", "9"}, {"10", "9", "B", "a", "b"}},
        {TColDataProp::cdpText, false, {"b", "B", "a", "10", "9"}, {"b", "a", "B", "9", "10"}},
        {TColDataProp::cdpNumber, true, {"10", "9", "-1", "abc", "2.5"}, {"-1", "abc", "2.5", "9", "10"}},
        {TColDataProp::cdpNumAbbr, false, {"10", "9", "200000"}, {"200000", "10", "9"}},
        {TColDataProp::cdpText, true, {"中", "A", "啊"}, {"A", "啊", "中"}},
    };
    for (const auto& c : cases) {
        TStringGrid grid;
        // Column 0 is fixed and does not take part in a sort, so the cells are given to column 1
        // as well.
        fill(grid, {c.cells, c.cells});
        grid.SetDataColProp(1, c.type);
        grid.SetColProp(1, TColProp::cpNormal);
        grid.SetClickSort(true);
        grid.QuickSort(1, c.up, c.type != TColDataProp::cdpText);
        EXPECT_EQ(column(grid, 1), c.sorted) << c.cells.join(',').toStdString();
    }
}

TEST(InfoStrGridSort, FixedCellsAndEmptyRowsAtTheBottomStay)
{
    TStringGrid grid;
    fill(grid, {{"r1", "r2", "r3", "r4"}, {"3", "1", "2", ""}, {"c", "a", "b", "-"}});
    // Takes the last row out of the sort. Otherwise its empty cell would count as 0 and move to
    // the top.
    grid.SetNullRowCount(1);
    grid.QuickSort(1, true, true);
    // Rows move as a whole except for the fixed column: "c", "a", "b" follow their numbers 3, 1,
    // 2, while the row names stay.
    EXPECT_EQ(column(grid, 0), QStringList({"r1", "r2", "r3", "r4"})) << "the fixed column is not copied about";
    EXPECT_EQ(column(grid, 1), QStringList({"1", "2", "3", ""}));
    EXPECT_EQ(column(grid, 2), QStringList({"a", "b", "c", "-"}));
}

TEST(InfoStrGridSort, NumericSortWritesZeroIntoEmptyCellsWhereAPassBegins)
{
    TStringGrid grid;
    fill(grid, {{"", ""}, {"", ""}});
    // A numeric sort is not free of side effects: it can change the texts of the column it sorts,
    // even when no row has to move.
    grid.QuickSort(1, true, true);
    EXPECT_EQ(column(grid, 1), QStringList({"0", "0"}));
}

TEST(InfoStrGridSort, OneDataRowIsNotSorted)
{
    TStringGrid grid;
    fill(grid, {{"x"}, {""}});
    grid.QuickSort(1, true, true);
    EXPECT_EQ(grid.GetCells(1, 1), QString()) << "no pass ran";
    fill(grid, {{"x", "y"}, {"", "5"}});
    // With two rows a pass does run: the empty cell is compared as 0, written back as "0" and,
    // sorting down, ends below 5.
    grid.QuickSort(1, false, true);
    EXPECT_EQ(column(grid, 1), QStringList({"5", "0"}));
}

// A shown grid with a number column 1 and a text column 2, both out of order, so a sort is visible
// in the cells. sorts counts the event that follows a sort by click.
struct ClickSort : ::testing::Test {
    ClickSort()
    {
        fill(grid, {{"r1", "r2", "r3"}, {"2", "10", "1"}, {"b", "c", "a"}});
        grid.SetDataColProp(1, TColDataProp::cdpNumber);
        grid.SetClickSort(true);
        grid.SetAfterSort([this](QObject*) { ++sorts; });
        // Shown last, after the data is in, because the clicks need the cell rectangles of a
        // laid-out grid.
        showAt(grid, 300, 100);
    }
    // The click goes to the viewport, the widget inside a scroll area that receives the mouse.
    void clickTitle(int col) { clickAt(*grid.viewport(), grid.CellRect(col, 0).center()); }

    TStringGrid grid;
    int sorts = 0;
};

TEST_F(ClickSort, FirstClickSortsUpTheNextDownAndSortColRepeatsTheLast)
{
    clickTitle(1);
    EXPECT_EQ(column(grid, 1), QStringList({"1", "2", "10"}));
    EXPECT_TRUE(grid.GetColUpFlag(1));
    EXPECT_EQ(grid.GetSortCol(), 1);
    EXPECT_EQ(sorts, 1);
    clickTitle(1);
    EXPECT_EQ(column(grid, 1), QStringList({"10", "2", "1"}));
    EXPECT_FALSE(grid.GetColUpFlag(1));

    grid.SetCells(1, 3, QStringLiteral("50"));
    // Column -1 stands for the column sorted last, and its last direction is kept: the new 50 goes
    // to the top, so the rows read 50, 10, 2.
    grid.SortCol(true, -1);
    EXPECT_EQ(column(grid, 1), QStringList({"50", "10", "2"})) << "descending again";
    EXPECT_EQ(sorts, 2) << "no sort event for a repeat";
}

TEST_F(ClickSort, TitleClicksThatDoNotSort)
{
    // Four separate reasons not to sort: a serial-number column, a column with sorting switched
    // off, click sorting off for the grid, and a split cursor over it.
    const std::function<void()> setups[] = {
        [&] { grid.SetColProp(1, TColProp::cpSN); },
        [&] { grid.SetColAllowSort(1, false); },
        [&] { grid.SetClickSort(false); },
        [&] { grid.setCursor(Qt::SplitHCursor); },
    };
    for (const auto& setup : setups) {
        setup();
        clickTitle(1);
        EXPECT_EQ(column(grid, 1), QStringList({"2", "10", "1"}));
        EXPECT_EQ(sorts, 0);
        // Undoes all four setups whichever one ran, so the next pass tests its own reason alone.
        grid.SetColProp(1, TColProp::cpNormal);
        grid.SetColAllowSort(1, true);
        grid.SetClickSort(true);
        grid.unsetCursor();
    }
}

TEST_F(ClickSort, SortArrowShowsTheLastDirection)
{
    // Two arrows of 7 by 6 pixels side by side, the left one for ascending and the right one for
    // descending, told apart by colour.
    QImage arrows(14, 6, QImage::Format_RGB32);
    arrows.fill(Qt::red);
    QPainter(&arrows).fillRect(7, 0, 7, 6, Qt::blue);
    grid.SetSortFlag(arrows);
    const QRect title = grid.CellRect(2, 0);
    // An empty title leaves no caption text that could cover the probed pixel.
    grid.SetCells(2, 0, QString());
    // The arrow starts 8 pixels before the right edge of the title and 4 above its middle; adding
    // 3 each way lands inside it, clear of its border.
    const QPoint probe(title.right() + 1 - 8 + 3, title.top() + 1 + (title.height() - 1) / 2 - 4 + 3);
    clickTitle(2);
    EXPECT_EQ(shot(grid).pixel(probe), QColor(Qt::red).rgb()) << "ascending";
    clickTitle(2);
    EXPECT_EQ(shot(grid).pixel(probe), QColor(Qt::blue).rgb()) << "descending";
}

TEST_F(ClickSort, HotCellsAnswerAClickInTheirMiddle)
{
    grid.SetColProp(2, TColProp::cpHotClick);
    // A cell of 60 by 40 leaves room between its middle, which answers the pointer, and the edge
    // zone, which does not.
    grid.SetRowHeights(2, 40);
    grid.SetColWidths(2, 60);
    QStringList clicked;
    grid.SetOnHotCellClick([&](QObject*, int col, int row, const QString& text) {
        clicked << QStringLiteral("%1,%2:%3").arg(col).arg(row).arg(text);
    });
    QWidget& pointer = *grid.viewport();
    const QRect hot = grid.CellRect(2, 2);
    moveTo(pointer, hot.center());
    EXPECT_EQ(grid.cursor().shape(), Qt::PointingHandCursor);
    clickAt(pointer, hot.center());
    EXPECT_EQ(clicked, QStringList({"2,2:c"}));

    moveTo(pointer, hot.topLeft() + QPoint(2, 2));
    EXPECT_NE(grid.cursor().shape(), Qt::PointingHandCursor) << "near the edge";
    // Goes back to the middle first, so the hand cursor is on again and leaving the column has
    // something to undo.
    moveTo(pointer, hot.center());
    moveTo(pointer, grid.CellRect(1, 2).center());
    EXPECT_NE(grid.cursor().shape(), Qt::PointingHandCursor) << "left for another column";
    clickAt(pointer, grid.CellRect(1, 2).center());
    EXPECT_EQ(clicked.size(), 1);
}

TEST_F(ClickSort, DataRowsAlternateAndHooksFollowEveryCell)
{
    // Works on a copy; the new colours count once SetDecoColor hands them back to the grid.
    TDecoColor colors = grid.DecoColor();
    colors.OddRowBack = 0x0000FF;
    colors.EvenRowBack = 0x00FF00;
    grid.SetDecoColor(colors);
    int cells = 0;
    grid.SetAfterDrawCell([&](QObject*, int, int, const QRect&, classlib::TGridDrawState) { ++cells; });
    // Row 3 is odd, so without the selection it would show the odd colour; the selection has to
    // win over the alternation.
    grid.SetRow(3);
    const QImage image = shot(grid);
    // Probes 2 pixels from the left and just above the bottom edge, where no glyph of the cell's
    // text is in the way.
    const auto back = [&](int row) { return image.pixel(grid.CellRect(1, row).left() + 2, grid.CellRect(1, row).bottom() - 1); };
    EXPECT_EQ(back(1), ZorControl::colorOf(0x0000FF).rgb());
    EXPECT_EQ(back(2), ZorControl::colorOf(0x00FF00).rgb());
    EXPECT_EQ(back(3), ZorControl::colorOf(0x706463).rgb()) << "the selected row, without a theme";
    // Four rows of three cells: the hook also runs for the title row and the fixed column, and
    // once per cell in the single paint.
    EXPECT_EQ(cells, 4 * 3);
}

}  // namespace
}  // namespace GraphKit::InfoStrGrid
