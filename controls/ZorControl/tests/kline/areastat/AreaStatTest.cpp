/*
 * Checks a selection rectangle laid over a candlestick chart, in pixels and in bar numbers. The
 * fixture sets the candle width, then the plot with its visible bars and their spacing, and then
 * makes the selection active, so its tests start from one known layout. A test sets the selection
 * by pixels or by bars and reads it back, moves or zooms it, probes it with mouse positions, or
 * takes its tinted picture from a canvas. The expected pixels are worked out from that layout, so
 * changing the fixture's numbers invalidates expectations across the tests.
 */
#include "ZorControl/kline/areastat/detail/AreaStat.h"

#include <QColor>
#include <QPainter>

#include <gtest/gtest.h>

namespace ZorControl {

// GoogleTest finds PrintTo by argument-dependent lookup, which does not search the unnamed
// namespace below, so the function has to stay outside it for failed comparisons to show the four
// sides.
void PrintTo(const TPixelRect& r, std::ostream* out)
{
    *out << '{' << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << '}';
}

namespace {

TPixelRect boundsOf(const TAreaStat& stat)
{
    // GetBound numbers the sides 0 to 3 as left, top, right, bottom, which is also the field order
    // of TPixelRect.
    return {stat.GetBound(0), stat.GetBound(1), stat.GetBound(2), stat.GetBound(3)};
}

// Bars 10 to 59 in view, 16 pixels apart, candles 9 wide: bar i's centre is at
// 105 + (i - 10) x 16, bar boundaries at 100 + k x 16, the last bar ends at 905.
class AreaSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        stat.SetCandleWidth(9);
        // The last argument is eight times the distance between bars: 128 gives 16 pixels here,
        // while later tests pass 80 for 10 pixels and 4 for half a pixel.
        stat.UpdateKLineProp(plot, 10, 59, 128);
        stat.Active = true;
    }
    const TPixelRect plot{100, 20, 1000, 420};
    TAreaStat stat;
};

TEST_F(AreaSelection, LayoutPlacesBarsAndEndsThePlotAtTheLastBar)
{
    EXPECT_EQ(stat.GetAreaPos(10), 105);
    EXPECT_EQ(stat.GetAreaPos(12), 137);
    // Bar 59 has its centre at 105 + 49 x 16 = 889, and the plot ends one bar step later, at 905,
    // although the rectangle passed in reaches 1000.
    EXPECT_EQ(stat.GetAreaRect(), (TPixelRect{100, 20, 905, 420}));

    // With the right side at 800 the bars no longer fit, so the given side wins over the computed
    // 905.
    stat.UpdateKLineProp({100, 20, 800, 420}, 10, 59, 128);
    EXPECT_EQ(stat.GetAreaRect().Right, 800);

    // Less than a pixel per bar: the plot ends one pixel after the last bar.
    stat.UpdateKLineProp({100, 20, 700, 420}, 0, 999, 4);
    EXPECT_EQ(stat.GetAreaRect().Right, stat.GetAreaPos(999) + 1);
}

// Only left and right snap; top and bottom are just clamped to the plot. For 140 the offset is 40
// / 16 = 2.5 bars, which rounds down to 2 and gives 132, while 141 gives 2.56, rounds up to 3 and
// lands on 148. When both sides reach the same boundary, the right one moves a full bar on, even
// past the plot: 903 and 904 both snap to 900, and the right side becomes 916 although the plot
// ends at 905.
TEST_F(AreaSelection, BoundsSnapToTheNearerBarBoundaryInsideThePlot)
{
    struct Case {
        const char* name;
        TPixelRect rect, expected;
    };
    const Case cases[] = {
        {"half a bar over rounds down", {140, 50, 180, 200}, {132, 50, 180, 200}},
        {"more than half rounds up", {141, 50, 181, 200}, {148, 50, 180, 200}},
        {"swapped sides", {180, 200, 140, 50}, {132, 50, 180, 200}},
        {"narrower than a bar", {150, 50, 155, 200}, {148, 50, 164, 200}},
        {"a click", {150, 50, 150, 50}, {148, 50, 164, 50}},
        {"past the last bar", {850, 50, 990, 200}, {852, 50, 900, 200}},
        {"past the left, top and bottom", {50, 0, 130, 500}, {100, 20, 132, 420}},
        {"wholly left of the plot", {10, 50, 60, 200}, {100, 50, 116, 200}},
        {"at the last bar's end", {903, 50, 904, 200}, {900, 50, 916, 200}},
    };
    for (const Case& c : cases) {
        stat.SetBounds(c.rect);
        EXPECT_EQ(boundsOf(stat), c.expected) << c.name;
        EXPECT_EQ(stat.GetWidth(), c.expected.Right - c.expected.Left) << c.name;
        EXPECT_EQ(stat.GetHeight(), c.expected.Bottom - c.expected.Top) << c.name;
    }
    // A side number outside 0 to 3 reads as the left side.
    EXPECT_EQ(stat.GetBound(7), stat.GetBound(0));
}

