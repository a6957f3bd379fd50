/*
 * Drives a strip of tab groups as its host would: it fills TabParams, makes one group active,
 * paints, sends mouse and shortcut events, and reads back selection, scroll position and handler
 * calls. Painting computes the layout, so tests that click a tab or read the visible count paint
 * first. Each group keeps its own selection and first visible tab, and the two arrows act on the
 * group that is active. Most tests share a fixture with a slanted and an equal-width group. The
 * last one builds strips on the heap, because there the handlers delete them.
 */
#include "GraphKit/tabs/CompositeTabs.h"

#include "ZorControl/general/paint/Fonts.h"

#include "techtabs/IndicatorNames.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>

#include <functional>
#include <stdexcept>

namespace {

using namespace GraphKit;
using ZorControl::tabStartOf;
using ZorControl::tabWidthOf;

QStringList names(int count)
{
    return graphkittest::IndicatorNames(count);
}

void mouse(QWidget& widget, QEvent::Type type, QPoint point)
{
    // Follows Qt's rules for mouse events: a release no longer lists its own button as held, and a
    // move has no button of its own but reports the left one as held, so moves sent here look like
    // a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, widget.mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so a test can check the outcome on the next
    // line without running an event loop.
    QApplication::sendEvent(&widget, &event);
}

void click(QWidget& widget, QPoint point)
{
    mouse(widget, QEvent::MouseButtonPress, point);
    mouse(widget, QEvent::MouseButtonRelease, point);
}

// A strip with an indicator group of slanted tabs and a template group of equal ones.
class CompositeTabsTest : public ::testing::Test {
protected:
    CompositeTabsTest()
    {
        // 600 pixels leave room for all four indicator tabs, so a test starts without scrolling
        // unless it calls overflow().
        tabs.resize(600, 24);
        indicators = &addGroup(QStringLiteral("Ind"), names(4), true);
        templates = &addGroup(QStringLiteral("Tpl"), {QStringLiteral("one")}, false);
        tabs.SetActiveTabParam(indicators);
        // Hooked up after the groups are built, so clicks raised while filling them are not
        // counted.
        tabs.OnClick = [this](QObject*) { ++clicks; };
        tabs.show();
    }

    TTabParam& addGroup(const QString& title, const QStringList& captions, bool autoWidth)
    {
        // The strip owns its groups through unique_ptr. The references and raw pointers handed out
        // here stay valid while the vector grows, and until the group is removed from TabParams.
        tabs.TabParams.push_back(std::make_unique<TTabParam>(tabs));
        TTabParam& group = *tabs.TabParams.back();
        group.Title = title;
        group.AutoWidth = autoWidth;
        group.SetTabList(captions);
        return group;
    }

    // Painting lays the tabs out.
    QImage paint() { return tabs.grab().toImage(); }
    // Twelve indicator tabs on a strip too narrow for them.
    void overflow()
    {
        // The paint has to come last: the number of visible tabs and the state of the arrows are
        // read straight afterwards and must reflect the new list and width.
        indicators->SetTabList(names(OverflowCount));
        tabs.resize(240, 24);
        paint();
    }

    static constexpr int OverflowCount = 12;
    // Gives a useful point only after a paint, since the tab rectangles come from the last layout.
    QPoint centreOf(int position) const { return tabs.GetTabRect(position).center(); }

    TCompositeTabs tabs;
    // Both point into tabs.TabParams and own nothing. After TabParams.pop_back() the templates
    // pointer must not be used again.
    TTabParam* indicators;
    TTabParam* templates;
    int clicks = 0;
};

TEST_F(CompositeTabsTest, SelectionOutsideTheTabsThrows)
{
    // Four tabs allow 0 to 3, and -1 means no selection, so 4 and -2 are the nearest values that
    // throw. The try block is there to check the message too, which EXPECT_THROW cannot do.
    try {
        indicators->SetTabIndex(4);
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("页标签索引越界"));
    }
    EXPECT_THROW(indicators->SetTabIndex(-2), std::out_of_range);
    indicators->SetTabIndex(-1);
    EXPECT_EQ(indicators->GetTabIndex(), -1);
    EXPECT_EQ(indicators->GetActiveTab(), QString());
}

