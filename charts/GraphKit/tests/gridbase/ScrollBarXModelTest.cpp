/*
 * Checks the arithmetic and the press logic of a scroll bar without any widget: points and a
 * button flag go in, rectangles, area states and positions come out. Layout comes first, since the
 * area rectangles, and with them every hit test, derive from the size and tile given there. Press,
 * Move and Release track which area is held and which is under the pointer. RepeatStep and
 * DragPosition only propose a position, or nothing; the caller has to hand it to SetPosition for
 * the thumb to move.
 */
#include "GraphKit/gridbase/ScrollBarXModel.h"

#include <gtest/gtest.h>

namespace GraphKit {
namespace {

// A vertical bar 20 wide and 200 high with 20-pixel tiles: arrows 0-20 and
// 180-200, a thumb 40 long, 120 pixels of free travel.
TScrollBarXModel verticalBar()
{
    TScrollBarXModel bar;
    bar.Layout(QSize(20, 200), 20);
    return bar;
}

TEST(ScrollBarXModel, RangeSettersRefuseWhatTheyMust)
{
    TScrollBarXModel bar;
    EXPECT_TRUE(bar.SetMax(0));
    EXPECT_EQ(bar.GetMax(), 1) << "a maximum of 0 is stored as 1";
    EXPECT_FALSE(bar.SetMax(-5));
    ASSERT_TRUE(bar.SetMax(50));
    ASSERT_TRUE(bar.SetMin(10));
    EXPECT_FALSE(bar.SetMax(5)) << "below Min";
    EXPECT_FALSE(bar.SetMin(60)) << "above Max";
    EXPECT_FALSE(bar.SetMin(-1));
    EXPECT_EQ(bar.GetMin(), 10);
    EXPECT_EQ(bar.GetMax(), 50);
    EXPECT_EQ(bar.GetPosition(), 0) << "the range setters leave the position alone";

    // The two steps are checked against each other, but not alike: SmallChange has to be below
    // LargeChange, which is 10 here, while LargeChange may come down to equal SmallChange, as 9
    // and 9 show.
    EXPECT_FALSE(bar.SetSmallChange(10)) << "not below LargeChange";
    EXPECT_FALSE(bar.SetSmallChange(0));
    EXPECT_TRUE(bar.SetSmallChange(9));
    EXPECT_FALSE(bar.SetLargeChange(8)) << "below SmallChange";
    EXPECT_TRUE(bar.SetLargeChange(9));
    EXPECT_EQ(bar.GetLargeChange(), 9);
}

TEST(ScrollBarXModel, PositionIsClampedAndReportsOnlyChanges)
{
    TScrollBarXModel bar;
    // The rows run in order on one bar, so the changed column depends on the row before: 150 is
    // clamped to 100 and counts as a change from 0, then 100 again does not.
    const struct {
        int set;
        int expected;
        bool changed;
    } cases[] = {{150, 100, true}, {100, 100, false}, {-3, 0, true}, {0, 0, false}, {42, 42, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(bar.SetPosition(c.set), c.changed) << c.set;
        EXPECT_EQ(bar.GetPosition(), c.expected) << c.set;
    }
}

TEST(ScrollBarXModel, ThumbStandsAtPositionOverMax)
{
    TScrollBarXModel bar = verticalBar();
    // thumbTop is 20 + 120 * position / 100, so position 25 gives 20 + 30 = 50. The last row has
    // Min 50 and still puts position 50 at 80: Min is not subtracted.
    const struct {
        int min, position, thumbTop;
    } cases[] = {{0, 0, 20}, {0, 50, 80}, {0, 100, 140}, {0, 25, 50}, {50, 50, 80}};
    for (const auto& c : cases) {
        bar.SetMin(c.min);
        bar.SetPosition(c.position);
        const QRect thumb = bar.AreaRect(saScroller);
        EXPECT_EQ(thumb, QRect(0, c.thumbTop, 20, 40)) << c.position;
        // The Down areas lie on the side of low positions, here the top, and the Up areas on the
        // side of Max.
        EXPECT_EQ(bar.AreaRect(saTrackDown), QRect(0, 20, 20, c.thumbTop - 20));
        EXPECT_EQ(bar.AreaRect(saTrackUp), QRect(0, c.thumbTop + 40, 20, 180 - c.thumbTop - 40));
    }
    EXPECT_EQ(bar.AreaRect(saArrowDown), QRect(0, 0, 20, 20));
    EXPECT_EQ(bar.AreaRect(saArrowUp), QRect(0, 180, 20, 20));
}

TEST(ScrollBarXModel, HorizontalBarLaysOutAlongX)
{
    TScrollBarXModel bar;
    bar.SetKind(sbHorizontal);
    bar.Layout(QSize(200, 16), 20);
    // At Max the thumb starts at 20 + 120 = 140 and ends at 180, where the far arrow begins, which
    // leaves that track no width.
    bar.SetPosition(100);
    EXPECT_EQ(bar.AreaRect(saArrowDown), QRect(0, 0, 20, 16));
    EXPECT_EQ(bar.AreaRect(saArrowUp), QRect(180, 0, 20, 16));
    EXPECT_EQ(bar.AreaRect(saScroller), QRect(140, 0, 40, 16));
    EXPECT_EQ(bar.AreaRect(saTrackUp).width(), 0);
}

TEST(ScrollBarXModel, ABarTooShortHasNoNegativeTracks)
{
    TScrollBarXModel bar;
    // Two arrows of 20 need 40 pixels and the bar has 30, so a track computed by plain subtraction
    // would come out negative.
    bar.Layout(QSize(20, 30), 20);
    bar.SetPosition(100);
    for (const TZorScrollbarArea area : ScrollBarAreas)
        EXPECT_GE(bar.AreaRect(area).height(), 0) << area;
    EXPECT_FALSE(bar.DragPosition(QPoint(5, 25))) << "no travel to drag in";
}

TEST(ScrollBarXModel, PressAndMoveGiveDownOnlyToThePressedArea)
{
    TScrollBarXModel bar = verticalBar();
    // The flag tells whether the left button is involved; without it the area under the pointer
    // turns hot but is not pressed.
    auto result = bar.Press(QPoint(5, 5), true);
    EXPECT_EQ(result.pressed, saArrowDown);
    EXPECT_EQ(bar.AreaState(saArrowDown), asDown);
    EXPECT_EQ(bar.RepeatArea(), saArrowDown);

    // The arrow stays the pressed area while the pointer is away, which is why moving back can
    // resume the repeat without a new press.
    result = bar.Move(QPoint(5, 190), true);
    EXPECT_EQ(bar.AreaState(saArrowDown), asCold);
    EXPECT_EQ(bar.AreaState(saArrowUp), asHot) << "held over another area it is only hot";
    EXPECT_FALSE(result.pressed);

    result = bar.Move(QPoint(5, 190), true);
    EXPECT_TRUE(result.changed.empty()) << "an unchanged state is not repainted";

    result = bar.Move(QPoint(5, 6), true);
    EXPECT_EQ(result.pressed, saArrowDown) << "back over the pressed arrow the repeat resumes";
    EXPECT_EQ(bar.AreaState(saArrowDown), asDown);

    result = bar.Press(QPoint(5, 5), false);
    EXPECT_EQ(bar.AreaState(saArrowDown), asHot) << "another button only makes it hot";
}

TEST(ScrollBarXModel, RepeatStepsUntilThePointerLeavesOrTheThumbArrives)
{
    TScrollBarXModel bar = verticalBar();
    bar.SetPosition(50);
    bar.Press(QPoint(5, 5), true);
    // The step is returned, not applied: 50 less a SmallChange of 1 is 49, and the bar itself
    // stays at 50.
    EXPECT_EQ(bar.RepeatStep(QPoint(5, 5)), 49);
    EXPECT_FALSE(bar.RepeatStep(QPoint(5, 50))) << "the pointer left the arrow";

    bar.Release(QPoint(5, 5), true);
    bar.Press(QPoint(5, 150), true);  // the track below a thumb at 80-120
    ASSERT_EQ(bar.PressedArea(), saTrackUp);
    int steps = 0;
    // Pages of 10 move the thumb from 80-120 to 92-132, 104-144 and 116-156. The last one covers y
    // = 150, so the fourth call gives nothing and steps ends at 3. The bound of 20 keeps a repeat
    // that never stops from hanging the test.
    for (; steps < 20; ++steps) {
        const auto next = bar.RepeatStep(QPoint(5, 150));
        if (!next)
            break;
        bar.SetPosition(*next);
    }
    EXPECT_EQ(bar.GetPosition(), 80) << "paging stops once the thumb reaches the pointer";
    EXPECT_EQ(steps, 3);
}

TEST(ScrollBarXModel, RepeatClampsAtTheEnds)
{
    TScrollBarXModel bar = verticalBar();
    bar.SetSmallChange(5);
    bar.SetPosition(98);
    // 98 + 5 would be 103; the step itself is cut to 100 before the caller sees it.
    bar.Press(QPoint(5, 190), true);
    EXPECT_EQ(bar.RepeatStep(QPoint(5, 190)), 100);
}

TEST(ScrollBarXModel, DraggingTheThumbMapsOverThreeTiles)
{
    TScrollBarXModel bar = verticalBar();
    bar.Press(QPoint(5, 30), true);  // 10 pixels into the thumb at 20
    ASSERT_TRUE(bar.DraggingThumb(true));
    // Max * (y - tile - grab) / (height - 3 tiles) = 100 * (y - 30) / 140
    const struct {
        // With y = 100 this is 100 * 70 / 140 = 50. At y = 400 it is 264 and at -50 it is
        // negative, so both are clamped. The divisor is 140, not the 120 pixels of travel the
        // thumb is laid out with, so Max is reached at y = 170.
        int y, position;
    } cases[] = {{30, 0}, {100, 50}, {170, 100}, {400, 100}, {-50, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(bar.DragPosition(QPoint(5, c.y)), c.position) << c.y;
    EXPECT_TRUE(bar.Move(QPoint(5, 100), true).changed.empty()) << "a drag changes no state";
}

TEST(ScrollBarXModel, TheDropRuleLeavesThePositionWhereARangeEndWouldClampIt)
{
    TScrollBarXModel bar = verticalBar();
    bar.SetOutOfRange(TOutOfRangePosition::Drop);
    ASSERT_TRUE(bar.SetPosition(50));
    EXPECT_FALSE(bar.SetPosition(150));
    EXPECT_FALSE(bar.SetPosition(-3));
    EXPECT_EQ(bar.GetPosition(), 50);

    bar.Press(QPoint(5, 90), true);  // 10 pixels into the thumb at 80
    ASSERT_TRUE(bar.DraggingThumb(true));
    // 100 * (170 - 20 - 10) / 140 is exactly Max and still counts as in range. The two points
    // below give 264 and a negative value, which this rule answers with nothing instead of a
    // clamped end.
    EXPECT_EQ(bar.DragPosition(QPoint(5, 170)), 100);
    EXPECT_FALSE(bar.DragPosition(QPoint(5, 400)));
    EXPECT_FALSE(bar.DragPosition(QPoint(5, -50)));
    bar.Release(QPoint(5, 90), true);

    ASSERT_TRUE(bar.SetPosition(95));  // thumb 134-174, the track below it 174-180
    bar.Press(QPoint(5, 177), true);
    ASSERT_EQ(bar.PressedArea(), saTrackUp);
    // 95 + 10 is past Max, so the old position comes back. That differs from an empty result,
    // which would end the repeat.
    EXPECT_EQ(bar.RepeatStep(QPoint(5, 177)), 95) << "a page past Max is dropped, the repeat goes on";
    bar.Release(QPoint(5, 177), true);

    ASSERT_TRUE(bar.SetSmallChange(8));
    bar.Press(QPoint(5, 190), true);
    // 95 + 8 is 103, yet the arrow lands on 100 even under the Drop rule: arrows are cut to the
    // range, pages are not.
    EXPECT_EQ(bar.RepeatStep(QPoint(5, 190)), 100) << "an arrow step stops at Max";
}

TEST(ScrollBarXModel, ReleaseOutsideKeepsTheAreaPressed)
{
    TScrollBarXModel bar = verticalBar();
    bar.Press(QPoint(5, 5), true);
    auto result = bar.Release(QPoint(5, 100), true);
    // The timer has to stop on any release of the button, even though the area stays pressed when
    // the pointer is no longer over it.
    EXPECT_TRUE(result.stopRepeat);
    EXPECT_EQ(bar.PressedArea(), saArrowDown);
    EXPECT_EQ(bar.AreaState(saArrowDown), asCold);

    bar.Press(QPoint(5, 5), true);
    bar.Release(QPoint(5, 5), true);
    EXPECT_EQ(bar.PressedArea(), saNone);
    EXPECT_EQ(bar.AreaState(saArrowDown), asHot);
}

}  // namespace
}  // namespace GraphKit
