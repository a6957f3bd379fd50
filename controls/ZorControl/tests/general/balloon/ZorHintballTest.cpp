/*
 * Shows real balloons on the primary screen and reads back their labels, geometry, timer state,
 * opacity and pixels. The tests set properties on the TZorHintball component, call one of its show
 * methods and then inspect the TZorHintBalloon window it owns; one test drives that window
 * directly. A running QGuiApplication with a screen is required. Layout, hiding by mouse and Close
 * can be checked as soon as the call returns, while the close timer and the fade need the event
 * loop, which waitUntil provides.
 */
#include "ZorControl/general/balloon/detail/ZorHintball.h"

#include "EventWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <functional>

using namespace ZorControl;

namespace {

using testsupport::waitUntil;

// The side of 24 pixels comes back as the 24 in the layout sums below.
QImage square(TColor color)
{
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(colorOf(color));
    return image;
}

class ZorHintballTest : public testing::Test {
protected:
    // The middle of the screen leaves room on every side. Tests about corners or spots off the
    // screen set their own point.
    ZorHintballTest() { hint.SetFixedPoint(screen().center()); }

    static QRect screen() { return QGuiApplication::primaryScreen()->geometry(); }
    TZorHintBalloon& balloon() { return hint.Balloon(); }

    TZorHintball hint;
};

TEST_F(ZorHintballTest, ANewComponentHasTheDesignedDefaults)
{
    EXPECT_EQ(hint.GetDuration(), 3000);
    EXPECT_EQ(hint.GetAnimationType(), batNone);
    EXPECT_EQ(hint.GetAnimationSpeed(), 300u);
    EXPECT_EQ(hint.GetBallWidth(), 80);
    EXPECT_EQ(hint.GetArrowPosition(), bapAuto);
    EXPECT_EQ(hint.GetColor(), 14811135u);
    EXPECT_FALSE(hint.GetAutoWidth());
    EXPECT_EQ(hint.GetBorderColor(), 10066329u);
    EXPECT_FALSE(hint.GetVisible());
}

TEST_F(ZorHintballTest, SemicolonsInTitleAndTextBreakTheLines)
{
    hint.ShowTextHintBalloon("A;B", "one;two");
    EXPECT_TRUE(hint.GetVisible());
    // In this call a semicolon is a line break within one text. In ShowCustomHintBalloon it
    // separates the parameters instead.
    EXPECT_EQ(balloon().TitleLabel().text(), "A\nB");
    EXPECT_EQ(balloon().TextLabel().text(), "one\ntwo");
    EXPECT_TRUE(balloon().CloseTimerActive());
}

struct CornerCase {
    const char* name;
    // A function of the screen, because the table is written without knowing the geometry, which
    // is read only when the test runs.
    std::function<QPoint(const QRect&)> spot;
    TZorHintBalloonArrowPosition position;
};

class ZorHintballCorners : public ZorHintballTest, public testing::WithParamInterface<CornerCase> {};

TEST_P(ZorHintballCorners, TheBalloonLiesWhereTheScreenLeavesRoom)
{
    const QPoint spot = GetParam().spot(screen());
    hint.SetFixedPoint(spot);
    hint.ShowTextHintBalloon("Title", "Some text of the hint");
    EXPECT_EQ(balloon().ShownPosition(), GetParam().position);
    // Adding top and height gives the edge just past the last row, where the tip of a balloon
    // above the spot lies; QRect::bottom() would be one less. A balloon below has its tip 2 rows
    // inside the window, hence the spot's y minus 2.
    const QRect window = balloon().geometry();
    if (isAbove(GetParam().position))
        EXPECT_EQ(window.top() + window.height(), spot.y());
    else
        EXPECT_EQ(window.top(), spot.y() - 2);
}

INSTANTIATE_TEST_SUITE_P(
    All, ZorHintballCorners,
    testing::Values(CornerCase{"BottomRight", [](const QRect& s) { return s.bottomRight() - QPoint(5, 5); },
                               bapTopLeft},
                    CornerCase{"TopLeft", [](const QRect& s) { return s.topLeft() + QPoint(5, 5); }, bapBottomRight},
                    CornerCase{"TopRight", [](const QRect& s) { return s.topRight() + QPoint(-5, 5); },
                               bapBottomLeft},
                    CornerCase{"BottomLeft", [](const QRect& s) { return s.bottomLeft() + QPoint(5, -5); },
                               bapTopRight}),
    [](const auto& info) { return info.param.name; });

TEST_F(ZorHintballTest, AnEmptyTitleLeavesNoRoomAboveTheText)
{
    hint.ShowTextHintBalloon("", "text");
    EXPECT_EQ(balloon().TextLabel().y(), 8);
    EXPECT_EQ(balloon().TitleLabel().height(), 0);

    hint.SetTitleIcon(square(clRed));
    hint.ShowTextHintBalloon("", "text");
    // Even without a title the icon pushes the text down: 10 above the icon, 24 for its height and
    // 8 below it, 42 in all.
    EXPECT_EQ(balloon().TextLabel().y(), 10 + 24 + 8);
}

TEST_F(ZorHintballTest, ATitleStartsRightOfTheIconAndTheTextBelowBoth)
{
    hint.SetTitleIcon(square(clRed));
    hint.ShowTextHintBalloon("Title", "text");
    EXPECT_EQ(balloon().TitleLabel().pos(), QPoint(10 + 24 + 8, 12));
    // Only a lower bound, since a title taller than the icon moves the text further down and its
    // height depends on the font.
    EXPECT_GE(balloon().TextLabel().y(), 10 + 24 + 8);
    EXPECT_EQ(balloon().TextLabel().x(), 10);
}

TEST_F(ZorHintballTest, AutoWidthChoosesWidthAndDurationByTheTextLength)
{
    // Automatic width writes its choice back into the component's own width and duration,
    // replacing what was set before. That is why the getters are checked here and not the window.
    hint.SetAutoWidth(true);
    hint.ShowTextHintBalloon("T", QString(10, 'x'));
    EXPECT_EQ(hint.GetBallWidth(), 80);
    EXPECT_EQ(hint.GetDuration(), 5000);

    hint.ShowTextHintBalloon("T", QString(151, 'x'));
    EXPECT_EQ(hint.GetBallWidth(), 450);
    EXPECT_EQ(hint.GetDuration(), 40000);

    // The text alone would give 80, but a title of 60 wide letters needs more, so the width also
    // grows with the title.
    hint.ShowTextHintBalloon(QString(60, 'W'), QString(10, 'x'));
    EXPECT_GT(hint.GetBallWidth(), 80);
}

TEST_F(ZorHintballTest, ThePanelFitsTheTextWithinTheBallWidth)
{
    hint.ShowTextHintBalloon("", "text");
    // The ball width includes a margin of 10 on each side: 80 leaves 60 for the text, and the
    // panel adds the margins again.
    EXPECT_EQ(balloon().TextLabel().width(), 80 - 20);
    EXPECT_EQ(balloon().Panel().width(), 10 + 60 + 10);
    EXPECT_FALSE(balloon().ContentScrolls());
}

TEST_F(ZorHintballTest, MovingTheMouseOntoTheBalloonOrClickingItHidesIt)
{
    // The second round also shows that a balloon hidden by the mouse can be opened again.
    for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress}) {
        hint.ShowTextHintBalloon("T", "text");
        ASSERT_TRUE(hint.GetVisible());
        QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // Sent to the label and not to the window, because the labels cover much of the balloon
        // and the mouse has to work there too. sendEvent returns after delivery, so the result can
        // be read at once.
        QCoreApplication::sendEvent(&balloon().TextLabel(), &event);
        EXPECT_FALSE(hint.GetVisible());
        EXPECT_FALSE(balloon().CloseTimerActive());
    }
}