TEST_F(CompositeTabsTest, TabListKeepsTheSelectionInStep)
{
    indicators->SetTabIndex(2);
    clicks = 0;
    // With tabs a, b, c, d and c selected, the insert gives a, new, b, c, d, and the index moves
    // from 2 to 3 to stay on c.
    indicators->Tabs().Insert(1, QStringLiteral("new"));
    EXPECT_EQ(indicators->GetTabIndex(), 3);
    // Deleting c leaves a, new, b, d. Index 3 is now d, a different tab, so OnClick reports it;
    // the insert and this delete together raise it once.
    indicators->Tabs().Delete(3);
    EXPECT_EQ(indicators->GetTabIndex(), 3);  // the next tab took the place
    EXPECT_EQ(clicks, 1);
    indicators->Tabs().Delete(3);
    EXPECT_EQ(indicators->GetTabIndex(), 2);  // past the end: the last tab
    // Reading past the end gives an empty string, whereas selecting past the end throws.
    EXPECT_EQ(indicators->Tabs().Get(9), QString());
    indicators->Tabs().Clear();
    EXPECT_EQ(indicators->GetTabIndex(), -1);
}

TEST_F(CompositeTabsTest, SlantedTabsAreAsWideAsTheirText)
{
    indicators->SetTabWidthDelta(2);
    // The arguments are the left limit, the right limit and the first tab to place. Starting from
    // tab 1 of four leaves three, so position k belongs to tab k + 1.
    ASSERT_EQ(indicators->CalcTabPositions(50, 600, 1), 3);
    int x = 50;
    for (int k = 0; k < 3; ++k) {
        // One value packs a tab's start and width. Each start is the previous start plus that
        // tab's width plus one slanted edge.
        const quint32 packed = indicators->TabPositions()[k];
        EXPECT_EQ(tabStartOf(packed), x);
        EXPECT_EQ(tabWidthOf(packed), ZorControl::textWidth(tabs.font(), names(4)[k + 1], &tabs) + 2);
        x += tabWidthOf(packed) + TTabEdges::EdgeWidth;
    }
    // Counts the group's first two tabs, 0 and 1, although the layout above began at tab 1. Each
    // adds its width and one edge to the two margins.
    const QRect min = indicators->MinClientRect(2);
    EXPECT_EQ(min.width(), tabs.GetStartMargin() + tabs.GetEndMargin() + indicators->ItemWidth(0) +
                               indicators->ItemWidth(1) + 2 * TTabEdges::EdgeWidth);
    EXPECT_EQ(min.height(), tabs.GetTabHeight() + 5);
}

TEST_F(CompositeTabsTest, EqualTabsShareTheStrip)
{
    tabs.resize(400, 24);
    tabs.SetStartMargin(60);
    tabs.SetEndMargin(49);
    // A lone tab stops at 100 pixels instead of filling the strip.
    ASSERT_EQ(templates->CalcTabPositions(69, 351, 0), 1);
    EXPECT_EQ(tabWidthOf(templates->TabPositions()[0]), 100);
    templates->SetTabList(names(4));
    // Four tabs get 69 pixels each, starting at 69, 138, 207 and 276. The last one ends at 345,
    // inside the right limit of 351.
    ASSERT_EQ(templates->CalcTabPositions(69, 351, 0), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(tabWidthOf(templates->TabPositions()[k]), 69);
        EXPECT_EQ(tabStartOf(templates->TabPositions()[k]), 69 + 69 * k);
    }
}

// Margins wider than the strip leave equal tabs no width, never a negative one.
TEST_F(CompositeTabsTest, EqualTabsOnATooNarrowStripHaveNoWidth)
{
    templates->SetTabList(names(4));
    tabs.resize(50, 24);
    // The margins take 109 of 50 pixels, which would leave -59 to share. All four tabs are still
    // placed, each with width 0.
    tabs.SetStartMargin(60);
    tabs.SetEndMargin(49);
    ASSERT_EQ(templates->CalcTabPositions(0, 50, 0), 4);
    for (const quint32 packed : templates->TabPositions())
        EXPECT_EQ(tabWidthOf(packed), 0);
}

TEST_F(CompositeTabsTest, MarginsFollowTheScrollerPlace)
{
    // The 16 is the space both titles take beyond their text.
    const int titles = ZorControl::textWidth(tabs.font(), QStringLiteral("Ind"), &tabs) +
                       ZorControl::textWidth(tabs.font(), QStringLiteral("Tpl"), &tabs) + 16;
    indicators->ExtraMargin = 5;
    struct Case {
        TScrollerPos position;
        bool titles;
        int start;
        int end;
    };
    // The last two cases differ only in the titles. Hiding them takes exactly their width off the
    // start margin, from titles + 12 to 12, and leaves the end margin at 54.
    for (const Case c : {Case{spLeftSide, true, titles + 24, 22}, Case{spRightSide, true, titles + 2, 46},
                         Case{spBothSide, true, titles + 12, 54}, Case{spBothSide, false, 12, 54}}) {
        tabs.SetScrollerPos(c.position);
        tabs.SetTitleVisible(c.titles);
        // Works the margins out again from the new settings, so it must run before they are read.
        tabs.CheckMargin();
        EXPECT_EQ(tabs.GetStartMargin(), c.start) << c.position << c.titles;
        EXPECT_EQ(tabs.GetEndMargin(), c.end) << c.position << c.titles;
    }
}