// SetIndexs turns bars into snapped pixel sides and GetIndex turns those back into bars, so an
// error of one bar in either direction shows up here. A range wholly before the view, such as 0 to
// 5, collapses to the first visible bar and still counts as one.
TEST_F(AreaSelection, IndicesRoundTripThroughThePixels)
{
    struct Case {
        int first, last;
        int index0, index1, count;
    };
    const Case cases[] = {
        {10, 10, 10, 10, 1}, {10, 20, 10, 20, 11}, {30, 59, 30, 59, 30}, {59, 59, 59, 59, 1},
        // Outside the view the selection stops at the visible bars.
        {0, 5, 10, 10, 1},   {55, 70, 55, 59, 5},
    };
    for (const Case& c : cases) {
        stat.SetIndexs(c.first, c.last);
        EXPECT_EQ(stat.GetIndex(0), c.index0) << c.first << ".." << c.last;
        EXPECT_EQ(stat.GetIndex(1), c.index1) << c.first << ".." << c.last;
        EXPECT_EQ(stat.GetIndexCount(), c.count) << c.first << ".." << c.last;
    }
}

TEST_F(AreaSelection, SidesHalfwayBetweenCandlesSelectTheCandlesInside)
{
    // Candles 15 wide put the boundaries exactly half a bar from the centres:
    // bar i's centre at 108 + (i - 10) x 16.
    stat.SetCandleWidth(15);
    // A side at 116 lies 0.5 bars after the first centre and one at 148 lies 2.5 bars after it.
    // The left half must go up, to bar 11, and the right half down, to bar 12. Odd and even
    // starting bars are both tried because rounding halves to even would treat them differently.
    for (const int first : {10, 11, 12, 13}) {
        stat.UpdateKLineProp(plot, 10, 59, 128);
        stat.SetIndexs(first, first + 1);
        EXPECT_EQ(stat.GetIndex(0), first);
        EXPECT_EQ(stat.GetIndex(1), first + 1);
    }
    stat.SetBounds({116, 50, 148, 200});
    EXPECT_EQ(stat.GetIndex(0), 11);
    EXPECT_EQ(stat.GetIndex(1), 12);
}

TEST_F(AreaSelection, NoIndicesWithoutAnActiveSelection)
{
    stat.SetIndexs(20, 30);
    stat.Active = false;
    EXPECT_EQ(stat.GetIndex(0), -1);
    EXPECT_EQ(stat.GetIndex(1), -1);
    EXPECT_FALSE(stat.PtIn(300, 100));
}

TEST_F(AreaSelection, IndexCountMovesTheEndThatManyBarsOn)
{
    stat.SetBounds({100, 50, 200, 200});
    stat.SetIndexs(20, 24);
    // Selecting by bars replaces left and right but keeps the top and bottom set before. The right
    // side is the far boundary of bar 24, 100 + 15 x 16 = 340, so the last bar is covered whole.
    EXPECT_EQ(boundsOf(stat), (TPixelRect{260, 50, 340, 200}));
    // The end lies n bars after the start, as the other range selections have it: n + 1 bars.
    stat.SetIndexCount(3);
    EXPECT_EQ(stat.GetIndex(0), 20);
    EXPECT_EQ(stat.GetIndex(1), 23);
    EXPECT_EQ(stat.GetIndexCount(), 4);
    stat.SetIndexCount(0);
    EXPECT_EQ(stat.GetIndexCount(), 1);
}

