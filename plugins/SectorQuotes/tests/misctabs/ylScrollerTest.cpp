/*
 * Drives TylScroller through its setters and synthetic mouse events, then checks the position, the
 * pressed state, the reports and the painted pixels. The fixture gives each test a fresh scroller
 * with the range 0 to 3 and an OnClick that counts reports. A step takes a press on a button and
 * then a release over the same one, so pressAt, moveTo and releaseAt depend on their order.
 */
#include "SectorQuotes/misctabs/ylScroller.h"

#include "PointerEvents.h"

#include "ZorControl/general/paint/Colors.h"

#include <QImage>

#include <gtest/gtest.h>

namespace SectorQuotes {
namespace {

using GraphKitTest::moveTo;
using GraphKitTest::pressAt;
using GraphKitTest::releaseAt;

const QColor ScrollerEnabled(190, 0, 0);
const QColor ScrollerDisabled(128, 128, 128);
// The middles of the upper and the lower arrow.
constexpr QPoint ScrollerUpArrow{6, 5};
constexpr QPoint ScrollerDownArrow{6, 11};
constexpr QPoint ScrollerUpButton{5, 5};
constexpr QPoint ScrollerDownButton{5, 15};

struct ylScrollerFixture : testing::Test {
    ylScrollerFixture()
    {
        scroller.SetMax(3);
        scroller.OnClick = [this](QObject*) { ++clicks; };
    }

    TylScroller scroller;
    int clicks = 0;
};

TEST_F(ylScrollerFixture, KeepsItsSizeWhateverItIsGiven)
{
    scroller.resize(40, 40);
    EXPECT_EQ(scroller.size(), QSize(12, 18));
}

TEST_F(ylScrollerFixture, MinStaysBelowMaxAndMaxAboveMin)
{
    // A minimum of 3 would meet the maximum and a maximum of 0 would meet the minimum, so both
    // calls leave the old bound standing; 2 still fits below 3 and is taken.
    scroller.SetMin(3);
    EXPECT_EQ(scroller.GetMin(), 0);
    scroller.SetMax(0);
    EXPECT_EQ(scroller.GetMax(), 3);
    scroller.SetMin(2);
    EXPECT_EQ(scroller.GetMin(), 2);
}

TEST_F(ylScrollerFixture, ANewPositionIsClampedAndReported)
{
    // 9 is cut to 3 and reported, 3 again changes nothing and stays silent, -4 is cut to 0 and
    // reported: two clicks.
    scroller.SetPosition(9);
    EXPECT_EQ(scroller.GetPosition(), 3);
    EXPECT_EQ(clicks, 1);
    scroller.SetPosition(3);
    EXPECT_EQ(clicks, 1);
    scroller.SetPosition(-4);
    EXPECT_EQ(scroller.GetPosition(), 0);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ylScrollerFixture, AReleaseOverThePressedButtonStepsOnce)
{
    pressAt(scroller, ScrollerDownButton);
    EXPECT_TRUE(scroller.Pressed());
    releaseAt(scroller, ScrollerDownButton);
    EXPECT_EQ(scroller.GetPosition(), 1);
    EXPECT_FALSE(scroller.Pressed());
    // With a change of 2 the position goes from 1 to 3 and back to 1, which makes three reports in
    // all.
    scroller.SetChange(2);
    pressAt(scroller, ScrollerDownButton);
    releaseAt(scroller, ScrollerDownButton);
    EXPECT_EQ(scroller.GetPosition(), 3);
    pressAt(scroller, ScrollerUpButton);
    releaseAt(scroller, ScrollerUpButton);
    EXPECT_EQ(scroller.GetPosition(), 1);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ylScrollerFixture, AButtonThatCannotScrollIgnoresThePress)
{
    pressAt(scroller, ScrollerUpButton);
    EXPECT_FALSE(scroller.Pressed());
    releaseAt(scroller, ScrollerUpButton);
    EXPECT_EQ(scroller.GetPosition(), 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ylScrollerFixture, LeavingThePressedButtonBeforeTheReleaseCancelsTheStep)
{
    pressAt(scroller, ScrollerDownButton);
    moveTo(scroller, ScrollerUpButton, Qt::LeftButton);
    EXPECT_FALSE(scroller.Down());
    releaseAt(scroller, ScrollerUpButton);
    EXPECT_EQ(scroller.GetPosition(), 0);
    pressAt(scroller, ScrollerDownButton);
    // y 40 lies below the 18 pixel high widget. Coming back with the button still held arms it
    // again, so this release steps.
    moveTo(scroller, {5, 40}, Qt::LeftButton);
    moveTo(scroller, ScrollerDownButton, Qt::LeftButton);
    EXPECT_TRUE(scroller.Down());
    releaseAt(scroller, ScrollerDownButton);
    EXPECT_EQ(scroller.GetPosition(), 1);
}

TEST_F(ylScrollerFixture, AnArrowIsRedWhenItCanScrollAndGreyWhenNot)
{
    QImage atStart = scroller.grab().toImage();
    EXPECT_EQ(atStart.pixelColor(ScrollerUpArrow), ScrollerDisabled);
    EXPECT_EQ(atStart.pixelColor(ScrollerDownArrow), ScrollerEnabled);
    EXPECT_EQ(atStart.pixelColor(0, 0), QColor(Qt::black));
    scroller.SetPosition(3);
    QImage atEnd = scroller.grab().toImage();
    EXPECT_EQ(atEnd.pixelColor(ScrollerUpArrow), ScrollerEnabled);
    EXPECT_EQ(atEnd.pixelColor(ScrollerDownArrow), ScrollerDisabled);
}

}  // namespace
}  // namespace SectorQuotes
