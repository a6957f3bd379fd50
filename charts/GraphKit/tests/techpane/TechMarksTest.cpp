/*
 * Draws one kind of indicator mark at a time into an offscreen image and checks which pixels took
 * which colour. A test fills the value lines, and where needed the series bars or the pane's
 * minimum, then paints through the fixture and probes points worked out by hand from the value
 * scale. Probes lie on a bar's centre, halfway between two bars, or just inside and outside a
 * mark's end, so that a shift in scale, order or colour shows up as a wrong pixel.
 */
#include "GraphKit/techpane/TechMarks.h"

#include "techpane/TechPaneFixture.h"

#include <cmath>
#include <functional>
#include <limits>

namespace graphkittest {
namespace {

using namespace GraphKit;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// On the range 10 to 0, y(v) = 120 - 10v; on 10 to -10, y(v) = 70 - 5v.
using TechMarksTest = TechPaneTest;

// The bars stand at x = 63, 69, 75 and so on, so 66, 72 and 90 are midpoints of the strokes
// between bars 0 and 1, 1 and 2, and 4 and 5. Holding 5 gives y = 120 - 50 = 70, holding 7 gives
// 50; a zero taken as a value would pull the stroke down to 120.
TEST_F(TechMarksTest, PlainLineHoldsZerosAndValuesThatAreNoNumber)
{
    values = {{5, 0, 0, 7, NaN, 7, 7, 7, 7, 7}};
    paint([&](QPainter& canvas) { DrawPlainLine(canvas, pane, 0, 0, KeyColour("tech[0]")); });
    EXPECT_TRUE(is(66, 70, KeyColour("tech[0]")));  // bars 0 to 2 at 5
    EXPECT_TRUE(is(72, 70, KeyColour("tech[0]")));
    EXPECT_TRUE(is(90, 50, KeyColour("tech[0]")));  // bar 4 held at 7
}

// Unlike ZorControl's pane, which skips them, the area clamps values that are
// no number to the minimum; on 10 to -10 that is y = 120 (the WR line's top, 20).
TEST_F(TechMarksTest, ValuesThatAreNoNumberAreDrawnAtTheMinimum)
{
    // One way of drawing with a NaN in its line, the point that must be coloured, and the colour
    // expected there. The name is printed on failure to tell the rows apart.
    struct Case {
        const char* name;
        ZorControl::TTechValue lines;
        std::function<void(QPainter&)> draw;
        QPoint at;
        TColor colour;
    };
    const Case cases[] = {
        {"LeadingInAPlainLine", {{NaN, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
         [&](QPainter& c) { DrawPlainLine(c, pane, 0, 0, KeyColour("tech[0]")); }, {BarX(0), 120},
         KeyColour("tech[0]")},
        {"InAWRLine", {{4, NaN, 4, 4, 4, 4, 4, 4, 4, 4}}, [&](QPainter& c) { DrawWRLine(c, pane, 0, 0); },
         {BarX(1), 20}, KeyColour("Tech[0]")},
        {"InADDXLine", {{}, {2, NaN, 2, 2, 2, 2, 2, 2, 2, 2}}, [&](QPainter& c) { DrawDDXLine(c, pane, 1, 0, 20); },
         {BarX(1), 120}, KeyColour("tech[1]")},
        {"AsAColourStick", {{NaN, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, [&](QPainter& c) { DrawColourSticks(c, pane, 0, 0); },
         {BarX(0), 119}, PriceDown},
        // A DDX bar of the minimum: the full 12 pixels below its zero level 32.
        {"AsADDXBar", {{NaN, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, [&](QPainter& c) { DrawDDXBars(c, pane, 20, -1); },
         {BarX(0), 43}, CandleDown},
    };
    // The lambdas in the table hold the pane by reference, so the minimum set here, after the
    // table is built, still applies when they run.
    pane.MinTechValue = -10;
    for (const Case& c : cases) {
        // The cases share one image; without this fill a mark left by an earlier case could
        // satisfy a later probe.
        image.fill(ZorControl::colorOf(Page));
        values = c.lines;
        paint(c.draw);
        EXPECT_TRUE(is(c.at.x(), c.at.y(), c.colour)) << c.name;
    }
}

// The value 5 belongs at y = 70, and this line is expected at 72 with nothing left at the plain
// height.
TEST_F(TechMarksTest, LinkageLineLiesTwoPixelsLower)
{
    flatLines({5});
    paint([&](QPainter& canvas) { DrawLinkageLine(canvas, pane, 0, 0, KeyColour("MA[0]")); });
    EXPECT_TRUE(is(66, 72, KeyColour("MA[0]")));
    EXPECT_FALSE(is(66, 70, KeyColour("MA[0]")));
}

// The scale is turned over to y = 20 + 10v: the value 8 gives 100 and 0 gives 20. The dip at bar 2
// must reach the top edge, which shows that a zero counts as a value here and is not held over as
// in the plain line.
TEST_F(TechMarksTest, WRLineIsUpsideDownAndDrawsZerosAtZero)
{
    values = {{8, 8, 0, 8, 8, 8, 8, 8, 8, 8}};
    paint([&](QPainter& canvas) { DrawWRLine(canvas, pane, 0, 0); });
    EXPECT_TRUE(is(66, 100, KeyColour("Tech[0]")));  // 8 lies 20 pixels above the bottom
    EXPECT_TRUE(is(BarX(2), 20, KeyColour("Tech[0]")));  // 0 at the top edge
}

// On 10 to 0 the zero lies on the edge of the range, and that is not enough for a line. The
// counted rectangle covers x 61 to 298 and y 20 to 120. With the minimum at -10 the line appears
// at y = 70. The empty count has to come first because the image is not cleared between the two
// paintings.
TEST_F(TechMarksTest, ZeroLineOnlyWhenTheRangeSpansZero)
{
    paint([&](QPainter& canvas) { DrawTechZeroLine(canvas, pane, ZorControl::clWhite); });
    EXPECT_EQ(count(QRect(61, 20, 238, 101), ZorControl::clWhite), 0);
    pane.MinTechValue = -10;
    paint([&](QPainter& canvas) { DrawTechZeroLine(canvas, pane, ZorControl::clWhite); });
    EXPECT_TRUE(is(150, 70, ZorControl::clWhite));
}

// Zero lies at y = 70, the value 5 at 45 and -5 at 95. The probes at 50 and 90 fall inside the
// sticks, and 40 lies above the upper tip, so a stick running on to the edge of the pane would
// fail.
TEST_F(TechMarksTest, ColourSticksRunFromZeroToTheValue)
{
    pane.MinTechValue = -10;
    values = {{0, 0, 5, -5, 0, 0, 0, 0, 0, 0}};
    paint([&](QPainter& canvas) { DrawColourSticks(canvas, pane, 0, 0); });
    EXPECT_TRUE(is(BarX(2), 50, PriceUp));
    EXPECT_TRUE(is(BarX(3), 90, PriceDown));
    EXPECT_TRUE(is(BarX(2), 40, Page));
}

// Open, high, low, close: even bars rise (4, 9, 1, 8), odd bars fall (8, 9, 1, 4).
void candleLines(ZorControl::TTechValue& values, int base)
{
    // Whatever the values held is replaced by this many zero lines, so the open line gets the
    // index base and high, low and close follow it.
    values.assign(std::size_t(base), ZorControl::TTechLine(10, 0));
    // The pairs come in the order open, high, low, close, and that order sets the line indexes the
    // drawing functions read.
    for (const auto& [rising, falling] : {std::pair{4, 8}, std::pair{9, 9}, std::pair{1, 1}, std::pair{8, 4}}) {
        ZorControl::TTechLine line;
        for (int i = 0; i < 10; ++i)
            line.push_back(float(i % 2 == 0 ? rising : falling));
        values.push_back(line);
    }
}

// Both kinds of bar have their body between 4 and 8, that is y 80 to 40, five pixels wide, so the
// outline lies two pixels from the centre. The high of 9 puts the wick's end at y = 30, and 35 is
// on the wick above the body.
TEST_F(TechMarksTest, CandlesAreHollowRisingAndFilledFalling)
{
    candleLines(values, 0);
    paint([&](QPainter& canvas) { DrawTechCandles(canvas, pane, 0); });
    EXPECT_TRUE(is(BarX(0) - 2, 60, CandleUp));  // the outline
    EXPECT_TRUE(is(BarX(0), 60, Page));
    EXPECT_TRUE(is(BarX(0), 35, CandleUp));      // the wick to the high
    EXPECT_TRUE(is(BarX(1), 60, CandleDown));
}

TEST_F(TechMarksTest, AmericanBarsTakeTheirColourFromTheSeriesBars)
{
    candleLines(values, 0);  // lines 1 to 3: high 9, low 1, close 8 or 4
    // Bar 1 closes below its open in the series, which makes it CandleDown; bar 0 stays as the
    // fixture made it and is expected in CandleUp.
    bars[1].Open = 5;
    bars[1].Close = 4;
    paint([&](QPainter& canvas) { DrawAmericanBars(canvas, pane, 0); });
    EXPECT_TRUE(is(BarX(0), 60, CandleUp));
    EXPECT_TRUE(is(BarX(0) + 2, 40, CandleUp));  // the close tick
    EXPECT_TRUE(is(BarX(1), 60, CandleDown));
}

// The value 8 puts the circles at y = 40, so the seven-pixel squares start at 37. A close of 5
// lies below the value and gives PriceDown; bar 3's close of 9 lies above it, and its circle shows
// at bar 4. The last rectangle is four columns wide, x 60 to 63, to keep clear of the circle at
// bar 1.
TEST_F(TechMarksTest, SARCirclesSitAtTheNextBarColouredByTheClose)
{
    flatLines({8});
    for (auto& bar : bars)
        bar.Close = 5;
    bars[3].Close = 9;
    paint([&](QPainter& canvas) { DrawSARCircles(canvas, pane, 0); });
    EXPECT_GT(count(QRect(BarX(1) - 3, 37, 7, 7), PriceDown), 0);
    EXPECT_GT(count(QRect(BarX(4) - 3, 37, 7, 7), PriceUp), 0);
    EXPECT_EQ(count(QRect(BarX(0) - 3, 37, 4, 7), PriceDown), 0);
}

TEST_F(TechMarksTest, TWRBoxesAreAHollowAndAFilledBox)
{
    flatLines({0, 8, 5, 2});
    paint([&](QPainter& canvas) { DrawTWRBoxes(canvas, pane); });
    EXPECT_TRUE(is(BarX(0) - 2, 55, CandleUp));
    EXPECT_TRUE(is(BarX(0), 55, Page));
    EXPECT_TRUE(is(BarX(0), 85, CandleDown));
}

TEST_F(TechMarksTest, DDXBarsStandInATwelvePixelBudgetAroundTheirZeroLevel)
{
    pane.MinTechValue = -40;  // M = 40; the zero level is 32
    // A bar's height is 12 * |v| / M: 10 gives 3 pixels, rows 29 to 31, and -40 gives 12, rows 32
    // to 43. The two tiny values differ only in sign, yet the negative one still marks the first
    // row below the zero level.
    values = {{10, -40, 0.0004F, -0.0004F, 0, 0, 0, 0, 0, 0}};
    paint([&](QPainter& canvas) { DrawDDXBars(canvas, pane, 20, -1); });
    EXPECT_TRUE(is(BarX(0), 29, CandleUp));  // 3 pixels high
    EXPECT_TRUE(is(BarX(0), 28, Page));
    EXPECT_TRUE(is(BarX(1), 43, CandleDown));  // 12 pixels below
    EXPECT_TRUE(is(BarX(1), 44, Page));
    EXPECT_TRUE(is(BarX(2), 31, Page));  // prints as 0.000
    EXPECT_TRUE(is(BarX(3), 32, CandleDown));
}

TEST_F(TechMarksTest, DDXLineWaitsAtItsFirstHeightUntilItsFirstValue)
{
    pane.MinTechValue = -10;
    values = {{}, {0, 0, 3, 4, 4, 4, 4, 4, 4, 4}};
    paint([&](QPainter& canvas) { DrawDDXLine(canvas, pane, 1, 0, 20); });
    EXPECT_TRUE(is(66, 70, Page));
    EXPECT_TRUE(is(BarX(1), 70, KeyColour("tech[1]")));
}

TEST_F(TechMarksTest, DDZBandStrokesInTheColourOfTheUpperLine)
{
    struct Case {
        float line0;
        float line1;
        TColor stroke;
    };
    for (const Case c : {Case{2, 6, PriceUp}, Case{6, 2, PriceDown}}) {
        image.fill(ZorControl::colorOf(Page));
        flatLines({c.line0, c.line1});
        paint([&](QPainter& canvas) { DrawDDZBand(canvas, pane, 20); });
        EXPECT_TRUE(is(70, 80, c.stroke)) << c.line0;
        EXPECT_TRUE(is(BarX(0), 120 - int(10 * c.line0), PriceDown)) << c.line0;  // line 0's first point
    }
}

// Bar 0 gets a high of 3e38 and the bar step is the largest int, so both the y of the wick and the
// x of later bars go far beyond the image. If an x wrapped round, the falling bar 1 could land
// back on the page, and the CandleDown count to the right of bar 0 would catch it.
TEST_F(TechMarksTest, FarBarsAndHugeValuesAreClampedNotWrapped)
{
    candleLines(values, 0);
    values[1][0] = 3e38F;
    pane.Geometry.KLineStep = std::numeric_limits<int>::max();
    paint([&](QPainter& canvas) { DrawTechCandles(canvas, pane, 0); });
    EXPECT_TRUE(is(BarX(0), 21, CandleUp));  // the wick runs off the top
    EXPECT_EQ(count(QRect(BarX(0) + 4, 0, 320 - BarX(0) - 4, 160), CandleDown), 0);
}

TEST_F(TechMarksTest, MarksDrawNothingForValuesThatAreNoNumber)
{
    candleLines(values, 0);
    for (auto& line : values)
        line[0] = std::numeric_limits<float>::infinity();
    values[1][1] = NaN;
    paint([&](QPainter& canvas) {
        DrawTechCandles(canvas, pane, 0);
        DrawTWRBoxes(canvas, pane);
    });
    const QRect barsZeroAndOne(BarX(0) - 3, 0, 12, 160);
    EXPECT_EQ(count(barsZeroAndOne, CandleUp) + count(barsZeroAndOne, CandleDown), 0);
    EXPECT_GT(count(QRect(BarX(2) - 2, 0, 5, 160), CandleUp), 0);
}

}  // namespace
}  // namespace graphkittest
