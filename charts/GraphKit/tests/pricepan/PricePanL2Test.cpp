/*
 * Checks the level-2 panel TStringgridL2: its cell layout, its tab strip, the views of its tab
 * client cell, its clicks and its list of short-line signals. Most tests show a panel, feed it an
 * index and a stock, send a mouse event at a point derived from a cell rectangle, and then read
 * the panel's state or a picture of it. ShownControlL2 does the showing and feeding and also
 * tracks the panel's life, for the cases where a handler deletes it. Positions are taken from
 * GetCellRect after showing, since the cells depend on the client size.
 */
#include "GraphKit/pricepan/PricePanL2.h"

#include "GraphKit/pricepanel/PanelColors.h"

#include "PointerEvents.h"
#include "pricepanel/PanelFeedSupport.h"
#include "pricepanel/TabAreaFill.h"

#include "GridTestSupport.h"

#include <QImage>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace GraphKit;
using ControlL2 = GraphKit::PricePanels::TStringgridL2;
using PanelFeedSupport::indexWith;
using PanelFeedSupport::stockWith;

// Right and bottom are exclusive: (0, 466, 195, 700) is 234 pixels high, and equal top and bottom
// give an empty rectangle. The tables below can thus name the shared edge of two cells with one
// number.
QRect controlL2Rect(int left, int top, int right, int bottom) { return ZorControl::rectLTRB(left, top, right, bottom); }

// A shown level-2 panel of 390 x 700 with a stock.
struct ShownControlL2 {
    // The members are initialised before this body runs, so the panel already exists here. It is
    // shown before the data arrives, at the size the cells are laid out for.
    ShownControlL2()
    {
        showAt(*panel, ControlL2::L2PanelWidth, 700);
        panel->UpdateData(indexWith(3100), stockWith(10));
    }

    QRect Cell(int index) const { return panel->GetCellRect(index); }
    // The offset counts from the strip's left edge and not the panel's. Five pixels down is inside
    // the strip, which is 18 high.
    void ClickStripAt(int offset)
    {
        const QRect strip = Cell(PricePanels::L2TabStripCell);
        GraphKitTest::pressAt(*panel, QPoint(strip.left() + offset, strip.top() + 5));
    }

    // Must stay declared before the QPointer, whose initialiser reads it. Resetting it deletes the
    // panel.
    std::unique_ptr<ControlL2> owned = std::make_unique<ControlL2>();
    // Does not own the panel. It turns null by itself when the panel is deleted, which lets a test
    // ask whether the panel is gone without touching freed memory.
    QPointer<ControlL2> panel = owned.get();
};

// Builds deals one second apart from 93000, at a price of 10. The flags vary with the position:
// one alternates and the other is set on each third deal, starting with the first. Keep count at
// 60 or less, as 93000 + 60 is no longer a time of day.
std::shared_ptr<TUIDealL2ListDynArray> controlL2Deals(int count)
{
    auto deals = std::make_shared<TUIDealL2ListDynArray>();
    for (int i = 0; i < count; ++i)
        deals->push_back({93000 + i, 10.0f, 100.0f * (i + 1), static_cast<std::uint8_t>(i % 2),
                          static_cast<std::uint8_t>(i % 3 == 0), i + 1});
    return deals;
}

TUIBillShortLineDynArray controlL2ShortLines(int count)
{
    TUIBillShortLineDynArray lines;
    for (int i = 0; i < count; ++i)
        lines.push_back({QStringLiteral("浦发银行"), 600000 + i, 93000 + i * 100, 1 + i % 6, 1.5e7f});
    return lines;
}

// Whether the rectangle holds a pixel other than the panel's black.
bool ControlL2HasInk(const QImage& image, const QRect& rect)
{
    // QRect's bottom() and right() are the last row and column inside it, hence <=. An empty
    // rectangle runs no loop and counts as having no ink.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                return true;
    return false;
}

