// The floating windows beside the chart window: made on first need, placed,
// shown following the chart and freed.
#include "IntradayChartL2/fly/FloatingWindow.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::TFloatingWindow;

const QRect Screen{0, 0, 1280, 800};

class FloatingWindowTest : public ::testing::Test {
protected:
    TFloatingWindow::TMaker maker()
    {
        return [this] {
            ++made;
            auto window = std::make_unique<QWidget>();
            window->resize(200, 100);
            return window;
        };
    }
    TFloatingWindow::TFollower follower()
    {
        return [this](QWidget&, int x, int kind) { followed << QStringLiteral("%1 %2").arg(x).arg(kind); };
    }

    int made = 0;
    QStringList followed;
    TFloatingWindow slot{maker(), follower()};
};

TEST_F(FloatingWindowTest, TheFirstDataEventOnlyMakesTheWindowTheSecondShowsIt)
{
    slot.ShowFollowing(30, 70);
    ASSERT_NE(slot.Window(), nullptr);
    EXPECT_FALSE(slot.Visible());
    EXPECT_TRUE(followed.isEmpty());

    slot.ShowFollowing(40, 70);
    EXPECT_TRUE(slot.Visible());
    EXPECT_EQ(slot.Window()->y(), 70) << "a top of 0 is replaced";
    EXPECT_EQ(followed, QStringList({"40 -1"}));
    EXPECT_EQ(made, 1);
}

TEST_F(FloatingWindowTest, ATopTheUserChoseIsKept)
{
    slot.ShowFollowing(30, 70);
    slot.Window()->move(10, 300);
    slot.ShowFollowing(30, 70);
    EXPECT_EQ(slot.Window()->y(), 300);
}

TEST_F(FloatingWindowTest, HiddenFreedAndRepaintedOnlyWhenThere)
{
    slot.Hide();
    slot.Repaint();
    slot.ShowFollowing(30, 70);
    slot.ShowFollowing(30, 70);
    slot.Hide();
    EXPECT_FALSE(slot.Visible());
    EXPECT_NE(slot.Window(), nullptr);
    slot.Free();
    EXPECT_EQ(slot.Window(), nullptr);
}

TEST_F(FloatingWindowTest, TheRangeStatisticsWindowShowsCentredAndOnTheScreen)
{
    slot.ShowCentred(1200, Screen);
    EXPECT_FALSE(slot.Visible());
    slot.ShowCentred(1200, Screen);
    EXPECT_TRUE(slot.Visible());
    EXPECT_EQ(slot.Window()->pos(), QPoint(1080, 350)) << "moved left to end at the screen's edge";
    slot.ShowCentred(100, Screen);
    EXPECT_EQ(slot.Window()->x(), 1080) << "a showing window stays where it is";
}

TEST_F(FloatingWindowTest, TheTranslucentPanelIsOnlyMovedForTheSameKind)
{
    slot.ShowKind(1, 100, Screen);
    EXPECT_TRUE(slot.Visible());
    EXPECT_EQ(slot.Window()->pos(), QPoint(100, 350));
    QWidget* panel = slot.Window();
    panel->move(panel->x(), 10);

    slot.ShowKind(1, 1250, Screen);
    EXPECT_EQ(slot.Window(), panel) << "not made again";
    EXPECT_EQ(panel->pos(), QPoint(1080, 10)) << "moved, not centred again";

    slot.ShowKind(0, 300, Screen);
    EXPECT_EQ(panel->pos(), QPoint(300, 350));
    EXPECT_EQ(followed, QStringList({"100 1", "1250 1", "300 0"}));
    EXPECT_EQ(made, 1);
}

TEST(FloatingWindow, WithoutItsClassNothingIsMadeOrShown)
{
    TFloatingWindow slot{nullptr, nullptr};
    slot.ShowKind(1, 100, Screen);
    slot.ShowFollowing(100, 70);
    slot.ShowFollowing(100, 70);
    EXPECT_EQ(slot.Window(), nullptr);
    EXPECT_FALSE(slot.Visible());
}

}  // namespace
