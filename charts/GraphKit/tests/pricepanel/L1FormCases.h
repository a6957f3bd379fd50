#pragma once

#include "PanelFeedSupport.h"

#include "GraphKit/pricepanel/L1Layout.h"
#include "GraphKit/types/ChartGlobals.h"

#include "GridTestSupport.h"
#include "ThemeFakes.h"
#include "PointerEvents.h"

#include "ZorControl/general/paint/Colors.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

// The level-1 panel's cases run through both forms. A form's test panel is the form's class
// with PartRect(part) and PartHeight(part) public and MouseTarget(), the widget its mouse events
// go to.
namespace L1FormCases {

using GraphKit::TL1PartHeights;
using PanelFeedSupport::indexWith;
using PanelFeedSupport::stockWith;

inline constexpr int L1TestWidth = 226;

// The chart package's multi-K-line state while it lives.
class MultiKState {
public:
    explicit MultiKState(bool on) { GraphKit::GHistKMult = on ? 1 : 0; }
    ~MultiKState() { GraphKit::GHistKMult = 0; }
    MultiKState(const MultiKState&) = delete;
    MultiKState& operator=(const MultiKState&) = delete;
};

// Theme colours apart from each other while it lives.
namespace L1Colors {
inline constexpr ZorControl::TColor Border = 0x0000A0;
inline constexpr ZorControl::TColor Normal = 0xC0C0C0;
inline constexpr ZorControl::TColor Highlight = 0x00FFFF;
inline constexpr ZorControl::TColor HighlightBK = 0x800000;
inline constexpr ZorControl::TColor Backgd = 0x404040;
inline constexpr ZorControl::TColor PriceSame = 0xFFFFFF;
}  // namespace L1Colors

class L1Theme {
public:
    L1Theme()
    {
        auto theme = std::make_shared<themefakes::FakeTheme>();
        theme->colors->colors = {{"Border", L1Colors::Border},       {"Normal", L1Colors::Normal},
                                 {"Highlight", L1Colors::Highlight}, {"HighlightBK", L1Colors::HighlightBK},
                                 {"Backgd", L1Colors::Backgd},       {"PriceSame", L1Colors::PriceSame},
                                 {"TitleText", 0xFFFF00},            {"CodeNum", 0x5050FF},
                                 {"Volume2", 0x00C0C0},              {"PriceUp", 0x0000FF},
                                 {"PriceDown", 0x00FF00},            {"SelectText", 0xF0F0F0}};
        palettehub::ColorThemeServices.set(theme);
    }
    ~L1Theme() { palettehub::ColorThemeServices.reset(); }
    L1Theme(const L1Theme&) = delete;
    L1Theme& operator=(const L1Theme&) = delete;
};

// Whether a pixel of area is near color (text is antialiased).
inline bool HasColor(const QImage& image, const QRect& area, ZorControl::TColor color)
{
    const QColor want = ZorControl::colorOf(color);
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor got = image.pixelColor(x, y);
            if (std::abs(got.red() - want.red()) < 24 && std::abs(got.green() - want.green()) < 24 &&
                std::abs(got.blue() - want.blue()) < 24)
                return true;
        }
    return false;
}

template <typename Panel>
TL1PartHeights HeightsOf(const Panel& panel)
{
    TL1PartHeights heights{};
    for (int part = 0; part < GraphKit::L1PartCount; ++part)
        heights[part] = panel.PartHeight(part);
    return heights;
}