TEST(ControlL2Panel, CellsFollowTheClientSize)
{
    using namespace PricePanels;
    struct Case {
        int width;
        int height;
        int cell;
        QRect rect;
    };
    // The upper part is fixed: a head to 38, two blocks of 206 rows to 244 and 450, and a left
    // column of 195 pixels. What varies comes from the far edges: the strip takes the last 18
    // rows, so at 700 the tab content runs from 264 to 682. At 250 that end would be 232, above
    // the start, and it is held at 264, giving an empty cell instead of a negative height.
    const Case cases[] = {
        {390, 700, L2HeadCell, controlL2Rect(0, 0, 390, 38)},
        {390, 700, L2SellLabelCell, controlL2Rect(0, 38, 22, 244)},
        {390, 700, L2SellLevelsCell, controlL2Rect(22, 38, 195, 244)},
        {390, 700, L2PriceTableCell, controlL2Rect(195, 38, 390, 244)},
        {390, 700, L2BuyLabelCell, controlL2Rect(0, 244, 22, 450)},
        {390, 700, L2BuyLevelsCell, controlL2Rect(22, 244, 195, 450)},
        {390, 700, L2TabTitleCell, controlL2Rect(195, 244, 390, 264)},
        {390, 700, L2TabClientCell, controlL2Rect(195, 264, 390, 682)},
        {390, 700, L2ShortLineTitleCell, controlL2Rect(0, 450, 195, 466)},
        {390, 700, L2ShortLineListCell, controlL2Rect(0, 466, 195, 700)},
        {390, 700, L2TabStripCell, controlL2Rect(195, 682, 390, 700)},
        // the right column takes the width beyond the left one
        {450, 600, L2PriceTableCell, controlL2Rect(195, 38, 450, 244)},
        {450, 600, L2TabClientCell, controlL2Rect(195, 264, 450, 582)},
        {450, 600, L2TabStripCell, controlL2Rect(195, 582, 450, 600)},
        // no room for the short lines at 466 or less, none for the tab content below 282
        {390, 466, L2ShortLineListCell, controlL2Rect(0, 466, 195, 466)},
        {390, 400, L2ShortLineListCell, controlL2Rect(0, 466, 195, 466)},
        {390, 282, L2TabClientCell, controlL2Rect(195, 264, 390, 264)},
        {390, 250, L2TabClientCell, controlL2Rect(195, 264, 390, 264)},
        // a panel narrower than the left column has an empty right column
        {150, 700, L2PriceTableCell, controlL2Rect(195, 38, 195, 244)},
    };
    for (const Case& c : cases) {
        // The layout is computed from width and height alone, so the table needs no widget. The
        // panel below then confirms that a shown form uses the same figures.
        EXPECT_EQ(L2PanCellRectsOf(c.width, c.height)[c.cell], c.rect) << c.width << "x" << c.height << " " << c.cell;
    }
    ControlL2 panel;
    EXPECT_EQ(panel.width(), ControlL2::L2PanelWidth);
    EXPECT_EQ(panel.GetCellCount(), L2PanCellCount);
    showAt(panel, 450, 600);
    EXPECT_EQ(panel.GetCellRect(L2TabClientCell), controlL2Rect(195, 264, 450, 582));
}

// The strip's slots are 25 pixels wide for drawing and for clicks alike.
TEST(ControlL2Panel, AStripClickSelectsTheTabDrawnUnderIt)
{
    struct Case {
        int offset;  // from the strip's left
        int tab;
    };
    // The pairs sit on both sides of slot borders: 24 / 25 gives 0, 25 / 25 gives 1, 99 gives 3
    // and 100 gives 4. The strip is 195 wide, so the eighth slot holds only 20 pixels, 175 to 194.
    const Case cases[] = {{0, 0}, {24, 0}, {25, 1}, {99, 3}, {100, 4}, {168, 6}, {174, 6}, {175, 7}, {194, 7}};
    for (const Case& c : cases) {
        ShownControlL2 shown;
        // Starts on a different tab from the expected one, so the result can only come from the
        // click.
        shown.panel->SetTabIndex(c.tab == 0 ? 1 : 0);
        shown.ClickStripAt(c.offset);
        EXPECT_EQ(shown.panel->TabIndex(), c.tab) << c.offset;
    }
}