TEST_F(ZorHintballTest, CloseStopsTheTimerAndHides)
{
    hint.ShowTextHintBalloon("T", "text");
    hint.Close();
    EXPECT_FALSE(hint.GetVisible());
    EXPECT_FALSE(balloon().CloseTimerActive());
}

TEST_F(ZorHintballTest, TheCloseTimerHidesTheBalloon)
{
    hint.SetDuration(1);
    hint.ShowTextHintBalloon("T", "text");
    EXPECT_TRUE(waitUntil([&] { return !hint.GetVisible(); }));
    EXPECT_FALSE(balloon().CloseTimerActive());
}

TEST_F(ZorHintballTest, ADurationOfZeroOrLessKeepsTheBalloonOpen)
{
    // Such a duration starts no timer, and the getter still returns the value as it was set.
    for (const int duration : {0, -5}) {
        hint.SetDuration(duration);
        hint.ShowTextHintBalloon("T", "text");
        EXPECT_TRUE(hint.GetVisible());
        EXPECT_FALSE(balloon().CloseTimerActive()) << duration;
        EXPECT_EQ(hint.GetDuration(), duration);
    }
}

TEST_F(ZorHintballTest, BallWidthsOfZeroOrLessStillLayOutTheText)
{
    // Taking the margins of 20 from a width of 0 would leave -20 for the text, so the layout has
    // to put a lower limit on it. 41 is the smallest window width.
    for (const int width : {0, -100}) {
        hint.SetBallWidth(width);
        hint.ShowTextHintBalloon("T", "some text that wraps");
        EXPECT_TRUE(hint.GetVisible());
        EXPECT_GT(balloon().TextLabel().width(), 0) << width;
        EXPECT_GE(balloon().width(), 41);
    }
}

