/*
 * Draws small sets of bars into a chart's back buffer and reads single pixels back to check
 * colours, edges and what gets drawn at all. A test sets the bar type or layout, pushes the bars
 * with show, which also fixes the price and volume scales, then renders and samples at coordinates
 * worked out by the chart helper from those same scales. Tables of cases give each run a fresh
 * chart, so no pixels carry over. CandlePassCodeNum is the one piece of state that lasts between
 * passes and can hold back a drawing, so tests with a lone candle set it first.
 */
#include "BarsTestChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace ZorControl::KLineBarsFixture {
namespace {

// The interior a body must show. With bodyLine the open equals the close, so the body is a single
// row and its interior is looked for one row above.
enum TBodyLook { bodyHollow, bodyFilled, bodyLine };

struct TDirectionCase {
    const char* name;
    THisData bars;
    int bar;       // the bar looked at
    bool rises;    // drawn in the up colour
    TBodyLook look;
    float bodyAt;  // a price inside the body (the doji's line)
};

// Wide candles at zoom 20 (bodies 40 pixels wide): direction and body by the
// rising and doji rules.
TEST(KLineCandles, DirectionAndBodyFollowTheRiseRules)
{
    // A doji is judged by the close before it: 14 after 15 falls, while 14 after 14 or after 13
    // rises. The first bar has no close before it and counts as rising.
    const TDirectionCase cases[] = {
        {"close above open", {Bar(0, 12, 18, 11, 16)}, 0, true, bodyHollow, 14},
        {"close below open", {Bar(0, 16, 18, 11, 12)}, 0, false, bodyFilled, 14},
        {"doji as the first bar", {Bar(0, 14, 18, 11, 14)}, 0, true, bodyLine, 14},
        {"doji below a falling bar's close", {Bar(0, 16, 18, 11, 15), Bar(1, 14, 17, 12, 14)}, 1, false, bodyLine, 14},
        {"doji at the previous close", {Bar(0, 12, 18, 11, 14), Bar(1, 14, 17, 12, 14)}, 1, true, bodyLine, 14},
        {"doji above a rising bar's close", {Bar(0, 12, 18, 11, 13), Bar(1, 14, 17, 12, 14)}, 1, true, bodyLine, 14},
    };
    for (const auto& c : cases) {
        TBarsTestChart t;
        // Three of the cases consist of bar 0 alone, which a candle pass for a different code
        // number would leave undrawn until the next pass. Matching the number beforehand makes the
        // single render enough.
        t.chart.CandlePassCodeNum = t.chart.Data.GetCodeNum();
        t.show(c.bars, 20);
        t.render();
        const QRgb colour = c.rises ? t.up() : t.down();
        const THisDataItem& bar = c.bars[std::size_t(c.bar)];
        const int left = t.bodyLeft(c.bar);
        const int bodyY = t.y(c.bodyAt);
        const int top = std::min(t.y(bar.Open), t.y(bar.Close));
        // The bottom is exclusive: for 12 to 16 the body runs from the row of 16 to the row just
        // above that of 12. A doji has both prices on one row, so one is added to make that row
        // its body.
        const int bottom = std::max(t.y(bar.Open), t.y(bar.Close)) + int(c.look == bodyLine);
        EXPECT_EQ(t.at(t.x(c.bar), t.y(bar.High)), colour) << c.name << ": wick";
        EXPECT_EQ(t.at(left, top - 1), t.background()) << c.name << ": above the body";
        EXPECT_EQ(t.at(left, top), colour) << c.name << ": the body's top row";
        EXPECT_EQ(t.at(left, bottom - 1), colour) << c.name << ": the body's bottom row";
        EXPECT_EQ(t.at(left, bottom), t.background()) << c.name << ": below the body";
        EXPECT_EQ(t.at(left, bodyY), colour) << c.name << ": body's left edge";
        EXPECT_EQ(t.at(left + 39, bodyY), colour) << c.name << ": body's right edge";
        EXPECT_EQ(t.at(left + 40, bodyY), t.background()) << c.name << ": 40 pixels wide";
        EXPECT_EQ(t.at(left - 1, bodyY), t.background()) << c.name;
        // Ten pixels in from the left edge is past the outline, so a hollow body shows the
        // background here. For a doji the row of the price is the line itself, hence the row
        // above.
        const QRgb inside = t.at(left + 10, c.look == bodyLine ? bodyY - 1 : bodyY);
        EXPECT_EQ(inside, c.look == bodyFilled ? colour : t.background()) << c.name << ": inside the body";
    }
}

// At zoom 0 bars stand 7/8 pixel apart and each is one line from high to low:
// on a staircase of ranges nothing of a bar lies beside its column.
TEST(KLineCandles, ZoomZeroDrawsEveryBarAsOneLine)
{
    TBarsTestChart t;
    THisData bars;
    // Bar i covers 10.1 + i to 10.9 + i, so bar 5 spans 15.1 to 15.9 and its neighbours end at
    // 14.9 and begin at 16.1. The 0.2 between them is about 5 rows of the 200 pixel pane, so a
    // neighbour cannot colour the rows sampled beside bar 5.
    for (int i = 0; i < 8; ++i)
        bars.push_back(Bar(i, 10.2F + i, 10.9F + i, 10.1F + i, 10.8F + i));
    t.show(bars, 0);
    t.render();
    // In eighths of a pixel. With wider spacing the columns beside the bar would be empty anyway
    // and the checks below would show less.
    ASSERT_EQ(t.chart.Data.View.BarSpacing8, 7);
    const int bar = 5;
    const THisDataItem& drawn = bars[std::size_t(bar)];
    for (float price : {drawn.Open, drawn.Close, (drawn.Open + drawn.Close) / 2}) {
        const int y = t.y(price);
        EXPECT_EQ(t.at(t.x(bar), y), t.up()) << price;
        EXPECT_EQ(t.at(t.x(bar) - 1, y), t.background()) << price;
        EXPECT_EQ(t.at(t.x(bar) + 1, y), t.background()) << price;
    }
    EXPECT_EQ(t.at(t.x(bar), t.y(drawn.High)), t.up()) << "high";
    EXPECT_EQ(t.at(t.x(bar), t.y(drawn.Low)), t.background()) << "the line leaves out the low's pixel";
}

// One volume bar with the edges expected of it; the price part of the bar matters only for its
// direction.
struct TVolumeCase {
    const char* name;
    int zoom;
    TKLineType type;
    THisDataItem bar;
    bool rises;
    bool reachesOneBelow;  // the volume bar covers the pane's bottom row (VolumeRect.Bottom)
    // Looked at only for zoom levels above 0, as a line one pixel wide has no inside.
    bool hollow;
};

// Volume bars: thin lines end above the pane's bottom edge unless falling, boxes
// reach one row further, hollow when rising; American bars and the close line
// rise on close >= open, with no doji rule.
TEST(KLineVolumeBars, ReachTheBottomByDirectionAndWidth)
{
    const TVolumeCase cases[] = {
        {"thin rising", 0, ktCandle, Bar(0, 12, 18, 11, 16), true, false, false},
        {"thin falling", 0, ktCandle, Bar(0, 16, 18, 11, 12), false, true, false},
        {"wide rising", 12, ktCandle, Bar(0, 12, 18, 11, 16), true, true, true},
        {"wide falling", 12, ktCandle, Bar(0, 16, 18, 11, 12), false, true, false},
        {"thin American falling", 0, ktAmerican, Bar(0, 16, 18, 11, 12), false, true, false},
        {"wide American doji", 12, ktAmerican, Bar(0, 14, 18, 11, 14), true, true, true},
        {"close line falling", 12, ktSingle, Bar(0, 16, 18, 11, 12), false, true, false},
    };
    for (const auto& c : cases) {
        TBarsTestChart t;
        t.chart.CandlePassCodeNum = t.chart.Data.GetCodeNum();
        // Bar 2, in a column of its own even at zoom 0, between bars of twice its volume.
        const THisDataItem filler = Bar(0, 14, 19, 10, 13, 2000);
        t.chart.Data.SetKLineType(c.type);
        // The fillers set the volume scale to 2000, so the bar of 1000 fills half of the pane: 280
        // + 100 / 2 = 330.
        t.show({filler, filler, c.bar, filler}, c.zoom);
        t.render();
        const QRgb colour = c.rises ? t.up() : t.down();
        const int x = t.x(2);
        // The left edge of a box is coloured whether it is hollow or filled, so one column serves
        // both looks; a thin bar has only its own column.
        const int side = c.zoom > 0 ? t.bodyLeft(2) : x;
        const int bottom = t.chart.Geometry.VolumeRect.Bottom;
        ASSERT_EQ(t.volumeY(1000), 330) << c.name;
        EXPECT_EQ(t.at(side, 330), colour) << c.name << ": top";
        EXPECT_EQ(t.at(side, bottom - 1), colour) << c.name;
        // The pane's own last row is 379. Row 380 is covered only by boxes and falling lines, and
        // row 381 by none of the cases.
        EXPECT_EQ(t.at(x, bottom), c.reachesOneBelow ? colour : t.background()) << c.name << ": bottom + 1";
        EXPECT_EQ(t.at(x, bottom + 1), t.background()) << c.name;
        if (c.zoom > 0) {
            // Row 350 lies between the top at 330 and the bottom at 380, clear of both horizontal
            // edges of a hollow box.
            EXPECT_EQ(t.at(x, 350), c.hollow ? t.background() : colour) << c.name << ": inside";
        }
    }
}

TEST(KLineAmericanBars, WideBarsTickTheCloseThinBarsUseTheirOwnColour)
{
    TBarsTestChart t;
    // Bar 1 falls from 16 to 12, yet its wick and tick are expected in the American colour, not
    // the down colour. As the last bar it also has no neighbour to the right that could cover the
    // end of its tick.
    const THisData bars = {Bar(0, 12, 18, 11, 16), Bar(1, 16, 18, 11, 12)};
    t.chart.Data.SetKLineType(ktAmerican);
    t.show(bars, 20);
    t.render();
    const QRgb american = t.rgb(t.chart.Colors.Color_AmericanColor);
    const int x = t.x(1);
    EXPECT_EQ(t.at(x, t.y(17)), american) << "high to low";
    EXPECT_EQ(t.at(x + 39, t.y(12)), american) << "close tick CandleWidth long";
    EXPECT_EQ(t.at(x + 40, t.y(12)), t.background());
    EXPECT_EQ(t.at(x - 1, t.y(12)), t.background()) << "the tick starts at the wick";

    // Thin bars take a fixed constant instead of an entry of the chart's colours.
    TBarsTestChart thin;
    thin.chart.Data.SetKLineType(ktAmerican);
    thin.show(bars, 0);
    thin.render();
    EXPECT_EQ(thin.at(thin.x(1), thin.y(17)), thin.rgb(KLineThinAmericanColor));
}

TEST(KLineCloseLine, JoinsTheClosesAndLeavesOutTheLastPoint)
{
    TBarsTestChart t;
    t.chart.Data.SetKLineType(ktSingle);
    // The first two closes are equal, so the line between them is level and its midpoint can be
    // sampled without working out a slope. All three bars span 11 to 18, so a wick would cross the
    // row of 17 checked last.
    t.show({Bar(0, 12, 18, 11, 14), Bar(1, 12, 18, 11, 14), Bar(2, 12, 18, 11, 16)}, 20);
    t.render();
    const QRgb line = t.rgb(t.chart.Colors.Color_PriceLineColor);
    EXPECT_EQ(t.at(t.x(0), t.y(14)), line);
    EXPECT_EQ(t.at((t.x(0) + t.x(1)) / 2, t.y(14)), line) << "between the first two closes";
    EXPECT_EQ(t.at(t.x(1), t.y(14)), line);
    EXPECT_EQ(t.at(t.x(2), t.y(16)), t.background()) << "the last point";
    EXPECT_EQ(t.at(t.x(1), t.y(17)), t.background()) << "no wicks";
}

// A setup and what must remain: bars stands for both pixels in the K pane and calls of the
// visitor, volumes for pixels in the volume pane.
struct TNothingCase {
    const char* name;
    std::function<void(TBarsTestChart&)> setup;
    bool bars;
    bool volumes;
};

// What suppresses the bars, their volume bars and the lines, without fault.
TEST(KLineBarPass, DrawsNothingWithoutBarsRangeOrPane)
{
    // The averages are set as well so that a pane expected to be empty must also be free of their
    // lines, not just of bars.
    const auto average = [](TBarsTestChart& t) {
        KLineBarsFixture::SetTenAverages(t.chart.Data);
        t.show(RandomWalkBars(60), 12);
    };
    // The dependence runs one way: without a price range or a K pane height the volume bars vanish
    // too, although there are volumes, while a missing volume leaves the K pane drawn.
    const TNothingCase cases[] = {
        {"bars and volumes", average, true, true},
        {"no bars", [](TBarsTestChart& t) { t.show({}, 12); }, false, false},
        {"no price range",
         [](TBarsTestChart& t) { t.show({Bar(0, 14, 14, 14, 14), Bar(1, 14, 14, 14, 14)}, 12); }, false, false},
        {"no volume",
         [&](TBarsTestChart& t) {
             average(t);
             // Has to follow the filling of the chart, because show sets MaxVolume from the
             // window's extremes and would undo the zero.
             t.chart.Data.MaxVolume = 0;
         },
         true, false},
        {"no K pane height",
         [&](TBarsTestChart& t) {
             average(t);
             t.chart.Geometry.KLineRect.Bottom = t.chart.Geometry.KLineRect.Top;
         },
         false, false},
        {"layout without a volume pane",
         [&](TBarsTestChart& t) {
             average(t);
             t.chart.Data.SetKLineDisplayMode(kdmK);
         },
         true, false},
        {"layout of the indicator pane alone",
         [&](TBarsTestChart& t) {
             average(t);
             t.chart.Data.SetKLineDisplayMode(kdmT);
         },
         false, false},
        {"window past the bars",
         [&](TBarsTestChart& t) {
             average(t);
             // The 60 bars have indices 0 to 59, so this window begins beyond the last one.
             t.chart.Data.View.ViewStartPos = 70;
             t.chart.Data.View.ViewEndPos = 90;
         },
         false, false},
    };
    for (const auto& c : cases) {
        TBarsTestChart t;
        c.setup(t);
        std::vector<int> visited;
        t.render([&visited](int bar) { visited.push_back(bar); });
        EXPECT_EQ(t.drawnIn(t.chart.Geometry.KLineRect), c.bars) << c.name;
        EXPECT_EQ(t.drawnIn(t.chart.Geometry.VolumeRect), c.volumes) << c.name;
        // For the pane without height this is the check that counts, since drawnIn has no rows to
        // search there and returns false whatever was drawn.
        EXPECT_EQ(!visited.empty(), c.bars) << c.name;
    }
}

// Every bar the pass draws gets the information-mine check, in order.
TEST(KLineBarPass, VisitsEveryBarOfTheWindow)
{
    for (TKLineType type : {ktCandle, ktAmerican, ktSingle}) {
        TBarsTestChart t;
        t.chart.CandlePassCodeNum = t.chart.Data.GetCodeNum();
        t.chart.Data.SetKLineType(type);
        t.show(RandomWalkBars(200), 12);  // 79 bars fit
        std::vector<int> visited;
        t.render([&visited](int bar) { visited.push_back(bar); });
        std::vector<int> window;
        // ViewEndPos is itself a visible bar, so the bound is inclusive. Comparing the whole lists
        // catches skipped, repeated and reordered bars alike.
        for (int i = t.chart.Data.View.ViewStartPos; i <= t.chart.Data.View.ViewEndPos; ++i)
            window.push_back(i);
        EXPECT_EQ(visited, window) << type;
        // 200 bars less the 79 that fit leave 121 as the first. This pins the window away from bar
        // 0, so a pass that visited the bars from the start would not match.
        EXPECT_EQ(window.front(), 121) << type;
    }
}

// A window of the single bar 0 of a security the candles were not drawn for
// is drawn from the next pass on; other bar types draw it at once.
TEST(KLineBarPass, ALoneFirstBarOfANewSecurityWaitsOnePass)
{
    TBarsTestChart t;
    // Any number other than the chart's own 600000 makes this a new security for the candle pass.
    t.chart.CandlePassCodeNum = 600001;
    t.show({Bar(0, 12, 18, 11, 16)}, 12);
    t.renderBars();
    EXPECT_FALSE(t.drawnIn(t.chart.Geometry.KLineRect));
    // The first pass draws nothing but records the chart's number, which is why the same call
    // succeeds the second time.
    EXPECT_EQ(t.chart.CandlePassCodeNum, 600000);
    t.renderBars();
    EXPECT_TRUE(t.drawnIn(t.chart.Geometry.KLineRect));

    TBarsTestChart american;
    american.chart.Data.SetKLineType(ktAmerican);
    american.show({Bar(0, 12, 18, 11, 16)}, 12);
    american.renderBars();
    EXPECT_TRUE(american.drawnIn(american.chart.Geometry.KLineRect));
}

}  // namespace
}  // namespace ZorControl::KLineBarsFixture
