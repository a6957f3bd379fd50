/*
 * Checks TAreaStat, which turns a dragged pixel rectangle into a range of bars and back. Each test
 * first gives it a layout through UpdateKLineProp (price area, first and last bar in view, zoom),
 * because sides and indices are worked out against that layout. A selection then comes in either
 * as pixels, which snap to the bar grid, or as bar indices, which set the sides. The later tests
 * use the selection to hit-test the mouse and to read back the highlighted pixels from a painter's
 * device.
 */
#include "GraphKit/areastat/AreaStat.h"

#include <QColor>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace GraphKit {
namespace {

using TSides = std::array<int, 4>;

// The order is left, top, right, bottom, the same as in TPixelRect, so a whole selection can be
// compared with one expectation.
TSides sidesOf(const TAreaStat& stat)
{
    return {stat.GetBound(TAreaStat::sdLeft), stat.GetBound(TAreaStat::sdTop), stat.GetBound(TAreaStat::sdRight),
            stat.GetBound(TAreaStat::sdBottom)};
}

// GetIndex takes false for the start of the range and true for its end; both bars belong to the
// range.
std::array<int, 2> indicesOf(const TAreaStat& stat)
{
    return {stat.GetIndex(false), stat.GetIndex(true)};
}

// Price area from x 60, bars 100 to 199 in view. At zoom 48 bars are 6 pixels
// apart: bar i's slot starts at 60 + (i - 100) x 6, its x is one pixel on.
class AreaStatSelection : public ::testing::Test {
protected:
    void SetUp() override { layout(48); }
    void layout(int zoom, int first = 100, int last = 199) { stat.UpdateKLineProp(priceArea, first, last, zoom); }
    // Top 100 and bottom 200 lie inside the price area's 20 to 420, so these two sides come
    // through unchanged and only the horizontal ones are under test.
    void select(int left, int right) { stat.SetBounds({left, 100, right, 200}); }