TEST_F(ZorHintballTest, AnOverflowingTextScrollsInTheOneScrollBox)
{
    const QString longText = QString("word ").repeated(2000);
    hint.ShowTextHintBalloon("T", longText);
    // Shown twice on purpose: a second overflowing text must reuse the scroll box, which the count
    // of scroll areas below confirms.
    hint.ShowTextHintBalloon("T", longText);
    EXPECT_TRUE(balloon().ContentScrolls());
    // The limit is worked out again from the same spot and screen with the layout functions, so
    // the check holds on any screen size.
    const QSize max = maxPanelSize(balloonRoom(QRect(hint.GetFixedPoint(), QSize(0, 0)), screen()));
    EXPECT_LE(balloon().Panel().width(), max.width());
    EXPECT_LE(balloon().Panel().height(), max.height());
    EXPECT_EQ(balloon().ScrollBox().geometry(), balloon().Panel().rect());
    EXPECT_EQ(balloon().findChildren<QScrollArea*>().size(), 1);

    // A short text after a long one has to switch scrolling off again while the same scroll box
    // stays in place.
    hint.ShowTextHintBalloon("T", "short");
    EXPECT_FALSE(balloon().ContentScrolls());
    EXPECT_EQ(balloon().findChildren<QScrollArea*>().size(), 1);
    EXPECT_EQ(balloon().ScrollBox().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(ZorHintballTest, CustomParametersAreReadByNameInAnyCase)
{
    // The quotes enclose a whole name=value item and are removed, while the space inside it
    // survives.
    hint.ShowCustomHintBalloon("'title=Hello world';TEXT=abc");
    EXPECT_EQ(balloon().TitleLabel().text(), "Hello world");
    EXPECT_EQ(balloon().TextLabel().text(), "abc");
}

TEST_F(ZorHintballTest, APictureBalloonShowsNoText)
{
    // Leaves a text in the label first, so that the empty label below shows it was cleared. The
    // test creates no picture file, so the balloon has to open whether or not the picture can be
    // loaded.
    hint.ShowTextHintBalloon("", "old");
    hint.ShowPictureHintBalloon("/tmp/picture.png");
    EXPECT_TRUE(hint.GetVisible());
    EXPECT_EQ(balloon().TextLabel().text(), "");
}

TEST_F(ZorHintballTest, ThePanelShowsTheBalloonColour)
{
    hint.SetColor(0x00FF00);
    hint.ShowTextHintBalloon("", "text");
    const QImage image = balloon().grab().toImage();
    // Five pixels from the left is inside the margin of 10, so no letter of the text can cover the
    // sampled point.
    const QPoint inside = balloon().Panel().pos() + QPoint(5, balloon().Panel().height() - 4);
    EXPECT_EQ(tcolorOf(image.pixelColor(inside)), 0x00FF00u);
}

TEST_F(ZorHintballTest, ABlendFadesInAndEndsFullyOpaque)
{
    hint.SetAnimationType(batBlend);
    hint.SetAnimationSpeed(20);
    hint.ShowTextHintBalloon("T", "text");
    // The fade starts from transparent; without it the wait below proves nothing.
    EXPECT_LT(balloon().windowOpacity(), 1.0);
    EXPECT_TRUE(waitUntil([&] { return balloon().windowOpacity() == 1.0; }));

    // With speed 0 there is no fade: the opacity is already full when the call returns, without
    // any waiting.
    hint.SetAnimationSpeed(0);
    hint.ShowTextHintBalloon("T", "text");
    EXPECT_EQ(balloon().windowOpacity(), 1.0);
}

TEST_F(ZorHintballTest, FontsAndIconAreCopiedIntoTheBalloon)
{
    TFont font = makeFont("Sans", 15, clRed);
    hint.SetTextFont(font);
    EXPECT_EQ(hint.GetTextFont().color, clRed);
    EXPECT_EQ(hint.GetTextFont().font.pointSize(), 15);
    hint.SetTitleFont(font);
    EXPECT_EQ(hint.GetTitleFont().font.pointSize(), 15);
    hint.SetTitleIcon(square(clRed));
    EXPECT_EQ(hint.GetTitleIcon().size(), QSize(24, 24));
    hint.SetBackground(square(clRed));
    // The component's background arrives as the tile of the balloon's panel.
    EXPECT_EQ(balloon().Panel().GetTile().size(), QSize(24, 24));
}

TEST_F(ZorHintballTest, LosingTheActivationHidesTheBalloon)
{
    hint.ShowTextHintBalloon("T", "text");
    // Sent by hand, so the test does not depend on how the desktop moves the activation between
    // windows.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&balloon(), &deactivate);
    EXPECT_FALSE(hint.GetVisible());
}

TEST_F(ZorHintballTest, ASpotOffTheScreenStillLaysOutTheBalloon)
{
    // On a screen that starts at 0, the room left of this spot is -5000 + 20 - 10 = -4990. The
    // text must still get a positive width.
    hint.SetFixedPoint(QPoint(-5000, -5000));
    hint.ShowTextHintBalloon("Title", QString("word ").repeated(100));
    EXPECT_TRUE(hint.GetVisible());
    EXPECT_GT(balloon().TextLabel().width(), 0);
}

TEST_F(ZorHintballTest, WithAControlTheArrowPointsAtItsCentre)
{
    QWidget control;
    control.setGeometry(200, 150, 40, 20);
    control.show();
    // Taken after show(), from the position the control really has on the screen. (20, 10) is half
    // of its 40 by 20 size.
    const QPoint centre = control.mapToGlobal(QPoint(20, 10));
    hint.SetArrowPosition(bapBottomRight);
    // The texts have to be set before the balloon is shown, since ShowHintBalloon receives only
    // the control to point at.
    balloon().SetParams("Title=T;Text=text");
    balloon().ShowHintBalloon(&control);
    EXPECT_EQ(balloon().ShownPosition(), bapBottomRight);
    // In a balloon below right the tip lies 20 columns and 2 rows inside the window, so the window
    // starts that far before the centre.
    EXPECT_EQ(balloon().pos(), centre - QPoint(20, 2));
}

TEST_F(ZorHintballTest, TheBorderFramesTheBoxAndTheTileCoversThePanel)
{
    // A fixed quadrant makes the rows predictable: the box starts at row 22 below the arrow,
    // wherever the screen would leave more room.
    hint.SetArrowPosition(bapBottomRight);
    hint.SetBorderColor(0x0000FF);
    hint.SetBackground(square(0x00FF00));
    hint.ShowTextHintBalloon("", "text");
    const QImage image = balloon().grab().toImage();
    // The middle column meets the top and bottom border away from the rounded corners and from the
    // arrow at the left.
    const int middle = balloon().width() / 2;
    EXPECT_EQ(tcolorOf(image.pixelColor(middle, 22)), 0x0000FFu);
    EXPECT_EQ(tcolorOf(image.pixelColor(middle, balloon().height() - 1)), 0x0000FFu);
    EXPECT_EQ(tcolorOf(image.pixelColor(5, 22 + 5)), 0x00FF00u);
}

}  // namespace
