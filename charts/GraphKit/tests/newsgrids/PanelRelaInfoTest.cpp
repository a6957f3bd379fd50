/*
 * Shows a panel of news titles at a known size and checks which lines it lists, paints and
 * reports. The data sets the scroll bar's range, the bar's position sets the first item, and a
 * pointer position becomes a line and then an item index for the click handler. Clicks, wheel
 * turns and pointer moves are sent as events, and results come from the bar, the recorded indices
 * and rendered pixels. The font tests replace the global theme service for the length of one call
 * and then clear it, so that other tests see none.
 */
#include "GraphKit/newsgrids/PanelRelaInfo.h"

#include "GraphKit/gridbase/ZorScrollBarX.h"
#include "GridTestSupport.h"
#include "ThemeFakes.h"
#include "PointerEvents.h"

#include <QCoreApplication>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace GraphKit {
namespace {

using GraphKitTest::clickAt;
using GraphKitTest::moveTo;

// Each call makes a new list, even for the same count. The panel tells lists apart by the shared
// object and not by content, so a test that needs the same list has to keep the pointer.
TRelaInfoData items(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("标题%1\t2012-05-06 9:30:00").arg(i);
    return std::make_shared<const QStringList>(lines);
}

// Whether the widget took the turn.
bool turnWheel(QWidget& widget, int delta)
{
    const QPoint at(10, 10);
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
    return event.isAccepted();
}

// A panel 200 x 100 (five whole lines of 19 pixels) that records the clicks.
class PanelRelaInfoTest : public ::testing::Test {
protected:
    PanelRelaInfoTest()
    {
        panel.SetOnRowClick([this](int index) { clicks.push_back(index); });
        showAt(panel, 200, 100);
    }

    TZorScrollBarX& bar() { return *panel.findChild<TZorScrollBarX*>(); }
    // Moves before clicking, as a real mouse would; the move alone already sets the panel's hot
    // line.
    void clickLine(int y)
    {
        moveTo(panel, QPoint(60, y));
        clickAt(panel, QPoint(60, y));
    }