// Part heights by mode, state and height; the flexible part never below 0.
template <typename Panel>
void expectTheLayouts()
{
    struct Case {
        const char* name;
        bool isIndex;
        bool multiK;
        int tab;
        int height;
        TL1PartHeights heights;
    };
    const Case cases[] = {
        {"stock", false, false, 0, 700, {40, 104, 104, 40, 128, 266, 18}},
        {"stock at 434", false, false, 0, 434, {40, 104, 104, 40, 128, 0, 18}},
        {"stock below 434", false, false, 0, 400, {40, 104, 104, 40, 128, 0, 18}},
        {"stock, multi-K, no tab", false, true, -1, 600, {40, 104, 104, 334, 0, 0, 18}},
        {"stock, multi-K, tab open", false, true, 1, 600, {40, 0, 0, 0, 0, 542, 18}},
        {"index", true, false, 0, 700, {40, 120, 96, 96, 72, 258, 18}},
        {"index at 443", true, false, 0, 443, {40, 120, 96, 96, 72, 1, 18}},
        {"index below 442", true, false, 0, 441, {40, 120, 96, 96, 72, 0, 18}},
        {"index far below 442", true, false, 0, 300, {40, 120, 96, 96, 72, 0, 18}},
        {"index, multi-K, no tab", true, true, -1, 600, {40, 120, 0, 96, 326, 0, 18}},
        {"index, multi-K, tab open", true, true, 4, 600, {40, 0, 0, 0, 0, 542, 18}},
    };
    for (const Case& c : cases) {
        MultiKState multiK(c.multiK);
        Panel panel;
        showAt(panel, L1TestWidth, c.height);
        panel.SetIsIndex(c.isIndex);
        panel.SetTabIndex(c.tab);
        panel.Relayout();
        EXPECT_EQ(HeightsOf(panel), c.heights) << c.name;
        // the parts are stacked from the top
        EXPECT_EQ(panel.PartRect(GraphKit::L1HeaderPart).top(), 0) << c.name;
        if (c.heights[GraphKit::L1TabAreaPart] > 0) {
            EXPECT_EQ(panel.PartRect(GraphKit::L1TabAreaPart).top(), c.height - 18 - c.heights[5]) << c.name;
        }
    }
}

// The multi-K-line entry: true closes the tab area, false opens the deal tab; both lay out again.
template <typename Panel>
void expectTheHistMultState()
{
    MultiKState multiK(true);
    Panel panel;
    showAt(panel, L1TestWidth, 600);
    panel.SetHistMultState(true);
    EXPECT_EQ(panel.TabIndex(), -1);
    EXPECT_EQ(HeightsOf(panel), (TL1PartHeights{40, 104, 104, 334, 0, 0, 18}));
    panel.SetHistMultState(false);
    EXPECT_EQ(panel.TabIndex(), 0);
    EXPECT_EQ(HeightsOf(panel), (TL1PartHeights{40, 0, 0, 0, 0, 542, 18}));
    // a new mode outside the multi-K-line state brings back the deal tab
    GraphKit::GHistKMult = 0;
    panel.SetHistMultState(true);
    panel.SetIsIndex(true);
    EXPECT_EQ(panel.TabIndex(), 0);
    EXPECT_EQ(HeightsOf(panel), (TL1PartHeights{40, 120, 96, 96, 72, 158, 18}));
}

enum class Probe {
    Divider,        // the level lists' divider at x 22: a stock's levels are shown
    SelectedTab0,   // the deal tab's highlight at the strip's left
    SelectedWide,   // 60 pixels in is still the first tab: the short set's wider tabs
    EmptyStrip,     // no tab selected
    CompactCaption, // the compact quote's captions in the highlight colour
    LevelDashes,    // the short set's "-" of the hidden levels
    IndexCaptions,  // the index figures' captions where a stock has its divider
};

