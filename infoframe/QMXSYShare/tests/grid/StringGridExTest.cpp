#include "QMXSYShare/grid/StringGridEx.h"

#include "ZorControl/general/paint/Canvas.h"

#include "GridTestSupport.h"
#include "PointerEvents.h"

#include <QImage>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace QMXSYShare;
using ZorControl::colorOf;

namespace {

constexpr TColor FontRed = 0x0000FF;
constexpr TColor HotDefault = 0x00FF00;
constexpr TColor HotUnderPointer = 0xFF00FF;
constexpr TColor TitleText = 0x00FFFF;
constexpr TColor Selected = 0x808000;

QStringList column(const TStringGrid& grid, int col)
{
    QStringList cells;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        cells << grid.GetCells(col, row);
    return cells;
}

// A grid without fixed cells whose column 0 holds each row's first number.
void numberRows(TStringGrid& grid, int rows)
{
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetRowCount(rows);
    for (int row = 0; row < rows; ++row)
        grid.SetCells(0, row, QString::number(row));
}

// ---- rows

struct RowCase {
    const char* name;
    bool insert;
    int row;
    int count;
    int rows;
    QStringList after;
};

class GridRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(GridRows, InsertAndDeleteRotateTheRows)
{
    const RowCase& c = GetParam();
    TStringGrid grid;
    numberRows(grid, c.rows);
    grid.SetFixRow(3, QStringLiteral("kept"));
    if (c.insert)
        grid.InsertRow(c.row, c.count);
    else
        grid.DeleteRow(c.row, c.count);
    EXPECT_EQ(column(grid, 0), c.after);
    EXPECT_EQ(grid.GetFixRow(3), QStringLiteral("kept"));  // the row store stays by index
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridRows,
    ::testing::Values(RowCase{"DeleteThreeFromTwo", false, 2, 3, 10, {"0", "1", "5", "6", "7", "8", "9"}},
                      RowCase{"DeleteNone", false, 2, 0, 10, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
                      RowCase{"DeleteNegative", false, 2, -1, 4, {"0", "1", "2", "3"}},
                      RowCase{"DeleteTheLast", false, 3, 1, 4, {"0", "1", "2"}},
                      RowCase{"InsertTwoAfterTwo", true, 2, 2, 5, {"0", "1", "2", "", "", "3", "4"}},
                      RowCase{"InsertNone", true, 2, 0, 5, {"0", "1", "2", "3", "4"}},
                      RowCase{"InsertAfterTheLast", true, 4, 1, 5, {"0", "1", "2", "3", "4", ""}},
                      RowCase{"InsertAtTheTop", true, -1, 1, 3, {"", "0", "1", "2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridRowsOutside, InsertingOrDeletingOutsideTheGridThrowsAndChangesNothing)
{
    TStringGrid grid;
    numberRows(grid, 4);
    EXPECT_THROW(grid.InsertRow(4, 1), classlib::EInvalidGridOperation);
    EXPECT_THROW(grid.InsertRow(-2, 1), classlib::EInvalidGridOperation);
    EXPECT_THROW(grid.DeleteRow(4, 1), classlib::EInvalidGridOperation);
    EXPECT_THROW(grid.DeleteRow(-1, 1), classlib::EInvalidGridOperation);
    EXPECT_EQ(column(grid, 0), (QStringList{"0", "1", "2", "3"}));
}

TEST(GridRowStore, GrowsToTheIndexAndClearContentEmptiesItWithTheDataRows)
{
    TStringGrid grid;
    numberRows(grid, 4);
    int record = 7;
    grid.SetFixData(2, &record);
    EXPECT_EQ(grid.GetFixData(2), &record);
    EXPECT_EQ(grid.GetFixData(0), nullptr);
    EXPECT_EQ(grid.GetFixRow(5), QString());  // beyond the rows too
    EXPECT_THROW(grid.SetFixRow(-1, QStringLiteral("x")), std::out_of_range);

    grid.SetTitleRow(true);
    grid.ClearContent();
    EXPECT_EQ(grid.GetFixData(2), nullptr);
    EXPECT_EQ(column(grid, 0), (QStringList{"0", "", "", ""}));  // the header row stays
    EXPECT_EQ(grid.GetRowCount(), 4);
}

// ---- columns and sorting

TEST(GridColumns, AlignmentsBeyondThoseSetAreLeftForDataAndCentredForHeaders)
{
    TStringGrid grid;
    EXPECT_EQ(grid.GetColAlignment(99), ZorControl::taLeftJustify);
    EXPECT_EQ(grid.GetHeadAlignment(99), ZorControl::taCenter);
    grid.SetColAlignment(7, ZorControl::taRightJustify);
    EXPECT_EQ(grid.GetColAlignment(7), ZorControl::taRightJustify);
    EXPECT_EQ(grid.GetColAlignment(6), ZorControl::taLeftJustify);
    grid.SetHeadAlignment(7, ZorControl::taLeftJustify);
    EXPECT_EQ(grid.GetHeadAlignment(6), ZorControl::taCenter);
    EXPECT_EQ(grid.GetDataType(3), TDataType::cdpText);
    EXPECT_EQ(grid.GetColSorted(3), TSorted::stNone);
}

// Rows of a key column and a tag column, under one fixed title row.
class GridSort : public ::testing::Test {
protected:
    void fill(const QStringList& keys)
    {
        grid.SetFixedCols(0);
        grid.SetColCount(2);
        grid.SetRowCount(int(keys.size()) + 1);
        grid.SetCells(0, 0, QStringLiteral("title"));
        for (int i = 0; i < keys.size(); ++i) {
            grid.SetCells(0, i + 1, keys[i]);
            grid.SetCells(1, i + 1, QStringLiteral("r%1").arg(i));
        }
    }
    QStringList keys() const { return column(grid, 0).mid(1); }
    QStringList tags() const { return column(grid, 1).mid(1); }

    TStringGrid grid;
};

TEST_F(GridSort, NumbersReadUnreadableTextAndEmptyCellsAsZero)
{
    fill({"12.5", "", "abc", "3"});
    grid.GridQuickSort(0, true, true);
    const QStringList sorted = tags();
    EXPECT_EQ(sorted.mid(2), (QStringList{"r3", "r0"}));  // 3, then 12.5
    EXPECT_TRUE(sorted.mid(0, 2).contains("r1") && sorted.mid(0, 2).contains("r2"));
    EXPECT_EQ(column(grid, 0).at(0), QStringLiteral("title"));
    for (const QString& key : keys().mid(0, 2))
        EXPECT_TRUE(key == "0" || key == "abc" || key.isEmpty()) << key.toStdString();

    grid.GridQuickSort(0, false, true);
    EXPECT_EQ(tags().mid(0, 2), (QStringList{"r0", "r3"}));
}

TEST_F(GridSort, TextSortsByGbkBytes)
{
    fill({"b", "中", "B", "a", "阿"});  // 中 D6D0, 阿 B0A2
    grid.GridQuickSort(0, true, false);
    EXPECT_EQ(keys(), (QStringList{"B", "a", "b", "阿", "中"}));
    grid.GridQuickSort(0, false, false);
    EXPECT_EQ(keys(), (QStringList{"中", "阿", "b", "a", "B"}));
    EXPECT_EQ(tags(), (QStringList{"r1", "r4", "r0", "r3", "r2"}));
}

TEST_F(GridSort, TheLastStateAndTypeRecordedForAColumnWin)
{
    fill({"10", "9", "100"});
    grid.SetDataType(0, TDataType::cdpNumber);
    grid.SetColSorted(0, TSorted::stUp);
    EXPECT_EQ(keys(), (QStringList{"9", "10", "100"}));
    grid.SetColSorted(0, TSorted::stDown);
    EXPECT_EQ(grid.GetColSorted(0), TSorted::stDown);
    EXPECT_EQ(keys(), (QStringList{"100", "10", "9"}));
    EXPECT_EQ(grid.GetColSorted(1), TSorted::stNone);

    grid.SetDataType(0, TDataType::cdpText);
    grid.SetColSorted(0, TSorted::stUp);
    EXPECT_EQ(keys(), (QStringList{"10", "100", "9"}));
    grid.SetColSorted(0, TSorted::stNone);  // anything but stUp sorts downwards
    EXPECT_EQ(keys(), (QStringList{"9", "100", "10"}));
}

TEST_F(GridSort, FixedColumnsAndTheRowStoreStay)
{
    fill({"2", "1"});
    grid.SetFixedCols(1);
    grid.SetFixRow(1, QStringLiteral("first"));
    grid.GridQuickSort(1, false, false);
    EXPECT_EQ(tags(), (QStringList{"r1", "r0"}));
    EXPECT_EQ(keys(), (QStringList{"2", "1"}));
    EXPECT_EQ(grid.GetFixRow(1), QStringLiteral("first"));
}

TEST_F(GridSort, AColumnOutsideTheGridSortsNothing)
{
    fill({"2", "1"});
    grid.GridQuickSort(5, true, true);
    grid.GridQuickSort(-1, true, false);
    EXPECT_EQ(keys(), (QStringList{"2", "1"}));
}

// ---- column fitting

// Four columns of 100 in a client 400 wide, fitted once.
class GridFit : public ::testing::Test {
protected:
    GridFit()
    {
        grid.SetGridLineWidth(0);
        grid.SetColCount(4);
        grid.SetRowCount(3);
        showAt(grid, 400, 200);
        grid.BeginColChange();
        for (int col = 0; col < 4; ++col)
            grid.SetColWidths(col, 50);
        grid.EndColChange();  // each doubled to fill the client, and recorded
    }
    std::vector<int> widths() const
    {
        std::vector<int> result;
        for (int col = 0; col < grid.GetColCount(); ++col)
            result.push_back(grid.GetColWidths(col));
        return result;
    }

    TStringGrid grid;
};

TEST_F(GridFit, AfterADragTheColumnsRightOfItShareTheRest)
{
    EXPECT_EQ(widths(), (std::vector<int>{100, 100, 100, 100}));
    EXPECT_TRUE(grid.GetAutoAdjust());
    grid.SetColWidths(1, 140);
    EXPECT_EQ(widths(), (std::vector<int>{100, 140, 80, 80}));
    grid.SetColWidths(2, 40);
    EXPECT_EQ(widths(), (std::vector<int>{100, 140, 40, 120}));
}

TEST_F(GridFit, ADragOfTheLastColumnScalesThemAll)
{
    grid.SetColWidths(3, 140);  // 400 of 440: 90.9 and 127.3
    EXPECT_EQ(widths(), (std::vector<int>{91, 91, 91, 127}));
}

TEST_F(GridFit, ResizingScalesEveryColumn)
{
    grid.resize(200, 200);
    EXPECT_EQ(widths(), (std::vector<int>{50, 50, 50, 50}));
}

TEST_F(GridFit, ChangesInCodeBetweenBeginAndEndScaleEveryColumn)
{
    grid.BeginColChange();
    EXPECT_FALSE(grid.GetAutoAdjust());
    grid.SetColWidths(0, 300);
    grid.SetColWidths(1, 100);  // 300 + 100 + 100 + 100: each keeps 400 / 600 of its width
    EXPECT_EQ(widths(), (std::vector<int>{300, 100, 100, 100}));
    grid.EndColChange();
    EXPECT_EQ(widths(), (std::vector<int>{200, 67, 67, 66}));
    EXPECT_TRUE(grid.GetAutoAdjust());
}

TEST_F(GridFit, AnEndWithoutABeginChangesNothing)
{
    grid.SetAutoAdjust(false);
    grid.BeginColChange();  // saves AutoAdjust false
    grid.EndColChange();
    EXPECT_FALSE(grid.GetAutoAdjust());
}

TEST_F(GridFit, AverageWidthsGiveTheRestToTheLastColumn)
{
    grid.resize(402, 200);
    grid.AvgColWidth();
    EXPECT_EQ(widths(), (std::vector<int>{100, 100, 100, 102}));  // 100.5 to even
    EXPECT_EQ(grid.SumColsWidth(), 402);
}

TEST(GridHeights, RowHeightsFitTakesTheTitleAndEveryRowWithItsLine)
{
    TStringGrid grid;
    grid.SetRowCount(4);
    grid.SetDefaultRowHeight(20);
    QImage title(10, 30, QImage::Format_RGB32);
    title.fill(Qt::blue);
    grid.SetTitle(title);
    grid.RowHeightsFit();
    EXPECT_EQ(grid.GetRowHeights(0), 30);
    EXPECT_EQ(grid.height(), 30 + 3 * (20 + 1));
    EXPECT_EQ(grid.SumRowsHeight(), 90);
}

// ---- text colours and hot cells

// A grid of 3 x 4 cells 100 x 24 without fixed cells, whose data cells report
// the colour the grid gives their text.
class GridInk : public ::testing::Test {
protected:
    GridInk()
    {
        grid.SetFixedCols(0);
        grid.SetFixedRows(0);
        grid.SetColCount(3);
        grid.SetRowCount(4);
        grid.SetAutoAdjust(false);
        grid.SetDefaultColWidth(100);
        grid.SetGridLineWidth(0);
        grid.SetFont({QFont(QStringLiteral("宋体"), 9), FontRed});
        grid.SetHotColDefFontColor(HotDefault);
        grid.SetHotColHotFontColor(HotUnderPointer);
        grid.SetTitleFontColor(TitleText);
        grid.SetFontColor(Selected);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 3; ++col)
                grid.SetCells(col, row, QStringLiteral("text"));
        grid.setDrawCellColor([this](QObject*, int col, int row, TColor& color, classlib::TGridDrawState) {
            inks[{col, row}] = color;
        });
        showAt(grid, 300, 96);
    }
    TColor inkAt(int col, int row)
    {
        inks.clear();
        shot(grid);
        const auto found = inks.find({col, row});
        return found == inks.end() ? TColor(0xDEAD) : found->second;
    }

    TStringGrid grid;
    std::map<std::pair<int, int>, TColor> inks;
};

TEST_F(GridInk, HotColumnsStarsAndPlainCells)
{
    EXPECT_EQ(inkAt(1, 1), FontRed);
    grid.SetCells(2, 3, QStringLiteral("推荐★"));
    EXPECT_EQ(inkAt(2, 3), HotUnderPointer);
    grid.SetColHotIndex(1);
    EXPECT_EQ(inkAt(1, 2), HotDefault);
    EXPECT_EQ(inkAt(0, 2), FontRed);
    grid.SetColHotIndex2(0);
    EXPECT_EQ(inkAt(0, 2), HotDefault);
    grid.SetColHotIndex(TStringGrid::AllColumnsHot);
    grid.SetColHotIndex2(-1);
    EXPECT_EQ(inkAt(2, 0), HotDefault);
}

TEST_F(GridInk, FirstCellHotOnlyMakesTheFirstDataCellOfColumnZeroHot)
{
    grid.SetFirstCellHotOnly(true);
    EXPECT_EQ(inkAt(0, 0), HotDefault);
    EXPECT_EQ(inkAt(0, 1), FontRed);
}

TEST_F(GridInk, SelectedRowsTakeTheSelectionColourOnlyWhenCellsMaySelect)
{
    grid.SetOptions(grid.GetOptions() | classlib::goRowSelect);
    grid.SetCelCanSelect(true);
    grid.SetRow(2);
    EXPECT_EQ(inkAt(1, 2), Selected);
    grid.SetCelCanSelect(false);
    EXPECT_EQ(inkAt(1, 2), FontRed);
}

TEST_F(GridInk, TheHotCellUnderThePointerTurnsRedAndAnswersAClick)
{
    grid.SetColHotIndex(1);
    int clickedCol = -1;
    int clickedRow = -1;
    grid.SetOnHotClick([&](QObject*, int col, int row, bool&) {
        clickedCol = col;
        clickedRow = row;
    });
    const QPoint overText(100 + 10, 2 * 24 + 12);
    GraphKitTest::moveTo(*grid.viewport(), overText);
    EXPECT_EQ(grid.GetHotCol(), 1);
    EXPECT_EQ(grid.GetHotRow(), 2);
    EXPECT_EQ(grid.viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(inkAt(1, 2), HotUnderPointer);
    EXPECT_EQ(inkAt(1, 1), HotDefault);
    GraphKitTest::clickAt(*grid.viewport(), overText);
    EXPECT_EQ(clickedCol, 1);
    EXPECT_EQ(clickedRow, 2);

    GraphKitTest::moveTo(*grid.viewport(), QPoint(100 + 90, 2 * 24 + 12));  // right of the text
    EXPECT_EQ(grid.GetHotCol(), -1);
    EXPECT_NE(grid.viewport()->cursor().shape(), Qt::PointingHandCursor);
    GraphKitTest::moveTo(*grid.viewport(), QPoint(100 + 10, 2 * 24 + 1));  // above the text's line
    EXPECT_EQ(grid.GetHotCol(), -1);
}

TEST_F(GridInk, TheHeaderRowIsNeverHot)
{
    grid.SetTitleRow(true);
    grid.SetColHotIndex(TStringGrid::AllColumnsHot);
    GraphKitTest::moveTo(*grid.viewport(), QPoint(10, 12));
    EXPECT_EQ(grid.GetHotRow(), -1);
    GraphKitTest::moveTo(*grid.viewport(), QPoint(10, 24 + 12));
    EXPECT_EQ(grid.GetHotRow(), 1);
}

TEST_F(GridInk, AShortenedCellShowsItsWholeTextAsHint)
{
    const QString whole = QStringLiteral("一段很长很长的研究报告标题文字");
    grid.SetCells(0, 1, whole);
    GraphKitTest::moveTo(*grid.viewport(), QPoint(20, 24 + 12));
    EXPECT_EQ(grid.viewport()->toolTip(), whole);
    GraphKitTest::moveTo(*grid.viewport(), QPoint(120, 24 + 12));
    EXPECT_TRUE(grid.viewport()->toolTip().isEmpty());
}

// ---- pixels

QColor pixel(TStringGrid& grid, QPoint at) { return shot(grid).pixelColor(at); }

class GridPixels : public GridInk {};

TEST_F(GridPixels, RowsAlternateAndTheHeaderRowHasItsOwnBackground)
{
    grid.SetInturnColor(0x0000C0);
    grid.SetInturnColor2(0x00C000);
    grid.SetTitleRowBKColor(0xC00000);
    grid.SetTitleRow(true);
    grid.SetHaveBordLine(false);
    const QImage image = shot(grid);
    EXPECT_EQ(image.pixelColor(290, 2), colorOf(0xC00000));       // row 0: the header
    EXPECT_EQ(image.pixelColor(290, 24 + 2), colorOf(0x0000C0));  // odd
    EXPECT_EQ(image.pixelColor(290, 48 + 2), colorOf(0x00C000));  // even
}

TEST_F(GridPixels, TheFrameTakesItsColourOnTheSidesAsked)
{
    grid.SetBorderColor(0x0000FF);
    grid.SetBorderSides(sdLeft | sdBottom);
    const QImage image = shot(grid);
    EXPECT_EQ(image.pixelColor(0, 40), colorOf(0x0000FF));
    EXPECT_EQ(image.pixelColor(150, 95), colorOf(0x0000FF));
    EXPECT_NE(image.pixelColor(299, 40), colorOf(0x0000FF));
    EXPECT_NE(image.pixelColor(150, 0), colorOf(0x0000FF));
    grid.SetHaveBordLine(false);
    EXPECT_NE(pixel(grid, QPoint(150, 95)), colorOf(0x0000FF));
}

// Whether anything but the white background shows inside the cell.
bool inked(const QImage& image, const QRect& cell)
{
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left() + 1; x <= cell.right() - 1; ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

TEST_F(GridPixels, EmptyDataCellsShowTheSpaceCharUnderAHeaderOrTitleOnly)
{
    grid.SetInturnColor(ZorControl::clWhite);
    grid.SetInturnColor2(ZorControl::clWhite);
    grid.SetCells(1, 2, QString());
    const QRect cell(100, 48, 100, 24);
    EXPECT_FALSE(inked(shot(grid), cell));
    grid.SetTitleRow(true);
    EXPECT_TRUE(inked(shot(grid), cell));
    grid.SetSpaceChar(QString());
    EXPECT_FALSE(inked(shot(grid), cell));
}

TEST_F(GridPixels, TheTitlePictureFillsRowZeroAndTheMoreLinkAnswersAClick)
{
    QImage title(8, 30, QImage::Format_RGB32);
    title.fill(QColor(0, 0, 200));
    QImage more(20, 10, QImage::Format_RGB32);
    more.fill(QColor(200, 0, 0));
    grid.SetTitle(title);
    grid.SetShowMore(true);
    grid.SetMoreImgList({more, more});
    shot(grid);  // row 0 takes the picture's height
    EXPECT_EQ(grid.GetRowHeights(0), 30);
    grid.resize(300, 120);  // the more link's place follows the size
    EXPECT_EQ(grid.GetMoreRect(), ZorControl::EdgeRect(300 - 48, 10, 300 - 2, 30 - 2));
    int clicks = 0;
    grid.SetOnMoreClick([&](QObject*) { ++clicks; });
    const QImage image = shot(grid);
    EXPECT_EQ(image.pixelColor(150, 15), QColor(0, 0, 200));
    EXPECT_EQ(image.pixelColor(300 - 48 + 20 + 5, 15), QColor(200, 0, 0));
    GraphKitTest::clickAt(*grid.viewport(), QPoint(300 - 30, 15));
    EXPECT_EQ(clicks, 1);
}

// ---- wheel

void turnWheel(QWidget& widget, int notches)
{
    QWheelEvent event(QPointF(10, 10), widget.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

TEST(GridWheel, NotChangeRowScrollsALineAndKeepsTheSelectedRow)
{
    TStringGrid grid;
    grid.SetRowCount(50);
    grid.SetCelCanSelect(true);
    showAt(grid, 300, 200);
    grid.SetRow(3);
    grid.SetMouseWhellStyle(TMouseWhellStyle::NotChangeRow);
    const int top = grid.GetTopRow();
    turnWheel(*grid.viewport(), -1);
    EXPECT_EQ(grid.GetTopRow(), top + 1);
    EXPECT_EQ(grid.GetRow(), 3);
    turnWheel(*grid.viewport(), 1);
    EXPECT_EQ(grid.GetTopRow(), top);

    grid.SetMouseWhellStyle(TMouseWhellStyle::ChangeRow);
    turnWheel(*grid.viewport(), -2);
    EXPECT_EQ(grid.GetRow(), 5);
    grid.SetCelCanSelect(false);  // the grid refuses to select
    turnWheel(*grid.viewport(), -1);
    EXPECT_EQ(grid.GetRow(), 5);
}

}  // namespace