    TPanelRelaInfo panel;
    std::vector<int> clicks;
};

// Ten items on five lines give a maximum of 10 - 5 = 5. When everything fits, the bar hides but
// its maximum stays at 1, so the maximum can't tell whether there is anything to scroll.
TEST_F(PanelRelaInfoTest, ShowsTheBarOnlyWhenTheItemsOutnumberTheWholeLines)
{
    const struct {
        int count;
        bool barShown;
        int max;
    } cases[] = {{10, true, 5}, {5, false, 1}, {6, true, 1}, {0, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        panel.SetData(items(c.count));
        EXPECT_EQ(bar().isVisible(), c.barShown);
        EXPECT_EQ(bar().GetMax(), c.max);
        EXPECT_EQ(bar().GetPosition(), 0);
    }
    panel.SetData(items(10));
    EXPECT_EQ(bar().geometry(), QRect(200 - bar().width(), 2, bar().width(), 96));
}

TEST_F(PanelRelaInfoTest, TheSameListChangesNothingAndANewOneStartsAtTheTop)
{
    const TRelaInfoData list = items(10);
    panel.SetData(list);
    bar().SetPosition(3);
    panel.SetData(list);
    EXPECT_EQ(bar().GetPosition(), 3);
    panel.SetData(items(10));
    EXPECT_EQ(bar().GetPosition(), 0);
}

TEST_F(PanelRelaInfoTest, AClickReportsTheItemOfTheLineUnderThePointer)
{
    panel.SetData(items(10));
    bar().SetPosition(3);
    clickLine(50);
    clickLine(10);
    EXPECT_EQ(clicks, (std::vector<int>{5, 3}));
}

TEST_F(PanelRelaInfoTest, AClickBelowTheLastItemReportsNothing)
{
    panel.SetData(items(2));
    clickLine(70);
    clickLine(25);
    EXPECT_EQ(clicks, (std::vector<int>{1}));
}

// The data is kept while tab 1 is shown, so returning to tab 0 brings the bar back without another
// SetData.
TEST_F(PanelRelaInfoTest, TabOneListsNothingAndReportsNoClicks)
{
    panel.SetData(items(10));
    panel.SetTabIndex(1);
    EXPECT_FALSE(bar().isVisible());
    clickLine(50);
    EXPECT_TRUE(clicks.empty());
    const QImage picture = shot(panel);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(picture.pixel(x, y), QColor(Qt::black).rgb()) << x << "," << y;
    }
    panel.SetTabIndex(0);
    EXPECT_TRUE(bar().isVisible());
}

TEST_F(PanelRelaInfoTest, TheWheelMovesTheBarOneLineAndIsTakenOverThePanel)
{
    panel.SetData(items(10));
    turnWheel(panel, -120);
    turnWheel(panel, -120);
    EXPECT_EQ(bar().GetPosition(), 2);
    turnWheel(panel, 120);
    EXPECT_EQ(bar().GetPosition(), 1);
    turnWheel(panel, -40);  // a touchpad's small steps add up to a notch
    turnWheel(panel, -40);
    EXPECT_EQ(bar().GetPosition(), 1);
    turnWheel(panel, -40);
    EXPECT_EQ(bar().GetPosition(), 2);
    panel.SetData(items(3));
    EXPECT_TRUE(turnWheel(panel, -120));  // taken, though there is nothing to scroll
    EXPECT_FALSE(bar().isVisible());
    panel.setEnabled(false);
    // The first point lies inside the panel and is refused because the panel is disabled; the
    // second lies beyond its 200 pixels of width.
    EXPECT_FALSE(panel.ReceiveMouseWheel(panel.mapToGlobal(QPoint(10, 10))));
    EXPECT_FALSE(panel.ReceiveMouseWheel(panel.mapToGlobal(QPoint(300, 10))));
}

// At 200 pixels all ten lines of 19 fit, so the bar goes; at 60 only three do, which leaves a
// maximum of 10 - 3 = 7.
TEST_F(PanelRelaInfoTest, ResizingRefitsTheBar)
{
    panel.SetData(items(10));
    panel.resize(200, 200);
    EXPECT_FALSE(bar().isVisible());
    panel.resize(200, 60);
    EXPECT_TRUE(bar().isVisible());
    EXPECT_EQ(bar().GetMax(), 7);
}

TEST_F(PanelRelaInfoTest, PaintsTheLineUnderThePointerWithItsBandAndMarker)
{
    TPanelRelaInfoTheme theme = TPanelRelaInfo::DefaultTheme;
    // Pure green reads the same whether red or blue comes first in the number.
    theme.SelectColor = 0x00FF00;
    panel.SetColorTheme(theme);
    panel.SetData(items(3));
    moveTo(panel, QPoint(60, 4 + 19 + 5));
    EXPECT_EQ(panel.GetRowIndex(), 1);
    const QImage picture = shot(panel);
    const QRgb marker = qRgb(0x99, 0x10, 0x10);
    // Line 0 (y 3) is cold: its marker at (16 - 11, 3 + 5), no band.
    EXPECT_EQ(picture.pixel(5, 8), marker);
    EXPECT_EQ(picture.pixel(11, 11), marker);  // the double arrow's tip
    EXPECT_EQ(picture.pixel(19, 3), QColor(Qt::black).rgb());
    // Line 1 (y 22) is hot: the marker at (7, 23) and the band from x 18, y 20.
    EXPECT_EQ(picture.pixel(7, 23), marker);
    // The band starts two pixels above its line and is 19 high, from y 20 to 38, and runs to the
    // right edge at x 199. The pixels just outside, at x 17 and y 39, must stay black.
    EXPECT_EQ(picture.pixel(18, 20), QColor(Qt::green).rgb());
    EXPECT_EQ(picture.pixel(17, 20), QColor(Qt::black).rgb());
    EXPECT_EQ(picture.pixel(199, 38), QColor(Qt::green).rgb());
    EXPECT_EQ(picture.pixel(199, 39), QColor(Qt::black).rgb());
}

// The exception has to stop in the panel, because Qt does not support one passing through its
// event delivery.
TEST_F(PanelRelaInfoTest, AThrowingClickHandlerIsCaught)
{
    panel.SetData(items(3));
    panel.SetOnRowClick([](int) { throw std::runtime_error("handler"); });
    EXPECT_NO_THROW(clickLine(10));
}

// A theme whose font set has the given scale and an 11-point content font.
class ScaledFonts : public palettehub::IFontSet {
public:
    class ContentFont : public palettehub::IZorFont {
    public:
        QFont Font() override { return QFont(QStringLiteral("宋体"), 11); }
        void AssignTo(QFont& target) override { target = Font(); }
        void ApplyTo(QPainter&, palettehub::TColor) override {}
    };
    explicit ScaledFonts(long double scale) : scale_(scale) {}
    long double GetAmplification() override { return scale_; }
    QString GetFontSetName() override { return {}; }
    // Only the content font exists; another key gets null.
    std::shared_ptr<palettehub::IZorFont> GetFont(const QString& key) override
    {
        return key == QStringLiteral("content") ? std::make_shared<ContentFont>() : nullptr;
    }
    void ApplyFont(const QString&, QFont&) override {}

private:
    long double scale_;
};

// Builds its font set once and hands out that same one, so the scale stays fixed for the theme's
// life.
class ScaledTheme : public themefakes::FakeTheme {
public:
    explicit ScaledTheme(long double scale) : fonts_(std::make_shared<ScaledFonts>(scale)) {}
    std::shared_ptr<palettehub::IFontSet> GetCurFontSet() override { return fonts_; }

private:
    std::shared_ptr<ScaledFonts> fonts_;
};

TEST(PanelRelaInfoFont, WithoutAFontSetKeepsItsLineHeightAndSize)
{
    TPanelRelaInfo panel;
    panel.ResetFont();
    EXPECT_EQ(panel.GetROW_HEIGHT(), 19);
    EXPECT_EQ(panel.GetFontSize(), 9);
}

// The height is 19 times the scale, cut to whole pixels: 1.25 gives 23.75 and so 23, 0.99 gives
// 18.81 and so 18. Zero, negative and NaN scales fall back to 19, while the font size still comes
// from the content font.
TEST(PanelRelaInfoFont, TakesTheLineHeightAndSizeFromTheFontSet)
{
    const struct {
        long double scale;
        int rowHeight;
    } cases[] = {
        {1.25L, 23}, {1, 19}, {0.99L, 18},
        // The empty set of a font set that did not load answers 0: the lines keep their designed height.
        {0, 19}, {-2, 19}, {std::numeric_limits<long double>::quiet_NaN(), 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.scale));
        TPanelRelaInfo panel;
        // Set only after the panel is built, so the values checked come from ResetFont. The
        // service is global and is cleared before the checks.
        palettehub::ColorThemeServices.set(std::make_shared<ScaledTheme>(c.scale));
        panel.ResetFont();
        palettehub::ColorThemeServices.reset();
        EXPECT_EQ(panel.GetROW_HEIGHT(), c.rowHeight);
        EXPECT_EQ(panel.GetFontSize(), 11);
    }
}

// Zero and negative heights are raised to at least 1. The largest int is cut to Qt's widget limit,
// because multiplying it by a line number would overflow. Layout, a pointer move and a paint then
// run with each resulting height.
TEST(PanelRelaInfoFont, ALineIsAtLeastOnePixelAndAtMostAWidgetHigh)
{
    TPanelRelaInfo panel;
    panel.SetData(items(3));
    showAt(panel, 100, 50);
    for (const int height : {0, -5, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(height);
        panel.SetROW_HEIGHT(height);
        EXPECT_GE(panel.GetROW_HEIGHT(), 1);
        EXPECT_LE(panel.GetROW_HEIGHT(), QWIDGETSIZE_MAX);
        panel.CheckLayout();
        moveTo(panel, QPoint(60, 30));
        EXPECT_NO_THROW(shot(panel));
    }
}

}  // namespace
}  // namespace GraphKit
