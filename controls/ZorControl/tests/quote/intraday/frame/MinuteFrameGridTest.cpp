/*
 * Renders the grid and the border of the intraday chart into an image and probes single pixels,
 * since the result of DrawGrid and DrawBorder is mainly what they paint. DrawGrid also leaves line
 * positions and scales in the chart, which some tests read after drawing. A line is recognised by
 * its colour, a dotted one by a black pixel directly after a coloured one. Height, tab, day count
 * and trading type vary the layout.
 */
#include "ZorControl/quote/intraday/frame/detail/MinuteFrame.h"

#include "MinuteTestChart.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZorControl {
namespace {

using MinuteTest::Black;
using MinuteTest::colour;
using MinuteTest::TTestChart;

// 800 wide: L 60, R 740, W 680; the one-day columns lie 85 pixels apart.
constexpr int ProbeX = 100;  // between two time lines

struct GridCase {
    int rows;
    // For 370 rows a price row is about 21.8 pixels, so the first line is at 25 + 21.8, rounded to
    // 47, and its counterpart at 47 + 109 = 156.
    std::vector<int> priceYs;   // the upper half's lines; the lower half's lie lowerHalf further down
    int lowerHalf;
    std::vector<int> volumeYs;
};

class MinuteFrameGridRows : public ::testing::TestWithParam<GridCase> {};

TEST_P(MinuteFrameGridRows, DrawsThePriceAndVolumeLinesOfTheHeight)
{
    const GridCase& c = GetParam();
    TTestChart chart(800, c.rows);
    chart.draw(DrawGrid);

    EXPECT_EQ(chart.FVolGridY, c.volumeYs);
    const QColor line = colour(chart.Color_GridLineColor);
    for (const int y : c.volumeYs) {
        EXPECT_EQ(chart.at(ProbeX, y), line) << y;
        // Two pixels further must be black again, otherwise a filled area would pass as a line.
        EXPECT_EQ(chart.at(ProbeX, y + 2), Black) << y;
    }
    for (const int y : c.priceYs) {
        EXPECT_EQ(chart.at(ProbeX, y), line) << y;
        EXPECT_EQ(chart.at(ProbeX, y + c.lowerHalf), line) << y;
        EXPECT_EQ(chart.at(ProbeX, y + 2), Black) << y;
    }
}

// Heights 369 and 370 lie on either side of a change in row count: three lines per half, 37 pixels
// apart, become four, about 22 apart.
INSTANTIATE_TEST_SUITE_P(Heights, MinuteFrameGridRows,
                         ::testing::Values(GridCase{369, {62, 99, 136}, 111, {284, 321, 358}},
                                           GridCase{370, {47, 69, 90, 112}, 109, {265, 287, 308, 330, 352, 374}},
                                           GridCase{570, {49, 73, 96, 120, 144, 167}, 166,
                                                    {381, 405, 428, 452, 476, 499, 523, 547, 571}}));

TEST(MinuteFrameGrid, OneDayAlternatesDottedAndSolidTimeLines)
{
    TTestChart chart(800, 370);
    chart.draw(DrawGrid);
    const QColor line = colour(chart.Color_GridLineColor);
    // Column 1 (x 145) dotted from y 26, column 2 (x 230) solid; both reach the bottom on the volume pane.
    EXPECT_EQ(chart.at(145, 28), line);
    EXPECT_EQ(chart.at(145, 29), Black);
    EXPECT_EQ(chart.at(230, 28), line);
    EXPECT_EQ(chart.at(230, 29), line);
    EXPECT_EQ(chart.at(230, 392), line);
    EXPECT_EQ(chart.at(230, 393), Black);
    EXPECT_EQ(chart.at(230, 25), Black);
}

// 5 price rows of 370 / 17: the fifth row line lies on the previous close (134) and the boundary (243).
TEST(MinuteFrameGrid, MiniChartDrawsTheLastPriceRowAndAColumnAtTheLeft)
{
    // The same probes run on both kinds of chart, so the loop shows that these three lines belong
    // to the mini chart alone.
    for (const bool mini : {false, true}) {
        TTestChart chart(800, 370);
        chart.Mini = mini;
        chart.draw(DrawGrid);
        const QColor expected = mini ? colour(chart.Color_GridLineColor) : Black;
        EXPECT_EQ(chart.at(ProbeX, 134), expected) << mini;
        EXPECT_EQ(chart.at(ProbeX, 243), expected) << mini;
        EXPECT_EQ(chart.at(60, 100), expected) << mini;
    }
}

TEST(MinuteFrameGrid, SeveralDaysDrawEveryFourthLineSolid)
{
    TTestChart chart(800, 370);
    chart.SetMinuteGraphDays(2);  // 16 columns of 42.5 pixels
    chart.draw(DrawGrid);
    const QColor grid = colour(chart.GetGridColor());
    // Column 4 is at 60 + 4 * 42.5 = 230; column 1 is at 102.5, drawn at 102.
    EXPECT_EQ(chart.at(230, 28), grid);  // column 4
    EXPECT_EQ(chart.at(230, 29), grid);
    EXPECT_EQ(chart.at(102, 28), grid);  // column 1, dotted
    EXPECT_EQ(chart.at(102, 29), Black);
}

TEST(MinuteFrameGrid, ForeignExchangeDayHasTwelveColumns)
{
    TTestChart chart(800, 370);
    chart.FTradeTime.TradeDistType = ZorShare100::tdForeignExchage;
    chart.draw(DrawGrid);
    // The 680 pixels give 56.7 per column, rounded to 57 before stepping, so the lines are exactly
    // 57 apart: 60 + 11 * 57 = 687. Twelve columns need eleven lines, and the last column is
    // narrower, 53 pixels.
    EXPECT_EQ(chart.FFXGridX, (std::vector<int>{117, 174, 231, 288, 345, 402, 459, 516, 573, 630, 687}));
    EXPECT_EQ(chart.at(117, 29), colour(chart.Color_GridColor));
    EXPECT_EQ(chart.at(145, 28), Black) << "no one-day columns";
}

TEST(MinuteFrameGrid, CallAuctionPaneStartsTheColumnsAtItsStrip)
{
    TTestChart chart(800, 370);
    chart.setTab(mtGatherCompetePrice);  // strip of 85 pixels; the day's 8 columns over 595
    chart.draw(DrawGrid);
    const QColor line = colour(chart.Color_GridLineColor);
    // The strip ends at 60 + 85 = 145. From there each column is 595 / 8 = 74.4 pixels wide, which
    // gives 219 and 294.
    EXPECT_EQ(chart.at(145, 29), line);  // the strip's edge, solid
    EXPECT_EQ(chart.at(219, 28), line);  // first column, dotted
    EXPECT_EQ(chart.at(219, 29), Black);
    EXPECT_EQ(chart.at(294, 29), line);
}

// Split pane with a title strip of 20: volume lines 252, 272, 293 (the middle), then 333, 354, 375.
TEST(MinuteFrameGrid, SplitPaneContinuesTheTimeLinesBelowItsTitleStrip)
{
    TTestChart chart(800, 370, 20);
    chart.setTab(mtVolPercent);
    chart.draw(DrawGrid);

    EXPECT_EQ(chart.FVolGridY, (std::vector<int>{252, 272, 293, 333, 354, 375}));
    EXPECT_EQ(chart.FBottomRect.top(), 294);
    // One ratio for each minute from 0 to LastOffset, hence the + 1. DrawGrid fills the list on
    // its own; the test never asks for it.
    EXPECT_EQ(chart.FVolRatios.size(), std::size_t(chart.LastOffset + 1)) << "the pane's scale is calculated";
    const QColor line = colour(chart.Color_GridLineColor);
    EXPECT_EQ(chart.at(230, 292), line);
    EXPECT_EQ(chart.at(230, 300), Black) << "the title strip stays free";
    EXPECT_EQ(chart.at(230, 320), line);
    // This column is dotted in the price pane; below the title strip two neighbouring rows are
    // both coloured.
    EXPECT_EQ(chart.at(145, 320), line) << "continued solid";
    EXPECT_EQ(chart.at(145, 321), line);
}

TEST(MinuteFrameGrid, VolumePaneKeepsItsTimeLinesInsideTheBorder)
{
    TTestChart chart(800, 370, 20);
    chart.draw(DrawGrid);
    EXPECT_EQ(chart.at(230, 392), colour(chart.Color_GridLineColor));
    EXPECT_EQ(chart.at(230, 400), Black);
}

TEST(MinuteFrameGrid, NotAvailablePaneStopsTheTimeLinesAboveItsPicture)
{
    TTestChart chart(800, 370, 20);
    chart.setTab(mtBuySaleVol);
    chart.TechNA = true;
    chart.draw(DrawGrid);
    const QColor line = colour(chart.Color_GridLineColor);
    // Row 260 is above the picture and still has its line. Row 320, which the split pane does
    // continue into, has to stay empty.
    EXPECT_EQ(chart.at(230, 260), line);
    EXPECT_EQ(chart.at(230, 280), Black);
    EXPECT_EQ(chart.at(230, 320), Black) << "not continued";
}

TEST(MinuteFrameGrid, NoRowsDrawNothing)
{
    TTestChart chart(800, 370);
    // Set after construction, because the chart's height would otherwise determine usable row
    // counts. Column 230 normally carries a solid time line, so its black pixel shows that the
    // vertical lines are dropped as well.
    chart.YGridNum = 2;
    chart.YGridNumVol = -4;
    chart.draw(DrawGrid);
    EXPECT_EQ(chart.at(230, 100), Black);
    EXPECT_TRUE(chart.FVolGridY.empty());
}

// 800 x 370 rows: border 60 .. 739 and 25 .. 394, previous-close line at 134, price/volume boundary at 243.
TEST(MinuteFrameBorder, FramesThePanesAndMarksThePreviousClose)
{
    TTestChart chart(800, 370);
    chart.draw(DrawBorder);
    const QColor border = colour(chart.Color_Border);
    EXPECT_EQ(chart.at(60, 200), border);
    EXPECT_EQ(chart.at(739, 200), border);
    EXPECT_EQ(chart.at(400, 25), border);
    EXPECT_EQ(chart.at(400, 394), border);
    EXPECT_EQ(chart.at(400, 0), border);
    EXPECT_EQ(chart.at(0, 200), border);
    EXPECT_EQ(chart.at(400, 416), Black) << "the bottom line belongs to historical days";
    // The previous-close line is two pixels thick, rows 134 and 135, with row 136 free again. The
    // boundary line takes the two rows just above 243.
    for (const int y : {134, 135})
        EXPECT_EQ(chart.at(61, y), colour(chart.color_ZeroLine)) << y;
    for (const int y : {241, 242})
        EXPECT_EQ(chart.at(400, y), colour(chart.Color_GridLineColor)) << y;
    EXPECT_EQ(chart.at(400, 136), Black);
}

TEST(MinuteFrameBorder, HistoricalDayClosesTheBottom)
{
    TTestChart chart(800, 370);
    chart.IsHistMinute = true;
    chart.draw(DrawBorder);
    // Row 416 is black on the current day, as the test before this one checks; only IsHistMinute
    // differs here.
    EXPECT_EQ(chart.at(400, 416), colour(chart.Color_Border));
}

TEST(MinuteFrameBorder, CallAuctionStripIsFilled)
{
    TTestChart chart(800, 370);
    chart.setTab(mtGatherCompetePrice);
    chart.draw(DrawBorder);
    const QColor strip = colour(chart.Color_JHJJRecColor);
    // The fill covers columns 61 to 145, the strip's 85 pixels, so 146 is the first free column.
    EXPECT_EQ(chart.at(61, 200), strip);
    EXPECT_EQ(chart.at(145, 200), strip);
    EXPECT_EQ(chart.at(146, 200), Black);
    EXPECT_EQ(chart.at(61, 134), strip) << "the lines start one pixel further right";
    EXPECT_EQ(chart.at(62, 134), colour(chart.color_ZeroLine));
}

}  // namespace
}  // namespace ZorControl