// The left side 200 is a quarter of the way across, giving bar 250. The right side is exclusive,
// so 300 gives 500 - 1 = 499. Fractions are dropped: 203 gives 257.5, cut to 257, less one is 256.
// An empty selection is widened by one pixel instead of one bar, hence 301.
TEST_F(AreaSelection, DenseBarsMapPixelsByTheirShareOfThePlot)
{
    // 1,000 bars over 400 pixels: 2.5 bars a pixel, no snapping.
    stat.SetCandleWidth(0);
    stat.UpdateKLineProp({100, 20, 500, 420}, 0, 999, 4);
    struct Case {
        TPixelRect rect;
        int right, index0, index1;
    };
    const Case cases[] = {
        {{200, 20, 300, 100}, 300, 250, 499},
        {{201, 20, 203, 100}, 203, 252, 256},
        {{300, 20, 300, 100}, 301, 500, 501},
    };
    for (const Case& c : cases) {
        stat.SetBounds(c.rect);
        EXPECT_EQ(stat.GetBound(2), c.right) << c.rect.Left;
        EXPECT_EQ(stat.GetIndex(0), c.index0) << c.rect.Left;
        EXPECT_EQ(stat.GetIndex(1), c.index1) << c.rect.Left;
    }
}

// With no distance between bars and no plot width, both possible divisors are zero. Every bar then
// has the same position, 105, and the selection still keeps a width of one pixel.
TEST_F(AreaSelection, ZeroStepOrWidthDoesNotFault)
{
    stat.UpdateKLineProp({100, 20, 100, 420}, 0, 9, 0);
    stat.SetBounds({100, 20, 100, 100});
    EXPECT_EQ(stat.GetAreaPos(5), 105);
    EXPECT_EQ(stat.GetWidth(), 1);
    EXPECT_EQ(stat.GetIndex(0), 0);
    stat.OffsetBounds(-50, 0);
    stat.CheckBoundZoomed();
    EXPECT_EQ(stat.GetBound(0), 100);
}

// A move keeps the selection's size and then snaps again. Moving by 24 puts the left side at 284,
// which is 11.5 bars in, so it rounds down to 276. A move too far right is held at 905 first,
// giving 825 to 905, and snapping turns that into 820 to 900.
TEST_F(AreaSelection, OffsetBoundsPushesTheSelectionBackIntoThePlot)
{
    struct Case {
        const char* name;
        int dx, dy;
        TPixelRect expected;
    };
    const Case cases[] = {
        {"inside, re-snapped", 24, 0, {276, 100, 356, 200}},
        {"past the left", -200, 0, {100, 100, 180, 200}},
        {"past the right", 600, 0, {820, 100, 900, 200}},
        {"past the top", 0, -150, {260, 20, 340, 120}},
        {"past the bottom", 0, 300, {260, 320, 340, 420}},
        {"past the left and the bottom", -300, 300, {100, 320, 180, 420}},
    };
    for (const Case& c : cases) {
        stat.SetBounds({260, 100, 340, 200});
        stat.OffsetBounds(c.dx, c.dy);
        EXPECT_EQ(boundsOf(stat), c.expected) << c.name;
    }
}

TEST_F(AreaSelection, SelectionWiderThanThePlotStaysAtItsLeft)
{
    // A plot narrower than one bar: the one-bar selection sticks out on the right,
    // is pushed in from the left, then from the right, and is one bar again.
    stat.UpdateKLineProp({100, 20, 110, 420}, 10, 59, 128);
    const TPixelRect oneBar{100, 50, 116, 200};
    stat.SetBounds({100, 50, 105, 200});
    EXPECT_EQ(boundsOf(stat), oneBar);
    stat.OffsetBounds(-30, 0);
    EXPECT_EQ(boundsOf(stat), oneBar);
    stat.OffsetBounds(30, 0);
    EXPECT_EQ(boundsOf(stat), oneBar);
}

TEST_F(AreaSelection, CheckBoundZoomedCutsTheSidesToTheNewBarWidth)
{
    stat.SetBounds({276, 100, 356, 200});
    stat.UpdateKLineProp(plot, 10, 89, 80);
    // The new layout has to be in place before this call. Sides are cut down, not rounded to the
    // nearer boundary: with 10 pixels a bar, 276 becomes 270 where rounding would give 280.
    stat.CheckBoundZoomed();
    EXPECT_EQ(boundsOf(stat), (TPixelRect{270, 100, 350, 200}));

    // Below one pixel per bar there are no boundaries to cut to, so the sides stay as they are.
    stat.UpdateKLineProp(plot, 0, 999, 4);
    stat.CheckBoundZoomed();
    EXPECT_EQ(boundsOf(stat), (TPixelRect{270, 100, 350, 200}));
}

TEST_F(AreaSelection, PtInTakesLeftAndTopButNotRightAndBottom)
{
    stat.SetBounds({260, 100, 340, 200});
    EXPECT_TRUE(stat.PtIn(260, 100));
    EXPECT_TRUE(stat.PtIn(339, 199));
    EXPECT_FALSE(stat.PtIn(340, 150));
    EXPECT_FALSE(stat.PtIn(300, 200));
    EXPECT_FALSE(stat.PtIn(259, 150));
}

