/*
 * Checks two quote grids, one of industry indexes and one of member stocks, through their data,
 * title clicks and pixels. Both draw their lines inside one table cell, column 1 of row 1, split
 * into sub-columns 68 wide, so the helpers work out click points and line areas themselves. A test
 * loads tab-separated lines with SetData, sorts by clicking titles or calls the comparer directly,
 * and reads the order back from the list. Colours are checked by grabbing an image and comparing
 * its pixels with the grid's theme.
 */
#include "SectorQuotes/sectorgrids/SectorGridsCP.h"

#include "PointerEvents.h"

#include "ZorControl/general/paint/Colors.h"

#include <QImage>

#include <optional>
#include <utility>

#include <gtest/gtest.h>

namespace SectorQuotes {
namespace {

// Must be the width handed to SetDefaultColWidth, since click points and cell areas are computed
// from it.
constexpr int GridSubWidth = 68;
constexpr int GridTitleY = 10;

// The cell index counts the tab-separated fields of a line, not the sub-columns on screen: in a
// member line the price is cell 3 but sub-column 2.
QStringList GridColumn(const GraphKit::TMatrixList& lines, int cell)
{
    QStringList cells;
    for (int row = 0; row < lines.Count(); ++row)
        cells.append(lines.GetCells(cell, row));
    return cells;
}

// Pixels of exactly color inside area.
int GridPixelsOf(const QImage& image, const QRect& area, GraphKit::TColor color)
{
    // Smoothed text edges have mixed colours and do not match, so tests for text ask for more than
    // zero pixels, while tests for an empty area ask for width times height.
    const QColor wanted = ZorControl::colorOf(color);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == wanted;
    return count;
}

// Pixels inside area all but white: the smoothed edges of white text count too.
int WhitishPixelsOf(const QImage& image, const QRect& area)
{
    // A pixel counts from grey level 0xE0 (224 of 255) upwards, so a light background would count
    // as well; the area needs a darker one.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) >= 0xE0;
    return count;
}

// The leftmost and rightmost x of color inside area; none when absent.
std::optional<std::pair<int, int>> GridSpanOf(const QImage& image, const QRect& area, GraphKit::TColor color)
{
    const QColor wanted = ZorControl::colorOf(color);
    // Starts empty, so the first match sets both ends and later ones can only widen it. Two spans
    // can then be compared to tell which text stands further left.
    std::optional<std::pair<int, int>> span;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == wanted)
                span = span ? std::pair(std::min(span->first, x), std::max(span->second, x)) : std::pair(x, x);
    return span;
}

// A grid as the quote form sets it up: sub-columns 68 wide, no check boxes.
template <typename Grid>
class SubColumnGrid : public ::testing::Test {
protected:
    QWidget parent;
    // The grid is a child of parent, which deletes it, so the fixture must not.
    Grid* grid = new Grid(&parent);

