#pragma once

#include "PanelFeedSupport.h"

#include "GraphKit/intraday/GraphMinuteBase.h"
#include "GraphKit/pricepanel/PanelFeed.h"
#include "GraphKit/pricepanel/PanelHeader.h"

#include "GridTestSupport.h"
#include "DataCentreFixture.h"

#include "ZorControl/general/paint/Colors.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <vector>

// The tab client area's cases run through each panel form's base. A form's test panel has one
// column of a header, the tab client area and the tab strip, the level-1 tabs (deals 0,
// intraday graph 1, index graph 2 or 1 with the short set, finance 3, notice 4) and offers
// ClientArea(), DoubleClickAt(point), the views it was asked to paint (views) and
// CellsDrawnCount().
namespace PanelFeedSupport {

inline constexpr int TabAreaPanelWidth = 226;
inline constexpr int TabAreaPanelHeight = 250;

// The view painted for each tab, into the whole client area, the notice inset; cleared first.
template <typename Panel>
void expectTheTabChoosesTheView()
{
    using GraphKit::TTabView;
    struct Case {
        int tab;
        TTabView view;  // None: no content painter (the graphs are the mini graph's)
    };
    const Case cases[] = {
        {0, TTabView::Deal}, {1, TTabView::None}, {2, TTabView::None},
        {3, TTabView::Finance}, {4, TTabView::Notice}, {-1, TTabView::None},
    };
    for (const Case& c : cases) {
        Panel panel;
        showAt(panel, TabAreaPanelWidth, TabAreaPanelHeight);
        panel.UpdateData(indexWith(3100), stockWith(10));
        panel.SetTabIndex(c.tab);
        const QImage image = shot(panel);
        const QRect area = panel.ClientArea();
        if (c.view == TTabView::None) {
            EXPECT_TRUE(panel.views.empty()) << c.tab;
        } else {
            ASSERT_EQ(panel.views.size(), 1u) << c.tab;
            EXPECT_EQ(panel.views[0].first, c.view) << c.tab;
            EXPECT_EQ(panel.views[0].second, c.view == TTabView::Notice ? area.adjusted(4, 8, -4, -8) : area) << c.tab;
        }
        if (c.tab >= 0) {
            EXPECT_EQ(image.pixel(area.center()), qRgb(0, 0, 0)) << c.tab;
        }
        EXPECT_EQ(panel.CellsDrawnCount(), 3u) << c.tab;
    }
}

// Without the quote object of its mode a panel paints no view, only its own cells.
template <typename Panel>
void expectNoViewWithoutTheModesQuote()
{
    for (const bool indexMode : {false, true}) {
        Panel panel;
        showAt(panel, TabAreaPanelWidth, TabAreaPanelHeight);
        panel.SetIsIndex(indexMode);
        if (indexMode)
            panel.UpdateData(nullptr, stockWith(10));
        else
            panel.UpdateIndex(indexWith(3100));
        shot(panel);
        EXPECT_TRUE(panel.views.empty()) << indexMode;
        EXPECT_EQ(panel.CellsDrawnCount(), 3u) << indexMode;
    }
}

// The graph tabs show the mini graph over the client area: the security's intraday graph, or
// the market index of its exchange.
template <typename Panel>
void expectTheGraphTabsShowTheMiniGraph()
{
    struct Case {
        const char* name;
        int tab;
        bool shanghai;
        std::int32_t graphCode;
        bool graphIsIndex;
    };
    const Case cases[] = {
        {"intraday graph", 1, true, 600000, false},
        {"index graph, Shanghai", 2, true, 1, true},
        {"index graph, Shenzhen", 2, false, 1399001, true},
    };
    for (const Case& c : cases) {
        Panel panel;
        showAt(panel, TabAreaPanelWidth, TabAreaPanelHeight);
        panel.UpdateData(indexWith(3100), stockWith(10));
        panel.SetCodeNum(600000);
        panel.SetIsSHCode(c.shanghai);
        panel.SetTabIndex(c.tab);
        shot(panel);  // no mini graph yet: the area is cleared only
        panel.InitMiniGraph();
        shot(panel);
        const GraphKit::TGraphMinuteBase& graph = *panel.MiniGraph();
        EXPECT_EQ(graph.GetCodeNum(), c.graphCode) << c.name;
        EXPECT_EQ(graph.IsIndex, c.graphIsIndex) << c.name;
        EXPECT_EQ(graph.GetBoundsRect(), panel.ClientArea()) << c.name;
        EXPECT_EQ(graph.Canvas, nullptr) << c.name;
        EXPECT_EQ(graph.GetMargin(0), 48) << c.name;
        EXPECT_EQ(graph.GetMargin(1), -2) << c.name;
        EXPECT_EQ(graph.GetMargin(2), -1) << c.name;
        EXPECT_EQ(graph.GetMargin(3), -2) << c.name;
        EXPECT_EQ(graph.OutlineOptions, ZorControl::TOutlineOptions{ZorControl::oloShortVolTitle}) << c.name;
    }
}

template <typename Panel>
void expectTheDoubleClickSendsTheTabsKeyOrRaisesTheGraphEvent()
{
    struct Case {
        const char* name;
        int tab;
        bool shortTabs;
        bool shenzhen;
        bool onClient;
        std::vector<int> keys;
        int graphEvents;
    };
    const Case cases[] = {
        {"deals", 0, false, false, true, {Qt::Key_F1}, 0},
        {"intraday graph", 1, false, false, true, {}, 1},
        {"intraday graph of the short set", 1, true, true, true, {}, 1},
        {"index graph, Shanghai", 2, false, false, true, {Qt::Key_F3}, 0},
        {"index graph, Shenzhen", 2, false, true, true, {Qt::Key_F4}, 0},
        {"finance", 3, false, false, true, {}, 0},
        {"deals, off the client area", 0, false, false, false, {}, 0},
    };
    for (const Case& c : cases) {
        Panel panel;
        showAt(panel, TabAreaPanelWidth, TabAreaPanelHeight);
        activate(panel);
        panel.SetTabIndex(c.tab);
        panel.SetIsAbbrTabCap(c.shortTabs);
        panel.SetIsSZCode(c.shenzhen);
        int graphEvents = 0;
        panel.SetOnCheckMinuteGraph([&](QObject* sender) {
            EXPECT_EQ(sender, &panel);
            ++graphEvents;
        });
        PostedFunctionKeys keys;
        panel.DoubleClickAt(c.onClient ? panel.ClientArea().center() : QPoint(5, 5));
        EXPECT_EQ(keys.Take(), c.keys) << c.name;
        EXPECT_EQ(graphEvents, c.graphEvents) << c.name;
    }
}

template <typename Panel>
void expectAGraphHandlerMayFreeThePanel()
{
    QPointer<Panel> panel = new Panel;
    showAt(*panel, TabAreaPanelWidth, TabAreaPanelHeight);
    panel->SetTabIndex(1);
    panel->SetOnCheckMinuteGraph([&panel](QObject*) { delete panel.data(); });
    panel->DoubleClickAt(panel->ClientArea().center());
    EXPECT_TRUE(panel.isNull());
}

// Where a shot inks the inside of area (less its 1-pixel border), relative to the area's top left.
inline QRect inkInside(const QImage& image, const QRect& area)
{
    QRect bounds;
    const QRect inside = area.adjusted(1, 1, -1, -1);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                bounds |= QRect(x - area.left(), y - area.top(), 1, 1);
    return bounds;
}

// Every view of the tab client area paints its content in its place: deal rows of a stock,
// minute rows of an index, finance rows, an index's "no finance" line, the notice. The client
// area is 226 x 190: ten rows of 19 pixels.
template <typename Panel>
void expectEveryViewPaintsItsContent()
{
    struct Case {
        const char* name;
        bool index;
        int tab;
        int deals;           // of the stock
        int pricedMinutes;   // of the index at 09:35, minute 5 of the day
        QRect within;        // relative to the area, text tops 1 pixel above their y; empty: nothing inked
        int minInkHeight;
    };
    const Case cases[] = {
        {"five deals: five rows from the top", false, 0, 5, 0, QRect(1, 1, 224, 5 * 19 + 2), 4 * 19},
        {"thirty deals fill the ten rows", false, 0, 30, 0, QRect(1, 1, 224, 188), 9 * 19},
        {"no deals", false, 0, 0, 0, QRect(), 0},
        {"index: six minutes, 09:30 to 09:35", true, 0, 0, 240, QRect(0, 3, 226, 6 * 19), 5 * 19},
        {"index without minutes", true, 0, 0, 0, QRect(), 0},
        {"finance of a stock: the rows that fit", false, 3, 0, 0, QRect(9, 10, 217, 7 * 22 + 22), 7 * 22},
        {"finance of an index: one line", true, 3, 0, 0, QRect(4, 7, 222, 21), 4},
        {"notice, inset", false, 4, 0, 0, QRect(4 + 2, 8 + 3, 226 - 8 - 2, 190 - 16 - 3), 3 * 24},
    };
    for (const Case& c : cases) {
        Panel panel;
        panel.paintsContent = true;
        showAt(panel, TabAreaPanelWidth, TabAreaPanelHeight);
        panel.SetIsIndex(c.index);
        if (c.index)
            panel.UpdateData(indexWithMinutes(93500, c.pricedMinutes), nullptr);
        else
            panel.UpdateData(indexWith(3100), stockWith(10, 0, c.deals));
        panel.SetTabIndex(c.tab);
        const QRect ink = inkInside(shot(panel), panel.ClientArea());
        if (c.within.isEmpty()) {
            EXPECT_TRUE(ink.isEmpty()) << c.name;
            continue;
        }
        ASSERT_FALSE(ink.isEmpty()) << c.name;
        EXPECT_TRUE(c.within.contains(ink)) << c.name << ": ink " << ink.x() << "," << ink.y() << " " << ink.width()
                                            << "x" << ink.height();
        EXPECT_GE(ink.height(), c.minInkHeight) << c.name;
    }
}

// A panel whose first deal repeats the last deal another panel drew still draws it: each panel
// leaves out only a repeat of its own last row.
template <typename Panel>
void expectEachPanelKeepsItsOwnLastDealRow()
{
    Panel first;
    Panel second;
    for (Panel* panel : {&first, &second}) {
        panel->paintsContent = true;
        showAt(*panel, TabAreaPanelWidth, TabAreaPanelHeight);
    }
    first.UpdateData(indexWith(3100), stockWithDealsFrom(0, 5));
    second.UpdateData(indexWith(3100), stockWithDealsFrom(4, 5));
    const QRect firstInk = inkInside(shot(first), first.ClientArea());
    EXPECT_EQ(first.DealRowMemo().DealMoment, 93004);
    const QRect secondInk = inkInside(shot(second), second.ClientArea());
    EXPECT_EQ(second.DealRowMemo().DealMoment, 93008);
    EXPECT_EQ(firstInk.height(), secondInk.height());
    EXPECT_GE(secondInk.height(), 4 * 19);
}

// The level-1 header as both forms lay it out: icons, then name and code in one cell.
inline void drawHeader(QPainter& canvas, const GraphKit::TPanelFeed& feed, const QRect& rect)
{
    GraphKit::TPanelHeader header(canvas, feed);
    header.DrawIcons(false);
    header.DrawName(rect, false);
    header.DrawCode(rect, false);
}

// The header cell shows the hide icon and, in level-2 header mode, the level switch; the name in
// the title colour from the left and the code in the code colour towards the right.
template <typename Panel>
void expectTheHeaderInksCodeAndName()
{
    const graphkittest::DataCentre centre(false);
    auto icons = std::make_shared<QList<QImage>>();
    for (const QColor color : {Qt::red, Qt::green, Qt::blue, Qt::yellow}) {
        QImage icon(15, 15, QImage::Format_RGB32);
        icon.fill(color);
        icons->push_back(icon);
    }
    struct Case {
        bool levelTwoHeader;
        QPoint hideAt;
        bool switchShown;  // icon 3 of the level-1 panel, below the hide icon of the level-1 header mode
    };
    const Case cases[] = {
        {false, {10, 20}, false},
        {true, {10, 8}, true},
    };
    for (const Case& c : cases) {
        Panel panel;
        panel.drawsHeader = true;
        showAt(panel, TabAreaPanelWidth, TabAreaPanelHeight);
        panel.SetIconList(icons);
        panel.SetIsL2(c.levelTwoHeader);
        panel.SetStockInfo(graphkittest::Pufa, QStringLiteral("浦发银行"), false);
        panel.UpdateData(indexWith(3100), stockWith(10));
        const QImage image = shot(panel);
        EXPECT_EQ(image.pixel(c.hideAt), qRgb(255, 0, 0)) << c.levelTwoHeader;
        EXPECT_EQ(image.pixel(10, 33) == qRgb(255, 255, 0), c.switchShown) << c.levelTwoHeader;
        const auto inkOf = [&](ZorControl::TColor color) {
            QRect bounds;
            const QRgb wanted = ZorControl::colorOf(color).rgb();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) == wanted)
                        bounds |= QRect(x, y, 1, 1);
            return bounds;
        };
        const QRect header = panel.HeaderArea();
        const QRect name = inkOf(panel.Colors().TitleText);
        const QRect code = inkOf(panel.Colors().CodeNum);
        ASSERT_FALSE(name.isEmpty());
        ASSERT_FALSE(code.isEmpty());
        EXPECT_TRUE(header.contains(name));
        EXPECT_TRUE(header.contains(code));
        EXPECT_GE(name.left(), header.left() + 34);
        EXPECT_GE(code.left(), header.right() + 1 - 94);
    }
}

}  // namespace PanelFeedSupport
