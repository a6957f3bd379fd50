/*
 * Checks red, green and fore markers and their hint bubbles, from text and shape to opening and
 * closing. The RedGreenHints functions are tested as plain calculations, without a theme or a
 * window. Marker tests run on a fixture that fills the colour service and then loads the colours,
 * which belong to the class and are shared by its markers. Bubble tests place a marker on a chart,
 * call ShowHintWindow and look at the result through OpenHint, which is null while no bubble is
 * open.
 */
#include "ZorControl/general/markers/detail/RedGreen.h"

#include "ZorControl/general/datamodel/detail/DMLabel.h"

#include "ThemeFakes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace ZorControl;

namespace {

// Sets the theme's marker colours and restores the empty service afterwards.
class RedGreenTest : public ::testing::Test {
protected:
    RedGreenTest()
    {
        theme->colors->colors = {{"PriceUp", 0x0000FF}, {"PriceDown", 0x00FF00}, {"RedGreenFore", 0xFF0000},
                                 {"Backgd", 0x101010}, {"Normal", 0xFFFFFF}};
        palettehub::ColorThemeServices.set(theme);
        // Has to follow the set above: without a service MakeSkin leaves the colours as they were.
        TRedGreenHintControl::MakeSkin();
    }
    ~RedGreenTest() override { palettehub::ColorThemeServices.reset(); }

