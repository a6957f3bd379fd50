/*
 * Checks the hint window from measuring through placing and animating to painting, and the free
 * functions it is built from. What the window asks of its surroundings, such as the time, the
 * desktop and the animation settings, comes from callbacks in the fixture, so the results do not
 * depend on the machine's clock or screen. The hint style is a global that has to be set before
 * CalcHintRect or ActivateHint is called. Expected text sizes are measured with the window's own
 * font, which keeps the numbers valid for whatever font is installed.
 */
#include "GraphKit/hintwindow/ZorHintWindow.h"

#include "klinegraph/ChartTheme.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <span>

namespace {

using namespace GraphKit;
using Clock = std::chrono::steady_clock;

// The style is a global the host sets: every test starts from the normal one.
class HintStyle : public ::testing::Test {
protected:
    ~HintStyle() override
    {
        // Put back in the destructor, so it also happens after a failed assertion and no style
        // leaks into the next test.
        G_ZorHintWinType = hwtNormal;
        G_HintPreClose = 0;
    }
};

// A hint window on a fixed desktop, a clock the test moves and animation on.
class HintWindowTest : public HintStyle {
protected:
    HintWindowTest()
    {
        THintEnvironment environment;
        environment.now = [this] { return now; };
        // Runs in the middle of an activation, so onDesktop lets a test act while ActivateHint is
        // still at work.
        environment.desktop = [this] {
            if (onDesktop)
                onDesktop();
            return QRect(0, 0, 800, 600);
        };
        environment.pointer = [] { return QPoint(0, 0); };
        // The settings are read through this at the time of the call, so a test may change them
        // after the window was set up.
        environment.animation = [this] { return settings; };
        window.SetEnvironment(std::move(environment));
    }

    QRect textRect(const QString& text, int maxWidth = 300) const
    {
        // The height of 0 is no limit: with word wrap the result grows downwards as far as the
        // text needs.
        return QFontMetrics(window.font()).boundingRect(QRect(0, 0, maxWidth, 0), Qt::TextWordWrap, text);
    }

