#include "GraphKit/pricepan/PricePanL2.h"

#include "GraphKit/pricepanel/PanelColors.h"

#include "gridbase/PointerEvents.h"
#include "pricepanel/PanelFeedSupport.h"

#include "GridTestSupport.h"

#include <QImage>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace GraphKit;
using GraphKit::PricePanels::TStringgridL2;
using PanelFeedSupport::indexWith;
using PanelFeedSupport::stockWith;

QRect ltrb(int left, int top, int right, int bottom) { return ZorControl::rectLTRB(left, top, right, bottom); }

// A shown level-2 panel of 390 x 700 with a stock.
struct ShownL2Panel {
    ShownL2Panel()
    {
        showAt(*panel, TStringgridL2::L2PanelWidth, 700);
        panel->UpdateData(indexWith(3100), stockWith(10));
    }

    QRect Cell(int index) const { return panel->GetCellRect(index); }
    void ClickStripAt(int offset)
    {
        const QRect strip = Cell(PricePanels::L2TabStripCell);
        GraphKitTest::pressAt(*panel, QPoint(strip.left() + offset, strip.top() + 5));
    }

    std::unique_ptr<TStringgridL2> owned = std::make_unique<TStringgridL2>();
    QPointer<TStringgridL2> panel = owned.get();
};

TEST(ControlL2Panel, CellsFollowTheClientSize)
{
    using namespace PricePanels;
    struct Case {
        int width;
        int height;
        int cell;
        QRect rect;
    };
    const Case cases[] = {
        {390, 700, L2HeadCell, ltrb(0, 0, 390, 38)},
        {390, 700, L2SellLabelCell, ltrb(0, 38, 22, 244)},
        {390, 700, L2SellLevelsCell, ltrb(22, 38, 195, 244)},
        {390, 700, L2PriceTableCell, ltrb(195, 38, 390, 244)},
        {390, 700, L2BuyLabelCell, ltrb(0, 244, 22, 450)},
        {390, 700, L2BuyLevelsCell, ltrb(22, 244, 195, 450)},
        {390, 700, L2TabTitleCell, ltrb(195, 244, 390, 264)},
        {390, 700, L2TabClientCell, ltrb(195, 264, 390, 682)},
        {390, 700, L2ShortLineTitleCell, ltrb(0, 450, 195, 466)},
        {390, 700, L2ShortLineListCell, ltrb(0, 466, 195, 700)},
        {390, 700, L2TabStripCell, ltrb(195, 682, 390, 700)},
        // the right column takes the width beyond the left one
        {450, 600, L2PriceTableCell, ltrb(195, 38, 450, 244)},
        {450, 600, L2TabClientCell, ltrb(195, 264, 450, 582)},
        {450, 600, L2TabStripCell, ltrb(195, 582, 450, 600)},
        // no room for the short lines at 466 or less, none for the tab content below 282
        {390, 466, L2ShortLineListCell, ltrb(0, 466, 195, 466)},
        {390, 400, L2ShortLineListCell, ltrb(0, 466, 195, 466)},
        {390, 282, L2TabClientCell, ltrb(195, 264, 390, 264)},
        {390, 250, L2TabClientCell, ltrb(195, 264, 390, 264)},
        // a panel narrower than the left column has an empty right column
        {150, 700, L2PriceTableCell, ltrb(195, 38, 195, 244)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(L2PanCellRectsOf(c.width, c.height)[c.cell], c.rect) << c.width << "x" << c.height << " " << c.cell;
    }
    TStringgridL2 panel;
    EXPECT_EQ(panel.width(), TStringgridL2::L2PanelWidth);
    EXPECT_EQ(panel.GetCellCount(), L2PanCellCount);
    showAt(panel, 450, 600);
    EXPECT_EQ(panel.GetCellRect(L2TabClientCell), ltrb(195, 264, 450, 582));
}

// The strip's slots are 25 pixels wide for drawing and for clicks alike.
TEST(ControlL2Panel, AStripClickSelectsTheTabDrawnUnderIt)
{
    struct Case {
        int offset;  // from the strip's left
        int tab;
    };
    const Case cases[] = {{0, 0}, {24, 0}, {25, 1}, {99, 3}, {100, 4}, {168, 6}, {174, 6}, {175, 7}, {194, 7}};
    for (const Case& c : cases) {
        ShownL2Panel shown;
        shown.panel->SetTabIndex(c.tab == 0 ? 1 : 0);
        shown.ClickStripAt(c.offset);
        EXPECT_EQ(shown.panel->TabIndex(), c.tab) << c.offset;
    }
}

TEST(ControlL2Panel, AnOwnerRefusingTheTabKeepsIt)
{
    for (const bool allow : {false, true}) {
        ShownL2Panel shown;
        int asked = -1;
        shown.panel->SetOnTabChange([&](QObject* sender, int tab, bool& allowChange) {
            EXPECT_EQ(sender, shown.panel.data());
            asked = tab;
            allowChange = allow;
        });
        shown.ClickStripAt(180);
        EXPECT_EQ(asked, 7) << allow;
        EXPECT_EQ(shown.panel->TabIndex(), allow ? 7 : 0) << allow;
    }
}

// Only the tab client area acts on a double click.
TEST(ControlL2Panel, TheTabContentIsTheTabClientArea)
{
    TStringgridL2 panel;
    for (int cell = -1; cell <= PricePanels::L2PanCellCount; ++cell) {
        QRect rect;
        EXPECT_EQ(panel.IsBotDataRow(cell), cell == PricePanels::L2TabClientCell) << cell;
        EXPECT_EQ(panel.CheckTabClientArean(cell, rect), cell == PricePanels::L2TabClientCell) << cell;
    }
    EXPECT_EQ(panel.GetDealTabIndex(), 1);
    EXPECT_EQ(panel.GetStockTabIndex(), 2);
    EXPECT_EQ(panel.GetIndexTabIndex(), 5);
}

// An owner's handler that frees the panel ends the click: the panel is left alone.
TEST(ControlL2Panel, AHandlerFreeingThePanelEndsTheClick)
{
    enum class Handler { TabChange, Hide, LevelSwitch };
    for (const Handler handler : {Handler::TabChange, Handler::Hide, Handler::LevelSwitch}) {
        ShownL2Panel shown;
        TStringgridL2& panel = *shown.panel;
        const auto freePanel = [&](QObject*) { shown.owned.reset(); };
        QPoint at;
        switch (handler) {
        case Handler::TabChange:
            panel.SetOnTabChange([&](QObject* sender, int, bool&) { freePanel(sender); });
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
        }
        EXPECT_NO_THROW(GraphKitTest::pressAt(panel, at));
        EXPECT_TRUE(shown.panel.isNull()) << static_cast<int>(handler);
    }
}

}  // namespace
