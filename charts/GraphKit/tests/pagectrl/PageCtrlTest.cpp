/*
 * Checks a tabbed panel: which tab a mouse release picks, how its host can refuse the change,
 * where a child widget is placed and what is painted. The fixture shows a 400 x 200 panel with
 * three tabs whose OnTabClick handler notes the index asked for and answers with allowChange.
 * Releases and SetActiveIndex both pass through that handler, so the tests compare the asked list
 * with the active index afterwards.
 */
#include "GraphKit/pagectrl/PageCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

namespace {

using namespace GraphKit;

// Sends a release without a press before it, because the panel picks the tab on release. No button
// is held any more at that point, hence Qt::NoButton as the button state.
void release(QWidget& widget, QPoint point)
{
    QMouseEvent event(QEvent::MouseButtonRelease, point, widget.mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// A picture of one colour, by default as large as one tab, so a single pixel tells which picture
// was painted.
QImage picture(QColor color, QSize size = {100, 28})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class PageCtrlTest : public ::testing::Test {
protected:
    PageCtrlTest()
    {
        panel.SetTabs({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        panel.SetOnTabClick([this](QObject*, int index, bool& allow) {
            // Recorded before the answer, so refused changes appear in the list too.
            asked.push_back(index);
            allow = allowChange;
        });
        panel.resize(400, 200);
        panel.show();  // a hidden widget is laid out when shown
    }

    TPanel panel;
    std::vector<int> asked;
    bool allowChange = true;
};

TEST_F(PageCtrlTest, ReleaseInTheBandAsksForTheTabUnderIt)
{
    // The tabs are 100 pixels wide here, so x = 250 lies in tab 2 and x = 320 past the end of the
    // third tab at 300.
    release(panel, {250, 10});
    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_EQ(panel.GetActiveIndex(), 2);
    release(panel, {320, 10});  // beyond the three tabs
    release(panel, {250, 10});  // the active tab
    release(panel, {50, 100});  // below the band
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(PageCtrlTest, RefusedChangeKeepsTheActiveTab)
{
    allowChange = false;
    release(panel, {150, 10});
    // The program's own change is put to the handler like a release, so both requests are recorded
    // and both are refused.
    panel.SetActiveIndex(2);
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    EXPECT_EQ(panel.GetActiveIndex(), 0);
}

TEST_F(PageCtrlTest, FewerCaptionsThanTheActiveIndexSelectTheFirstAtPaint)
{
    panel.SetActiveIndex(2);
    panel.SetTabs({QStringLiteral("A")});
    // grab() forces a paint; after it, index 2, which no longer has a caption, reads as 0.
    panel.grab();
    EXPECT_EQ(panel.GetActiveIndex(), 0);
}

// A picture without width would divide by zero.
TEST_F(PageCtrlTest, ReleaseWithEmptyActivePictureDoesNothing)
{
    panel.SetActivePage(QImage());
    release(panel, {10, 0});
    EXPECT_TRUE(asked.empty());
}

TEST_F(PageCtrlTest, ActivePictureGivesTheFrameColour)
{
    QImage active = picture(Qt::white, {100, 30});
    // The frame colour comes from a pixel in the picture's last line, y = 29 of 30. The result
    // holds red in the low byte, so RGB 11 22 33 reads as 0x332211.
    active.setPixelColor(3, 29, QColor(0x11, 0x22, 0x33));
    panel.SetActivePage(active);
    EXPECT_EQ(panel.GetFrameColor(), 0x332211u);
}

TEST_F(PageCtrlTest, FirstChildIsLaidOutBelowTheBand)
{
    struct Case {
        TTabPosition position;
        QRect expected;
    };
    // Only the top position places the band; the others keep it as it was (empty at first).
    for (const Case c : {Case{TTabPosition::tpBottom, QRect(1, 1, 298, 148)},
                         Case{TTabPosition::tpLeft, QRect(1, 1, 298, 148)},
                         Case{TTabPosition::tpRight, QRect(1, 1, 298, 148)},
                         Case{TTabPosition::tpTop, QRect(1, 29, 298, 120)}}) {
        // The child is declared after its parent, so it is destroyed first and the parent never
        // tries to delete an object on the stack.
        TPanel fresh;
        QWidget child(&fresh);
        fresh.SetTabPosition(c.position);
        fresh.resize(300, 150);
        fresh.show();
        // A one-pixel frame leaves 300 - 2 = 298 in width. With the band on top the child starts
        // at 1 + 28 = 29 and keeps 150 - 29 - 1 = 120 in height.
        EXPECT_EQ(child.geometry(), c.expected) << int(c.position);
    }
}

TEST_F(PageCtrlTest, PaintsActiveTabPictureAndPage)
{
    panel.SetActivePage(picture(Qt::red));
    panel.SetInactivePage(picture(Qt::blue));
    panel.SetColor(0x00FF00);
    const QImage image = panel.grab().toImage();
    // x = 5 lies in the active first tab, x = 105 in the second, and (200, 150) on the page below
    // the band.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(105, 5), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(200, 150), QColor(Qt::green));
}

// The host may free the panel from OnTabClick, whether a release or the
// program changed the tab.
TEST(PageCtrlFreedByTheHost, NothingOfThePanelIsUsedAfterOnTabClick)
{
    for (const bool byRelease : {true, false}) {
        // QPointer turns null when the panel is destroyed, which lets the test see the deletion
        // without touching freed memory.
        QPointer<TPanel> panel = new TPanel;
        panel->SetTabs({QStringLiteral("A"), QStringLiteral("B")});
        panel->resize(400, 200);
        panel->show();
        panel->SetOnTabClick([&panel](QObject*, int, bool&) { delete panel.data(); });
        if (byRelease)
            release(*panel, {150, 10});
        else
            panel->SetActiveIndex(1);
        EXPECT_TRUE(panel.isNull()) << byRelease;
        // Does nothing once the handler has deleted the panel; if the handler did not run, it
        // keeps the failed case from leaking.
        delete panel.data();
    }
}

}  // namespace