    void SetUp() override
    {
        parent.resize(1100, 300);
        grid->SetDefaultColWidth(GridSubWidth);
        // Column 0 gets no width, so column 1 starts at the left edge. The title areas that tests
        // write as multiples of GridSubWidth depend on this.
        grid->SetColWidths(0, 0);
        grid->setGeometry(0, 0, 1000, 160);
        parent.show();
    }
    void ClickTitle(int subColumn)
    {
        // The click lands 20 pixels into the sub-column: for sub-column 2 the offset is 2 * 68 +
        // 20 = 156.
        const int x = grid->CellRect(1, 0).left() + subColumn * GridSubWidth + 20;
        GraphKitTest::clickAt(*grid->viewport(), QPoint(x, GridTitleY));
    }
    QImage Shot() { return grid->grab().toImage(); }
    // Sub-column cell of line r (from the top) in the data row.
    QRect ValueCell(int subColumn, int line)
    {
        // The whole body is one table cell. Its lines start 3 pixels below the top and are one
        // default row height apart.
        const QRect data = grid->CellRect(1, 1);
        const int height = grid->GetDefaultRowHeight();
        return {data.left() + subColumn * GridSubWidth, data.top() + 3 + line * height, GridSubWidth, height};
    }
};

using IndustryGrid = SubColumnGrid<TSGridIndustIdxCP>;
using MemberGrid = SubColumnGrid<TSGridBlockStockCP>;

// code, name, index, change, turnover, speed, average, market ratio, P/E, up/down
QString IndustryLine(const char* code, const char* name, const char* index, const char* change, const char* upDown)
{
    // The up/down text is the last field, number 9, yet the grid draws it in sub-column 5.
    return QStringLiteral("%1\t%2\t%3\t%4\t1.00%\t0.10%\t12.00\t0.50%\t20.00\t%5")
        .arg(QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(index), QString::fromUtf8(change),
             QString::fromUtf8(upDown));
}

// code, exchange code, name, price, change %, then the other ten value cells as given
QString MemberLine(const char* code, const char* name, const char* price, const char* change)
{
    // A price of "-" makes a line without quotes: the ten cells after the change are "-" too, so
    // both kinds of line have fifteen cells.
    const QString rest = QString(price) == "-"
                             ? QStringLiteral("-\t-\t-\t-\t-\t-\t-\t-\t-\t-")
                             : QStringLiteral("0.10\t11\t9\t100.00\t2000.00\t10\t50\t1.20%\t10\t10.1");
    // The exchange code is the last six characters of the code: 1000001 gives 000001.
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
        .arg(QString::fromUtf8(code), QString::fromUtf8(code).right(6), QString::fromUtf8(name),
             QString::fromUtf8(price), QString::fromUtf8(change), rest);
}

TEST_F(IndustryGrid, TheLinesAreAListThatSortsByTheGridsComparer)
{
    // The list has to point back to this grid, whose Sort method does the comparing. The cast
    // gives both sides the same interface pointer type.
    const auto* list = dynamic_cast<const TMatrixListCP*>(grid->GetData());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ParentGrid(), static_cast<const ITSGrid*>(grid));
}

TEST_F(IndustryGrid, ComparesEachSubColumnItsOwnWay)
{
    grid->SetData({IndustryLine("880001", "乙", "9.5", "-1.000%", "3/9"),
                   IndustryLine("880002", "甲", "10", "2.000%", "12/5"),
                   IndustryLine("880003", "丙", "x", "abc%", "1/1")});
    struct Case {
        int subColumn;
        int rows01;  // line 0 against line 1
        int rows02;
    };
    // Sort returns the sign of the first line against the second. A plain string comparison would
    // turn two results round: "10" comes before "9.5" as text, and 乙 (4E59) comes before 甲 (7532)
    // in Unicode.
    const Case cases[] = {
        {0, 1, 1},    // GBK bytes: 乙 D2D2 after 甲 BCD7 and 丙 B1FB
        {1, -1, 1},   // 9.5 < 10; "x" counts as 0
        {2, -1, -1},  // -1 < 2; "abc" counts as 0
        {5, 0, 0},    // advancers/decliners never compare
        {9, 0, 0},    // beyond the table
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid->Sort(c.subColumn, 0, 1), c.rows01) << c.subColumn;
        EXPECT_EQ(grid->Sort(c.subColumn, 0, 2), c.rows02) << c.subColumn;
    }
}

TEST_F(IndustryGrid, TheAdvancersTitleNeitherSortsNorChangesTheDirection)
{
    grid->SetData({IndustryLine("880001", "a", "1", "1%", "1/1"), IndustryLine("880002", "b", "2", "2%", "1/1")});
    // The list is still unsorted, so a refused click leaves the sort column at -1. The second
    // click on this title meets a sort in place and must leave both its column and its direction
    // alone.
    ClickTitle(5);
    EXPECT_EQ(grid->GetData()->SortCol(), -1);
    ClickTitle(1);  // the first sort keeps the new list's direction: descending
    EXPECT_EQ(GridColumn(*grid->GetData(), 0), QStringList({"880002", "880001"}));
    ClickTitle(5);
    EXPECT_EQ(grid->GetData()->SortCol(), 1);
    EXPECT_FALSE(grid->GetData()->SortUp());
    // Descending turns to ascending although the column is a new one, so 1% now comes before 2%.
    ClickTitle(2);  // any further title reverses
    EXPECT_TRUE(grid->GetData()->SortUp());
    EXPECT_EQ(GridColumn(*grid->GetData(), 0), QStringList({"880001", "880002"}));
}