    // Paints straight into a black image, so the marker need not be visible and untouched pixels
    // stay black.
    QImage shot(TRedGreenHintControl& marker)
    {
        QImage image(marker.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter canvas(&image);
        marker.Paint(canvas);
        return image;
    }

    std::shared_ptr<themefakes::FakeTheme> theme = std::make_shared<themefakes::FakeTheme>();
};

TEST(RedGreenHintsTest, RedAndGreenTextsCarryThePriceInTheKindColourAndTheMoment)
{
    // The moment is read by its decimal digits: 202405061035 is 2024, 05, 06, 10, 35. The price is
    // rounded to two places, and the colour is written in decimal, 0x0000FF as 255. The hint
    // argument does not appear in the text.
    EXPECT_EQ(RedGreenHints::HintText(rgtRed, 202405061035, 12.345L, " ", 0x0000FF),
              QStringLiteral("触发价: <Font Color=255>12.35</Font>    2024/05/06 10:35"));
    EXPECT_EQ(RedGreenHints::HintText(rgtGreen, 202401020905, 3, "ignored", 0x00FF00),
              QStringLiteral("触发价: <Font Color=65280>3.00</Font>    2024/01/02 09:05"));
}

TEST(RedGreenHintsTest, ForeTextPutsEveryHintPartOnItsOwnLine)
{
    // This kind takes a 14-digit moment but prints only its date. Each semicolon of the hint
    // becomes a carriage return.
    EXPECT_EQ(RedGreenHints::HintText(rgtFore, 20240506103000, 0, "A;B", 0),
              QStringLiteral("2024/05/06 明日早知道:\rA\rB"));
    EXPECT_EQ(RedGreenHints::HintText(rgtFore, 0, 0, "", 0), QStringLiteral("00/00/00 明日早知道:\r"));
}

TEST(RedGreenHintsTest, RegionHasItsArrowTowardsTheMarker)
{
    // The last two arguments are height, then width. The arrow takes 8 pixels of the height and
    // its tip sits at half the width: here the body runs from y 8 to 50 and the tip is at (50, 0).
    const QPolygon down = RedGreenHints::GetRegion(hwpDown, 0, 0, 50, 100);
    EXPECT_EQ(down, QPolygon({{0, 8}, {50, 8}, {50, 0}, {58, 8}, {100, 8}, {100, 50}, {0, 50}, {0, 8}}));
    // With the offset 1, the bubble ends at x 1 + 98 = 99 and y 1 + 48 = 49; the body stops 8
    // pixels earlier, at 41.
    const QPolygon up = RedGreenHints::GetRegion(hwpUp, 1, 1, 48, 98);
    EXPECT_EQ(up, QPolygon({{1, 1}, {99, 1}, {99, 41}, {58, 41}, {50, 49}, {50, 41}, {1, 41}, {1, 1}}));
}

TEST(RedGreenHintsTest, DownBubbleHangsBelowTheMarkerAndUpBubbleSitsAbove)
{
    const QRect marker(200, 100, 10, 10);
    // The margins widen the label's 60 by 20 to 98 by 40 (60 + 19 + 19 and 20 + 14 + 6). Half of
    // 98 is taken from the marker's middle, x 205, so the arrow points at it.
    const QRect down = RedGreenHints::HintRect(hwpDown, QSize(60, 20), marker);
    EXPECT_EQ(down, QRect(205 - 49, 110, 98, 40));
    const QRect up = RedGreenHints::HintRect(hwpUp, QSize(60, 20), marker);
    EXPECT_EQ(up, QRect(205 - 49, 100 - 40, 98, 40));
    EXPECT_EQ(RedGreenHints::LabelMargins(hwpUp), QMargins(19, 6, 19, 14));
    EXPECT_EQ(RedGreenHints::LabelMargins(hwpDown), QMargins(19, 14, 19, 6));
}

TEST_F(RedGreenTest, MakeSkinLoadsTheClassWideColours)
{
    EXPECT_EQ(TRedGreenHintControl::KindColor(rgtRed), TColor(0x0000FF));
    EXPECT_EQ(TRedGreenHintControl::KindColor(rgtGreen), TColor(0x00FF00));
    EXPECT_EQ(TRedGreenHintControl::KindColor(rgtFore), TColor(0xFF0000));
    EXPECT_EQ(TRedGreenHintControl::HintBackColor(), TColor(0x101010));
    EXPECT_EQ(TRedGreenHintControl::HintFontColor(), TColor(0xFFFFFF));
    palettehub::ColorThemeServices.reset();
    TRedGreenHintControl::MakeSkin();  // no service: the colours stay
    EXPECT_EQ(TRedGreenHintControl::KindColor(rgtRed), TColor(0x0000FF));
}

TEST_F(RedGreenTest, ANewMarkerIsHiddenAndTenByTen)
{
    TRedGreenHintControl marker;
    EXPECT_FALSE(marker.isVisible());
    EXPECT_EQ(marker.size(), QSize(10, 10));
    EXPECT_EQ(marker.GetHint(), QStringLiteral(" "));
    EXPECT_TRUE(marker.GetShowHint());
}

TEST_F(RedGreenTest, RedPointsUpAndGreenPointsDown)
{
    TRedGreenHintControl marker;
    const QColor red(255, 0, 0);
    const QColor green(0, 255, 0);
    // A new marker is of the red kind, so no type is set before the first picture.
    QImage image = shot(marker);
    EXPECT_EQ(image.pixelColor(5, 1), red);  // the tip at the top
    EXPECT_EQ(image.pixelColor(1, 8), red);  // the wide base at the bottom
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::black));
    marker.SetRedGreenType(rgtGreen);
    image = shot(marker);
    EXPECT_EQ(image.pixelColor(1, 1), green);
    EXPECT_EQ(image.pixelColor(5, 8), green);
    EXPECT_EQ(image.pixelColor(1, 8), QColor(Qt::black));
    marker.SetRedGreenType(rgtFore);
    EXPECT_EQ(shot(marker).pixelColor(5, 1), QColor(0, 0, 255));
}