// Every mode paints its parts: a few pixels show which.
template <typename Panel>
void expectEveryModePaints()
{
    struct Case {
        const char* name;
        bool isIndex;
        bool shortSet;
        bool multiK;
        int tab;
        std::vector<Probe> shown;
        std::vector<Probe> notShown;
    };
    using enum Probe;
    const Case cases[] = {
        {"stock", false, false, false, 0, {Divider, SelectedTab0}, {SelectedWide, CompactCaption, LevelDashes}},
        {"index", true, false, false, 0, {IndexCaptions, SelectedTab0}, {Divider}},
        {"short set", false, true, false, 0, {Divider, SelectedWide, LevelDashes}, {}},
        {"compact, tab closed", false, false, true, -1, {Divider, EmptyStrip, CompactCaption}, {SelectedTab0}},
        {"tab open", false, false, true, 0, {SelectedTab0}, {Divider, EmptyStrip}},
        {"index, tab open", true, false, true, 2, {}, {IndexCaptions, EmptyStrip}},
    };
    L1Theme theme;
    for (const Case& c : cases) {
        MultiKState multiK(c.multiK);
        Panel panel;
        showAt(panel, L1TestWidth, 600);
        panel.UpdateIndex(indexWith(3100));
        panel.SetIsAbbrTabCap(c.shortSet);
        panel.SetIsIndex(c.isIndex);
        panel.UpdateData(indexWith(3100), stockWith(10));
        panel.SetTabIndex(c.tab);
        panel.Relayout();
        const QImage image = shot(panel);
        const QRect strip = panel.PartRect(GraphKit::L1StripPart);
        const QRect summary = panel.PartRect(GraphKit::L1SummaryPart);
        const auto shows = [&](Probe probe) {
            switch (probe) {
            case Divider: return HasColor(image, QRect(22, 60, 1, 30), L1Colors::Border);
            case SelectedTab0: return HasColor(image, QRect(4, strip.top() + 1, 2, 2), L1Colors::HighlightBK);
            case SelectedWide: return HasColor(image, QRect(60, strip.top() + 1, 1, 1), L1Colors::HighlightBK);
            case EmptyStrip: return HasColor(image, QRect(4, strip.top() + 1, 2, 2), L1Colors::Backgd);
            case CompactCaption:
                return HasColor(image, QRect(16, summary.top() + 8, 30, 14), L1Colors::Highlight);
            case LevelDashes: return HasColor(image, QRect(84, 41, 10, 80), L1Colors::PriceSame);
            case IndexCaptions: return HasColor(image, QRect(4, 44, 60, 16), L1Colors::Normal);
            }
            return false;
        };
        for (const Probe probe : c.shown)
            EXPECT_TRUE(shows(probe)) << c.name << " probe " << static_cast<int>(probe);
        for (const Probe probe : c.notShown)
            EXPECT_FALSE(shows(probe)) << c.name << " probe " << static_cast<int>(probe);
        // the border at the left edge of the header and the bottom line under it
        EXPECT_TRUE(HasColor(image, QRect(0, 10, 1, 1), L1Colors::Border)) << c.name;
        EXPECT_TRUE(HasColor(image, QRect(100, 39, 1, 1), L1Colors::Border)) << c.name;
    }
}

// A click on the strip selects the tab drawn under it, up to its last pixel.
template <typename Panel>
void expectTheStripHits()
{
    struct Case {
        bool shortSet;
        int x;
        int tab;
    };
    // five tabs share 226 pixels in slots of 46, three in slots of 76
    const Case cases[] = {
        {false, 2, 0},   {false, 45, 0},  {false, 46, 1},  {false, 183, 3},
        {false, 184, 4}, {false, 225, 4}, {true, 75, 0},   {true, 76, 1},
        {true, 151, 1},  {true, 152, 2},  {true, 225, 2},
    };
    for (const Case& c : cases) {
        Panel panel;
        showAt(panel, L1TestWidth, 600);
        panel.SetIsAbbrTabCap(c.shortSet);
        panel.SetTabIndex(c.tab == 0 ? 1 : 0);
        const QRect strip = panel.PartRect(GraphKit::L1StripPart);
        GraphKitTest::clickAt(panel.MouseTarget(), QPoint(c.x, strip.center().y()));
        EXPECT_EQ(panel.TabIndex(), c.tab) << c.shortSet << " x " << c.x;
    }
}

// The owner's OnTabChange may refuse a click's tab; a tab open in the multi-K-line state opens and
// closes without asking it, and the parts are laid out again.
template <typename Panel>
void expectTheOwnerMayRefuseATab()
{
    struct Case {
        const char* name;
        bool multiK;
        int selected;
        int clicked;
        bool refuse;
        int tab;
        std::vector<int> asked;
        int upperHeight;
    };
    const Case cases[] = {
        {"allowed", false, 0, 2, false, 2, {2}, 104},
        {"refused", false, 0, 2, true, 0, {2}, 104},
        {"multi-K, no tab, allowed", true, -1, 1, false, 1, {1}, 0},
        {"multi-K, no tab, refused", true, -1, 1, true, -1, {1}, 104},
        {"multi-K, the open tab closes", true, 1, 1, true, -1, {}, 104},
        {"multi-K, another tab opens", true, 1, 3, true, 3, {}, 0},
    };
    for (const Case& c : cases) {
        MultiKState multiK(c.multiK);
        Panel panel;
        showAt(panel, L1TestWidth, 600);
        panel.SetTabIndex(c.selected);
        panel.Relayout();
        std::vector<int> asked;
        panel.SetOnTabChange([&](QObject* sender, int newTab, bool& allowChange) {
            EXPECT_EQ(sender, &panel);
            asked.push_back(newTab);
            allowChange = !c.refuse;
        });
        const QRect strip = panel.PartRect(GraphKit::L1StripPart);
        GraphKitTest::clickAt(panel.MouseTarget(), QPoint(c.clicked * 46 + 20, strip.center().y()));
        EXPECT_EQ(panel.TabIndex(), c.tab) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(panel.PartHeight(GraphKit::L1UpperPart), c.upperHeight) << c.name;
    }
}

