/*
 * Checks how TPricePanBase divides a panel into cells, picks the view of its client cell and
 * limits a repaint to the cells it reaches. TabAreaPanel is the smallest panel that can do this:
 * it fixes three cells and maps five tabs to five views. A painted cell arrives in DrawPanelCell
 * and a tab's view in DrawTabContent, and both overrides append to vectors that the tests read
 * afterwards. These records grow with each paint, so a test that looks at a single repaint must
 * flush pending paints and clear them first.
 */
#include "GraphKit/pricepan/PricePanBase.h"

#include "PointerEvents.h"
#include "pricepanel/TabAreaTables.h"

#include "ThemeFakes.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace GraphKit;
using GraphKit::PricePanels::TPricePanBase;
using PanelFeedSupport::indexWith;
using PanelFeedSupport::stockWith;
using PanelFeedSupport::TabAreaPanelHeight;
using PanelFeedSupport::TabAreaPanelWidth;

// Three cells in a column: a level-1 header, the tab client cell and the tab strip.
class TabAreaPanel : public TPricePanBase {
public:
    // The predicates below compare with this index, so moving the client cell means changing it
    // together with the rectangles set in the constructor.
    static constexpr int ClientCell = 1;

    TabAreaPanel()
    {
        // The count goes first because a changed count drops the rectangles set before it.
        SetCellCount(3);
        // The cells stack without gaps: rows 0 to 39, 40 to 229 and 230 to 249. Row 40 is
        // therefore already the client cell.
        SetCellRect(0, QRect(0, 0, 226, 40));
        SetCellRect(1, QRect(0, 40, 226, 190));
        SetCellRect(2, QRect(0, 230, 226, 20));
        SetHideRect(ZorControl::rectLTRB(4, 14, 19, 29));  // the level-1 header icons
        SetL1L2Rect(ZorControl::rectLTRB(4, 20, 19, 35));
    }

    // One entry for each view drawn, in drawing order, with the rectangle it was given. It stays
    // empty when a paint does not reach the client cell.
    std::vector<std::pair<TTabView, QRect>> views;
    // The base's views are painted too, not only noted.
    bool paintsContent = false;
    // The header cell draws the security's header.
    bool drawsHeader = false;
    // Indices in drawing order. An index is added before any nested drawing starts, so a nested
    // cell would follow the cell that asked for it.
    std::vector<int> cellsDrawn;
    // Cell 0 asks for this cell to be drawn while it is drawn itself.
    int nestedCell = 0;