TEST(ControlL2Panel, AnOwnerRefusingTheTabKeepsIt)
{
    for (const bool allow : {false, true}) {
        ShownControlL2 shown;
        // -1 is no tab, so it would show that the owner was not asked at all.
        int asked = -1;
        // The owner answers through the reference. It is asked while the old tab is still in force
        // and receives the wanted one as an argument.
        shown.panel->SetOnTabChange([&](QObject* sender, int tab, bool& allowChange) {
            EXPECT_EQ(sender, shown.panel.data());
            asked = tab;
            allowChange = allow;
        });
        // 180 / 25 gives slot 7, while a new panel stands on tab 0.
        shown.ClickStripAt(180);
        EXPECT_EQ(asked, 7) << allow;
        EXPECT_EQ(shown.panel->TabIndex(), allow ? 7 : 0) << allow;
    }
}

// Only the tab client area acts on a double click.
TEST(ControlL2Panel, TheTabContentIsTheTabClientArea)
{
    ControlL2 panel;
    // Runs one index past each end, so -1 and the cell count must be refused as well.
    for (int cell = -1; cell <= PricePanels::L2PanCellCount; ++cell) {
        QRect rect;
        EXPECT_EQ(panel.IsBotDataRow(cell), cell == PricePanels::L2TabClientCell) << cell;
        EXPECT_EQ(panel.CheckTabClientArean(cell, rect), cell == PricePanels::L2TabClientCell) << cell;
    }
    // These indices have to agree with the tabs on which the view predicates hold: 1 for deals, 2
    // for the stock graph, 5 for the index graph.
    EXPECT_EQ(panel.GetDealTabIndex(), 1);
    EXPECT_EQ(panel.GetStockTabIndex(), 2);
    EXPECT_EQ(panel.GetIndexTabIndex(), 5);
}

// An owner's handler that frees the panel ends the click: the panel is left alone.
TEST(ControlL2Panel, AHandlerFreeingThePanelEndsTheClick)
{
    // One entry for each owner event that a click can raise here; each must stand being the
    // panel's last.
    enum class Handler { TabChange, Hide, LevelSwitch, BillReview, ShortLineOption, ShortLine };
    for (const Handler handler : {Handler::TabChange, Handler::Hide, Handler::LevelSwitch, Handler::BillReview,
                                  Handler::ShortLineOption, Handler::ShortLine}) {
        ShownControlL2 shown;
        // This reference dangles once the handler has run. After the event only the QPointer may
        // be read.
        ControlL2& panel = *shown.panel;
        const auto freePanel = [&](QObject*) { shown.owned.reset(); };
        QPoint at;
        bool doubleClick = false;
        switch (handler) {
        case Handler::TabChange:
            panel.SetOnTabChange([&](QObject* sender, int, bool&) { freePanel(sender); });
            // 60 / 25 gives slot 2, which differs from the current tab 0, so the click asks for a
            // change.
            at = shown.Cell(PricePanels::L2TabStripCell).topLeft() + QPoint(60, 4);
            break;
        case Handler::Hide:
            panel.SetOnHideClick(freePanel);
            at = panel.HideRect().center();
            break;
        case Handler::LevelSwitch:
            panel.SetOnChangeL1L2Click(freePanel);
            at = panel.L1L2Rect().center();
            break;
        case Handler::BillReview:
            // Puts the panel on the distribution view, where the title row reacts to clicks. The
            // point is 150 pixels into the right column, at x = 345, which lies beyond 272 and so
            // picks the by-order side.
            panel.ShowPercentBill();
            panel.SetOnBillReviewChanged(freePanel);
            at = shown.Cell(PricePanels::L2TabTitleCell).topLeft() + QPoint(150, 10);
            break;
        case Handler::ShortLineOption: {
            QImage icon(12, 12, QImage::Format_RGB32);
            icon.fill(Qt::blue);
            panel.SetShortLineOptIcon(icon);
            panel.SetOnShortLineOptClick(freePanel);
            const QRect title = shown.Cell(PricePanels::L2ShortLineTitleCell);
            // The icon is 12 pixels wide and sits at the right end of the title, so six pixels in
            // from the edge is about its middle.
            at = QPoint(title.right() - 6, title.top() + 4);
            break;
        }
        case Handler::ShortLine:
            panel.SetShortLineList(controlL2ShortLines(3));
            // This event passes the code instead of the sender, so the common handler does not fit
            // its signature.
            panel.SetOnDblClickShortLine([&](QString&) { shown.owned.reset(); });
            // Five pixels down falls in the first line, since a line is 18 pixels high; the three
            // signals set above make sure that it holds one.
            at = shown.Cell(PricePanels::L2ShortLineListCell).topLeft() + QPoint(40, 5);
            doubleClick = true;
            break;
        }
        EXPECT_NO_THROW(GraphKitTest::sendMouse(panel, doubleClick ? QEvent::MouseButtonDblClick
                                                                   : QEvent::MouseButtonPress,
                                                at, Qt::LeftButton, Qt::LeftButton));
        // Confirms that the handler really ran. Without this, a click that hit nothing would pass
        // as well.
        EXPECT_TRUE(shown.panel.isNull()) << static_cast<int>(handler);
    }
}