// Header clicks raise the hide and level-switch events; the switch only in level-2 header mode
// outside the multi-K-line state.
template <typename Panel>
void expectTheHeaderClicks()
{
    struct Case {
        const char* name;
        bool isL2;
        bool multiK;
        QPoint at;
        int hides;
        int switches;
    };
    const Case cases[] = {
        {"hide icon", false, false, {10, 20}, 1, 0},
        {"switch without level-2 mode", false, false, {10, 32}, 0, 0},
        {"hide icon of level-2 mode", true, false, {10, 5}, 1, 0},
        {"switch of level-2 mode", true, false, {10, 25}, 0, 1},
        {"switch in the multi-K state", true, true, {10, 25}, 0, 0},
        {"elsewhere", true, false, {120, 20}, 0, 0},
    };
    for (const Case& c : cases) {
        MultiKState multiK(c.multiK);
        Panel panel;
        showAt(panel, L1TestWidth, 600);
        panel.SetIsL2(c.isL2);
        int hides = 0;
        int switches = 0;
        panel.SetOnHideClick([&](QObject* sender) {
            EXPECT_EQ(sender, &panel);
            ++hides;
        });
        panel.SetOnChangeL1L2Click([&](QObject*) { ++switches; });
        GraphKitTest::clickAt(panel.MouseTarget(), c.at);
        EXPECT_EQ(hides, c.hides) << c.name;
        EXPECT_EQ(switches, c.switches) << c.name;
    }
}

// An owner's handler that frees the panel ends the click.
template <typename Panel>
void expectAHandlerMayFreeThePanel()
{
    enum class Handler { TabChange, Hide, Switch };
    for (const Handler handler : {Handler::TabChange, Handler::Hide, Handler::Switch}) {
        QPointer<Panel> panel = new Panel;
        showAt(*panel, L1TestWidth, 600);
        panel->SetIsL2(true);
        const auto free = [&panel] { delete panel.data(); };
        panel->SetOnTabChange([free](QObject*, int, bool&) { free(); });
        panel->SetOnHideClick([free](QObject*) { free(); });
        panel->SetOnChangeL1L2Click([free](QObject*) { free(); });
        const QPoint at = handler == Handler::TabChange
                              ? QPoint(100, panel->PartRect(GraphKit::L1StripPart).center().y())
                              : (handler == Handler::Hide ? QPoint(10, 5) : QPoint(10, 25));
        GraphKitTest::pressAt(panel->MouseTarget(), at);
        EXPECT_TRUE(panel.isNull()) << static_cast<int>(handler);
        delete panel.data();
    }
}

// The hand over a header icon the panel answers to; elsewhere the cursor comes back.
template <typename Panel>
void expectTheHandOverTheHeaderIcons()
{
    struct Case {
        const char* name;
        bool isL2;
        bool shenzhen;
        QPoint at;
        bool hand;
    };
    const Case cases[] = {
        {"hide icon", false, false, {10, 20}, true},
        {"header elsewhere", false, false, {120, 20}, false},
        {"level switch", true, false, {10, 25}, true},
        {"level switch of a Shenzhen code", true, true, {10, 25}, false},
        {"another part", false, false, {10, 100}, false},
    };
    for (const Case& c : cases) {
        Panel panel;
        showAt(panel, L1TestWidth, 600);
        panel.SetIsL2(c.isL2);
        panel.SetIsSZCode(c.shenzhen);
        GraphKitTest::moveTo(panel.MouseTarget(), QPoint(10, 20));
        GraphKitTest::moveTo(panel.MouseTarget(), QPoint(120, 20));
        GraphKitTest::moveTo(panel.MouseTarget(), c.at);
        EXPECT_EQ(panel.cursor().shape() == Qt::PointingHandCursor, c.hand) << c.name;
    }
}

