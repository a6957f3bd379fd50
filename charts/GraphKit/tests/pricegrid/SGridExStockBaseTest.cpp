/*
 * Runs the shared panel-feed checks on the smallest grid that can host the stock base. TabAreaGrid
 * answers the base's questions about which cell belongs to which tab; the base then picks a view
 * and asks for it through DrawTabContent, where the grid notes view and rectangle. The tests are
 * one-line instances of templates that take the panel type, so the expectations live in
 * PanelFeedSupport and the layout lives here.
 */
#include "GraphKit/pricegrid/SGridExStockBase.h"

#include "PointerEvents.h"
#include "pricepanel/TabAreaTables.h"

#include "ZorControl/quote/panel/PanCell.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace GraphKit;
using GraphKit::GridPanels::TSGridExStockBase;

// A one-column grid: a level-1 header row, the tab client row and the tab strip row.
class TabAreaGrid : public TSGridExStockBase {
public:
    // The row that holds the tab content; CheckTabClientArean, IsBotDataRow and ClientArea all
    // rely on it.
    static constexpr int ClientRow = 1;

    TabAreaGrid()
    {
        SetColCount(1);
        SetRowCount(3);
        SetFixedCols(0);
        SetFixedRows(0);
        SetColWidths(0, 226);
        // Row 0 takes y = 0 to 39, so the client row starts at y = 40 and the strip at 40 + 190 =
        // 230, leaving out any grid lines.
        SetRowHeights(0, 40);
        SetRowHeights(1, 190);
        SetRowHeights(2, 20);
        SetHideRect(ZorControl::rectLTRB(4, 14, 19, 29));  // the level-1 header icons
        SetL1L2Rect(ZorControl::rectLTRB(4, 20, 19, 35));
    }

    // The views requested and their rectangles, in the order of the calls; repeated paints add
    // further entries.
    std::vector<std::pair<TTabView, QRect>> views;
    // The base's views are painted too, not only noted.
    bool paintsContent = false;
    // The header cell draws the security's header.
    bool drawsHeader = false;
    // Column and row of each cell the grid was told to draw, in drawing order.
    std::vector<std::pair<int, int>> cellsDrawn;

    QRect ClientArea() const { return CellRect(0, ClientRow); }
    QRect HeaderArea() const { return CellRect(0, 0); }
    std::size_t CellsDrawnCount() const { return cellsDrawn.size(); }
    // The second press of a double click.
    void DoubleClickAt(QPoint at)
    {
        GraphKitTest::sendMouse(*viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    }

    // These checks tie tab 0 to the deals, 1 to the stock graph, 2 to the index graph, 3 to the
    // finance view and 4 to the news, through area().
    bool CheckDrawDeal(int col, int row, QRect& rect) const override { return area(0, col, row, rect); }
    bool CheckDrawGraphStock(int col, int row, QRect& rect) const override { return area(1, col, row, rect); }
    bool CheckDrawGraphIndex(int col, int row, QRect& rect) const override
    {
        // With abbreviated captions there is no separate index graph tab, so tab 2 must not claim
        // the area; GetIndexTabIndex then returns 1, the same as the stock tab.
        return !IsAbbrTabCap() && area(2, col, row, rect);
    }
    bool CheckDrawFina(int col, int row, QRect& rect) const override { return area(3, col, row, rect); }
    bool CheckDrawInfo(int col, int row, QRect& rect) const override { return area(4, col, row, rect); }
    bool CheckTabClientArean(int col, int row, QRect& rect) const override
    {
        // The rectangle is filled in even for a cell outside the area, so a caller has to go by
        // the return value.
        rect = ClientArea();
        return col == 0 && row == ClientRow;
    }
    bool IsBotDataRow(int row, int) const override { return row == ClientRow; }
    int GetDealTabIndex() const override { return 0; }
    int GetStockTabIndex() const override { return 1; }
    int GetIndexTabIndex() const override { return IsAbbrTabCap() ? 1 : 2; }
    // Repaints the whole grid, which includes the tab area, so no smaller rectangle has to be
    // worked out.
    void InvalidateTabDataRect() override { InvalidateGrid(); }
    void DrawTabContent(QPainter& canvas, TTabView view, const QRect& rect) override
    {
        // Noted first, so the request is on record whether or not the content is painted.
        views.emplace_back(view, rect);
        if (paintsContent)
            TPanelFeed::DrawTabContent(canvas, view, rect);
    }

protected:
    void DrawPanelCell(int col, int row, const QRect& rect) override
    {
        // The base's cell drawing is not called: apart from a requested header, a cell stays
        // unpainted by this method.
        cellsDrawn.emplace_back(col, row);
        if (drawsHeader && row == 0)
            PanelFeedSupport::drawHeader(Canvas(), *this, rect);
    }

private:
    bool area(int tab, int col, int row, QRect& rect) const
    {
        // The selected tab is tested first, so for any other tab the rectangle is left as the
        // caller passed it.
        return TabIndex() == tab && CheckTabClientArean(col, row, rect);
    }
};

TEST(GridPanelBase, TheSelectedTabChoosesTheViewOfTheClientArea)
{
    PanelFeedSupport::expectTheTabChoosesTheView<TabAreaGrid>();
}

TEST(GridPanelBase, TheGraphTabsShowTheMiniGraph)
{
    PanelFeedSupport::expectTheGraphTabsShowTheMiniGraph<TabAreaGrid>();
}

TEST(GridPanelBase, NoViewWithoutTheModesQuoteObject)
{
    PanelFeedSupport::expectNoViewWithoutTheModesQuote<TabAreaGrid>();
}

TEST(GridPanelBase, ADoubleClickOnTheClientAreaSendsTheTabsKeyOrRaisesTheGraphEvent)
{
    PanelFeedSupport::expectTheDoubleClickSendsTheTabsKeyOrRaisesTheGraphEvent<TabAreaGrid>();
}

TEST(GridPanelBase, AGraphHandlerThatFreesThePanelEndsTheClick)
{
    // The graph handler destroys the panel while its double click is still being handled, so
    // nothing of the panel may be used after the event is raised.
    PanelFeedSupport::expectAGraphHandlerMayFreeThePanel<TabAreaGrid>();
}

TEST(GridPanelBase, EveryViewPaintsItsContent)
{
    PanelFeedSupport::expectEveryViewPaintsItsContent<TabAreaGrid>();
}

TEST(GridPanelBase, EachPanelKeepsItsOwnLastDealRow)
{
    // Needs more than one panel of the same type: a last deal row stored per class would be shared
    // between them.
    PanelFeedSupport::expectEachPanelKeepsItsOwnLastDealRow<TabAreaGrid>();
}

TEST(GridPanelBase, TheHeaderInksCodeAndName)
{
    PanelFeedSupport::expectTheHeaderInksCodeAndName<TabAreaGrid>();
}

}  // namespace