// The hand shows over the head icons and the short-line options icon, the arrow elsewhere.
TEST(ControlL2Panel, TheHandShowsOverTheIcons)
{
    ShownControlL2 shown;
    ControlL2& panel = *shown.panel;
    QImage icon(12, 12, QImage::Format_RGB32);
    icon.fill(Qt::blue);
    panel.SetShortLineOptIcon(icon);
    const QRect title = shown.Cell(PricePanels::L2ShortLineTitleCell);
    struct Case {
        QPoint at;
        Qt::CursorShape cursor;
    };
    // Hand and arrow alternate, so each move has to change the shape. A cursor that stuck at
    // either one would fail at the next point.
    const Case cases[] = {{panel.HideRect().center(), Qt::PointingHandCursor},
                          {QPoint(200, 100), Qt::ArrowCursor},
                          {panel.L1L2Rect().center(), Qt::PointingHandCursor},
                          {QPoint(100, 20), Qt::ArrowCursor},
                          {QPoint(title.right() - 6, title.top() + 4), Qt::PointingHandCursor},
                          {QPoint(title.left() + 6, title.top() + 4), Qt::ArrowCursor}};
    for (const Case& c : cases) {
        GraphKitTest::moveTo(panel, c.at);
        EXPECT_EQ(panel.cursor().shape(), c.cursor) << c.at.x() << "," << c.at.y();
    }
}

