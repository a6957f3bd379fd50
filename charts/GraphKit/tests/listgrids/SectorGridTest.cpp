/*
 * Drives the industry and member grids as an owner and a user would: tab-separated lines go in
 * through SetData, synthetic clicks and wheel turns go to the viewport, and the outcome is read
 * from the line matrix, the sort state, the scroll bar or a rendered image. The industry tests
 * share a fixture whose parent widget holds both the grid and the grid's bar. Pointer positions
 * assume a 20-pixel title and 18-pixel lines, so a layout change moves the clicks off their
 * targets. Handlers have to be set before the click or paint that calls them.
 */
#include "GraphKit/listgrids/SGridBlockStock.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"

#include "GridTestSupport.h"
#include "ListGridSupport.h"
#include "PointerEvents.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace GraphKit {
namespace {

using ListGridTest::column;
using ListGridTest::linesOf;

// A data point of the industry grid's table column, and its title.
constexpr int TitleY = 10;
QPoint lineAt(const TSGridSectorBase& grid, int line) { return {grid.CellRect(1, 1).left() + 60, 20 + 18 * line + 9}; }

// Members are destroyed in reverse order, so the installed services outlive the widgets. The
// parent owns the grid; a test may still delete the grid itself, because a dying QObject leaves
// its parent's child list.
class IndustryGrid : public ::testing::Test {
protected:
    ListGridTest::CodesInstalled services;
    QWidget parent;
    TSGridIndustIdx* grid = new TSGridIndustIdx(&parent);