// ClearData zeroes the index figures of the panel; the owner's arrays stay as they are.
template <typename Panel>
void expectClearDataZeroesTheIndexFigures()
{
    Panel panel;
    const auto now = std::make_shared<const std::vector<float>>(std::vector<float>{3100, 0, 0, 2e9F, 3e10F});
    const auto closes = std::make_shared<const std::vector<float>>(std::vector<float>{3000, 3010, 3120, 2990});
    const auto breadth = std::make_shared<const std::vector<float>>(std::vector<float>{500, 20});
    panel.SetNowPriceArea(now);
    panel.SetPreCloseArea(closes);
    panel.SetUpNumArea(breadth);
    const GraphKit::TL1IndexValues before = panel.IndexValuesOf(panel);
    EXPECT_EQ(before.now[3], 2e9F);
    EXPECT_EQ(before.closes[2], 3120);
    EXPECT_EQ(before.breadth, (std::array<float, 3>{500, 20, 0}));  // a short array reads 0 past its end
    panel.ClearData();
    const GraphKit::TL1IndexValues after = panel.IndexValuesOf(panel);
    EXPECT_EQ(after.now, (std::array<float, 5>{}));
    EXPECT_EQ(after.closes, (std::array<float, 4>{}));
    EXPECT_EQ(after.breadth, (std::array<float, 3>{}));
    EXPECT_EQ(now->at(0), 3100);
}

// The caption of the tab under the mouse is drawn in the highlight colour until the mouse leaves
// the strip.
template <typename Panel>
void expectTheStripFollowsTheMouse()
{
    L1Theme theme;
    Panel panel;
    showAt(panel, L1TestWidth, 600);
    panel.UpdateData(indexWith(3100), stockWith(10));
    const QRect strip = panel.PartRect(GraphKit::L1StripPart);
    const QRect tab2(2 * 46 + 10, strip.top() + 2, 36, strip.height() - 4);
    GraphKitTest::moveTo(panel.MouseTarget(), tab2.center());
    EXPECT_TRUE(HasColor(shot(panel), tab2, L1Colors::Highlight));
    GraphKitTest::moveTo(panel.MouseTarget(), QPoint(100, 200));
    EXPECT_FALSE(HasColor(shot(panel), tab2, L1Colors::Highlight));
}

// The header's icons: the hide icon, in level-2 header mode the level switch, each in its hot
// picture under the mouse.
template <typename Panel>
void expectTheHeaderIcons()
{
    struct Case {
        const char* name;
        bool isL2;
        bool multiK;
        QPoint mouse;
        int hideIcon;     // the icon shown at the hide rectangle
        int switchIcon;   // at the level switch rectangle, -1: none
    };
    const Case cases[] = {
        {"plain", false, false, {120, 20}, 0, -1},
        {"hide under the mouse", false, false, {10, 20}, 5, -1},
        {"level-2 mode", true, false, {120, 20}, 0, 3},
        {"level switch under the mouse", true, false, {10, 25}, 0, 8},
        {"level-2 mode, multi-K state", true, true, {120, 20}, 0, -1},
    };
    auto icons = std::make_shared<QList<QImage>>();
    for (int i = 0; i < 9; ++i) {
        QImage icon(15, 15, QImage::Format_RGB32);
        icon.fill(QColor(20 * i + 40, 200, 255 - 20 * i));
        icons->append(icon);
    }
    const auto iconAt = [&icons](const QImage& image, QPoint at) {
        for (int i = 0; i < icons->size(); ++i)
            if (image.pixel(at) == icons->at(i).pixel(0, 0))
                return i;
        return -1;
    };
    for (const Case& c : cases) {
        MultiKState multiK(c.multiK);
        Panel panel;
        showAt(panel, L1TestWidth, 600);
        panel.SetIconList(icons);
        panel.SetIsL2(c.isL2);
        GraphKitTest::moveTo(panel.MouseTarget(), c.mouse);
        const QImage image = shot(panel);
        EXPECT_EQ(iconAt(image, panel.HideRect().center()), c.hideIcon) << c.name;
        // the bottom row of the level switch, below the hide icon where they overlap
        const QRect levelSwitch = panel.L1L2Rect();
        EXPECT_EQ(iconAt(image, QPoint(levelSwitch.center().x(), levelSwitch.bottom())), c.switchIcon) << c.name;
    }
}

}  // namespace L1FormCases
