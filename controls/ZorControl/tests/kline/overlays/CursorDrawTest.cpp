/*
 * Checks that the cursor's lines and boxes can be painted into the back buffer and taken off again
 * without a trace. DrawCursor first removes the cursor it drew last, then paints at the position
 * held in chart.Cursor; the Drawn fields and the pictures saved from under the boxes carry what is
 * needed to undo that. EraseCursor does the undoing alone. After a full redraw, ForgetDrawn has to
 * come before the next DrawCursor. The tests compare whole images or single pixels with the
 * picture without a cursor.
 */
#include "ZorControl/kline/overlays/detail/CursorDraw.h"

#include "OverlayTestChart.h"
#include "ZorControl/kline/overlays/CursorBoxes.h"

#include <gtest/gtest.h>

namespace ZorControl::KLineOverlays {
namespace {

using OverlayTest::DayBars;
using OverlayTest::FirstDifference;
using OverlayTest::TOverlayChart;

// 30 bars in view (x(i) = 63 + 6i), the cursor shown on bar 10 at y 150.
class KLineCursorDrawTest : public ::testing::Test {
protected:
    KLineCursorDrawTest()
    {
        chart.setBars(DayBars(30));
        chart.Cursor.ShowCursor = true;
        place(10, 150);
    }

    // CursorPrice is a fixed value here and does not follow from y.
    void place(int bar, int y)
    {
        chart.Cursor.CursorPos = bar;
        chart.Cursor.CursorX = chart.BarX(bar);
        chart.Cursor.CursorY = y;
        chart.Cursor.CursorPrice = 16.5F;
    }

    // Returns a deep copy, as later draws change the buffer in place.
    QImage draw()
    {
        QPainter canvas(&chart.BackBuffer);
        DrawCursor(chart, canvas);
        return chart.BackBuffer.copy();
    }

    // Every read-out: date and price boxes and the chip box.
    void withBoxes()
    {
        chart.IsDrawLeaf = true;
        chart.ShowRectDate = true;
        chart.ShowChip = true;
        chart.Cursor.IsCrossCursor = true;
        chart.Cursor.ChipsAbove = 30;
        chart.Cursor.ChipsBelow = 70;
    }

