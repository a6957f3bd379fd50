/*
 * Plays mouse events into a small two-button scroller and checks the positions it reports, its
 * repeat state and the pixels it paints. A press on a half arms the repeat without moving
 * anything; the steps are then run by hand through RepeatStep, so no test waits for a timer. The
 * fixture's OnClick handler records the position at each report, which makes the clicks list both
 * a count and a history. SetPosition reports as well, so tests that set a starting position clear
 * the list before they press.
 */
#include "ZorControl/general/scroller/Scroller.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>

using namespace ZorControl;

namespace {

// Runs the repeat step without waiting for the 60 ms timer.
class Scroller : public TScroller {
public:
    using TScroller::RepeatStep;
};

// A mouse event while the left button is held from its press to its release.
void dragMouse(QWidget& widget, QEvent::Type type, QPoint at)
{
    // Qt names the button that caused a press or release, but a move has none. The set of held
    // buttons is separate: it contains the left button during press and move, and is already empty
    // on release.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// Paints straight into an image, so the scroller need not be visible. A new QImage holds undefined
// pixels, so a test may compare just those that Paint fills.
QImage scrollerShot(TScroller& scroller)
{
    QImage image(scroller.size(), QImage::Format_RGB32);
    QPainter canvas(&image);
    scroller.Paint(canvas);
    return image;
}

// One point in each half of the 16 pixel wide control, on either side of the divider at x = 7.
const QPoint LeftButton(3, 6);
const QPoint RightButton(12, 6);

// Starts from a range of 0 to 10 at position 0, so at first the left button cannot scroll and the
// right one can.
class ScrollerTest : public ::testing::Test {
protected:
    ScrollerTest()
    {
        scroller.SetMax(10);
        scroller.OnClick = [this](QObject* sender) {
            EXPECT_EQ(sender, &scroller);
            clicks.push_back(scroller.GetPosition());
        };
    }

    Scroller scroller;
    std::vector<int> clicks;
};

// A bound that would leave Max no greater than Min is dropped and the old one stays. SetMin(5)
// therefore fails at first but works once Max is 10, and SetMax(5) then fails because it would
// equal Min. Callers must set the bounds in an order that keeps the range open.
TEST(ScrollerDefaultsTest, MinAndMaxRefuseAnEmptyOrInvertedRange)
{
    TScroller scroller;
    EXPECT_EQ(scroller.size(), QSize(16, 13));
    EXPECT_EQ(scroller.GetBtnEnableColor(), TColor(190));
    EXPECT_EQ(scroller.GetChange(), 1);
    scroller.SetMin(0);
    scroller.SetMin(5);
    EXPECT_EQ(scroller.GetMin(), 0);
    scroller.SetMax(10);
    EXPECT_EQ(scroller.GetMax(), 10);
    scroller.SetMin(5);
    EXPECT_EQ(scroller.GetMin(), 5);
    scroller.SetMax(5);
    EXPECT_EQ(scroller.GetMax(), 10);
}

// The report comes after clamping and carries the clamped value: 25 is reported as 10 and -3 as 0.
TEST_F(ScrollerTest, SetPositionClampsAndReportsEveryNewValue)
{
    scroller.SetPosition(4);
    scroller.SetPosition(4);  // unchanged: no report
    scroller.SetPosition(25);
    scroller.SetPosition(-3);
    EXPECT_EQ(clicks, (std::vector<int>{4, 10, 0}));
}

// From 8 the steps give 9 and 10. The two after that still call OnClick, so a handler can be
// called again with a position it has already seen.
TEST_F(ScrollerTest, HoldingAButtonStepsOnEachRepeat)
{
    scroller.SetPosition(8);
    clicks.clear();
    dragMouse(scroller, QEvent::MouseButtonPress, RightButton);
    EXPECT_TRUE(scroller.IsRepeating());
    EXPECT_TRUE(clicks.empty());  // the first step waits for the repeat
    scroller.RepeatStep();
    scroller.RepeatStep();
    scroller.RepeatStep();  // at Max: still reported, with the position unchanged
    scroller.RepeatStep();
    EXPECT_EQ(clicks, (std::vector<int>{9, 10, 10, 10}));
    dragMouse(scroller, QEvent::MouseButtonRelease, RightButton);
    EXPECT_FALSE(scroller.IsRepeating());
}

// From 8 in steps of 3 the positions are 5 and 2; the next would be -1 and is cut to 0.
TEST_F(ScrollerTest, LeftButtonStepsDownByChange)
{
    scroller.SetPosition(8);
    scroller.SetChange(3);
    clicks.clear();
    dragMouse(scroller, QEvent::MouseButtonPress, LeftButton);
    scroller.RepeatStep();
    scroller.RepeatStep();
    scroller.RepeatStep();
    EXPECT_EQ(clicks, (std::vector<int>{5, 2, 0}));
}

// Adding 10 to a position one below the largest int would overflow, which is undefined for signed
// values, so the step has to be limited without forming that sum as an int. The same holds
// downwards.
TEST_F(ScrollerTest, AStepPastTheIntegerRangeStopsAtTheBound)
{
    constexpr int Top = std::numeric_limits<int>::max();
    constexpr int Bottom = std::numeric_limits<int>::min();
    scroller.SetMax(Top);
    scroller.SetMin(Bottom);
    scroller.SetChange(10);
    scroller.SetPosition(Top - 1);
    clicks.clear();
    dragMouse(scroller, QEvent::MouseButtonPress, RightButton);
    scroller.RepeatStep();
    dragMouse(scroller, QEvent::MouseButtonRelease, RightButton);
    // This call reports too, which is why Bottom + 1 stands between the two steps in the expected
    // list.
    scroller.SetPosition(Bottom + 1);
    dragMouse(scroller, QEvent::MouseButtonPress, LeftButton);
    scroller.RepeatStep();
    EXPECT_EQ(clicks, (std::vector<int>{Top, Bottom + 1, Bottom}));
}

// The press itself is refused at the bound, so the repeat never starts. This differs from reaching
// the bound while holding, where the repeat goes on.
TEST_F(ScrollerTest, APressOnASideThatCannotScrollDoesNothing)
{
    dragMouse(scroller, QEvent::MouseButtonPress, LeftButton);  // at Min
    EXPECT_FALSE(scroller.IsRepeating());
    scroller.RepeatStep();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollerTest, DisabledIgnoresTheMouse)
{
    scroller.SetDisable(true);
    dragMouse(scroller, QEvent::MouseButtonPress, RightButton);
    EXPECT_FALSE(scroller.IsRepeating());
}

// A disabled scroller ignores presses but must still take the release, or the repeat begun before
// would have no end.
TEST_F(ScrollerTest, AReleaseAfterDisablingStillEndsTheRepeat)
{
    dragMouse(scroller, QEvent::MouseButtonPress, RightButton);
    scroller.SetDisable(true);
    dragMouse(scroller, QEvent::MouseButtonRelease, RightButton);
    EXPECT_FALSE(scroller.IsRepeating());
    scroller.RepeatStep();
    EXPECT_TRUE(clicks.empty());
}

// The step has to look at the disabled state itself, since the press came while the scroller was
// still enabled and no release has followed.
TEST_F(ScrollerTest, ADisabledScrollerDoesNotStepWhileTheButtonIsHeld)
{
    dragMouse(scroller, QEvent::MouseButtonPress, RightButton);
    scroller.SetDisable(true);
    scroller.RepeatStep();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollerTest, HidingTheScrollerWhileAButtonIsHeldEndsTheRepeat)
{
    // a hidden scroller gets no release, so its repeat would run on unseen
    scroller.show();
    dragMouse(scroller, QEvent::MouseButtonPress, RightButton);
    scroller.hide();
    EXPECT_FALSE(scroller.IsRepeating());
    scroller.RepeatStep();
    EXPECT_TRUE(clicks.empty());
}

// While the pointer is over the other half the steps do nothing, and they do not scroll the other
// way either. Coming back resumes without a new press, and the position goes from 0 to 1.
TEST_F(ScrollerTest, LeavingThePressedHalfPausesAndAReleaseStopsTheRepeat)
{
    dragMouse(scroller, QEvent::MouseButtonPress, RightButton);
    dragMouse(scroller, QEvent::MouseMove, LeftButton);
    scroller.RepeatStep();
    EXPECT_TRUE(clicks.empty());
    dragMouse(scroller, QEvent::MouseMove, RightButton);
    scroller.RepeatStep();
    EXPECT_EQ(clicks, std::vector<int>{1});
    // x = 40 lies outside the 16 pixel width; the pressed widget still gets the release there.
    dragMouse(scroller, QEvent::MouseMove, QPoint(40, 6));
    dragMouse(scroller, QEvent::MouseButtonRelease, QPoint(40, 6));
    EXPECT_FALSE(scroller.IsRepeating());  // also when released outside
}

// RepeatStep catches what the handler throws, since it runs from a timer and Qt does not support
// exceptions passing through its event loop. Ending the repeat also keeps a broken handler from
// failing again on the following ticks.
TEST_F(ScrollerTest, AFailingStepIsLoggedAndEndsTheRepeat)
{
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assigned(ZorPlugInterface::DebugServers, debug);
    scroller.OnClick = [](QObject*) { throw std::runtime_error("boom"); };
    dragMouse(scroller, QEvent::MouseButtonPress, RightButton);
    EXPECT_NO_THROW(scroller.RepeatStep());
    EXPECT_FALSE(scroller.IsRepeating());
    EXPECT_EQ(debug->lines(), QStringList{QStringLiteral("GraphKit.bpl->unTScroller->WMTimer 发生错误!错误信息:boom")});
}

// An arrow is drawn as disabled when the position is at its bound: the left one at 0, the right
// one at 10. Moving from one end to the other must therefore swap the two colours.
TEST_F(ScrollerTest, ArrowsTakeTheEnabledOrDisabledColour)
{
    scroller.SetBtnDisableColor(0x808080);
    const QColor enabled = colorOf(190);
    const QColor disabled = colorOf(0x808080);
    // left arrow tip at (1 + 0, 2 + 3 .. 2 + 4), right arrow base at (10 + 0, 2 .. 9)
    QImage image = scrollerShot(scroller);
    EXPECT_EQ(image.pixelColor(1, 6), disabled);  // at Min
    EXPECT_EQ(image.pixelColor(10, 6), enabled);
    EXPECT_EQ(image.pixelColor(7, 6), enabled);  // the divider
    EXPECT_EQ(image.pixelColor(14, 1), colorOf(clBlack));
    scroller.SetPosition(10);
    image = scrollerShot(scroller);
    EXPECT_EQ(image.pixelColor(1, 6), enabled);
    EXPECT_EQ(image.pixelColor(10, 6), disabled);
    scroller.SetDrawVerLine(false);
    EXPECT_EQ(scrollerShot(scroller).pixelColor(7, 6), colorOf(clBlack));
}

// The position 5 lies inside the range, so both arrows are enabled and colour alone cannot explain
// a difference. The left arrow's corner moves from (4, 2) to (5, 3), and its old pixel must be
// background again.
TEST_F(ScrollerTest, APressedArrowMovesOnePixelRightAndDown)
{
    scroller.SetPosition(5);
    EXPECT_EQ(scrollerShot(scroller).pixelColor(1 + 3, 2 + 0), colorOf(190));  // the left arrow's widest column
    dragMouse(scroller, QEvent::MouseButtonPress, LeftButton);
    const QImage pressed = scrollerShot(scroller);
    EXPECT_EQ(pressed.pixelColor(1 + 4, 3 + 0), colorOf(190));
    EXPECT_EQ(pressed.pixelColor(1 + 3, 2 + 0), colorOf(clBlack));
}

}  // namespace