TEST_F(CompositeTabsTest, ClickSelectsTheTabAfterAskingOnChange)
{
    std::vector<int> asked;
    // The host vetoes a change by clearing allow. Tab 3 is asked about but refused, so the
    // selection stays at 2 and OnClick runs only for the first click.
    indicators->OnChange = [&](QObject*, int tab, bool& allow) {
        asked.push_back(tab);
        allow = tab != 3;
    };
    paint();
    clicks = 0;
    click(tabs, centreOf(2));
    click(tabs, centreOf(3));
    EXPECT_EQ(asked, (std::vector<int>{2, 3}));
    EXPECT_EQ(indicators->GetTabIndex(), 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CompositeTabsTest, SecondTitleNeedsTheHostsConsent)
{
    // A point just past the first title's text and padding, so it falls on the second title.
    const int secondTitle = ZorControl::textWidth(tabs.font(), QStringLiteral("Ind"), &tabs) + 10;
    paint();
    // No OnTitleChange handler is set yet. The strip takes that as a refusal and keeps the active
    // group.
    click(tabs, {secondTitle, 5});
    EXPECT_EQ(tabs.GetActiveTabParam(), indicators);

    tabs.OnTitleChange = [](QObject*, int, bool& allow) { allow = true; };
    click(tabs, {secondTitle, 5});
    EXPECT_EQ(tabs.GetActiveTabParam(), templates);
    EXPECT_FALSE(templates->GetActive() && indicators->GetActive());
    // The equal-width group now active has a single tab, so both arrows are hidden.
    EXPECT_FALSE(tabs.LeftScroller().isVisible());
    EXPECT_FALSE(tabs.RightScroller().isVisible());
}

TEST_F(CompositeTabsTest, OverflowShowsArrowsThatScroll)
{
    paint();
    EXPECT_TRUE(tabs.LeftScroller().GetDisable());
    overflow();
    ASSERT_LT(tabs.GetVisibleTabs(), OverflowCount);
    EXPECT_FALSE(tabs.RightScroller().GetDisable());
    EXPECT_TRUE(tabs.RightScroller().isVisible());
    // The maximum is the highest first tab that still fills the strip: with 5 of 12 tabs visible
    // it would be 7, showing tabs 7 to 11.
    EXPECT_EQ(indicators->GetMax(), OverflowCount - tabs.GetVisibleTabs());
    const int first = indicators->GetFirstIndex();
    ASSERT_TRUE(tabs.RightScroller().CanScroll());
    click(tabs.RightScroller(), {5, 6});
    EXPECT_EQ(indicators->GetFirstIndex(), first + 1);
    click(tabs.LeftScroller(), {5, 6});
    EXPECT_EQ(indicators->GetFirstIndex(), first);
}

TEST_F(CompositeTabsTest, SelectingAHiddenTabScrollsItIntoView)
{
    overflow();
    indicators->SetTabIndex(11);
    paint();
    EXPECT_GT(indicators->GetFirstIndex(), 0);
    EXPECT_LE(indicators->GetFirstIndex(), 11);
    // Together with the check above, this places tab 11 inside the visible range, which runs from
    // the first index up to first index + visible tabs - 1.
    EXPECT_GE(indicators->GetFirstIndex() + tabs.GetVisibleTabs(), 12);
    // Selecting a tab to the left of the view moves the first index at once, with no paint in
    // between.
    indicators->SetTabIndex(0);
    EXPECT_EQ(indicators->GetFirstIndex(), 0);
}

TEST_F(CompositeTabsTest, ArrowReleasedOutsideOrDisabledDoesNotScroll)
{
    overflow();
    composite::TScroller& right = tabs.RightScroller();
    const int first = indicators->GetFirstIndex();
    // An arrow acts on release, and only if the mouse is still over it. At x 30 the pointer has
    // left it, so the press is dropped.
    mouse(right, QEvent::MouseButtonPress, {5, 6});
    mouse(right, QEvent::MouseMove, {30, 6});
    mouse(right, QEvent::MouseButtonRelease, {30, 6});
    EXPECT_EQ(indicators->GetFirstIndex(), first);
    right.SetDisable(true);
    click(right, {5, 6});
    EXPECT_EQ(indicators->GetFirstIndex(), first);
    // The view is already at the first tab, so the left arrow has nowhere to go and a full click
    // on it must change nothing.
    ASSERT_FALSE(tabs.LeftScroller().CanScroll());
    click(tabs.LeftScroller(), {5, 6});
    EXPECT_EQ(indicators->GetPosition(), first);
}

// Widening the strip shows as many tabs as fit, ending with the last one.
TEST_F(CompositeTabsTest, WideningShowsTheTabsUpToTheLast)
{
    overflow();
    indicators->SetTabIndex(11);
    paint();
    ASSERT_GT(indicators->GetFirstIndex(), 0);
    // The resize alone moves the first index back to 0. The visible count follows only with the
    // next paint, so it is checked after one.
    tabs.resize(2000, 24);
    EXPECT_EQ(indicators->GetFirstIndex(), 0);
    paint();
    EXPECT_EQ(tabs.GetVisibleTabs(), 12);
}

TEST_F(CompositeTabsTest, EqualTabsAreHitByTheirRectangle)
{
    templates->SetTabList(names(3));
    tabs.SecondGroupEnabled = true;
    tabs.SetActiveTabParam(templates);
    paint();
    ASSERT_EQ(tabs.GetVisibleTabs(), 3);
    click(tabs, centreOf(2));
    EXPECT_EQ(templates->GetTabIndex(), 2);
    // A click in one group leaves the other group's selection alone; the indicators still have
    // their initial tab 0.
    EXPECT_EQ(indicators->GetTabIndex(), 0);
}

TEST_F(CompositeTabsTest, AcceleratorSelectsATabOfTheActiveGroup)
{
    indicators->SetTabList({QStringLiteral("&KDJ"), QStringLiteral("&MACD")});
    // The shortcut event is sent straight to the strip with the key that Qt derives from "&MACD".
    // The strip has to find the matching caption in the active group, here the second one.
    QShortcutEvent macd(QKeySequence::mnemonic("&MACD"), 0);
    QApplication::sendEvent(&tabs, &macd);
    EXPECT_EQ(indicators->GetTabIndex(), 1);
}

TEST_F(CompositeTabsTest, MouseEventsReachTheHost)
{
    std::vector<QPoint> downs;
    int moves = 0;
    tabs.OnMouseDown = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { downs.push_back({x, y}); };
    tabs.OnMouseMove = [&](QObject*, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) { ++moves; };
    // y 30 lies below the 24-pixel strip, so no tab is hit, yet the host still gets the press with
    // its coordinates. The release adds no second entry to downs.
    click(tabs, {300, 30});
    mouse(tabs, QEvent::MouseMove, {310, 5});
    EXPECT_EQ(downs, std::vector<QPoint>{QPoint(300, 30)});
    EXPECT_EQ(moves, 1);
}

TEST_F(CompositeTabsTest, DockButtonsAreInertUntilTheMarketIsKnown)
{
    int dock1 = 0;
    int dock2 = 0;
    tabs.OnDockClick = [&](QObject*) { ++dock1; };
    tabs.OnDock2Click = [&](QObject*) { ++dock2; };
    // Starts as true so that a reset shows: ignored clicks must leave it alone, and accepted ones
    // clear it.
    tabs.DockClicked = true;
    const QPoint first = tabs.GetDockRect().center();
    const QPoint second = tabs.GetDockRect2().center();
    click(tabs, first);
    click(tabs, second);
    EXPECT_EQ(dock1 + dock2, 0);
    EXPECT_TRUE(tabs.DockClicked);
    // Only this flag changes between the two rounds of clicks, so it alone decides whether the
    // dock buttons answer.
    tabs.IsSH = true;
    click(tabs, first);
    click(tabs, second);
    EXPECT_EQ(dock1, 1);
    EXPECT_EQ(dock2, 1);
    EXPECT_FALSE(tabs.DockClicked);
}

TEST_F(CompositeTabsTest, PaintsActiveTitleAndSelectedTab)
{
    // These colours hold red in the lowest byte, so 0x0000FF is checked as red below and 0x00FF00
    // as green.
    tabs.FrameColor = 0x0000FF;
    tabs.SelectedColor = 0x00FF00;
    tabs.BackColor = 0x000000;
    indicators->SetTabIndex(1);
    const QImage image = paint();
    EXPECT_EQ(image.pixelColor(2, 10), QColor(Qt::red));                                     // active title box
    EXPECT_EQ(image.pixelColor(tabs.GetTabRect(1).left() + 2, tabs.height() - 2), QColor(Qt::green));         // selected body
    EXPECT_EQ(image.pixelColor(tabs.GetTabRect(0).left() + 2, 0), QColor(Qt::red));           // frame line
}

// The host may drop groups from TabParams while the arrows still have one.
TEST_F(CompositeTabsTest, ArrowsForgetAGroupTheHostDropped)
{
    overflow();
    // Hands the arrows the template group, which is the last in TabParams and therefore the one
    // pop_back destroys.
    tabs.SetActiveTabParam(templates);
    composite::TScroller& right = tabs.RightScroller();
    ASSERT_EQ(right.GetTabParam(), templates);
    tabs.TabParams.pop_back();
    EXPECT_EQ(right.GetTabParam(), nullptr);
    EXPECT_EQ(tabs.LeftScroller().GetTabParam(), nullptr);
    EXPECT_FALSE(right.CanScroll());
    // Painting and clicking an arrow that has no group must do nothing and must not reach the
    // destroyed one.
    right.grab();
    click(right, {5, 6});
    // Making a remaining group active gives the arrows a group again.
    tabs.SetActiveTabParam(indicators);
    EXPECT_EQ(right.GetTabParam(), indicators);
}

// A strip of four slanted tabs, laid out, on the heap for a host that frees it.
QPointer<TCompositeTabs> newStrip()
{
    // A QPointer turns null when its widget is deleted, by whatever route, and the freeing test
    // relies on that. The strip has no parent, so the caller has to see that it is deleted.
    QPointer<TCompositeTabs> strip = new TCompositeTabs;
    strip->resize(600, 24);
    strip->TabParams.push_back(std::make_unique<TTabParam>(*strip));
    strip->TabParams.front()->SetTabList(names(4));
    strip->SetActiveTabParam(strip->TabParams.front().get());
    strip->show();
    strip->grab();
    return strip;
}

// Every handler of the host may free the strip: the strip then touches
// nothing of itself (a use after free shows under the address sanitizer).
TEST(CompositeTabsFreedByTheHost, NoHandlerIsFollowedByUseOfTheStrip)
{
    using Free = std::function<void()>;
    // arm installs a handler that frees the strip; act then does what makes the strip call that
    // handler.
    struct Case {
        const char* handler;
        std::function<void(TCompositeTabs&, Free)> arm;
        std::function<void(TCompositeTabs&)> act;
    };
    // Each handler ends with free(), because deleting the strip also destroys the handler stored
    // in it.
    const auto onClick = [](TCompositeTabs& strip, Free free) { strip.OnClick = [free](QObject*) { free(); }; };
    // Sends only the press. click() would go on to send a release to a widget that the handler has
    // already deleted.
    const auto pressTab = [](TCompositeTabs& strip) {
        mouse(strip, QEvent::MouseButtonPress, strip.GetTabRect(2).center());
    };
    const Case cases[] = {
        {"OnClick", onClick, pressTab},
        {"OnClick for a deleted tab", onClick, [](TCompositeTabs& strip) { strip.TabParams[0]->Tabs().Delete(0); }},
        {"OnChange",
         [](TCompositeTabs& strip, Free free) {
             strip.TabParams[0]->OnChange = [free](QObject*, int, bool&) { free(); };
         },
         pressTab},
        {"OnTitleChange",
         [](TCompositeTabs& strip, Free free) { strip.OnTitleChange = [free](QObject*, int, bool&) { free(); }; },
         [](TCompositeTabs& strip) { mouse(strip, QEvent::MouseButtonPress, {2, 5}); }},
        {"OnMouseDown",
         [](TCompositeTabs& strip, Free free) {
             strip.OnMouseDown = [free](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { free(); };
         },
         pressTab},
        {"OnMouseMove",
         [](TCompositeTabs& strip, Free free) {
             strip.OnMouseMove = [free](QObject*, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) { free(); };
         },
         [](TCompositeTabs& strip) { mouse(strip, QEvent::MouseMove, strip.GetTabRect(2).center()); }},
    };
    for (const Case& c : cases) {
        QPointer<TCompositeTabs> strip = newStrip();
        // Captures the QPointer by reference, so free() deletes this case's strip and the same
        // pointer reads null afterwards.
        c.arm(*strip, [&strip] { delete strip.data(); });
        c.act(*strip);
        // Shows that the handler really ran. Without this check, a case whose handler was never
        // called would pass unnoticed.
        EXPECT_TRUE(strip.isNull()) << c.handler;
        // Does nothing when the handler has freed the strip, since deleting null is allowed;
        // otherwise it frees the strip after a failed case.
        delete strip.data();
    }
}

}  // namespace