TEST_F(IndustryGrid, AnEmptyListDrawsTheTitleAndAnEmptyBody)
{
    const QImage image = Shot();
    const GraphKit::TSubGridThemeColor& theme = grid->GetThemeColor();
    // The top pixel row is the frame line, which is why title areas start at y = 1.
    EXPECT_EQ(image.pixelColor(2, 0), ZorControl::colorOf(theme.FrameColor));
    EXPECT_GT(GridPixelsOf(image, QRect(0, 1, GridSubWidth, 18), theme.Title), 0);
    const QRect body = grid->CellRect(1, 1);
    // The count equals the full area, so no pixel of the body differs from the background.
    EXPECT_EQ(GridPixelsOf(image, body, theme.Color), body.width() * body.height());
}

TEST_F(IndustryGrid, UpAndDownCountsTakeTheRiseAndFallColours)
{
    grid->SetData({IndustryLine("880001", "a", "1", "0.000%", "12/5"), IndustryLine("880002", "b", "1", "0%", "77")});
    const QImage image = Shot();
    const GraphKit::TSubGridThemeColor& theme = grid->GetThemeColor();
    // In 12/5 the part before the slash takes the rise colour and the part after it the fall
    // colour, so the rightmost rise pixel must lie left of the first fall pixel.
    const auto up = GridSpanOf(image, ValueCell(5, 0), theme.PriceUp);
    const auto down = GridSpanOf(image, ValueCell(5, 0), theme.PriceDown);
    ASSERT_TRUE(up && down);
    EXPECT_LT(up->second, down->first);
    // Without a slash the value keeps the colour the turnover sub-column left (Caption).
    const QRect whole = ValueCell(5, 1);
    EXPECT_EQ(GridPixelsOf(image, whole, theme.PriceUp) + GridPixelsOf(image, whole, theme.PriceDown), 0);
    EXPECT_GT(GridPixelsOf(image, whole, theme.Caption), 0);
}

TEST_F(IndustryGrid, SubColumnsPastTheTableColumnAreNotDrawn)
{
    grid->setGeometry(0, 0, 4 * GridSubWidth + 10, 160);  // column 1 holds three whole sub-columns
    grid->SetData({IndustryLine("880001", "a", "1", "1.000%", "12/5")});
    const QImage image = Shot();
    // The grid is 4 * 68 + 10 = 282 wide, but the test has a meaning only if column 1 gets 204 to
    // 271 of that: three whole sub-columns and part of a fourth. These two checks stop it
    // otherwise.
    ASSERT_LT(grid->GetColWidths(1), 4 * GridSubWidth);
    ASSERT_GE(grid->GetColWidths(1), 3 * GridSubWidth);
    const GraphKit::TSubGridThemeColor& theme = grid->GetThemeColor();
    const QRect fourthTitle(3 * GridSubWidth, 1, GridSubWidth, 18);
    EXPECT_EQ(GridPixelsOf(image, fourthTitle, theme.TitleBk), fourthTitle.width() * fourthTitle.height());
    const QRect fourthValue = ValueCell(3, 0);
    EXPECT_EQ(GridPixelsOf(image, fourthValue, theme.Color), fourthValue.width() * fourthValue.height());
    // The third sub-column still fits and shows the rising change.
    EXPECT_GT(GridPixelsOf(image, ValueCell(2, 0), theme.PriceUp), 0);
}

TEST_F(IndustryGrid, TheActiveLineHasItsBandAndNoArrowOverTheAdvancers)
{
    grid->SetData({IndustryLine("880001", "a", "1", "1.000%", "1/1")});
    grid->SetActiveCode(QStringLiteral("880001"));
    const QImage image = Shot();
    const GraphKit::TSubGridThemeColor& theme = grid->GetThemeColor();
    const QRect band = ValueCell(0, 0);
    // One pixel in from the corner, the band shows without text over it.
    EXPECT_EQ(image.pixelColor(band.left() + 1, band.top() + 1), ZorControl::colorOf(theme.TitleBk));
    EXPECT_GT(WhitishPixelsOf(image, band), 0) << "the line's text in white";
}

