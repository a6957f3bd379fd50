/*
 * Checks how keyboard moves change a chart's state, with no widget involved: MoveCursor by one bar
 * or several, MoveFirst and MoveLast to the ends of the window. Apart from the empty chart, the
 * states come from ShowWindow with 300 bars and 80 in view. Each test then sets the offset, cursor
 * or selection it needs, makes the move and reads the cursor and view fields back.
 */
#include "ZorControl/kline/vcl/KLineKeys.h"

#include "KLineVclCharts.h"

#include <gtest/gtest.h>

namespace ZorControl {
namespace {

namespace KI = KLineInteraction;
using KI::TKeyDirection;
using KLineVclCharts::DateOfBar;
using KLineVclCharts::ShowWindow;

// 300 bars with 80 in view from start; the cursor shown at cursorPos, or hidden (-1).
struct TKeyCase {
    const char* name;
    int start;
    int cursorPos;
    TKeyDirection direction;
    int step;
    int cursorAfter;
    int startAfter;
};

class KeyCases : public testing::TestWithParam<TKeyCase> {};

TEST_P(KeyCases, MovesTheCursorAndScrollsAtTheEdges)
{
    const auto& c = GetParam();
    TKLineChartState chart;
    ShowWindow(chart, 300, c.start, c.start + 79);
    // ShowWindow leaves MoveOffset alone, so it is set here to agree with the window: the newest
    // 80 of 300 bars start at 220, and a start of 100 gives -120.
    chart.Data.View.MoveOffset = c.start - 220;
    chart.Cursor.ShowCursor = chart.Cursor.IsCrossCursor = c.cursorPos >= 0;
    chart.Cursor.CursorPos = std::max(c.cursorPos, 0);
    KI::MoveCursor(chart, c.direction, c.step);
    EXPECT_TRUE(chart.Cursor.ShowCursor);
    EXPECT_TRUE(chart.Cursor.IsCrossCursor);
    EXPECT_EQ(chart.Cursor.CursorPos, c.cursorAfter);
    EXPECT_EQ(chart.Cursor.CursorDate, DateOfBar(c.cursorAfter));
    EXPECT_EQ(chart.Data.View.ViewStartPos, c.startAfter);
    EXPECT_EQ(chart.Data.View.MoveOffset, c.startAfter - 220);
}

// A move past the edge shifts the window by the whole step and puts the cursor on its edge bar.
// From bar 103 with step 9 the start becomes 100 - 9 = 91 and the cursor 91, not 103 - 9 = 94.
INSTANTIATE_TEST_SUITE_P(
    KLineKeys, KeyCases,
    testing::Values(TKeyCase{"HiddenLeftShowsTheLastBar", 100, -1, TKeyDirection::Left, 1, 179, 100},
                    TKeyCase{"HiddenRightShowsTheFirstBar", 100, -1, TKeyDirection::Right, 1, 100, 100},
                    TKeyCase{"Left", 100, 150, TKeyDirection::Left, 1, 149, 100},
                    TKeyCase{"CtrlLeft", 100, 150, TKeyDirection::Left, 9, 141, 100},
                    TKeyCase{"Right", 100, 150, TKeyDirection::Right, 1, 151, 100},
                    TKeyCase{"LeftOutOfTheWindow", 100, 100, TKeyDirection::Left, 1, 99, 99},
                    TKeyCase{"CtrlLeftOutOfTheWindow", 100, 103, TKeyDirection::Left, 9, 91, 91},
                    TKeyCase{"RightOutOfTheWindow", 100, 179, TKeyDirection::Right, 1, 180, 101},
                    TKeyCase{"LeftAtTheFirstBar", 0, 0, TKeyDirection::Left, 1, 0, 0},
                    TKeyCase{"RightAtTheLastBar", 220, 299, TKeyDirection::Right, 9, 299, 220}),
    [](const testing::TestParamInfo<TKeyCase>& info) { return info.param.name; });

TEST(KLineKeys, ShownSelectionMovesInsteadOfTheCursor)
{
    // At spacing 40 a bar takes 40 / 8 = 5 pixels, so one step left moves the edge from 150 to 145
    // and three steps right move it to 165. The right edge must follow to keep the width of 50.
    struct {
        TKeyDirection direction;
        int step;
        int left;
    } const cases[] = {{TKeyDirection::Left, 1, 145}, {TKeyDirection::Right, 3, 165}};
    for (const auto& c : cases) {
        TKLineChartState chart;
        ShowWindow(chart, 300, 100, 179);
        TAreaStat& selection = chart.Data.AreaStat;
        selection.UpdateKLineProp(chart.Geometry.KLineRect, 100, 179, 40);
        selection.Active = true;
        selection.SetBounds({150, 150, 200, 250});
        KI::MoveCursor(chart, c.direction, c.step);
        EXPECT_FALSE(chart.Cursor.ShowCursor);
        EXPECT_EQ(selection.GetBound(0), c.left);
        EXPECT_EQ(selection.GetBound(2), c.left + 50);
    }
}

TEST(KLineKeys, NothingWithoutBars)
{
    TKLineChartState chart;
    KI::MoveCursor(chart, TKeyDirection::Left, 1);
    EXPECT_FALSE(chart.Cursor.ShowCursor);
    EXPECT_EQ(chart.Cursor.CursorPos, 0);
}

TEST(KLineKeys, FirstAndLastBarOfTheWindow)
{
    struct {
        const char* name;
        int moveOffset;  // before: -220 shows bars 0..79, 0 the newest 80
        bool last;
        int cursor;
        int start;
    } const cases[] = {{"FirstOfAScrolledWindow", -120, false, 100, 100},
                       {"FirstBelowTheFirstBar", -500, false, 0, 0},
                       {"LastOfAScrolledWindow", -120, true, 179, 100},
                       {"LastPastTheNewestBar", 30, true, 299, 220}};
    for (const auto& c : cases) {
        TKLineChartState chart;
        ShowWindow(chart, 300, 100, 179);
        // Set after ShowWindow, so ViewStartPos still says 100 and the expected start follows from
        // the offset: 220 + moveOffset, held within 0..220. Thus -500 gives -280 and ends at 0,
        // and 30 gives 250 and ends at 220.
        chart.Data.View.MoveOffset = c.moveOffset;
        if (c.last)
            KI::MoveLast(chart);
        else
            KI::MoveFirst(chart);
        EXPECT_EQ(chart.Cursor.CursorPos, c.cursor) << c.name;
        EXPECT_EQ(chart.Data.View.ViewStartPos, c.start) << c.name;
        EXPECT_TRUE(chart.Cursor.ShowCursor && chart.Cursor.IsCrossCursor && chart.Cursor.KeyboardMoved) << c.name;
        EXPECT_EQ(chart.Cursor.CursorDate, DateOfBar(c.cursor)) << c.name;
    }
}

}  // namespace
}  // namespace ZorControl