// Tabs 0, 3 and 4 paint the level-2 views into the tab client area (the pictures in their place
// while the statistics are not available); the pie shows on the distribution alone.
TEST(ControlL2Panel, TheLevel2TabsPaintTheirViews)
{
    using PricePanels::L2TabClientCell;
    struct Case {
        int tab;
        bool notAvailable;
        bool pie;
    };
    // Tab 0 ignores the flag and keeps its own view; only 3 and 4 give way to the picture. The pie
    // needs tab 4 and available statistics.
    const Case cases[] = {{0, false, false}, {0, true, false}, {3, false, false},
                          {3, true, false},  {4, false, true}, {4, true, false}};
    QImage info(20, 20, QImage::Format_RGB32);
    info.fill(Qt::green);
    for (const Case& c : cases) {
        ControlL2 panel;
        showAt(panel, ControlL2::L2PanelWidth, 700);
        panel.UpdateData(indexWith(3100), stockWith(10));
        panel.SetDealL2Lists(controlL2Deals(40));
        panel.SetDealL2LargeLists(controlL2Deals(5));
        panel.SetNAInfoBitmap(info);
        panel.SetNA(c.notAvailable);
        panel.SetTabIndex(c.tab);
        const QImage image = shot(panel);
        const QRect client = panel.GetCellRect(L2TabClientCell);
        // The rectangle is drawn in by two pixels on each side, so a frame around the cell does
        // not count as content.
        EXPECT_TRUE(ControlL2HasInk(image, client.adjusted(2, 2, -2, -2))) << c.tab << " " << c.notAvailable;
        const bool picture = c.notAvailable && c.tab != 0;
        // The picture's corner lies at (94, 40) in the client cell and it is 20 pixels square, so
        // ten more each way is its middle. Green there means that the picture was drawn, and its
        // absence is checked too.
        EXPECT_EQ(image.pixel(client.topLeft() + QPoint(94 + 10, 40 + 10)) == QColor(Qt::green).rgb(), picture)
            << c.tab << " " << c.notAvailable;
        EXPECT_EQ(panel.PieVisible(), c.pie) << c.tab << " " << c.notAvailable;
    }
}

// The other tabs are the base's views of the tab client area, and no other cell shows one.
TEST(ControlL2Panel, TheOtherTabsAreTheBasesViews)
{
    struct Case {
        int tab;
        TTabView view;
    };
    // None stands for tabs on which all five predicates must fail: the level-2 views on 0, 3 and
    // 4, and -1, which is no tab.
    const Case cases[] = {{0, TTabView::None},       {1, TTabView::Deal},    {2, TTabView::StockGraph},
                          {3, TTabView::None},       {4, TTabView::None},    {5, TTabView::IndexGraph},
                          {6, TTabView::Finance},    {7, TTabView::Notice},  {-1, TTabView::None}};
    for (const Case& c : cases) {
        ControlL2 panel;
        panel.SetTabIndex(c.tab);
        for (int cell = 0; cell < PricePanels::L2PanCellCount; ++cell) {
            const bool client = cell == PricePanels::L2TabClientCell;
            QRect rect;
            // All five predicates are asked for each cell, so the test also catches two views
            // claiming the same tab.
            const std::pair<TTabView, bool> checks[] = {{TTabView::Deal, panel.CheckDrawDeal(cell, rect)},
                                                        {TTabView::StockGraph, panel.CheckDrawGraphStock(cell, rect)},
                                                        {TTabView::IndexGraph, panel.CheckDrawGraphIndex(cell, rect)},
                                                        {TTabView::Finance, panel.CheckDrawFina(cell, rect)},
                                                        {TTabView::Notice, panel.CheckDrawInfo(cell, rect)}};
            for (const auto& [view, holds] : checks)
                EXPECT_EQ(holds, client && view == c.view) << c.tab << " " << cell;
        }
    }
}

// A click in the title row of the distribution tab picks the view by x: by order right of 272.
TEST(ControlL2Panel, TheDistributionTitleSwitchesBetweenDealsAndOrders)
{
    struct Case {
        int tab;
        int x;
        bool orderView;
        int events;
    };
    // 272 itself still belongs to the deals side; the by-order side starts at 273. The last case
    // presses at 300 on another tab, where the title must not react.
    const Case cases[] = {{4, 300, true, 1}, {4, 273, true, 1}, {4, 272, false, 0}, {4, 200, false, 0},
                          {0, 300, false, 0}};
    for (const Case& c : cases) {
        ShownControlL2 shown;
        shown.panel->SetTabIndex(c.tab);
        int events = 0;
        shown.panel->SetOnBillReviewChanged([&](QObject* sender) {
            EXPECT_EQ(sender, shown.panel.data());
            ++events;
        });
        const int y = shown.Cell(PricePanels::L2TabTitleCell).center().y();
        GraphKitTest::pressAt(*shown.panel, QPoint(c.x, y));
        EXPECT_EQ(shown.panel->IsOrderView(), c.orderView) << c.tab << " " << c.x;
        GraphKitTest::pressAt(*shown.panel, QPoint(c.x, y));  // the active side again
        // Counted after both presses: the first may raise the event, while the second finds its
        // side already active and must stay silent. An event on each press would give 2.
        EXPECT_EQ(events, c.events) << c.tab << " " << c.x;
    }
}