    QRect ClientArea() const { return GetCellRect(ClientCell); }
    QRect HeaderArea() const { return GetCellRect(0); }
    std::size_t CellsDrawnCount() const { return cellsDrawn.size(); }
    void DoubleClickAt(QPoint at)
    {
        GraphKitTest::sendMouse(*this, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    }

    // The five view predicates share area(), so at most one of them holds for a given tab and
    // cell. The tabs run 0 deals, 1 stock graph, 2 index graph, 3 finance, 4 notice.
    bool CheckDrawDeal(int index, QRect& rect) const override { return area(0, index, rect); }
    bool CheckDrawGraphStock(int index, QRect& rect) const override { return area(1, index, rect); }
    // With abbreviated captions the index graph has no tab of its own: this predicate fails on all
    // tabs, and GetIndexTabIndex answers 1, the stock graph's tab, instead of 2.
    bool CheckDrawGraphIndex(int index, QRect& rect) const override
    {
        return !IsAbbrTabCap() && area(2, index, rect);
    }
    bool CheckDrawFina(int index, QRect& rect) const override { return area(3, index, rect); }
    bool CheckDrawInfo(int index, QRect& rect) const override { return area(4, index, rect); }
    // The rectangle is written before the index is compared, so a caller gets the cell's rectangle
    // even when the answer is false.
    bool CheckTabClientArean(int index, QRect& rect) const override
    {
        rect = GetCellRect(index);
        return index == ClientCell;
    }
    bool IsBotDataRow(int index) const override { return index == ClientCell; }
    int GetDealTabIndex() const override { return 0; }
    int GetStockTabIndex() const override { return 1; }
    int GetIndexTabIndex() const override { return IsAbbrTabCap() ? 1 : 2; }
    // Asks for the whole panel and not just the client cell. update() only queues the paint, so
    // the records change once events are processed.
    void InvalidateTabDataRect() override { update(); }
    // The view is noted first and painted only on request, so tests that just count views need no
    // content to be drawn.
    void DrawTabContent(QPainter& canvas, TTabView view, const QRect& rect) override
    {
        views.emplace_back(view, rect);
        if (paintsContent)
            TPanelFeed::DrawTabContent(canvas, view, rect);
    }

protected:
    void DrawPanelCell(int index, const QRect& rect) override
    {
        cellsDrawn.push_back(index);
        if (drawsHeader && index == 0)
            PanelFeedSupport::drawHeader(Canvas(), *this, rect);
        // Drawing a cell from inside another cell's drawing is how a test reaches DrawCell while a
        // paint is running.
        if (index == 0 && nestedCell != 0)
            DrawCell(nestedCell);
    }

private:
    // The tab is compared first; when it differs, the && stops there and leaves rect as the caller
    // passed it.
    bool area(int tab, int index, QRect& rect) const { return TabIndex() == tab && CheckTabClientArean(index, rect); }
};

// The shared case receives the class alone and no instance, so TabAreaPanel has to stay
// default-constructible. The same holds for the other cases that pass it as a template argument.
TEST(ControlPanelBase, TheSelectedTabChoosesTheViewOfTheClientCell)
{
    PanelFeedSupport::expectTheTabChoosesTheView<TabAreaPanel>();
}

TEST(ControlPanelBase, TheGraphTabsShowTheMiniGraph)
{
    PanelFeedSupport::expectTheGraphTabsShowTheMiniGraph<TabAreaPanel>();
}

TEST(ControlPanelBase, NoViewWithoutTheModesQuoteObject)
{
    PanelFeedSupport::expectNoViewWithoutTheModesQuote<TabAreaPanel>();
}

// A cell index outside the cells draws nothing and throws nothing, while painting or not.
TEST(ControlPanelBase, ACellOutsideTheCellsDrawsNothing)
{
    // One index below the range, the first one past the three cells, and one far beyond.
    for (const int bad : {-1, 3, 1000}) {
        TabAreaPanel panel;
        showAt(panel, 226, 240);
        panel.UpdateData(indexWith(3100), stockWith(10));
        // No paint is running here, so the call has no painter to draw with even if the index were
        // good.
        EXPECT_NO_THROW(panel.DrawCell(bad)) << bad;
        // From here on cell 0 asks for the bad index while it is being painted.
        panel.nestedCell = bad;
        EXPECT_NO_THROW(shot(panel)) << bad;
        // Exactly one entry per cell proves two things: the bad index did not get as far as
        // DrawPanelCell, and the cells after the nested call were still drawn.
        EXPECT_EQ(panel.cellsDrawn, std::vector<int>({0, 1, 2})) << bad;
        EXPECT_EQ(panel.views.size(), 1u) << bad;
    }
}

TEST(ControlPanelBase, CellsAreFoundByPointAndReplacedByANewCount)
{
    TabAreaPanel panel;
    // Row 40 belongs to the lower cell, as cell 0 ends at row 39; row 260 lies below the last
    // cell, which ends at 249.
    EXPECT_EQ(panel.MouseToCell(10, 40), 1);
    EXPECT_EQ(panel.MouseToCell(10, 260), -1);
    panel.SetCellCount(3);
    EXPECT_EQ(panel.GetCellRect(1), QRect(0, 40, 226, 190));  // the same count keeps the cells
    panel.SetCellCount(2);
    // Index 1 is still valid with two cells, yet its rectangle is empty: a new count starts all
    // cells afresh. Index 5 is out of range and gives the same empty rectangle.
    EXPECT_EQ(panel.GetCellRect(1), QRect());
    EXPECT_EQ(panel.GetCellRect(5), QRect());
}

TEST(ControlPanelBase, ADoubleClickOnTheClientCellSendsTheTabsKeyOrRaisesTheGraphEvent)
{
    PanelFeedSupport::expectTheDoubleClickSendsTheTabsKeyOrRaisesTheGraphEvent<TabAreaPanel>();
}

TEST(ControlPanelBase, AGraphHandlerThatFreesThePanelEndsTheClick)
{
    PanelFeedSupport::expectAGraphHandlerMayFreeThePanel<TabAreaPanel>();
}

TEST(ControlPanelBase, EveryViewPaintsItsContent)
{
    PanelFeedSupport::expectEveryViewPaintsItsContent<TabAreaPanel>();
}

TEST(ControlPanelBase, EachPanelKeepsItsOwnLastDealRow)
{
    PanelFeedSupport::expectEachPanelKeepsItsOwnLastDealRow<TabAreaPanel>();
}

TEST(ControlPanelBase, TheHeaderInksCodeAndName)
{
    PanelFeedSupport::expectTheHeaderInksCodeAndName<TabAreaPanel>();
}

// A repaint draws only the cells it reaches: a hover's repaint of a strip corner neither draws the
// other cells nor builds the deal list again; a full repaint draws them all.
TEST(ControlPanelBase, ARepaintDrawsOnlyTheCellsItReaches)
{
    struct Case {
        const char* name;
        QRect region;
        std::vector<int> cells;
        bool dealList;
    };
    // The regions are chosen by the cell borders: the strip starts at row 230, so a square at row
    // 232 touches cell 2 alone, and the one at row 2 touches cell 0 alone.
    const Case cases[] = {
        {"a corner of the strip", QRect(2, 232, 8, 8), {2}, false},
        {"a corner of the header", QRect(2, 2, 8, 8), {0}, false},
        {"the client cell", QRect(0, 40, 226, 190), {1}, true},
        {"the whole panel", QRect(0, 0, TabAreaPanelWidth, TabAreaPanelHeight), {0, 1, 2}, true},
    };
    for (const Case& c : cases) {
        TabAreaPanel panel;
        showAt(panel, TabAreaPanelWidth, TabAreaPanelHeight);
        panel.UpdateData(indexWith(3100), stockWith(10));
        // Showing the panel and feeding it data leave paints queued. They are run before the
        // records are cleared, or they would be counted with the repaint below.
        QApplication::processEvents();
        panel.cellsDrawn.clear();
        panel.views.clear();
        // repaint() paints before it returns, unlike update(), so the records can be read on the
        // next line.
        panel.repaint(c.region);
        EXPECT_EQ(panel.cellsDrawn, c.cells) << c.name;
        // A recorded view stands for a built deal list, so an empty vector means the list was left
        // alone.
        EXPECT_EQ(!panel.views.empty(), c.dealList) << c.name;
    }
}

// Every paint reads the theme colours, whether or not it reaches the first cell.
TEST(ControlPanelBase, ARepaintOfOneCellReadsTheThemeColours)
{
    TabAreaPanel panel;
    showAt(panel, TabAreaPanelWidth, TabAreaPanelHeight);
    panel.UpdateData(indexWith(3100), stockWith(10));
    QApplication::processEvents();
    auto theme = std::make_shared<themefakes::FakeTheme>();
    theme->colors->colors = {{"Border", 0x0000A0}};
    palettehub::ColorThemeServices.set(theme);
    // Repaints the strip alone, so colours read only while drawing the header would keep their old
    // value.
    panel.repaint(panel.GetCellRect(2));
    // The theme service is shared by the whole process, so it is put back for the tests that
    // follow. The colour is checked after that, which shows that the panel kept what it read
    // during the paint.
    palettehub::ColorThemeServices.reset();
    EXPECT_EQ(panel.Colors().Border, ZorControl::TColor{0x0000A0});
}

}  // namespace
