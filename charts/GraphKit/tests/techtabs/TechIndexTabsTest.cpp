/*
 * Drives the indicator tab strip as a user and its owner would: by selecting, editing the list,
 * scrolling, clicking and docking. The strip works out its tab layout while painting, so tests
 * paint before they ask for rectangles or visible counts or click on a tab. The fixture counts
 * OnClick calls, and tests that check a later report set the counter back to zero after their own
 * first selection.
 */
#include "GraphKit/techtabs/TechIndexTabs.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/scroller/Scroller.h"

#include "techtabs/IndicatorNames.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QShortcutEvent>

#include <stdexcept>

namespace {

using namespace GraphKit;

QStringList names(int count)
{
    return graphkittest::IndicatorNames(count);
}

// sendEvent handles the press before it returns, so the caller can check the result in the next
// line.
void press(QWidget& widget, QPoint point)
{
    QMouseEvent event(QEvent::MouseButtonPress, point, widget.mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

class TechIndexTabsTest : public ::testing::Test {
protected:
    // OnClick is attached after the list is set, so filling the strip, which selects tab 0, does
    // not count as a click.
    explicit TechIndexTabsTest(int tabCount = 4)
    {
        tabs.resize(400, 24);
        tabs.SetTabList(names(tabCount));
        tabs.OnClick = [this](QObject*) { ++clicks; };
    }

    // Painting lays the tabs out.
    QImage paint() { return tabs.grab().toImage(); }

    TTechIndexTabs tabs;
    int clicks = 0;
};

// The value -1 means no selection and is reported like a real tab, hence two clicks. An index
// outside -1 to 3 throws and leaves the selection as it was.
TEST_F(TechIndexTabsTest, SelectionAcceptsMinusOneUpToTheLastTab)
{
    tabs.SetTabIndex(-1);
    EXPECT_EQ(tabs.GetTabIndex(), -1);
    EXPECT_EQ(tabs.GetActiveTab(), QString());
    tabs.SetTabIndex(3);
    EXPECT_EQ(tabs.GetActiveTab(), "MACD3");
    EXPECT_EQ(clicks, 2);
    for (const int invalid : {4, -2, 100}) {
        EXPECT_THROW(tabs.SetTabIndex(invalid), std::out_of_range) << invalid;
        EXPECT_EQ(tabs.GetTabIndex(), 3);
    }
}

// OnChange is asked before the selection moves; when it refuses, tab 0 stays selected and OnClick
// is not called.
TEST_F(TechIndexTabsTest, OnChangeCanRefuseTheSelection)
{
    tabs.OnChange = [](QObject*, int newTab, bool& allow) { allow = newTab != 2; };
    tabs.SetTabIndex(2);
    EXPECT_EQ(tabs.GetTabIndex(), 0);
    EXPECT_EQ(clicks, 0);
}

// From no selection, -1, a step back leads to the last tab, and a strip with one tab wraps to
// itself.
TEST_F(TechIndexTabsTest, SelectNextWrapsAtBothEnds)
{
    struct Case {
        int count;
        int from;
        bool forward;
        int expected;
    };
    for (const Case c : {Case{4, 3, true, 0}, Case{4, 0, false, 3}, Case{4, 1, true, 2}, Case{4, -1, false, 3},
                         Case{1, 0, true, 0}, Case{1, 0, false, 0}}) {
        tabs.SetTabList(names(c.count));
        tabs.SetTabIndex(c.from);
        tabs.SelectNext(c.forward);
        EXPECT_EQ(tabs.GetTabIndex(), c.expected) << c.count << " tabs from " << c.from;
    }
}

// Index 3 is gone after the deletion, so the selection moves to 2, and because it moved it is
// reported once.
TEST_F(TechIndexTabsTest, DeletingTheSelectedLastTabSelectsTheNewLastOne)
{
    tabs.SetTabIndex(3);
    clicks = 0;
    tabs.Tabs().Delete(3);
    EXPECT_EQ(tabs.GetTabIndex(), 2);
    EXPECT_EQ(tabs.GetActiveTab(), "MACD2");
    EXPECT_EQ(clicks, 1);
}

// The index is what stays, not the caption: with MACD0 deleted, position 2 now holds MACD3, and no
// click is reported. Three tabs remain, so 3 is out of range for the second deletion.
TEST_F(TechIndexTabsTest, DeletingAnotherTabKeepsThePositionSilently)
{
    tabs.SetTabIndex(2);
    clicks = 0;
    tabs.Tabs().Delete(0);
    EXPECT_EQ(tabs.GetTabIndex(), 2);
    EXPECT_EQ(clicks, 0);
    EXPECT_THROW(tabs.Tabs().Delete(3), std::out_of_range);
}

TEST_F(TechIndexTabsTest, DeletingTheOnlyTabLeavesNoSelection)
{
    tabs.SetTabList({"KDJ"});
    clicks = 0;
    tabs.Tabs().Delete(0);
    EXPECT_EQ(tabs.GetTabIndex(), -1);
    EXPECT_EQ(clicks, 1);
}

// Inserting before the selected tab moves the index from 1 to 2, so MACD1 stays active; inserting
// after it changes nothing. Unlike Delete, Put and Get accept a position outside the list: the
// text is dropped and the answer is empty.
TEST_F(TechIndexTabsTest, ListEditsKeepTheSelectionInStep)
{
    tabs.SetTabIndex(1);
    tabs.Tabs().Insert(1, "RSI");
    EXPECT_EQ(tabs.GetActiveTab(), "MACD1");
    tabs.Tabs().Insert(3, "BOLL");
    EXPECT_EQ(tabs.GetTabIndex(), 2);
    tabs.Tabs().Put(99, "lost");
    EXPECT_EQ(tabs.Tabs().Get(99), QString());
    tabs.Tabs().Clear();
    EXPECT_EQ(tabs.GetTabIndex(), -1);
    tabs.SetTabList({});
    EXPECT_EQ(tabs.GetTabIndex(), -1);
}

TEST_F(TechIndexTabsTest, AnAcceleratorSelectsItsTab)
{
    tabs.SetTabList({"&MACD", "&KDJ", "RSI"});
    // The key sequence comes from the caption's mnemonic, Alt+K for "&KDJ", and the event is sent
    // straight to the strip without a real key press.
    QShortcutEvent kdj(QKeySequence::mnemonic("&KDJ"), 0);
    QCoreApplication::sendEvent(&tabs, &kdj);
    EXPECT_EQ(tabs.GetTabIndex(), 1);
    QShortcutEvent none(QKeySequence::mnemonic("&Quit"), 0);
    QCoreApplication::sendEvent(&tabs, &none);
    EXPECT_EQ(tabs.GetTabIndex(), 1);
}

// A position without a tab is ignored here, where SetTabIndex would throw.
TEST_F(TechIndexTabsTest, FirstIndexTakesOnlyATab)
{
    tabs.SetFirstIndex(2);
    EXPECT_EQ(tabs.GetFirstIndex(), 2);
    for (const int invalid : {-1, 4})
        tabs.SetFirstIndex(invalid);
    EXPECT_EQ(tabs.GetFirstIndex(), 2);
}

TEST_F(TechIndexTabsTest, AutoScrollWithAllTabsFittingDisablesTheScroller)
{
    tabs.SetAutoScroll(true);
    paint();
    EXPECT_EQ(tabs.GetVisibleTabs(), 4);
    EXPECT_TRUE(tabs.Scroller().GetDisable());
}

TEST_F(TechIndexTabsTest, AutoScrollOffersTheHiddenTabs)
{
    tabs.SetTabList(names(30));
    tabs.SetAutoScroll(true);
    paint();
    const int visible = tabs.GetVisibleTabs();
    ASSERT_GT(visible, 0);
    ASSERT_LT(visible, 30);
    EXPECT_FALSE(tabs.Scroller().GetDisable());
    // The largest position is the number of tabs that do not fit, so at the end of its travel the
    // scroller shows the last tabs with no gap behind them.
    EXPECT_EQ(tabs.Scroller().GetMax(), 30 - visible);
    tabs.Scroller().SetPosition(5);
    EXPECT_EQ(tabs.GetFirstIndex(), 5);
}

TEST_F(TechIndexTabsTest, SelectingAHiddenTabBringsItIntoView)
{
    tabs.SetTabList(names(30));
    paint();
    tabs.SetTabIndex(29);
    // Painting again lays the strip out from its new first tab. The visible count can change with
    // it, and the sum below needs the new one: the last tab must close the row.
    paint();
    const int first = tabs.GetFirstIndex();
    EXPECT_GT(first, 0);
    EXPECT_EQ(first + tabs.GetVisibleTabs(), 30);
    tabs.SetTabIndex(0);
    EXPECT_EQ(tabs.GetFirstIndex(), 0);
}

// Points just above and just below the strip belong to no tab, even at a tab's x, and positions
// outside the list give an empty rectangle. With the scroller included, the smallest width grows
// by the scroller and 4 pixels.
TEST_F(TechIndexTabsTest, ItemGeometryAnswersOnlyForVisibleTabs)
{
    paint();
    const QRect first = tabs.ItemRect(0);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(tabs.ItemAtPos(first.center()), 0);
    EXPECT_EQ(tabs.ItemAtPos({first.center().x(), -1}), -1);
    EXPECT_EQ(tabs.ItemAtPos({first.center().x(), tabs.height()}), -1);
    EXPECT_TRUE(tabs.ItemRect(-1).isEmpty());
    EXPECT_TRUE(tabs.ItemRect(4).isEmpty());
    EXPECT_EQ(tabs.MinClientRect(true).width(), tabs.MinClientRect().width() + tabs.Scroller().width() + 4);
}

TEST_F(TechIndexTabsTest, ClickingATabSelectsIt)
{
    paint();
    press(tabs, tabs.ItemRect(2).center());
    EXPECT_EQ(tabs.GetTabIndex(), 2);
}

// Qt does not support exceptions passing through its event dispatch, so the strip has to stop them
// itself. The selection is made before OnClick runs and therefore stands although the handler
// failed.
TEST_F(TechIndexTabsTest, ExceptionsFromHandlersStayInsideTheMouseHandler)
{
    paint();
    tabs.OnClick = [](QObject*) { throw std::runtime_error("handler failed"); };
    EXPECT_NO_THROW(press(tabs, tabs.ItemRect(1).center()));
    EXPECT_EQ(tabs.GetTabIndex(), 1);
}

TEST_F(TechIndexTabsTest, WideningToFitAllTabsShowsThemFromTheFirst)
{
    tabs.SetTabList(names(30));
    tabs.SetTabIndex(29);
    paint();
    ASSERT_GT(tabs.GetFirstIndex(), 0);
    // Wide enough for all 30 tabs; the scrolled position would otherwise leave the first ones
    // hidden beside empty space.
    tabs.resize(5000, 24);
    paint();
    EXPECT_EQ(tabs.GetFirstIndex(), 0);
    EXPECT_EQ(tabs.GetVisibleTabs(), 30);
}

// The slanted sides follow the frame colour set after they were first drawn.
TEST_F(TechIndexTabsTest, TabEdgesFollowTheFrameColour)
{
    // Painted once in the old colour first, so edges kept from that drawing would show up in the
    // check.
    paint();
    tabs.FrameColor = 0x00FFFF;
    const QImage image = paint();
    const int selectedLeft = tabs.ItemRect(0).left();
    EXPECT_EQ(ZorControl::tcolorOf(image.pixelColor(selectedLeft, 2)), 0x00FFFFu);
}

// Starts docked and counts the two buttons' handlers separately, to show which button reported.
class DockButtonTest : public TechIndexTabsTest {
protected:
    DockButtonTest()
    {
        tabs.SetDocked(true);
        tabs.OnDockClick = [this](QObject*) { ++dock1; };
        tabs.OnDock2Click = [this](QObject*) { ++dock2; };
    }
    QPoint centreOf(const QRect& button) const { return {button.center().x(), 4}; }

    int dock1 = 0;
    int dock2 = 0;
};

// IsSZ and IsSH keep their initial values; a press on either button must then neither report nor
// undock.
TEST_F(DockButtonTest, ButtonsDoNothingForASecurityOfNeitherExchange)
{
    press(tabs, centreOf(tabs.GetDockRect()));
    press(tabs, centreOf(tabs.GetDockRect2()));
    EXPECT_EQ(dock1 + dock2, 0);
    EXPECT_TRUE(tabs.GetDocked());
}

TEST_F(DockButtonTest, ButtonsUndockAndReportForAnExchangeSecurity)
{
    struct Case {
        bool sz;
        bool sh;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        dock1 = dock2 = 0;
        tabs.IsSZ = c.sz;
        tabs.IsSH = c.sh;
        tabs.SetDocked(true);
        press(tabs, centreOf(tabs.GetDockRect()));
        EXPECT_FALSE(tabs.GetDocked());
        // The first press has undocked the strip, so it is docked again before the second button
        // is tried.
        tabs.SetDocked(true);
        press(tabs, centreOf(tabs.GetDockRect2()));
        EXPECT_FALSE(tabs.GetDocked());
        EXPECT_EQ(dock1, 1);
        EXPECT_EQ(dock2, 1);
    }
}

// Of the three calls the second repeats the value already set, so only the switch to true and the
// switch back are reported.
TEST_F(TechIndexTabsTest, IndexChangeIsReportedOncePerChange)
{
    int changes = 0;
    tabs.OnIndexChanged = [&](QObject*) { ++changes; };
    tabs.SetIsIndex(true);
    tabs.SetIsIndex(true);
    tabs.SetIsIndex(false);
    EXPECT_EQ(changes, 2);
}

// The selected tab is filled in its own colour, the others in the unselected one.
TEST_F(TechIndexTabsTest, SelectedTabIsFilledInItsOwnColour)
{
    tabs.SetSelectedColor(0x0000FF);
    tabs.SetUnselectedColor(0x00FF00);
    tabs.SetTabIndex(1);
    const QImage image = paint();
    // Reads a pixel in row 1 at the tab's horizontal centre, away from its slanted sides.
    const auto fillAt = [&](int position) {
        return ZorControl::tcolorOf(image.pixelColor(tabs.ItemRect(position).center().x(), 1));
    };
    EXPECT_EQ(fillAt(1), 0x0000FFu);
    EXPECT_EQ(fillAt(0), 0x00FF00u);
    EXPECT_EQ(fillAt(2), 0x00FF00u);
}

}  // namespace