    void SetUp() override
    {
        parent.resize(700, 300);
        grid->setGeometry(0, 0, 595, 160);
        parent.show();
    }
    QPoint captionOf(int dataColumn) const
    {
        // Data columns count from 1, each 55 pixels wide after the name: column 2 is hit 55 + 20 =
        // 75 pixels past the name.
        const QRect cell = grid->CellRect(1, 0);
        return {cell.left() + grid->StockNameWidth() + (dataColumn - 1) * 55 + 20, TitleY};
    }
};

// ---- loading ----

TEST_F(IndustryGrid, WithASortColumnALaterLineOfTheSameCodeReplacesTheEarlierOneThenSorts)
{
    grid->SortCol(true, 1);  // descending by the index value
    // The sort column has to be set before the load, since equal codes are merged only then: the
    // later 50 overwrites 10 for 880001, and the sort gives 50, 30, 20.
    grid->SetData(linesOf({"880001\t10", "880002\t30", "880001\t50", "880003\t20"}));
    EXPECT_EQ(column(*grid->GetData(), 0), QStringList({"880001", "880002", "880003"}));
    EXPECT_EQ(column(*grid->GetData(), 1), QStringList({"50", "30", "20"}));
}

TEST_F(IndustryGrid, WithoutASortColumnEveryLineIsKeptInOrder)
{
    grid->SetData(linesOf({"880001\t10", "880001\t50"}));
    EXPECT_EQ(column(*grid->GetData(), 1), QStringList({"10", "50"}));
}

// Five lines leave the bar's maximum as it was, seven set it to 1 rather than 0, and eleven give
// 11 - 7 = 4. A position that still fits the new range, here 3, survives the reload.
TEST_F(IndustryGrid, TheBarRangeFollowsTheLinesBeyondSeven)
{
    TZorScrollBarX& bar = *grid->ScrollBar();
    const int initialMax = bar.GetMax();
    grid->SetData(linesOf({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(bar.GetMax(), initialMax);
    grid->SetData(linesOf({"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(bar.GetMax(), 1);
    grid->SetData(linesOf({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    bar.SetPosition(3);
    grid->SetData(linesOf({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(bar.GetMax(), 4);
    EXPECT_EQ(bar.GetPosition(), 3);
}

// Twenty lines allow positions up to 20 - 7 = 13, ten only up to 3, so the old position would
// point past the data and is pulled back.
TEST(BlockStockGrid, ALoadThatShrinksTheRangeMovesThePositionToItsEnd)
{
    TSGridBlockStock grid;
    TZorScrollBarX& bar = *grid.ScrollBar();
    QStringList many;
    for (int i = 0; i < 20; ++i)
        many.append(QString::number(600000 + i));
    grid.SetData(many);
    bar.SetPosition(13);
    grid.SetData(many.mid(0, 10));
    EXPECT_EQ(bar.GetMax(), 3);
    EXPECT_EQ(bar.GetPosition(), 3);
}

TEST_F(IndustryGrid, ClearDataKeepsTheCodesOnly)
{
    grid->SetData(linesOf({"880001\t10\t0.01", "880002"}));
    grid->ClearData();
    EXPECT_EQ(grid->GetData()->Get(0), "880001");
    EXPECT_EQ(grid->GetData()->Get(1), "880002");
}

TEST_F(IndustryGrid, CheckFlagsFollowTheCommaSeparatedCodes)
{
    grid->SetData(linesOf({"880001\t1", "880002\t2", "880003\t3"}));
    grid->SetCheckFlags(QStringLiteral("880003,880001"));
    EXPECT_TRUE(grid->CheckFlag(0));
    EXPECT_FALSE(grid->CheckFlag(1));
    EXPECT_TRUE(grid->CheckFlag(2));
    grid->ClearCheckers();
    EXPECT_FALSE(grid->CheckFlag(0) || grid->CheckFlag(2));
    EXPECT_FALSE(grid->CheckFlag(3));
}

// The codes run from 880000 to 880011, so row 4 holds 880004, and twelve lines leave room to bring
// it to the top (12 - 7 = 5). An unknown code leaves the selection at -1, and locating does not
// set the active code.
TEST_F(IndustryGrid, LocateCodeSelectsAndScrollsToAKnownCodeOnly)
{
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines.append(QStringLiteral("88%1\t1").arg(i, 4, 10, QLatin1Char('0')));
    grid->SetData(lines);
    grid->LocateCode(QStringLiteral("999999"));
    EXPECT_EQ(grid->SelectedRow(), -1);
    EXPECT_EQ(grid->GetSelectedCodeNum(), "");
    grid->LocateCode(QStringLiteral("880004"));
    EXPECT_EQ(grid->SelectedRow(), 4);
    EXPECT_EQ(grid->GetSelectedCodeNum(), "880004");
    EXPECT_EQ(grid->GetTopIndex(), 4);
    EXPECT_EQ(grid->ActiveCode(), "");
}

// ---- sorting ----

TEST_F(IndustryGrid, SortFieldCodesAndDirectionFollowTheSortColumn)
{
    EXPECT_EQ(grid->GetSortDir(), 2);
    EXPECT_EQ(grid->GetSortColCode(), "101");
    // Column 10 has no code of its own and falls back to that of column 0; the member grid below
    // falls back to 127 instead.
    const std::pair<int, const char*> cases[] = {{0, "101"}, {1, "106"}, {2, "103"}, {3, "109"},
                                                 {4, "127"}, {5, "131"}, {6, "132"}, {7, "120"},
                                                 {8, "123"}, {9, "125"}, {10, "101"}};
    for (const auto& [col, code] : cases) {
        grid->SortCol(false, col);
        EXPECT_EQ(grid->GetSortColCode(), code) << col;
        EXPECT_EQ(grid->GetSortDir(), 2) << col;
    }
    TSGridBlockStock members;
    members.SortCol(false, 10);
    EXPECT_EQ(members.GetSortColCode(), "127");
}

// The direction belongs to the grid, not to a column: the second click lands on another caption
// and still turns descending (2) into ascending (1).
TEST_F(IndustryGrid, TheFirstCaptionClickSortsDescendingTheNextAscending)
{
    grid->SetData(linesOf({"880001\t10", "880002\t30", "880003\t20"}));
    GraphKitTest::clickAt(*grid->viewport(), captionOf(1));
    EXPECT_EQ(grid->GetData()->SortCol(), 1);
    EXPECT_EQ(column(*grid->GetData(), 1), QStringList({"30", "20", "10"}));
    EXPECT_EQ(grid->GetSortDir(), 2);
    GraphKitTest::clickAt(*grid->viewport(), captionOf(2));
    EXPECT_EQ(grid->GetSortDir(), 1);
}

// The ignored click on column 8 must not flip the direction either: the name caption that follows
// is still the first sort and runs descending.
TEST_F(IndustryGrid, TheNameCaptionSortsByCodeAndTheAdvancersCaptionDoesNotSort)
{
    grid->SetData(linesOf({"880002\t1", "880001\t2", "880003\t3"}));
    GraphKitTest::clickAt(*grid->viewport(), captionOf(8));
    EXPECT_EQ(grid->GetData()->SortCol(), -1);
    EXPECT_EQ(column(*grid->GetData(), 0), QStringList({"880002", "880001", "880003"}));
    GraphKitTest::clickAt(*grid->viewport(), QPoint(grid->CellRect(1, 0).left() + 5, TitleY));
    EXPECT_EQ(grid->GetData()->SortCol(), 0);
    EXPECT_EQ(column(*grid->GetData(), 0), QStringList({"880003", "880002", "880001"}));
}

// Columns are 68 pixels wide here, so x = 10 * 68 + 20 = 700 means column 10. The lines hold one
// cell each, which leaves nothing to compare there: the order stays while column and direction are
// still recorded.
TEST(BlockStockGrid, ACaptionClickBeyondTheColumnsFlipsTheDirectionAndKeepsTheOrder)
{
    TSGridBlockStock grid;
    showAt(grid, 900, 160);
    grid.SetData(linesOf({"600002", "600001", "600003"}));
    GraphKitTest::clickAt(*grid.viewport(), QPoint(10 * 68 + 20, TitleY));
    EXPECT_EQ(grid.GetData()->SortCol(), 10);
    EXPECT_EQ(grid.GetSortDir(), 2);
    GraphKitTest::clickAt(*grid.viewport(), QPoint(10 * 68 + 20, TitleY));
    EXPECT_EQ(grid.GetSortDir(), 1);
    EXPECT_EQ(column(*grid.GetData(), 0), QStringList({"600002", "600001", "600003"}));
    EXPECT_EQ(grid.GetSortColCode(), "127");
    shot(grid);  // no arrow for a column without a caption
}

// ---- rows ----

TEST_F(IndustryGrid, AClickBelowTheLastLineOfTheCheckBoxesNamesNoLine)
{
    grid->SetData(linesOf({"880001", "880002"}));
    std::vector<int> clicked;
    grid->SetCheckedChanged([&](QObject*, int row, bool&) { clicked.push_back(row); });
    // y 43 falls on row 1, y 97 on row 4, which has no line.
    GraphKitTest::clickAt(*grid->viewport(), QPoint(15, 20 + 18 + 5));
    GraphKitTest::clickAt(*grid->viewport(), QPoint(15, 20 + 18 * 4 + 5));
    EXPECT_EQ(clicked, std::vector<int>({1}));
}

TEST_F(IndustryGrid, ALineClickMakesItActiveAndTellsTheOwner)
{
    grid->SetData(linesOf({"880001", "880002"}));
    QStringList clicks;
    QStringList doubleClicks;
    grid->SetOnClickRow([&](const QString& code) { clicks.append(code); });
    grid->SetOnDblClickRow([&](const QString& code) { doubleClicks.append(code); });
    GraphKitTest::clickAt(*grid->viewport(), lineAt(*grid, 1));
    EXPECT_EQ(grid->ActiveCode(), "880002");
    EXPECT_EQ(grid->GetSelectedCodeNum(), "880002");
    GraphKitTest::sendMouse(*grid->viewport(), QEvent::MouseButtonDblClick, lineAt(*grid, 0), Qt::LeftButton,
                            Qt::LeftButton);
    EXPECT_EQ(clicks, QStringList({"880002", "880001"}));
    EXPECT_EQ(doubleClicks, QStringList({"880001"}));
    GraphKitTest::clickAt(*grid->viewport(), lineAt(*grid, 5));
    EXPECT_EQ(grid->ActiveCode(), "880001");
}

TEST_F(IndustryGrid, TheOwnerMayHighlightALineWithoutSelectingIt)
{
    grid->SetData(linesOf({"880001", "880002"}));
    grid->SetActiveCode("880002");
    EXPECT_EQ(grid->ActiveCode(), "880002");
    EXPECT_EQ(grid->GetSelectedCodeNum(), "");
}

// The click handler runs first and deletes the grid in the middle of its own event, so the grid
// must touch no member afterwards and skip the second handler. The bar is a child of the parent,
// not of the grid, so the grid has to remove it itself.
TEST_F(IndustryGrid, AClickHandlerMayDestroyTheGrid)
{
    grid->SetData(linesOf({"880001"}));
    bool doubled = false;
    grid->SetOnClickRow([&](const QString&) { delete grid; });
    grid->SetOnDblClickRow([&](const QString&) { doubled = true; });
    GraphKitTest::sendMouse(*grid->viewport(), QEvent::MouseButtonDblClick, lineAt(*grid, 0), Qt::LeftButton,
                            Qt::LeftButton);
    EXPECT_FALSE(doubled);
    EXPECT_TRUE(parent.findChildren<TZorScrollBarX*>().isEmpty());
}

TEST_F(IndustryGrid, AThrowingHandlerDoesNotLeaveThePaint)
{
    grid->SetData(linesOf({"880001"}));
    // This handler is asked during painting. Qt does not support exceptions leaving an event
    // handler, so the grid has to catch them itself.
    grid->SetOnCheckChecked([](const QString&, bool&) { throw std::runtime_error("owner failed"); });
    EXPECT_NO_THROW(shot(parent));
}

// ---- texts ----

struct IndustryTextCase {
    const char* line;
    QStringList texts;
};

// Column 2 is a fraction shown times 100: 0.0123 becomes 1.23%. When it is zero or missing,
// columns 3 and 4 show a dash even if they hold values, as in the second case. An empty column 6
// reads 0.00%, column 7 shows a dash unless it is above zero, and columns 5 and 8 pass through as
// text.
TEST(IndustryGridTexts, DataColumnsFollowTheChangeAndTheEmptyCellRules)
{
    const IndustryTextCase cases[] = {
        {"880001\t1234.5\t0.0123\t2.345\t0.5\t12.3\t3.1\t15.5\t12/7",
         {"1234.50", "1.23%", "2.35%", "0.5%", "12.3", "3.1%", "15.5", "12/7"}},
        {"880001\t1000\t0\t2.345\t0.5\t12.3\t\t0\t3", {"1000.00", "0.00%", "－", "－", "12.3", "0.00%", "－", "3"}},
        {"880001\t1000\t-0.02\t1\t0\t\t0\t-1\t", {"1000.00", "-2.00%", "1.00%", "0.00%", "", "0.00%", "－", ""}},
        {"880001", {"0.00", "0.00%", "－", "－", "", "0.00%", "－", ""}},
    };
    for (const IndustryTextCase& c : cases) {
        TMatrixList lines;
        lines.Add(QString::fromUtf8(c.line));
        EXPECT_EQ(TSGridIndustIdx::DataTexts(lines, 0, QStringLiteral("##0.00")), c.texts) << c.line;
    }
    // The number format governs the change too: three decimals turn 0.001 into 0.100%.
    TMatrixList fund;
    fund.Add(QStringLiteral("500001\t1.2345\t0.001"));
    EXPECT_EQ(TSGridIndustIdx::DataTexts(fund, 0, QStringLiteral("##0.000")).mid(0, 2),
              QStringList({"1.235", "0.100%"}));
}

// ---- scrolling and layout ----

TEST_F(IndustryGrid, TheBarLiesOverTheRightEdgeBelowTheTitleAndFollowsTheTopIndex)
{
    // The bar is the grid's sibling, so its geometry is in the parent's coordinates and must
    // include the grid's offset (10, 20). It starts 22 pixels down and is 160 - 24 = 136 high.
    grid->setGeometry(10, 20, 595, 160);
    grid->CheckScrollBarVisible();
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines.append(QString::number(880000 + i));
    grid->SetData(lines);
    shot(parent);
    TZorScrollBarX& bar = *grid->ScrollBar();
    EXPECT_EQ(bar.parentWidget(), &parent);
    EXPECT_EQ(bar.geometry(), QRect(10 + 595 - bar.width(), 20 + 22, bar.width(), 160 - 24));
    EXPECT_EQ(grid->GetColWidths(1), 595 - 32 - bar.width() - 4);
    EXPECT_EQ(grid->StockNameWidth(), grid->GetColWidths(1) - 8 * 55);
    grid->SetTopIndex(5);
    EXPECT_EQ(bar.GetPosition(), 5);
    bar.SetPosition(7);
    EXPECT_EQ(grid->GetTopIndex(), 7);
    grid->HideScrollBar();
    EXPECT_EQ(grid->GetTopIndex(), 0);
}

TEST_F(IndustryGrid, HidingTheCheckBoxesGivesTheirWidthToTheTable)
{
    grid->setHideCheckBook(true);
    shot(parent);
    EXPECT_EQ(grid->GetColWidths(0), 0);
    EXPECT_EQ(grid->GetColWidths(1), 595 - grid->GetColWidths(2));
    grid->setHideCheckBook(false);
    EXPECT_EQ(grid->GetColWidths(0), 32);
}

// Qt does not hide or reparent the bar along with the grid, as it is no child of it; the grid
// passes both on. The bar may also die first, and scrolling and painting must then go on without
// it.
TEST_F(IndustryGrid, TheBarFollowsTheGridsVisibilityAndParent)
{
    TZorScrollBarX* bar = grid->ScrollBar();
    EXPECT_FALSE(bar->isHidden());
    grid->hide();
    EXPECT_TRUE(bar->isHidden());
    QWidget other;
    grid->setParent(&other);
    EXPECT_EQ(bar->parentWidget(), &other);
    delete bar;
    EXPECT_EQ(grid->ScrollBar(), nullptr);
    EXPECT_EQ(grid->GetTopIndex(), 0);
    grid->SetTopIndex(3);
    // Moves the grid back before other goes out of scope and deletes its children. setParent hides
    // a widget, hence the show.
    grid->setParent(&parent);
    grid->show();
    EXPECT_NO_THROW(shot(parent));
}

// A notch of 120 moves one line, so two down and one up end at top index 1. At y 5 the pointer is
// over the title: the event stays unaccepted and Qt offers it to the parent, as it does for a
// disabled grid.
TEST(BlockStockGrid, TheWheelOverTheLinesScrollsThemAndElsewhereGoesToTheParent)
{
    QWidget parent;
    auto* grid = new TSGridBlockStock(&parent);
    parent.resize(700, 200);
    grid->setGeometry(0, 0, 595, 160);
    parent.show();
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines.append(QString::number(600000 + i));
    grid->SetData(lines);
    EXPECT_TRUE(ListGridTest::wheelAt(*grid->viewport(), QPoint(100, 60), -120));
    EXPECT_TRUE(ListGridTest::wheelAt(*grid->viewport(), QPoint(100, 60), -120));
    EXPECT_EQ(grid->GetTopIndex(), 2);
    EXPECT_TRUE(ListGridTest::wheelAt(*grid->viewport(), QPoint(100, 60), 120));
    EXPECT_EQ(grid->GetTopIndex(), 1);
    EXPECT_FALSE(ListGridTest::wheelAt(*grid->viewport(), QPoint(100, 5), -120));
    EXPECT_EQ(grid->GetTopIndex(), 1);
    grid->setEnabled(false);
    EXPECT_FALSE(ListGridTest::wheelAt(*grid->viewport(), QPoint(100, 60), -120));
}

// ---- painting ----

TEST_F(IndustryGrid, PaintsTheTitleTheActiveBandAndTheCheckBoxes)
{
    grid->SetData(linesOf({"880001\t1\t0.01", "880002\t1\t-0.01"}));
    grid->SetOnCheckChecked([](const QString& code, bool& checked) { checked = code == "880002"; });
    GraphKitTest::clickAt(*grid->viewport(), lineAt(*grid, 1));
    const QImage image = shot(parent);
    const TSubGridThemeColor& theme = grid->GetThemeColor();
    EXPECT_EQ(image.pixelColor(300, 2), ZorControl::colorOf(theme.TitleBk));
    EXPECT_EQ(image.pixelColor(300, 0), ZorControl::colorOf(theme.FrameColor));
    // The active line's band, from the table's left, 3 pixels above its text.
    const int activeTop = 20 + 6 + 18 - 3;
    // activeTop is 41, so y 42 lies inside the band and y 39 just above it, on the plain
    // background.
    EXPECT_EQ(image.pixelColor(grid->CellRect(1, 1).left() + 1, activeTop + 1), ZorControl::colorOf(theme.TitleBk));
    EXPECT_EQ(image.pixelColor(grid->CellRect(1, 1).left() + 1, activeTop - 2), ZorControl::colorOf(theme.Color));
    // The first box's frame; the second box is ticked.
    EXPECT_EQ(image.pixelColor(15, 26), QColor(0x80, 0x80, 0x80));
    // The boxes repeat every 18 pixels from y 26: (19, 50) hits the second tick, and (19, 32), the
    // same spot in the first box, must lack its colour.
    EXPECT_EQ(image.pixelColor(15 + 4, 26 + 18 + 6), ZorControl::colorOf(theme.PriceUp));
    EXPECT_NE(image.pixelColor(15 + 4, 26 + 6), ZorControl::colorOf(theme.PriceUp));
}

}  // namespace
}  // namespace GraphKit
