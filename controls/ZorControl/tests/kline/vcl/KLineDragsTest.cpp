/*
 * Checks the drag functions of KLineInteraction on a TKLineChartState, without sending mouse
 * events. ShowWindow first gives the chart its bars and rectangles; a test then writes what a
 * press would have left, such as GrabOffset, DownPoint or CursorDragPos, calls one function and
 * reads the result back from the chart. Pane border, result box, selection and scrolling are
 * covered in turn.
 */
#include "ZorControl/kline/vcl/KLineDrags.h"

#include "KLineVclCharts.h"

#include <gtest/gtest.h>

namespace ZorControl {
namespace {

namespace KI = KLineInteraction;
using KLineVclCharts::DateOfBar;
using KLineVclCharts::ShowWindow;

// The client is 500 x 420; the K pane runs from y 100, the date strip from 404.
struct TResizeCase {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    TKLineDisplayMode mode;
    int dragY;
    int kBottom;
    int volumeTop;
    int volumeBottom;
};

class ResizeCases : public testing::TestWithParam<TResizeCase> {};

// The border follows ResizeY but leaves the K pane at least 40 high: 120 becomes 100 + 40 = 140.
// With a volume pane it stops at 330, which keeps 344 to 403 for the volume; with kdmKT it may go
// down to 380, and the volume rectangle does not follow.
TEST_P(ResizeCases, MovesTheBorderWithinItsRoom)
{
    const auto& c = GetParam();
    TKLineChartState chart;
    chart.Data.SetKLineDisplayMode(c.mode);
    ShowWindow(chart, 300, 100, 179);
    chart.Geometry.ResizeY = c.dragY;
    KI::ResizeRect(chart);
    const TKLineGeometry& g = chart.Geometry;
    EXPECT_EQ(g.KLineRect.Bottom, c.kBottom);
    EXPECT_EQ(g.VolumeRect.Top, c.volumeTop);
    EXPECT_EQ(g.VolumeRect.Bottom, c.volumeBottom);
    // Only these two layouts store a new ratio: a border at 250 gives 150 / 371.
    if (c.mode == kdmKVT || c.mode == kdmKV)
        EXPECT_FLOAT_EQ(g.KPaneRatio, float(c.kBottom - 100) / 371) << "the usable height is 420 - 49";
    else
        EXPECT_FLOAT_EQ(g.KPaneRatio, 0.8F);
}

INSTANTIATE_TEST_SUITE_P(KLineDrags, ResizeCases,
                         testing::Values(TResizeCase{"WithVolume", kdmKVT, 250, 250, 264, 403},
                                         TResizeCase{"AtLeast40High", kdmKVT, 120, 140, 154, 403},
                                         TResizeCase{"KeepsRoomForTheVolume", kdmKV, 400, 330, 344, 403},
                                         TResizeCase{"IndicatorsKeepLess", kdmKT, 400, 380, 334, 400},
                                         TResizeCase{"KOnlyDoesNotMove", kdmK, 250, 300, 334, 400}),
                         [](const testing::TestParamInfo<TResizeCase>& info) { return info.param.name; });

// The corner is the mouse position less the grab offset, then limited. x 482 gives 472, which may
// stay; x 483 gives 473, which goes back to 471, one pixel inside the limit rather than onto it.
TEST(KLineDrags, ResultBoxStaysInTheClient)
{
    // Grabbed 10 right and 5 below its corner, in a 500 x 420 client.
    struct {
        int x;
        int y;
        int left;
        int top;
    } const cases[] = {{100, 100, 90, 95}, {5, 5, 0, 15},      {495, 415, 471, 259},
                       {482, 200, 472, 195}, {483, 200, 471, 195}};
    for (const auto& c : cases) {
        TKLineChartState chart;
        ShowWindow(chart, 300, 100, 179);
        chart.GrabOffset = QPoint(10, 5);
        KI::MoveAreaStatResult(chart, c.x, c.y);
        EXPECT_EQ(chart.AreaStatResultLeft, c.left) << c.x << "," << c.y;
        EXPECT_EQ(chart.AreaStatResultTop, c.top) << c.x << "," << c.y;
    }
}

// A selection from x 150 to 200 and y 150 to 250 over bars 5 pixels apart.
void SelectAcross(TKLineChartState& chart)
{
    ShowWindow(chart, 300, 100, 179);
    TAreaStat& selection = chart.Data.AreaStat;
    selection.UpdateKLineProp(chart.Geometry.KLineRect, 100, 179, 40);
    selection.Active = true;
    selection.SetBounds({150, 150, 200, 250});
    // What a press at (160, 200) leaves behind; the move is measured from this point.
    chart.DownSelRect = {150, 150, 200, 250};
    chart.DownPoint = QPoint(160, 200);
}

TPixelRect Bounds(const TAreaStat& selection)
{
    return {selection.GetBound(0), selection.GetBound(1), selection.GetBound(2), selection.GetBound(3)};
}

// The pixel beside each limit: kept back inside by this chart, left where it
// is by GraphKit's K-line graph, which compares strictly.
TEST(KLineDrags, ResultBoxCornerBesideTheLimitsByEdgeRule)
{
    // The limits for this client are left 10, top 20 + 15 = 35 and, at the bottom, 520 - 161 =
    // 359. Strict lets a corner one pixel past them stay and puts one two pixels past back on the
    // limit; Inclusive puts both back.
    const TPixelRect client{10, 20, 610, 520};
    struct Case {
        QPoint asked;
        QPoint inclusive;
        QPoint strict;
    };
    const Case cases[] = {
        {{9, 200}, {10, 200}, {9, 200}},       // one left of the client
        {{8, 200}, {10, 200}, {10, 200}},      // two left
        {{100, 34}, {100, 35}, {100, 34}},     // 14 below the top
        {{100, 33}, {100, 35}, {100, 35}},
        {{100, 360}, {100, 359}, {100, 360}},  // 160 above the bottom
        {{100, 361}, {100, 359}, {100, 359}},
        {{583, 200}, {581, 200}, {581, 200}},  // past the right limit, the same for both
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KI::ResultBoxCorner(c.asked.x(), c.asked.y(), client), c.inclusive) << c.asked.x() << "," << c.asked.y();
        EXPECT_EQ(KI::ResultBoxCorner(c.asked.x(), c.asked.y(), client, KI::TResultBoxEdges::Strict), c.strict)
            << c.asked.x() << "," << c.asked.y();
    }
}

// The mouse at (185, 210) is 25 right of and 10 below the press, so all four bounds shift by that.
// Within the press column nothing moves, even 30 down. At 460 the selection stops at the pane's
// right side, 450, and keeps its width of 50.
TEST(KLineDrags, SelectionMovesWithTheMouse)
{
    struct {
        const char* name;
        int x;
        int y;
        TPixelRect bounds;
    } const cases[] = {{"Moved", 185, 210, {175, 160, 225, 260}},
                       {"SameColumn", 160, 230, {150, 150, 200, 250}},
                       {"PastThePaneRight", 460, 200, {400, 150, 450, 250}}};
    for (const auto& c : cases) {
        TKLineChartState chart;
        SelectAcross(chart);
        KI::MoveAreaStat(chart, c.x, c.y);
        EXPECT_EQ(Bounds(chart.Data.AreaStat), c.bounds) << c.name;
    }
}

// The dragged side cannot cross the other one: it stops one bar, 5 pixels, short of it, at 150 + 5
// = 155 or 200 - 5 = 195.
TEST(KLineDrags, SelectionSideFollowsTheMouseKeepingOneBar)
{
    struct {
        const char* name;
        TMouseBehavior side;
        int x;
        int left;
        int right;
    } const cases[] = {{"RightOut", mbResizeRight, 230, 150, 230},
                       {"RightPastTheLeft", mbResizeRight, 120, 150, 155},
                       {"LeftOut", mbResizeLeft, 120, 120, 200},
                       {"LeftPastTheRight", mbResizeLeft, 260, 195, 200}};
    for (const auto& c : cases) {
        TKLineChartState chart;
        SelectAcross(chart);
        chart.Data.AreaStat.SetMouseBehavior(c.side);
        KI::ResizeAreaStat(chart, c.x);
        EXPECT_EQ(chart.Data.AreaStat.GetBound(0), c.left) << c.name;
        EXPECT_EQ(chart.Data.AreaStat.GetBound(2), c.right) << c.name;
    }
}

// 300 bars, 80 in view, 5 pixels apart from x 50: bar b lies at x 51 + 5 (b - start).
struct TDragScrollCase {
    const char* name;
    int start;
    int grabbed;
    int x;
    KI::TDragScroll result;
    int moveOffset;
    int startAfter;
};

class DragScrollCases : public testing::TestWithParam<TDragScrollCase> {};

// The window moves by the grabbed bar less the bar under the mouse. At x 251 that is bar 100 + 200
// / 5 = 140, so 150 - 140 = 10 and the start becomes 110. The start is held between 0 and 300 - 80
// = 220, and the result is Scrolled even where this leaves it in place. Beside the bars nothing
// changes.
TEST_P(DragScrollCases, BringsTheGrabbedBarUnderTheMouse)
{
    const auto& c = GetParam();
    TKLineChartState chart;
    ShowWindow(chart, 300, c.start, c.start + 79);
    // The offset counts from the newest window, which starts at 220: start 100 gives -120.
    chart.Data.View.MoveOffset = c.start - 220;
    chart.Cursor.CursorDragPos = c.grabbed;
    EXPECT_EQ(KI::DragScroll(chart, c.x), c.result);
    EXPECT_EQ(chart.Data.View.MoveOffset, c.moveOffset);
    EXPECT_EQ(chart.Data.View.ViewStartPos, c.startAfter);
    EXPECT_EQ(chart.Data.View.ViewEndPos, c.startAfter + 79);
}

INSTANTIATE_TEST_SUITE_P(
    KLineDrags, DragScrollCases,
    testing::Values(TDragScrollCase{"TenBarsLeft", 100, 150, 251, KI::TDragScroll::Scrolled, -110, 110},
                    TDragScrollCase{"TenBarsRight", 100, 150, 351, KI::TDragScroll::Scrolled, -130, 90},
                    TDragScrollCase{"SameBar", 100, 150, 303, KI::TDragScroll::Unchanged, -120, 100},
                    TDragScrollCase{"NotPastTheLastBar", 220, 270, 201, KI::TDragScroll::Scrolled, 0, 220},
                    TDragScrollCase{"NotBeforeTheFirstBar", 0, 10, 201, KI::TDragScroll::Scrolled, -220, 0},
                    TDragScrollCase{"LeftOfTheBars", 100, 150, 50, KI::TDragScroll::OutOfReach, -120, 100},
                    TDragScrollCase{"RightOfTheBars", 100, 150, 450, KI::TDragScroll::OutOfReach, -120, 100}),
    [](const testing::TestParamInfo<TDragScrollCase>& info) { return info.param.name; });

// Bar 150 is still inside the new window, 110 .. 189, so the cursor changes its place on the
// screen but not its bar.
TEST(KLineDrags, ShownCursorKeepsItsBarWhileScrolling)
{
    TKLineChartState chart;
    ShowWindow(chart, 300, 100, 179);
    chart.Data.View.MoveOffset = -120;
    chart.Cursor.ShowCursor = true;
    chart.Cursor.CursorPos = chart.Cursor.CursorDragPos = 150;
    chart.Cursor.CursorDate = DateOfBar(150);
    ASSERT_EQ(KI::DragScroll(chart, 251), KI::TDragScroll::Scrolled);
    EXPECT_EQ(chart.Cursor.CursorPos, 150);
}

}  // namespace
}  // namespace ZorControl
