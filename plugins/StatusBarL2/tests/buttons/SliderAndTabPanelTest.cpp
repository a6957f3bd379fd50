// The speed slider and the tab panel of the information settings.
#include "StatusBarL2/buttons/MiscPageControl.h"
#include "StatusBarL2/buttons/SpeedSlider.h"

#include "StatusBarL2/tests/buttons/MouseInput.h"

#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace StatusBarL2 {
namespace {

using namespace statusbartest;

// Tests two hand-drawn controls through mouse input and grabbed pixels. The slider fixture is 260
// wide with a margin of 18, which leaves a track of 224 from x 18, and its handler counts changes.
// The tab panel fixture has three tabs and a handler that records each index it is asked about and
// answers with a flag the test can set. Tests on a page control build their own panel, because
// they need child widgets and no handler.
class SpeedSlider : public ::testing::Test {
protected:
    SpeedSlider()
    {
        slider.resize(260, 18);
        slider.SetMargin(18);
        slider.SetOnChange([this](QObject* sender) {
            ++changes;
            EXPECT_EQ(sender, &slider);
        });
    }
    TzorMiscProgressBar slider;
    int changes = 0;
};

TEST_F(SpeedSlider, StartsAtThirty)
{
    TzorMiscProgressBar fresh;
    EXPECT_EQ(fresh.GetVolume(), 30);
    EXPECT_EQ(fresh.GetMargin(), 0);
    EXPECT_EQ(fresh.GetMarginEdge(), 3);
    EXPECT_EQ(fresh.size(), QSize(49, 16));
    EXPECT_EQ(fresh.property("Tag").toInt(), 99);
    EXPECT_EQ(fresh.cursor().shape(), Qt::PointingHandCursor);
}

// Where a click lands on a track of 260 - 2 x 18: the mouse stops 2 pixels
// short of the track's right end, so it never reaches 100.
TEST_F(SpeedSlider, AClickSetsTheValueUnderTheMouse)
{
    struct Case {
        int x;
        int volume;
    };
    // The value is the share of the track, cut to a whole number: (130 - 18) * 100 / 224 = 50. At
    // 240 it is 222 * 100 / 224 = 99, and positions further out are first pulled back to the
    // nearest limit.
    for (const Case& c : {Case{0, 0}, Case{18, 0}, Case{130, 50}, Case{240, 99}, Case{259, 99}, Case{-40, 0},
                          Case{400, 99}}) {
        press(slider, {c.x, 5});
        release(slider, {c.x, 5});
        EXPECT_EQ(slider.GetVolume(), c.volume) << "x " << c.x;
    }
}

TEST_F(SpeedSlider, FollowsTheMouseOnlyWhileTheLeftButtonIsHeld)
{
    // The helper reports the left button as held in its moves, so the slider must go by a press it
    // has seen itself and not by the event's buttons.
    move(slider, {130, 5});
    EXPECT_EQ(slider.GetVolume(), 30);
    press(slider, {130, 5});
    EXPECT_EQ(slider.GetVolume(), 30) << "the press alone changes nothing";
    move(slider, {74, 5});
    // (74 - 18) * 100 / 224 = 25.
    EXPECT_EQ(slider.GetVolume(), 25);
    // The release sets the value too, here 0 from left of the track, and ends the drag: the next
    // move has no effect.
    release(slider, {0, 5});
    EXPECT_EQ(slider.GetVolume(), 0);
    move(slider, {130, 5});
    EXPECT_EQ(slider.GetVolume(), 0);
    press(slider, {130, 5}, Qt::RightButton);
    release(slider, {130, 5}, Qt::RightButton);
    EXPECT_EQ(slider.GetVolume(), 0);
}

TEST_F(SpeedSlider, SetVolumeCapsAtAHundredOnly)
{
    struct Case {
        int value;
        int volume;
    };
    // There is a cap at the top but none below: -5 is stored as it is.
    for (const Case& c : {Case{100, 100}, Case{150, 100}, Case{-5, -5}, Case{0, 0}}) {
        slider.SetVolume(c.value);
        EXPECT_EQ(slider.GetVolume(), c.volume) << c.value;
    }
    // One event per call, even for 150, which leaves the volume at 100: the value asked for
    // counts, not the capped one.
    EXPECT_EQ(changes, 4);
    slider.SetVolume(0);
    EXPECT_EQ(changes, 4) << "no change, no event";
}

TEST_F(SpeedSlider, ATrackWithoutWidthChangesNothing)
{
    // The two margins take 36, so the track is 0 and then -6 wide. The share of such a track
    // cannot be worked out, and the click must leave the value alone.
    for (const int width : {36, 30}) {
        slider.resize(width, 18);
        press(slider, {width - 1, 5});
        release(slider, {width - 1, 5});
        EXPECT_EQ(slider.GetVolume(), 30);
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(SpeedSlider, DrawsTheIndicatorAtTheValue)
{
    QImage track(224, 8, QImage::Format_RGB32);
    track.fill(Qt::green);
    QImage indicator(9, 9, QImage::Format_RGB32);
    indicator.fill(Qt::blue);
    // White marks the places covered by neither the track nor the indicator.
    slider.SetColor(0xFFFFFF);
    slider.SetBackground(track);
    slider.SetPosIndi(indicator);
    slider.SetVolume(50);
    // The track from x 18 at y 2; the indicator centred on 18 + 112.
    EXPECT_EQ(shownColor(slider, {20, 4}), QColor(Qt::green));
    EXPECT_EQ(shownColor(slider, {130, 4}), QColor(Qt::blue));
    EXPECT_EQ(shownColor(slider, {130, 15}), QColor(Qt::white));
    // -5 percent of 224 is about -11, so the indicator is centred near x 7 and covers x 10.
    slider.SetVolume(-5);
    EXPECT_EQ(shownColor(slider, {130, 4}), QColor(Qt::green));
    EXPECT_EQ(shownColor(slider, {10, 4}), QColor(Qt::blue)) << "left of the track";
}

// A panel 300 x 200 with three tabs of 60.
class TabPanel : public ::testing::Test {
protected:
    TabPanel()
    {
        panel.resize(300, 200);
        panel.SetTabs({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
        // The panel asks before it switches; the handler answers through allowChange.
        panel.SetOnTabClick([this](QObject*, int index, bool& allowChange) {
            asked.push_back(index);
            allowChange = allow;
        });
    }
    void clickAt(int x, int y = 10)
    {
        press(panel, {x, y});
        release(panel, {x, y});
    }

    TPanel panel;
    std::vector<int> asked;
    bool allow = true;
};

TEST_F(TabPanel, AClickSelectsTheTabUnderIt)
{
    // One pixel is left free on each side: 300 - 2 = 298. The strip ends at y 23, so a click at y
    // 30 is below it.
    EXPECT_EQ(panel.StripRect(), QRect(1, 1, 298, 23));
    clickAt(170);
    EXPECT_EQ(panel.GetActiveIndex(), 2);
    // Three tabs of 60 end at 180, so this is the empty rest of the strip.
    clickAt(180);
    EXPECT_EQ(panel.GetActiveIndex(), 2) << "beyond the last tab";
    clickAt(130);
    EXPECT_EQ(panel.GetActiveIndex(), 2) << "in the active tab";
    clickAt(10, 30);
    EXPECT_EQ(panel.GetActiveIndex(), 2) << "below the strip";
    clickAt(10);
    EXPECT_EQ(panel.GetActiveIndex(), 0);
    // Only the two clicks that would change the tab reached the handler.
    EXPECT_EQ(asked, (std::vector<int>{2, 0}));
}

TEST_F(TabPanel, TheHandlerMayKeepTheActiveTab)
{
    allow = false;
    clickAt(70);
    // The handler was asked about tab 1, and its refusal left tab 0 active.
    EXPECT_EQ(asked, std::vector<int>{1});
    EXPECT_EQ(panel.GetActiveIndex(), 0);
}

TEST_F(TabPanel, AnActiveIndexBeyondTheCaptionsIgnoresClicksAndGoesBackOnPaint)
{
    panel.SetActiveIndex(5);
    // The index is stored unchecked with only three captions; painting is what puts it back to 0,
    // so this check has to come before the grab.
    EXPECT_EQ(panel.GetActiveIndex(), 5);
    clickAt(70);
    EXPECT_TRUE(asked.empty());
    panel.grab();
    EXPECT_EQ(panel.GetActiveIndex(), 0);
}

TEST_F(TabPanel, PaintsTheStripTheTabsAndTheArea)
{
    panel.SetColor(0x00FF00);
    QImage active(60, 23, QImage::Format_RGB32);
    active.fill(Qt::blue);
    // The panel reads its frame colour from this pixel in the bottom row, so it must be set before
    // SetActivePage. Red 0x10, green 0x20 and blue 0x30 become 0x302010.
    active.setPixel(3, 22, qRgb(0x10, 0x20, 0x30));
    panel.SetActivePage(active);
    EXPECT_EQ(panel.GetFrameColor(), 0x302010u);
    QImage inactive(60, 23, QImage::Format_RGB32);
    // Magenta is transparent in the tab pictures, so the strip's own colour shows through the
    // second tab.
    inactive.fill(0xFF00FF);
    panel.SetInactivePage(inactive);
    EXPECT_EQ(shownColor(panel, {30, 3}), QColor(Qt::blue)) << "the active tab";
    EXPECT_EQ(shownColor(panel, {100, 3}), QColor(0xFF, 0xCC, 0xCC)) << "the strip through a transparent tab";
    EXPECT_EQ(shownColor(panel, {150, 24}), QColor(0x10, 0x20, 0x30)) << "the frame line";
    EXPECT_EQ(shownColor(panel, {150, 100}), QColor(Qt::green));
}

TEST_F(TabPanel, TakesOverThePagesOfItsPageControl)
{
    TPanel host;
    // The panel finds the page control among its children; nothing hands it over.
    auto* pages = new QTabWidget(&host);
    for (const char* caption : {"走马灯", "消息中心"})
        pages->addTab(new QLabel(QString::fromUtf8(caption)), QString::fromUtf8(caption));
    host.resize(300, 200);
    host.RedrawTab();
    EXPECT_EQ(host.GetTabs(), (QStringList{QStringLiteral("走马灯"), QStringLiteral("消息中心")}));
    EXPECT_FALSE(pages->isTabVisible(0));
    EXPECT_FALSE(pages->isTabVisible(1));
    // The pages fill the area below the strip and its frame line: 25 from the top and 1 from the
    // bottom leave 200 - 26 = 174.
    EXPECT_EQ(pages->geometry(), QRect(1, 25, 298, 174));

    pages->setTabText(0, QStringLiteral("changed"));
    host.RedrawTab();
    EXPECT_EQ(host.GetTabs().front(), QStringLiteral("走马灯")) << "taken once";

    // x 70 is in the second tab. No click handler is set on this panel, and the switch goes
    // through and takes the page control along.
    press(host, {70, 10});
    release(host, {70, 10});
    EXPECT_EQ(host.GetActiveIndex(), 1);
    EXPECT_EQ(pages->currentIndex(), 1);
}

TEST_F(TabPanel, WithoutAPageControlPaintsOnlyTheStripAndTabs)
{
    TPanel host;
    // A child that is no page control must keep its place.
    auto* label = new QLabel(QStringLiteral("x"), &host);
    label->setGeometry(50, 50, 20, 20);
    host.resize(200, 100);
    host.SetTabs({QStringLiteral("一")});
    EXPECT_EQ(label->geometry(), QRect(50, 50, 20, 20));
    // x 150 is beyond the single tab of 60, so the bare strip shows.
    EXPECT_EQ(shownColor(host, {150, 10}), QColor(0xFF, 0xCC, 0xCC));
}

}  // namespace
}  // namespace StatusBarL2