    const TPixelRect priceArea{60, 20, 660, 420};
    TAreaStat stat;
};

TEST_F(AreaStatSelection, BarsLieOnTheZoomGrid)
{
    EXPECT_EQ(stat.GetAreaPos(100), 61);
    EXPECT_EQ(stat.GetAreaPos(102), 73);
    EXPECT_EQ(stat.GetRightLimit(), stat.GetAreaPos(199) + 6);
    layout(4);
    // At zoom 4 a bar is half a pixel wide, but the last one still takes up a whole pixel, so the
    // limit stays to the right of its position.
    EXPECT_EQ(stat.GetRightLimit(), stat.GetAreaPos(199) + 1);
}

TEST_F(AreaStatSelection, SidesSnapToTheNearerBarAndStayInTheArea)
{
    struct Case {
        const char* name;
        int left, right;
        TSides sides;
        std::array<int, 2> indices;
    };
    // The left side picks the bar whose slot starts there, and the right side picks the bar whose
    // slot ends there. For 76 to 100, 16 / 6 = 2.67 rounds to 3 steps, giving x 78 and bar 103; 40
    // / 6 = 6.67 rounds to 7 steps, giving x 102 and bar 100 + 7 - 1 = 106. The limit 661 is bar
    // 199's x, 655, plus its 6 pixels. A right side at or before the left ends up one step past
    // it, 78 + 6 = 84, so one bar stays selected.
    const Case cases[] = {
        {"over half a step rounds up", 76, 100, {78, 100, 102, 200}, {103, 106}},
        {"half a step rounds down", 75, 100, {72, 100, 102, 200}, {102, 106}},
        {"left of the area", 30, 64, {60, 100, 66, 200}, {100, 100}},
        {"right past the last bar", 600, 5000, {600, 100, 661, 200}, {190, 199}},
        {"right dragged left of the left", 78, 70, {78, 100, 84, 200}, {103, 103}},
        {"right snapping onto the left", 78, 80, {78, 100, 84, 200}, {103, 103}},
        {"on bar boundaries", 72, 102, {72, 100, 102, 200}, {102, 106}},
    };
    for (const Case& c : cases) {
        // Drops the previous case's selection, so that each row starts from cleared sides and
        // indices.
        stat.SetVisible(false);
        select(c.left, c.right);
        EXPECT_EQ(sidesOf(stat), c.sides) << c.name;
        EXPECT_EQ(indicesOf(stat), c.indices) << c.name;
        EXPECT_EQ(stat.GetIndexCount(), c.indices[1] - c.indices[0] + 1) << c.name;
    }
    // Top and bottom are cut to the price area and don't snap. A side number outside the four
    // known ones reads as 0.
    stat.SetBounds({72, 0, 102, 900});
    EXPECT_EQ(stat.GetBound(TAreaStat::sdTop), priceArea.Top);
    EXPECT_EQ(stat.GetBound(TAreaStat::sdBottom), priceArea.Bottom);
    EXPECT_EQ(stat.GetBound(7), 0);
}

TEST_F(AreaStatSelection, BarsSeveralToAPixelAreCountedOverTheAreaWidth)
{
    // 600 bars over 600 pixels at zoom 4 (half a pixel a bar): nothing snaps,
    // and the area keeps its width although the bars end at x 361.
    layout(4, 0, 599);
    struct Case {
        int left, right;
        std::array<int, 2> indices;
    };
    // The start is the pixel offset times bars per pixel, and the end is the start plus the width
    // in bars, less one. For 160 to 260 that is 100 and 100 + 100 - 1 = 199. In the last row the
    // right side is first cut to 361, which leaves 161 pixels: 140 + 161 - 1 = 300.
    const Case cases[] = {
        {61, 66, {1, 5}},      // 1 x 600 / 600 bars in; 5 bars on
        {160, 260, {100, 199}},
        {60, 361, {0, 300}},   // the right side at the end of the last bar
        {200, 900, {140, 300}},
    };
    for (const Case& c : cases) {
        select(c.left, c.right);
        EXPECT_EQ(indicesOf(stat), c.indices) << c.left << ".." << c.right;
    }
    // Halves round to even: 1.5 bars a pixel puts 3 pixels at 4.5 bars.
    stat.UpdateKLineProp({60, 20, 460, 420}, 0, 599, 4);
    // 600 bars over 400 pixels is 1.5 bars a pixel. One pixel in gives 1.5, rounded to 2, and
    // three pixels of width give 4.5, rounded to 4, so the end is 2 + 4 - 1 = 5. From 63 the start
    // is itself 4.5, rounded to 4, and the end is 7.
    select(61, 64);
    EXPECT_EQ(indicesOf(stat), (std::array<int, 2>{2, 5}));
    select(63, 66);
    EXPECT_EQ(indicesOf(stat), (std::array<int, 2>{4, 7}));
}

// Bar 102 puts the left side at 73, and bar 101 puts the right side there too. A selection of no
// width is avoided by moving the right side on to 73 + 6 = 79. The indices were set in reverse and
// still read back in ascending order.
TEST_F(AreaStatSelection, SidesThatMeetMoveTheRightOneStepOn)
{
    stat.SetIndex(false, 102);
    stat.SetIndex(true, 101);  // its right side, 67 + 6, is the left side
    EXPECT_EQ(sidesOf(stat)[2], 79);
    EXPECT_EQ(indicesOf(stat), (std::array<int, 2>{101, 102}));
}

TEST_F(AreaStatSelection, SetIndexPutsTheSideAtTheBar)
{
    // Unlike a dragged side, which lands on a slot's start, a side set by index lands on the bar's
    // own x, one pixel further: 73 instead of 72. The right side is set one step past its bar, 97
    // + 6 = 103, so that the bar is included.
    stat.SetIndex(false, 102);
    stat.SetIndex(true, 106);
    EXPECT_EQ(sidesOf(stat)[0], 73);
    EXPECT_EQ(sidesOf(stat)[2], 103);
    EXPECT_EQ(stat.GetIndexCount(), 5);
    // The number is added to the start index, 102 + 2 = 104, so the range then runs over bars 102,
    // 103 and 104.
    stat.SetIndexCount(2);
    EXPECT_EQ(indicesOf(stat), (std::array<int, 2>{102, 104}));
    EXPECT_EQ(sidesOf(stat)[2], stat.GetAreaPos(104) + 6);
    // Index 0 resets the right side to 0 instead of computing a position for bar 0.
    stat.SetIndex(true, 0);
    EXPECT_EQ(sidesOf(stat)[2], 0);
}

TEST_F(AreaStatSelection, GetBoundsPutsSidesAndIndicesInOrder)
{
    stat.SetBound(TAreaStat::sdTop, 100);
    // A negative height puts the bottom above the top: 100 - 50 = 50. Together with the reversed
    // indices below, both axes are out of order before GetBounds is called.
    stat.SetHeight(-50);
    stat.SetIndex(false, 110);
    stat.SetIndex(true, 105);
    // The left side is at 121 (bar 110) and the right at 97 (bar 105 plus its 6 pixels), so the
    // width is the distance between them, not a negative number.
    EXPECT_EQ(stat.GetWidth(), 24);
    EXPECT_EQ(stat.GetHeight(), 50);
    const TPixelRect bounds = stat.GetBounds();
    EXPECT_EQ((TSides{bounds.Left, bounds.Top, bounds.Right, bounds.Bottom}), (TSides{97, 50, 121, 100}));
    EXPECT_EQ(sidesOf(stat), (TSides{97, 50, 121, 100}));
    EXPECT_EQ(indicesOf(stat), (std::array<int, 2>{105, 110}));
}

TEST_F(AreaStatSelection, CheckBoundZoomedMovesTheSidesOntoTheNewStep)
{
    select(72, 102);
    // Zoom 80 makes the step 10 pixels. The old sides snap again on the new grid: 12 / 10 rounds
    // to 1, giving x 70, and 42 / 10 rounds to 4, giving x 100, which is bars 101 to 103.
    layout(80);
    stat.CheckBoundZoomed();
    EXPECT_EQ(sidesOf(stat), (TSides{70, 100, 100, 200}));
    EXPECT_EQ(indicesOf(stat), (std::array<int, 2>{101, 103}));

    // With less than a pixel a bar there is no grid to snap to, so the sides stay where they are.
    layout(4);
    stat.CheckBoundZoomed();
    EXPECT_EQ(sidesOf(stat), (TSides{70, 100, 100, 200}));
}

// Visibility follows from the left side instead of being a flag of its own. SetVisible(true)
// therefore can't show a selection that was never made, and SetVisible(false) hides one by zeroing
// its sides and indices.
TEST_F(AreaStatSelection, VisibleWhileTheLeftSideIsSet)
{
    stat.SetVisible(true);
    EXPECT_FALSE(stat.GetVisible());
    EXPECT_EQ(sidesOf(stat), (TSides{0, 0, 0, 0}));
    EXPECT_EQ(indicesOf(stat), (std::array<int, 2>{0, 0}));

    select(72, 102);
    EXPECT_TRUE(stat.GetVisible());
    stat.SetVisible(true);
    EXPECT_EQ(sidesOf(stat)[0], 72);
    stat.SetVisible(false);
    EXPECT_FALSE(stat.GetVisible());
    EXPECT_EQ(sidesOf(stat), (TSides{0, 0, 0, 0}));
    EXPECT_EQ(indicesOf(stat), (std::array<int, 2>{0, 0}));
    EXPECT_FALSE(stat.PtIn(80, 150));

    // Nothing of the cleared selection is left for a new one from the area's
    // left edge to meet.
    select(60, 90);
    EXPECT_EQ(indicesOf(stat), (std::array<int, 2>{100, 104}));
}

TEST_F(AreaStatSelection, OnEdgeTellsWhichSideTheMouseWouldResize)
{
    // Zoom 64: a 40-pixel selection of five bars from x 76.
    layout(64);
    struct Case {
        int x, y;
        bool onEdge;
        TMouseBehavior behavior;
    };
    // The left side is caught from its own pixel to five pixels in, 76 to 81, and no longer at 82.
    // The right side is caught at 113 but not at 110. The right and bottom sides themselves, x 116
    // and y 200, already count as outside, as does x 75.
    const Case cases[] = {
        {81, 150, true, mbResizeLeft}, {96, 150, false, mbNone},      {76, 150, true, mbResizeLeft},
        {82, 150, false, mbNone},      {113, 150, true, mbResizeRight}, {110, 150, false, mbNone},
        {116, 150, false, mbNone},     {81, 200, false, mbNone},        {75, 150, false, mbNone},
    };
    for (const Case& c : cases) {
        select(76, 116);
        // Starts from a resize left over from an earlier move, so a miss has to reset the behavior
        // to mbNone and not just return false.
        stat.SetMouseBehavior(mbResizeRight);
        EXPECT_EQ(stat.OnEdge(c.x, c.y), c.onEdge) << c.x << ',' << c.y;
        EXPECT_EQ(stat.GetMouseBehavior(), c.behavior) << c.x << ',' << c.y;
    }
}

TEST_F(AreaStatSelection, OnEdgeTakesAnEighthOfTheZoomExactly)
{
    // Zoom 50: the right side's reach is 6.25 pixels, so a one-bar selection
    // is resized by its right side even at its left edge.
    layout(50);
    select(72, 78);
    // Counted from 78, the reach goes back to 71.75, just left of the pixel asked about. Where
    // both sides could claim the mouse, the right one is reported.
    EXPECT_TRUE(stat.OnEdge(72, 150));
    EXPECT_EQ(stat.GetMouseBehavior(), mbResizeRight);
}

// Start index 0 doubles as the mark of an empty range, so PtIn and OnEdge refuse a selection that
// starts at bar 0, even though its left side is set and it counts as visible.
TEST_F(AreaStatSelection, ASelectionFromTheFirstBarIsNoRangeToTheMouse)
{
    layout(48, 0, 99);
    select(60, 90);
    ASSERT_EQ(stat.GetIndex(false), 0);
    ASSERT_TRUE(stat.GetVisible());
    EXPECT_FALSE(stat.PtIn(70, 150));
    EXPECT_FALSE(stat.OnEdge(62, 150));
    EXPECT_EQ(stat.GetMouseBehavior(), mbNone);
}

TEST_F(AreaStatSelection, AStartBeforeTheViewIsRaisedToTheFirstVisibleBar)
{
    // Zoom 8: one bar per pixel, so x 60 maps to the bar before the view.
    layout(8);
    select(60, 70);
    EXPECT_EQ(stat.GetIndex(false), 100);
}

// Exercises positions, widths and counts at both ends of int, where plain int arithmetic would
// overflow. From least to most there are 2^32 bars, so the count has to stop at the largest int,
// and so does the height between the extreme sides.
TEST_F(AreaStatSelection, HugeInputsSaturate)
{
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    stat.UpdateKLineProp({least, least, most, most}, least, most, most);
    EXPECT_EQ(stat.GetAreaPos(most), most);
    stat.SetIndex(false, least);
    stat.SetIndex(true, most);
    EXPECT_EQ(stat.GetIndexCount(), most);
    stat.SetWidth(most);
    stat.SetHeight(most);
    stat.SetBounds({most, most, least, least});
    stat.CheckBoundZoomed();
    EXPECT_EQ(stat.GetHeight(), most);
    EXPECT_FALSE(stat.OnEdge(most, most));
}

// Adds a white canvas larger than the price area, so that the whole selection lies on pixels that
// can be read back.
class AreaStatBackground : public AreaStatSelection {
protected:
    AreaStatBackground() { canvas.fill(Qt::white); }
    QImage canvas{700, 450, QImage::Format_RGB32};
};

TEST_F(AreaStatBackground, HighlightsThePixelsUnderTheSelection)
{
    QPainter painter(&canvas);
    // Blackens x 90 to 101 and y 100 to 199, the right part of the selection, so one picture holds
    // both a white and a black source pixel.
    painter.fillRect(QRect(90, 100, 12, 100), Qt::black);
    select(72, 102);
    const QImage& background = stat.GetBackground(painter);
    ASSERT_EQ(background.size(), QSize(30, 100));
    EXPECT_EQ(background.format(), QImage::Format_RGB888);
    // Image pixel (0, 0) comes from canvas (72, 100), which is white, and (29, 99) from (101,
    // 199), which is black. The two results differ by 166 in each channel, so the source still
    // shows through the highlight.
    EXPECT_EQ(background.pixelColor(0, 0), QColor(255, 229, 166));
    EXPECT_EQ(background.pixelColor(29, 99), QColor(89, 63, 0));

    // Reversed sides read the same pixels.
    stat.SetIndex(true, 101);
    stat.SetIndex(false, 105);
    EXPECT_EQ(stat.GetBackground(painter).size(), QSize(stat.GetWidth(), 100));
}

// A QPicture records paint commands and has no pixels. The selection is made first, so the null
// image comes from the device and not from an empty selection.
TEST_F(AreaStatBackground, IsNullWithoutPixelsToRead)
{
    select(72, 102);
    QPicture picture;
    QPainter painter(&picture);
    EXPECT_TRUE(stat.GetBackground(painter).isNull());
}

}  // namespace
}  // namespace GraphKit