// The by-order view's counts are the owner's, 0 until set and after ClearData.
TEST(ControlL2Panel, OrderCountsAreTheOwnersUntilCleared)
{
    ControlL2 panel;
    EXPECT_EQ(panel.BuyOrderCount(), 0);
    EXPECT_EQ(panel.SellOrderCount(), 0);
    panel.SetBuyOrderCount(120);
    panel.SetSellOrderCount(95);
    EXPECT_EQ(panel.BuyOrderCount(), 120);
    EXPECT_EQ(panel.SellOrderCount(), 95);
    panel.ClearData();
    EXPECT_EQ(panel.BuyOrderCount(), 0);
    EXPECT_EQ(panel.SellOrderCount(), 0);
}

// A double click on a signal names its code to the owner and stays the selected signal; one below
// the last signal does nothing.
TEST(ControlL2Panel, ADoubleClickedShortLineIsKept)
{
    ShownControlL2 shown;
    shown.panel->SetShortLineList(controlL2ShortLines(12));  // 234 / 18 = 13 lines: no scrolling
    std::vector<QString> named;
    shown.panel->SetOnDblClickShortLine([&](QString& code) { named.push_back(code); });
    const QRect list = shown.Cell(PricePanels::L2ShortLineListCell);
    const auto doubleClick = [&](int line) {
        GraphKitTest::sendMouse(*shown.panel, QEvent::MouseButtonDblClick, QPoint(40, list.top() + 18 * line + 5),
                                Qt::LeftButton, Qt::LeftButton);
    };
    doubleClick(3);
    EXPECT_EQ(shown.panel->SelectedShortLine(), 3);
    EXPECT_EQ(shown.panel->DblClickCode(), QStringLiteral("600003"));
    doubleClick(12);  // below the last signal
    EXPECT_EQ(shown.panel->SelectedShortLine(), 3);
    EXPECT_EQ(named, std::vector<QString>({QStringLiteral("600003")}));
    EXPECT_EQ(shown.panel->GetShortLineList().at(5).CodeNum, 600005);
}

// The list opens at the newest signals once there are more than its capacity plus one.
TEST(ControlL2Panel, TheShortLineListOpensAtTheNewest)
{
    struct Case {
        int height;
        int entries;
        int top;
    };
    // heights 646 and 664: lists of 180 and 198 pixels, capacity 10 and 11
    const Case cases[] = {{646, 11, 0}, {646, 12, 2}, {646, 30, 20}, {664, 12, 0}};
    for (const Case& c : cases) {
        ControlL2 panel;
        showAt(panel, ControlL2::L2PanelWidth, c.height);
        panel.SetShortLineList(controlL2ShortLines(c.entries));
        EXPECT_EQ(panel.ShortLineTop(), c.top) << c.height << " " << c.entries;
    }
}

TEST(ControlL2Panel, WithoutTheQuoteObjectTheTabAreaShowsThePanelColour)
{
    // Two tabs are tried, and the lambda gives the case the client cell of the shown panel to look
    // at.
    PanelFeedSupport::expectTheTabAreaIsFilledWithoutTheModesQuote<ControlL2>(
        {ControlL2::L2PanelWidth, 700}, {L2DealTab, L2TicksTab},
        [](const ControlL2& panel) { return panel.GetCellRect(PricePanels::L2TabClientCell); });
}

}  // namespace