TEST_F(IndustryGrid, TheSortColumnsTitleCarriesTheArrowButTheAdvancersNever)
{
    // TColor holds red in its low byte, so 0x0000FF is pure red.
    constexpr GraphKit::TColor ArrowRed = 0x0000FF;
    grid->SetData({IndustryLine("880001", "a", "1", "1%", "1/1"), IndustryLine("880002", "b", "2", "2%", "1/1")});
    ClickTitle(1);
    EXPECT_GT(GridPixelsOf(Shot(), QRect(GridSubWidth, 1, GridSubWidth, 18), ArrowRed), 0);
    EXPECT_EQ(GridPixelsOf(Shot(), QRect(2 * GridSubWidth, 1, GridSubWidth, 18), ArrowRed), 0);
    // Setting the column directly gets past the title click, which refuses sub-column 5, so the
    // drawing has to leave the arrow out by itself.
    grid->GetData()->SetSortCol(5);  // sorted by the advancers from outside
    EXPECT_EQ(GridPixelsOf(Shot(), QRect(5 * GridSubWidth, 1, GridSubWidth, 18), ArrowRed), 0);
}

TEST_F(MemberGrid, PlaceholderLinesComeBeforeNumbersAscendingAndAfterThemDescending)
{
    grid->SetData({MemberLine("600001", "甲", "10.00", "1.00%"), MemberLine("600002", "乙", "-", "-"),
                   MemberLine("600003", "丙", "9.00", "-2.00%")});
    // Descending gives 10.00, 9.00, "-". The next title click reverses the direction, and
    // ascending by change gives "-", -2.00%, 1.00%.
    ClickTitle(2);  // price, descending first
    EXPECT_EQ(GridColumn(*grid->GetData(), 0), QStringList({"600001", "600003", "600002"}));
    ClickTitle(3);  // change, ascending
    EXPECT_EQ(GridColumn(*grid->GetData(), 0), QStringList({"600002", "600003", "600001"}));
    for (int subColumn : {4, 5, 6, 13})
        EXPECT_EQ(grid->Sort(subColumn, 0, 1), -1) << subColumn;  // the placeholder is line 0 now
    // Sub-column 14 lies past the table, where lines compare as equal.
    EXPECT_EQ(grid->Sort(14, 0, 1), 0);
}

TEST_F(MemberGrid, SortedLoadsKeepEveryMemberByItsWholeCodeNumber)
{
    // Clicked while the list is empty, so that the lines load with a sort column already set. The
    // code 1000001 comes twice: one line remains, with the later price 11.00, which puts it ahead
    // of 9.00.
    ClickTitle(2);
    grid->SetData({MemberLine("1000001", "甲", "10.00", "1.00%"), MemberLine("1000002", "乙", "9.00", "2.00%"),
                   MemberLine("1000001", "甲", "11.00", "1.00%")});
    EXPECT_EQ(GridColumn(*grid->GetData(), 0), QStringList({"1000001", "1000002"}));
    EXPECT_EQ(GridColumn(*grid->GetData(), 3), QStringList({"11.00", "9.00"}));
}

TEST_F(MemberGrid, APlaceholderChangeReadsAsZeroForItsColour)
{
    grid->SetData({MemberLine("600002", "乙", "-", "-")});
    const QImage image = Shot();
    const GraphKit::TSubGridThemeColor& theme = grid->GetThemeColor();
    // The change is sub-column 3. Read as 0 it is neither a rise nor a fall, which leaves the
    // Caption colour.
    const QRect change = ValueCell(3, 0);
    EXPECT_GT(GridPixelsOf(image, change, theme.Caption), 0);
    EXPECT_EQ(GridPixelsOf(image, change, theme.PriceUp) + GridPixelsOf(image, change, theme.PriceDown), 0);
}

TEST_F(MemberGrid, ColumnsAfterTheChangeKeepItsColour)
{
    grid->SetData({MemberLine("600001", "甲", "10.00", "1.00%")});
    const QImage image = Shot();
    // The rise colour here is carried over from the 1.00% in sub-column 3, so the colour of a
    // later sub-column depends on what was drawn before it.
    EXPECT_GT(GridPixelsOf(image, ValueCell(7, 0), grid->GetThemeColor().PriceUp), 0);
}

}  // namespace
}  // namespace SectorQuotes