    TOverlayChart chart;
};

TEST_F(KLineCursorDrawTest, ACursorDrawnTwiceAtOneBarIsOneCursorAndErasingRestoresThePicture)
{
    withBoxes();
    const QImage before = chart.BackBuffer.copy();
    const QImage once = draw();
    // The second draw has to remove the first cursor before it paints; otherwise the two would be
    // laid over each other.
    const QImage twice = draw();
    EXPECT_EQ(FirstDifference(twice, once), "");
    const int x = chart.BarX(10);
    EXPECT_NE(once.pixelColor(x, 60), before.pixelColor(x, 60)) << "the vertical line";
    EXPECT_NE(once.pixelColor(x + 80, 150), before.pixelColor(x + 80, 150)) << "the horizontal line";
    EXPECT_NE(once.pixelColor(x, 350), before.pixelColor(x, 350)) << "the vertical line in the volume pane";
    EXPECT_EQ(once.pixelColor(x, 325), before.pixelColor(x, 325)) << "not across the volume read-out band";

    EraseCursor(chart);
    EXPECT_EQ(FirstDifference(chart.BackBuffer, before), "");
    // 0 in a Drawn field means that no such line is in the picture.
    EXPECT_EQ(chart.Cursor.DrawnVertX, 0);
    EXPECT_EQ(chart.Cursor.DrawnHorzY, 0);
}

TEST_F(KLineCursorDrawTest, MovingTheCursorLeavesNothingOfTheOldOne)
{
    withBoxes();
    const QImage before = chart.BackBuffer.copy();
    draw();
    place(20, 200);
    const QImage moved = draw();
    place(10, 150);
    draw();
    place(20, 200);
    // Going back and forth must give the same picture as the first visit to bar 20.
    EXPECT_EQ(FirstDifference(draw(), moved), "");
    EraseCursor(chart);
    EXPECT_EQ(FirstDifference(chart.BackBuffer, before), "");
}

TEST_F(KLineCursorDrawTest, ADateBoxAtTheClientsLeftEdgeIsErasedToo)
{
    withBoxes();
    chart.Geometry.KLineRect.Right = 132;  // a narrow pane: the box goes 66 left of the cursor
    chart.Cursor.CursorX = 66;
    // 0 is a real position of the box here, so erasing must not read a left of 0 as no box drawn.
    ASSERT_EQ(DateBoxRect(chart).left(), 0);
    const QImage before = chart.BackBuffer.copy();
    draw();
    EraseCursor(chart);
    EXPECT_EQ(FirstDifference(chart.BackBuffer, before), "");
}

// A back buffer replaced without a full redraw: the boxes saved from the old
// one are put back only where they fit, the lines only where they lie.
TEST_F(KLineCursorDrawTest, ErasingOnAnotherSizeOfBackBufferStaysInsideIt)
{
    // With the cursor at x 123 and y 150, the 100 by 140 buffer holds neither line and only the
    // top of the price box, which covers rows 132 to 149; the 1200 by 900 one has room for
    // everything.
    for (const QSize size : {QSize(100, 140), QSize(1200, 900), QSize(1, 1)}) {
        withBoxes();
        draw();
        chart.BackBuffer = QImage(size, QImage::Format_RGB32);
        chart.BackBuffer.fill(OverlayTest::Background);
        EraseCursor(chart);
        EXPECT_EQ(chart.BackBuffer.size(), size);
        EXPECT_EQ(chart.Cursor.DrawnVertX, 0);
        EXPECT_TRUE(chart.CursorPriceBoxUnder.isNull());
        // The next round needs a buffer large enough for a whole cursor again.
        chart.BackBuffer = QImage(600, 400, QImage::Format_RGB32);
        chart.BackBuffer.fill(OverlayTest::Background);
    }
}

TEST_F(KLineCursorDrawTest, AFullRedrawForgetsTheCursorSoTheNextOneOnlyDraws)
{
    const QImage before = chart.BackBuffer.copy();
    const QImage once = draw();
    chart.BackBuffer = before.copy();  // the full redraw paints anew
    // Without this the next DrawCursor would first take off a cursor that is no longer in the
    // picture and so damage the new one.
    chart.Cursor.ForgetDrawn();
    EXPECT_EQ(draw(), once);
}

TEST_F(KLineCursorDrawTest, TheLinesSpanTheKPaneAndFollowTheRangeStatistic)
{
    const int x = chart.BarX(10);
    // top = MarginTop 20 + 40 - m + 1 - 12 = 39; bottom = 300 + 2m = 320 (left out).
    const QImage plain = draw();
    // Once erased, the buffer serves as the clean picture to compare with.
    EraseCursor(chart);
    EXPECT_NE(plain.pixelColor(x, 39), chart.pixel(x, 39));
    EXPECT_EQ(plain.pixelColor(x, 38), chart.pixel(x, 38));
    EXPECT_NE(plain.pixelColor(x, 319), chart.pixel(x, 319));
    EXPECT_EQ(plain.pixelColor(x, 320), chart.pixel(x, 320));
    EXPECT_NE(plain.pixelColor(61, 150), chart.pixel(61, 150)) << "from the pane's left + 1";
    EXPECT_EQ(plain.pixelColor(60, 150), chart.pixel(60, 150));
    EXPECT_NE(plain.pixelColor(538, 150), chart.pixel(538, 150)) << "up to its right - 1";
    EXPECT_EQ(plain.pixelColor(539, 150), chart.pixel(539, 150));

    chart.Data.AreaStat.Active = true;
    const QImage statistic = draw();
    // With the statistic active the vertical line is shorter: rows 43 to 313 instead of 39 to 319.
    EraseCursor(chart);
    EXPECT_EQ(statistic.pixelColor(x, 42), chart.pixel(x, 42));
    EXPECT_NE(statistic.pixelColor(x, 43), chart.pixel(x, 43));
    EXPECT_NE(statistic.pixelColor(x, 313), chart.pixel(x, 313));
    EXPECT_EQ(statistic.pixelColor(x, 314), chart.pixel(x, 314));
}

struct TLayoutCase {
    TKLineDisplayMode mode;
    bool kPane;
    bool volumePane;
};

class KLineCursorLayoutTest : public KLineCursorDrawTest, public ::testing::WithParamInterface<TLayoutCase> {};

TEST_P(KLineCursorLayoutTest, TheLinesCrossThePanesOfTheLayout)
{
    chart.Data.SetKLineDisplayMode(GetParam().mode);
    const QImage before = chart.BackBuffer.copy();
    const QImage drawn = draw();
    const int x = chart.BarX(10);
    EXPECT_EQ(drawn.pixelColor(x, 60) != before.pixelColor(x, 60), GetParam().kPane);
    EXPECT_EQ(drawn.pixelColor(x, 360) != before.pixelColor(x, 360), GetParam().volumePane);
    EXPECT_EQ(drawn.pixelColor(100, 150) != before.pixelColor(100, 150), GetParam().kPane) << "the horizontal line";
}

// In kdmT and kdmV no line is expected at any of the three points, so a layout without the K pane
// gets no line in the volume pane either.
INSTANTIATE_TEST_SUITE_P(Layouts, KLineCursorLayoutTest,
                         ::testing::Values(TLayoutCase{kdmKVT, true, true}, TLayoutCase{kdmKV, true, true},
                                           TLayoutCase{kdmK, true, false}, TLayoutCase{kdmKT, true, false},
                                           TLayoutCase{kdmT, false, false}, TLayoutCase{kdmV, false, false}));

TEST_F(KLineCursorDrawTest, AfterACursorKeyTheHorizontalLineLiesOnTheClose)
{
    chart.Cursor.KeyboardMoved = true;
    // A CursorY of 0 alone would give no horizontal line; KeyboardMoved makes DrawCursor take the
    // position from the bar, write it back and clear the flag.
    chart.Cursor.CursorY = 0;  // the mouse is outside the pane
    const QImage before = chart.BackBuffer.copy();
    const QImage drawn = draw();
    // The close lies (20 - 17) / 10 of 260 rows, that is 78, below the top at 40, so at row 118.
    const int closeY = 40 + 260 * 3 / 10;  // close 17 of the 10..20 scale
    EXPECT_EQ(chart.Cursor.CursorY, closeY);
    EXPECT_EQ(chart.Cursor.CursorX, chart.BarX(10));
    EXPECT_FLOAT_EQ(chart.Cursor.CursorPrice, 17);
    EXPECT_FALSE(chart.Cursor.KeyboardMoved);
    EXPECT_NE(drawn.pixelColor(100, closeY), before.pixelColor(100, closeY));
}

TEST_F(KLineCursorDrawTest, AHorizontalPositionOutsideTheKPaneDrawsOnlyTheVerticalLine)
{
    const QImage before = chart.BackBuffer.copy();
    // Rows 40 and 300 are the pane's own edges and already count as outside.
    for (int y : {0, 40, 300, 360}) {
        place(10, y);
        const QImage drawn = draw();
        EXPECT_EQ(chart.Cursor.DrawnHorzY, 0) << y;
        EXPECT_EQ(drawn.pixelColor(100, y), before.pixelColor(100, y)) << y;
    }
}

// Conditions under which nothing is drawn; a cursor drawn before is still taken off.
struct TNoCursorCase {
    const char* name;
    void (*apply)(TOverlayChart&);
};

class KLineNoCursorTest : public KLineCursorDrawTest, public ::testing::WithParamInterface<TNoCursorCase> {};

TEST_P(KLineNoCursorTest, NothingIsDrawnAndTheOldCursorGoes)
{
    const QImage before = chart.BackBuffer.copy();
    // Puts a cursor into the picture first: DrawCursor has to take it off even when a case leaves
    // it nothing to draw.
    draw();
    GetParam().apply(chart);
    EXPECT_EQ(draw(), before) << GetParam().name;
}

// The bars run from 0 to 29, so 30 is the first position past the window; the date is set to 0 on
// bar 10, the one under the cursor.
INSTANTIATE_TEST_SUITE_P(
    Cases, KLineNoCursorTest,
    ::testing::Values(
        TNoCursorCase{"cursor hidden", [](TOverlayChart& c) { c.Cursor.ShowCursor = false; }},
        TNoCursorCase{"before the window", [](TOverlayChart& c) { c.Cursor.CursorPos = -1; }},
        TNoCursorCase{"past the window", [](TOverlayChart& c) { c.Cursor.CursorPos = 30; }},
        TNoCursorCase{"bar dated 0", [](TOverlayChart& c) { c.Data.HisData[10].Date = 0; }},
        TNoCursorCase{"no bars", [](TOverlayChart& c) { c.setBars({}); }},
        TNoCursorCase{"empty window", [](TOverlayChart& c) { c.Data.View.ViewEndPos = c.Data.View.ViewStartPos - 1; }}),
    [](const auto& info) { return OverlayTest::CaseName(info.param.name); });

TEST_F(KLineCursorDrawTest, TheReadOutBoxesNeedTheLeafFlagAndNoDrag)
{
    withBoxes();
    // Bar 10 is at x 63 + 60 = 123, where the box fits to the right of the cursor.
    const QRect dateBox(chart.BarX(10), 384, 66, 16);
    const QColor edge(0xFA, 0x00, 0x01);
    const QColor fill(0x00, 0x00, 0x81);
    draw();
    EXPECT_EQ(chart.pixel(dateBox.left(), dateBox.top()), edge);
    EXPECT_EQ(chart.pixel(dateBox.left() + 1, dateBox.top() + 1), fill);
    EXPECT_EQ(chart.pixel(0, 132), edge) << "the price box from the client's left";
    EXPECT_EQ(chart.pixel(59, 149), edge) << "up to the pane's left, ending above CursorY";
    EXPECT_EQ(chart.pixel(1, 140), fill);

    chart.MouseDragMode = mdmAreaStat;
    // The boxes drawn before the drag mode was set must still come off, so that the copy below is
    // the clean picture.
    EraseCursor(chart);
    const QImage before = chart.BackBuffer.copy();
    draw();
    EXPECT_EQ(chart.pixel(dateBox.left() + 1, dateBox.top() + 1), before.pixelColor(dateBox.left() + 1, dateBox.top() + 1));
    EXPECT_EQ(chart.pixel(1, 140), before.pixelColor(1, 140));
}

TEST_F(KLineCursorDrawTest, TheChipBoxNeedsChipsOnEitherSideAndASecurityThatIsNoIndex)
{
    withBoxes();
    // The chip box does not depend on this flag; turning it off leaves out the date and price
    // boxes.
    chart.IsDrawLeaf = false;
    const int x = chart.BarX(10);
    // The point 163, 160 lies inside the box's fill, columns 125 to 167 and rows 137 to 162, and
    // off both cursor lines.
    const QColor box = chart.pixel(x + 40, 160);
    const auto boxDrawn = [&] { return chart.pixel(x + 40, 160) != box; };

    // Gives the box a colour that differs from the plain picture, so that it can be seen at this
    // point.
    chart.Colors.Color_Backgd = 0x00FF00;
    draw();
    EXPECT_TRUE(boxDrawn());
    chart.Cursor.ChipsAbove = chart.Cursor.ChipsBelow = 0;
    draw();
    EXPECT_FALSE(boxDrawn());
    // Chips on one side are enough for the box, so IsIndex alone keeps it away here.
    chart.Cursor.ChipsBelow = 5;
    chart.Data.IsIndex = true;
    draw();
    EXPECT_FALSE(boxDrawn());
    chart.Data.IsIndex = false;
    place(10, 47);  // not below the pane's top + 7
    draw();
    EXPECT_EQ(chart.Cursor.DrawnChipBoxX, 0);
}

}  // namespace
}  // namespace ZorControl::KLineOverlays
