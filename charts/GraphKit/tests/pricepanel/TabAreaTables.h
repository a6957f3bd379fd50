#pragma once

#include "PanelFeedSupport.h"

#include "GraphKit/intraday/GraphMinuteBase.h"
#include "GraphKit/pricepanel/PanelFeed.h"

#include "GridTestSupport.h"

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
inline constexpr int TabAreaPanelHeight = 240;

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
        if (c.tab >= 0)
            EXPECT_EQ(image.pixel(area.center()), qRgb(0, 0, 0)) << c.tab;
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

}  // namespace PanelFeedSupport
