/*
 * Checks where the panes of a K-line chart are placed: by display mode, after a resize, and with
 * the date strip shown or hidden. The layout functions read and write the Geometry of the chart,
 * so a test first sets the client rectangle, the mode or the strip height, then calls them and
 * reads back what they left. Expected rectangles are in pixels of the client area.
 */
#include "ZorControl/kline/frame/detail/KLineLayout.h"

#include "FrameTestChart.h"

#include <gtest/gtest.h>

namespace ZorControl::KLineFrame {

void PrintTo(const TPixelRect& r, std::ostream* out)
{
    *out << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

namespace {

using KLineFrameTest::TTestChart;

struct LayoutCase {
    TKLineDisplayMode mode;
    int height;
    int rectDateHight;
    int kTop, kBottom;  // -1: not laid out in this mode
    int vTop, vBottom;
    int gridNum;
};

std::ostream& operator<<(std::ostream& out, const LayoutCase& c)
{
    return out << "mode " << int(c.mode) << " height " << c.height << " date strip " << c.rectDateHight;
}

class KLineLayout : public ::testing::TestWithParam<LayoutCase> {};

// 800 wide with margins 60, 20, 60, 22 and m = 10; a grid number of 7 before the layout.
TEST_P(KLineLayout, PlacesThePanesOfTheDisplayMode)
{
    const LayoutCase& c = GetParam();
    TTestChart chart(800, 10);
    // The constructor has already laid the chart out for kdmKVT, so what it left is overwritten
    // here. The 7 acts as a marker: kdmT computes no grid and must return it unchanged.
    chart.Geometry.KLineGridNum = 7;
    chart.Geometry.RectDateHight = c.rectDateHight;
    chart.Data.SetKLineDisplayMode(c.mode);
    const TPixelRect client{0, 0, 800, c.height};
    chart.Geometry.ClientRect = client;
    chart.Geometry.KLineRect = client;  // as a resize leaves it
    chart.Geometry.VolumeRect = {};

    EXPECT_EQ(CalcDrawRect(chart), c.gridNum);
    const TKLineGeometry& g = chart.Geometry;
    EXPECT_EQ(g.KLineGridNum, c.gridNum);
    EXPECT_EQ(g.TitleRect, (TPixelRect{60, 0, 740, 16}));
    // CalcDrawRect leaves this rectangle without height on the last pixel row, even in the cases
    // with a strip height of 16.
    EXPECT_EQ(g.DateRect, (TPixelRect{60, c.height - 1, 740, c.height - 1}));
    EXPECT_EQ(g.KLineRect.Left, 60);
    EXPECT_EQ(g.KLineRect.Right, 740);
    EXPECT_EQ(g.VolumeRect.Left, 60);
    EXPECT_EQ(g.VolumeRect.Right, 740);
    EXPECT_EQ(chart.Data.View.KPaneWidth, 680);
    if (c.kTop >= 0) {
        EXPECT_EQ(g.KLineRect.Top, c.kTop);
        EXPECT_EQ(g.KLineRect.Bottom, c.kBottom);
    } else {
        EXPECT_EQ(g.KLineRect.Top, 0) << "left as the resize set it";
        EXPECT_EQ(g.KLineRect.Bottom, c.height);
    }
    EXPECT_EQ(g.VolumeRect.Top, c.vTop);
    EXPECT_EQ(g.VolumeRect.Bottom, c.vBottom);
}

// A K pane on its own ends 21 pixels above the client's bottom, less the strip: 579 for a height
// of 600, or 563 with a strip of 16 in kdmKT. Its grid numbers fit one for each full 45 pixels: a
// pane of 421 gives 9, 450 gives 10 and 537 gives 11.
INSTANTIATE_TEST_SUITE_P(
    Modes, KLineLayout,
    ::testing::Values(
        // round(551 * 0.8) + 40 - 20 = 461; volume from 461 + 34 to the strip's top
        LayoutCase{kdmKVT, 600, 0, 40, 461, 495, 599, 9}, LayoutCase{kdmKV, 600, 16, 40, 461, 495, 583, 9},
        LayoutCase{kdmKVT, 100, 0, 40, 80, 114, 99, 4},  // the K pane keeps 40 pixels, the grid 4
        LayoutCase{kdmK, 600, 0, 26, 579, 0, 0, 12}, LayoutCase{kdmKT, 600, 16, 26, 563, 0, 0, 11},
        LayoutCase{kdmK, 497, 0, 26, 476, 0, 0, 10},  // a K pane 450 high
        LayoutCase{kdmV, 600, 0, -1, -1, 26, 579, 13}, LayoutCase{kdmT, 600, 0, -1, -1, 0, 0, 7}));

// The button keeps to the top right corner and is 18 pixels wide, so its left edge is 800 - 18 =
// 782, or 300 - 18 = 282.
TEST(KLineLayoutResize, MovesTheDockButtonAndLaysOut)
{
    TTestChart chart(800, 600);
    EXPECT_EQ(chart.Geometry.ClientRect, (TPixelRect{0, 0, 800, 600}));
    EXPECT_EQ(chart.Geometry.DockBtnRect, (TPixelRect{782, 1, 800, 18}));
    EXPECT_EQ(chart.Geometry.KLineRect, (TPixelRect{60, 40, 740, 461}));
    EXPECT_EQ(DockBtnRectOf({0, 0, 300, 200}), (TPixelRect{282, 1, 300, 18}));
}

TEST(KLineLayoutDateRect, SixteenPixelsAtTheBottomWhileShown)
{
    TTestChart chart(800, 600);
    chart.ShowRectDate = true;
    PlaceDateRect(chart);
    EXPECT_EQ(chart.Geometry.RectDateHight, 16);
    EXPECT_EQ(chart.Geometry.DateRect, (TPixelRect{60, 584, 740, 600}));
    // PlaceDateRect has stored the strip height that this call reads, so it must run first; the
    // volume pane then ends at 600 - 16 - 1.
    CalcDrawRect(chart);
    EXPECT_EQ(chart.Geometry.VolumeRect.Bottom, 583);

    chart.Geometry.RectDateHight = 20;
    PlaceDateRect(chart);
    EXPECT_EQ(chart.Geometry.DateRect.Top, 580) << "a height of its own stays";

    // Hiding the strip clears the height of 20 set above as well.
    chart.ShowRectDate = false;
    PlaceDateRect(chart);
    EXPECT_EQ(chart.Geometry.RectDateHight, 0);
}

}  // namespace
}  // namespace ZorControl::KLineFrame