// For the wide selection the left edge takes x from 260 to 265 and the right edge from 335 to 339,
// since the right side itself is already outside. On a one-bar selection both positions tried
// resize the right side, even 263, which is near the left.
TEST_F(AreaSelection, OnEdgeTellsWhichSideTheMouseWouldResize)
{
    struct Case {
        TPixelRect selection;
        int x, y;
        bool onEdge;
        TMouseBehavior behavior;
    };
    const TPixelRect wide{260, 100, 340, 200};
    const TPixelRect oneBar{260, 100, 276, 200};
    const Case cases[] = {
        {wide, 337, 150, true, mbResizeRight}, {wide, 263, 150, true, mbResizeLeft},
        {wide, 335, 150, true, mbResizeRight}, {wide, 334, 150, false, mbNone},
        {wide, 265, 150, true, mbResizeLeft},  {wide, 266, 150, false, mbNone},
        {wide, 340, 150, false, mbNone},       {wide, 259, 150, false, mbNone},
        {wide, 263, 200, false, mbNone},       {oneBar, 263, 150, true, mbResizeRight},
        {oneBar, 273, 150, true, mbResizeRight},
    };
    for (const Case& c : cases) {
        stat.SetBounds(c.selection);
        // Starting from a leftover mbResizeLeft shows that the answer comes from the mouse
        // position and not from the previous behaviour.
        stat.SetMouseBehavior(mbResizeLeft);
        EXPECT_EQ(stat.OnEdge(c.x, c.y), c.onEdge) << c.selection.Right << ' ' << c.x << ',' << c.y;
        EXPECT_EQ(stat.GetMouseBehavior(c.x, c.y), c.behavior) << c.selection.Right << ' ' << c.x << ',' << c.y;
    }
    stat.SetBounds(wide);
    stat.Active = false;
    EXPECT_FALSE(stat.OnEdge(263, 150));
    EXPECT_EQ(stat.GetMouseBehavior(0, 0), mbNone);
}

class AreaBackground : public AreaSelection {
protected:
    static QImage whiteCanvas(int width, int height)
    {
        QImage canvas(width, height, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        return canvas;
    }
};

TEST_F(AreaBackground, TintsTheSelectedAreaOrange)
{
    QImage canvas = whiteCanvas(1000, 500);
    {
        QPainter painter(&canvas);
        // The selection starts at 260, 100, so this black block fills image columns 40 to 79, and
        // the grey one below fills rows 90 to 99 of the left half.
        painter.fillRect(QRect(300, 100, 40, 100), Qt::black);
        painter.fillRect(QRect(260, 190, 40, 10), QColor(100, 100, 100));
    }
    stat.SetBounds({260, 100, 340, 200});
    const QImage& background = stat.GetBackground(canvas);
    ASSERT_EQ(background.size(), QSize(80, 100));
    EXPECT_EQ(background.format(), QImage::Format_RGB888);
    // The three shades fit 0.65 of each channel plus (89, 63, 0): white gives 166 + 89, 166 + 63
    // and 166 + 0, and grey 100 gives 65 + 89, 65 + 63 and 65.
    EXPECT_EQ(background.pixelColor(0, 0), QColor(255, 229, 166));
    EXPECT_EQ(background.pixelColor(39, 50), QColor(255, 229, 166));
    EXPECT_EQ(background.pixelColor(40, 0), QColor(89, 63, 0));
    EXPECT_EQ(background.pixelColor(79, 99), QColor(89, 63, 0));
    EXPECT_EQ(background.pixelColor(0, 95), QColor(154, 128, 65));
}

TEST_F(AreaBackground, AreaBeyondTheCanvasComesOutAsTintedBlack)
{
    stat.SetBounds({260, 100, 340, 200});
    // The canvas covers only the first 40 columns and 50 rows of the selection, yet the image
    // keeps the full selection size.
    const QImage& background = stat.GetBackground(whiteCanvas(300, 150));
    ASSERT_EQ(background.size(), QSize(80, 100));
    EXPECT_EQ(background.pixelColor(0, 0), QColor(255, 229, 166));
    EXPECT_EQ(background.pixelColor(79, 99), QColor(89, 63, 0));
}

TEST(AreaBackgroundEmpty, NoSelectionGivesANullImage)
{
    TAreaStat stat;
    EXPECT_TRUE(stat.GetBackground(QImage(100, 100, QImage::Format_RGB32)).isNull());
}

}  // namespace
}  // namespace ZorControl