TEST_F(RedGreenTest, ADownMarkerShowsItsBubbleBelowItselfWithTheArrowOnTop)
{
    // The chart is declared before the marker so that the marker is destroyed first and leaves its
    // parent; the other way round the chart would delete an object on the stack.
    QWidget chart;
    chart.resize(400, 300);
    TRedGreenHintControl marker(&chart);
    marker.move(200, 100);
    marker.SetDateTime(202405061035);
    marker.SetPrice(9.5L);
    marker.SetHintWindowPos(hwpDown);
    marker.show();
    chart.show();
    marker.ShowHintWindow();
    TRedGreenHintWindow* bubble = marker.OpenHint();
    ASSERT_NE(bubble, nullptr);
    const QPoint markerBottom = marker.mapToGlobal(QPoint(5, 10));
    EXPECT_EQ(bubble->geometry().top(), markerBottom.y());
    // One pixel of tolerance covers the rounding when a width is halved.
    EXPECT_NEAR(bubble->geometry().center().x(), markerBottom.x(), 1);
    EXPECT_EQ(bubble->GetLabel()->geometry().topLeft(), QPoint(19, 14));
    EXPECT_EQ(bubble->GetLabel()->GetCaption(),
              QStringLiteral("触发价: <Font Color=%1>9.50</Font>    2024/05/06 10:35").arg(0x0000FF));
    EXPECT_EQ(bubble->GetLabel()->GetFont().color, TColor(0xFFFFFF));
    // the window's shape: the arrow's tip at the top middle, the top corners cut away
    const QRegion mask = bubble->mask();
    // The arrow leans right from its tip: at y 4 it covers about 4 pixels to the right of the
    // middle, so the probe sits 1 pixel to that side. The body begins at y 8, which puts (1, 1)
    // outside and (1, 10) inside.
    EXPECT_TRUE(mask.contains(QPoint(bubble->width() / 2 + 1, 4)));
    EXPECT_FALSE(mask.contains(QPoint(1, 1)));
    EXPECT_TRUE(mask.contains(QPoint(1, 10)));
}

TEST_F(RedGreenTest, AChangeRebuildsAnOpenBubbleAndHidingTheHintClosesIt)
{
    QWidget chart;
    chart.resize(400, 300);
    TRedGreenHintControl marker(&chart);
    marker.move(200, 150);
    marker.SetRedGreenType(rgtFore);
    marker.SetHint("A;B");
    marker.show();
    chart.show();
    marker.ShowHintWindow();
    ASSERT_NE(marker.OpenHint(), nullptr);
    EXPECT_LT(marker.OpenHint()->geometry().bottom(), marker.mapToGlobal(QPoint(0, 0)).y());  // hwpUp: above
    // A setter refreshes the open bubble by itself, with no second ShowHintWindow. The bubble is
    // fetched again, so the test does not depend on the same window being kept.
    marker.SetDateTime(20240506000000);
    EXPECT_EQ(marker.OpenHint()->GetLabel()->GetCaption(), QStringLiteral("2024/05/06 明日早知道:\rA\rB"));
    marker.SetShowHint(false);
    EXPECT_EQ(marker.OpenHint(), nullptr);
    // Switching hints off also blocks later requests, besides closing the open bubble.
    marker.ShowHintWindow();
    EXPECT_EQ(marker.OpenHint(), nullptr);
}

TEST_F(RedGreenTest, HidingTheChartClosesAnOpenBubble)
{
    // the bubble is a window of its own: it would stay on screen over whatever replaced the chart
    QWidget chart;
    chart.resize(400, 300);
    TRedGreenHintControl marker(&chart);
    marker.move(200, 150);
    marker.show();
    chart.show();
    marker.ShowHintWindow();
    ASSERT_NE(marker.OpenHint(), nullptr);
    // Only the parent is hidden here; the marker has to notice that it went out of view with it.
    chart.hide();
    EXPECT_EQ(marker.OpenHint(), nullptr);
}

TEST_F(RedGreenTest, TheBubbleForgetsAFreedMarker)
{
    QWidget chart;
    auto marker = std::make_unique<TRedGreenHintControl>(&chart);
    TRedGreenHintWindow bubble;
    // CalcHintRect ties the marker to the window without owning it. Once the marker is deleted,
    // GetMarker has to give null, not a stale pointer.
    bubble.CalcHintRect(0, {}, marker.get());
    EXPECT_EQ(bubble.GetMarker(), marker.get());
    marker.reset();
    EXPECT_EQ(bubble.GetMarker(), nullptr);
    QImage image(50, 50, QImage::Format_RGB32);
    bubble.resize(50, 50);
    bubble.render(&image);  // paints without its marker
}

}  // namespace