    TZorHintWindow window;
    // Moves only when a test adds to it, which makes the pause between two hints exact.
    Clock::time_point now = Clock::time_point() + std::chrono::hours(1);
    // The first two switches must both be on for any animation; the third picks a fade over a
    // slide.
    THintAnimationSettings settings{true, true, false};
    std::function<void()> onDesktop;
};

TEST_F(HintWindowTest, CalcHintRectFollowsTheStyle)
{
    const QRect plain = textRect(QStringLiteral("price hint"));
    const QRect twoPart = textRect(QStringLiteral("Title\nbody text"));
    struct Case {
        TZorHintWinType style;
        QString hint;
        QRect expected;
    };
    // The normal style adds 6 by 2 pixels to the text, the two-part style 16 by 8 and a shift of
    // (8, 26), with or without a tab in the hint. A tab counts as a line break, which is why
    // twoPart is measured with one. The balloon style measures nothing and keeps the width it was
    // given.
    const Case cases[] = {
        {hwtNormal, QStringLiteral("price hint"), QRect(0, 0, plain.width() + 6, plain.height() + 2)},
        {hwtMine, QStringLiteral("Title\tbody text"), QRect(8, 26, twoPart.width() + 16, twoPart.height() + 8)},
        {hwtMine, QStringLiteral("price hint"), QRect(8, 26, plain.width() + 16, plain.height() + 8)},
        {hwtBalloon, QStringLiteral("price hint"), QRect(0, 0, 300, 0)},
    };
    for (const Case& c : cases) {
        G_ZorHintWinType = c.style;
        EXPECT_EQ(window.CalcHintRect(300, c.hint), c.expected) << c.style << " " << c.hint.toStdString();
    }
}

// Lines are 18 pixels apart and the bottom stays where a nine-line hint ends.
TEST_F(HintWindowTest, OrderQueueHintKeepsNineLineBottom)
{
    G_ZorHintWinType = hwtSaleBuy;
    const QString hint = QStringLiteral("12笔\t买① 10.00\t买② 9.99");
    const int measured = textRect(QStringLiteral("12笔\n买① 10.00\n买② 9.99")).height();
    const int lineHeight = textRect(QStringLiteral("1")).height();
    const QRect rect = window.CalcHintRect(300, hint);
    // Three lines are six short of nine, so the top moves down by 6 * 18 = 108.
    EXPECT_EQ(rect.top(), 6 * 18);
    EXPECT_EQ(rect.height(), measured - 3 - 3 * (lineHeight - 18));
    // If the font's three lines measure exactly 3 * lineHeight, the font height cancels out: 3 *
    // 18 - 3 = 51.
    if (measured == 3 * lineHeight) {
        EXPECT_EQ(rect.height(), 51);
    }
}

TEST(PlaceHintRect, MovesTheWindowBackOntoTheDesktop)
{
    const QRect desktop(0, 0, 800, 600);
    struct Case {
        QRect rect;
        QPoint expected;
    };
    // Past the bottom, 590 + 20 is over 600 and the top becomes 600 - 20 = 580. A window wider
    // than the desktop cannot fit on both sides, and then its left edge is the one kept visible.
    const Case cases[] = {
        {QRect(100, 100, 50, 20), QPoint(100, 100)},   // inside
        {QRect(100, 590, 50, 20), QPoint(100, 580)},   // past the bottom
        {QRect(780, 100, 50, 20), QPoint(750, 100)},   // past the right
        {QRect(-30, 100, 50, 20), QPoint(0, 100)},     // left of the desktop
        {QRect(100, 100, 900, 20), QPoint(0, 100)},    // wider than the desktop
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceHintRect(c.rect, desktop), QRect(c.expected, c.rect.size())) << c.rect.x() << "," << c.rect.y();
}

TEST(ChooseHintAnimation, AnimatesOnlyShortHintsAfterAPause)
{
    const THintAnimationSettings slide{true, true, false};
    const THintAnimationSettings fade{true, true, true};
    struct Case {
        qint64 since;
        qsizetype length;
        THintAnimationSettings settings;
        int top;
        THintAnimation expected;
    };
    // Both limits are strict: the pause has to exceed 250 ms and the text has to be under 100
    // characters. The top is compared with the last argument, 10: at 10 or below it on the screen
    // the hint slides down, at 9 it slides up.
    const Case cases[] = {
        {251, 99, slide, 10, THintAnimation::SlideDown},
        {251, 99, slide, 9, THintAnimation::SlideUp},
        {251, 99, fade, 9, THintAnimation::Fade},
        {250, 99, fade, 10, THintAnimation::None},
        {251, 100, fade, 10, THintAnimation::None},
        {251, 99, {false, true, true}, 10, THintAnimation::None},
        {251, 99, {true, false, true}, 10, THintAnimation::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseHintAnimation(c.since, c.length, c.settings, c.top, 10), c.expected)
            << c.since << " " << c.length << " " << c.top;
}

TEST_F(HintWindowTest, ActivateHintGrowsTheBottomAndStaysOnTheDesktop)
{
    settings = {};
    window.ActivateHint(QRect(780, 590, 40, 20), QStringLiteral("hint"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Caption(), "hint");
    // The height grows from 20 to 24 before the window is placed, so the top is 600 - 24 = 576
    // rather than 580; the left is 800 - 40 = 760.
    EXPECT_EQ(window.geometry(), QRect(760, 576, 40, 24));
}

TEST_F(HintWindowTest, SecondActivationWithin250msIsNotAnimated)
{
    window.ActivateHint(QRect(10, 10, 40, 20), QStringLiteral("first"));
    EXPECT_EQ(window.LastAnimation(), THintAnimation::SlideDown);
    now += std::chrono::milliseconds(200);
    window.ActivateHint(QRect(10, 10, 40, 20), QStringLiteral("second"));
    EXPECT_EQ(window.LastAnimation(), THintAnimation::None);
    now += std::chrono::milliseconds(251);
    // The pause is long enough this time, so the 100 characters alone rule the animation out.
    window.ActivateHint(QRect(10, 10, 40, 20), QString(100, u'x'));
    EXPECT_EQ(window.LastAnimation(), THintAnimation::None);
}

// A slide still running must not carry the window back to the earlier place.
TEST_F(HintWindowTest, NewHintStopsTheRunningSlide)
{
    window.ActivateHint(QRect(10, 10, 40, 20), QStringLiteral("first"));
    ASSERT_EQ(window.LastAnimation(), THintAnimation::SlideDown);
    // The test clock has not moved, so this hint is not animated and takes its final place at
    // once.
    window.ActivateHint(QRect(200, 300, 60, 20), QStringLiteral("second"));
    QEventLoop past;
    // The slide runs on real time, not on the test clock. Waiting twice its length in an event
    // loop gives a slide left running the chance to move the window.
    QTimer::singleShot(TZorHintWindow::AnimationMs * 2, &past, &QEventLoop::quit);
    past.exec();
    EXPECT_EQ(window.geometry(), QRect(200, 300, 60, 24));
}

TEST_F(HintWindowTest, ActivationInProgressIgnoresAnother)
{
    onDesktop = [this] {
        onDesktop = nullptr;
        window.ActivateHint(QRect(200, 200, 40, 20), QStringLiteral("inner"));
    };
    // The window asks for the desktop during this call, and that is when the inner activation
    // arrives; the outer hint keeps both its text and its place.
    window.ActivateHint(QRect(10, 10, 40, 20), QStringLiteral("outer"));
    EXPECT_EQ(window.Caption(), "outer");
    EXPECT_EQ(window.geometry().topLeft(), QPoint(10, 10));
}

TEST(SplitSaleBuyBody, LaysLinesOutByTheirLabels)
{
    // Tabs separate the lines. After a two-character label the price takes five characters, a
    // leading blank included: " 10.5" fits as it is, while "12.345 x" is cut into "12.34" and the
    // tail "5 x". Lines without a label go whole into lead.
    const auto lines = SplitSaleBuyBody(QStringLiteral("队列\t买① 10.5\t买②12.345 x\tend"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_FALSE(lines[0].labelled);
    EXPECT_EQ(lines[0].lead, "队列");
    EXPECT_EQ(lines[1].lead, "买①");
    EXPECT_EQ(lines[1].price, " 10.5");
    EXPECT_EQ(lines[2].lead, "买②");
    EXPECT_EQ(lines[2].price, "12.34");
    EXPECT_EQ(lines[2].tail, "5 x");
    EXPECT_FALSE(lines[3].labelled);
    EXPECT_TRUE(SplitSaleBuyBody(QStringLiteral("no labels")).empty());
}

TEST(SplitSaleBuyBody, FourCharacterPriceGetsABlank)
{
    // "9.50" is one short of the five characters and is padded at the end; the blank does not
    // disturb the conversion to a number. Text that is no number converts to 0.
    const auto lines = SplitSaleBuyBody(QStringLiteral("卖①9.50"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].price, "9.50 ");
    EXPECT_DOUBLE_EQ(SaleBuyPriceValue(lines[0].price), 9.5);
    EXPECT_EQ(SaleBuyPriceValue(QStringLiteral("--")), 0);
}

// Sell hints label five levels only: the sixth is a plain line.
TEST(SplitSaleBuyBody, SellLabelsStopAtTheFifth)
{
    QStringList body;
    // Puts the same price behind seven labels, of which the first five must be recognised. The
    // sixth then keeps label and price together in lead.
    for (const QStringView label : std::span(S_NUMS).first(HintBuyLevels))
        body << label.toString() + QStringLiteral("1.00");
    const auto lines = SplitSaleBuyBody(body.join(u'\t'));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_TRUE(lines[4].labelled);
    EXPECT_FALSE(lines[5].labelled);
    EXPECT_EQ(lines[5].lead, "卖⑥1.00");
}

class HintPaintTest : public HintWindowTest {
protected:
    HintPaintTest()
    {
        // Theme colours are written as $BBGGRR, so 0xFF0000 is blue, while 0x00FF00 is green
        // either way.
        theme->chart->colors = {{QStringLiteral("HintMineBK"), 0x00FF00}, {QStringLiteral("HintMineTitle"), 0xFF0000}};
        palettehub::ColorThemeServices.set(theme);
    }
    // The theme service is global; left set, it would colour the windows of later tests.
    ~HintPaintTest() override { palettehub::ColorThemeServices.reset(); }

    std::shared_ptr<graphkittest::ChartTheme> theme = std::make_shared<graphkittest::ChartTheme>();
};

TEST_F(HintPaintTest, OrderQueueHintFillsTitleBandAndBackground)
{
    G_ZorHintWinType = hwtSaleBuy;
    settings = {};
    // Replaces the whole table, so the colours can come only from this style's own keys and not
    // from those of the two-part style.
    theme->chart->colors = {{QStringLiteral("HintFastBK"), 0x00FF00}, {QStringLiteral("HintFastTitle"), 0xFF0000}};
    window.ActivateHint(QRect(10, 10, 200, 80), QStringLiteral("12笔\t买①10.00\t买②9.99"));
    const QImage image = window.grab().toImage();
    // x = 190 lies near the right edge of the 200 pixels, beyond the text, so the pixel shows the
    // fill and not a letter.
    EXPECT_EQ(image.pixelColor(190, 5), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(190, 60), QColor(0, 255, 0));
}

TEST_F(HintPaintTest, TwoPartHintFillsTitleBandAndBackground)
{
    G_ZorHintWinType = hwtMine;
    settings = {};
    window.ActivateHint(QRect(10, 10, 120, 56), QStringLiteral("T\tbody"));
    const QImage image = window.grab().toImage();
    EXPECT_EQ(image.pixelColor(100, 5), QColor(0, 0, 255));   // title band, $BBGGRR blue
    EXPECT_EQ(image.pixelColor(100, 40), QColor(0, 255, 0));  // background
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 255, 0));     // no frame
}

}  // namespace
