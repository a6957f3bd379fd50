/*
 * Pins the pixel arithmetic that places the intraday chart: grid rows from the height, section
 * heights, price to y, slot and day to x. A test sizes a chart, sets the prices, rows or days it
 * needs and calls the layout functions on it. The expected values sit around rounding edges,
 * limits and empty input, where a change of one pixel would otherwise go unnoticed.
 */
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"

#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ZorControl {
namespace {

// A chart whose rows between the top and bottom margins are `height` pixels.
void sizeChart(TMinuteData& chart, int width, int height)
{
    // Margins are read at the moment of the call, so anything that alters them has to be set
    // before.
    chart.FDataRect = QRect(0, 0, width, height + chart.MarginTop() + chart.MarginBottom());
}

TEST(MinuteLayout, GridRowsFollowTheHeight)
{
    // 369/370 and 569/570 straddle the two thresholds, and a height of 0 falls into the smallest
    // grid.
    struct Case {
        int height, priceRows, volumeRows;
    } const cases[] = {{369, 3, 4}, {370, 5, 7}, {569, 5, 7}, {570, 7, 10}, {0, 3, 4}};
    TMinuteData chart;
    for (const auto& c : cases) {
        sizeChart(chart, 800, c.height);
        SetGridNum(chart);
        EXPECT_EQ(chart.YGridNum, c.priceRows) << c.height;
        EXPECT_EQ(chart.YGridNumVol, c.volumeRows) << c.height;
    }
}

TEST(MinuteLayout, SectionsSplitTheDrawingHeight)
{
    TMinuteData chart;
    sizeChart(chart, 800, 400);  // 5 and 7 rows over 17
    SetGridNum(chart);
    const TMinuteGeometry g = MinuteGeometry(chart);
    EXPECT_EQ(g.H, 400);
    EXPECT_EQ(g.section, 118);  // 400 * 5 / 17 = 117.6
    // The volume section takes what the two price sections leave, 164, and not its own rounded
    // share (400 * 7 / 17 = 164.7, so 165); that way the parts add up to the height.
    EXPECT_EQ(GetSectHeight(chart, 2), 400 - 2 * 118);
    EXPECT_EQ(g.zeroY, chart.MarginTop() + 118);
    EXPECT_EQ(GetSectHeight(chart, 3), 0);

    // 2 + 2 - 4 rows make a total of 0, which must not reach a division.
    chart.YGridNum = 2;
    chart.YGridNumVol = -4;
    EXPECT_EQ(GetSectHeight(chart, 0), 0) << "no rows, no height";
    EXPECT_EQ(GetSectHeight(chart, 2), 0) << "no rows, no volume section either";
}

// Only the rows' ratio is a Single: the height times it is rounded from the
// exact product, where a Single product would land on a half and round to even.
TEST(MinuteLayout, SectionRoundsTheExactProductOfHeightAndRatio)
{
    struct Case {
        int priceRows, volumeRows, height, section;
    } const cases[] = {
        {3, 4, 235, 71},   // 70.5000028: a Single product is 70.5, rounded to 70
        {7, 10, 588, 171}, // 171.4999942: a Single product is 171.5, rounded to 172
        {5, 7, 400, 118},
    };
    TMinuteData chart;
    for (const auto& c : cases) {
        sizeChart(chart, 800, c.height);
        chart.YGridNum = c.priceRows;
        chart.YGridNumVol = c.volumeRows;
        EXPECT_EQ(GetSectHeight(chart, 0), c.section) << c.height;
    }
}

// The y is rounded from the exact distance to the base: 75 - 50 * 0.28999996 is
// 60.5000019, which a Single sum makes 60.5 and rounds to the even 60.
TEST(MinuteLayout, PriceYRoundsTheExactDistance)
{
    TMinuteData chart;
    sizeChart(chart, 800, 170);  // sections of 50 with 5 and 7 rows; the base line at 75
    // One section of 50 pixels stands for 11 - 10 = 1.0, so 10.29 lies about 14.5 pixels above the
    // base.
    chart.TopPrice = 11;
    chart.BottomPrice = 9;
    ASSERT_EQ(MinuteGeometry(chart).zeroY, 75);
    EXPECT_EQ(CalcNowPriceY(chart, 10.29F, 10, false), 61);
}

TEST(MinuteLayout, PlotWidthBecomesAMultipleOfTheDays)
{
    TMinuteData chart;
    chart.SetMinuteGraphDays(10);
    const int margins = chart.MarginLeft() + chart.MarginRight();
    // For ten days 1004 leaves a remainder of 4, below 10 div 2, and shrinks to 1000; 1006 leaves
    // 6 and grows to 1010.
    EXPECT_EQ(CalcRect(chart, QRect(0, 0, 1004 + margins, 300)).width(), 1000 + margins);
    EXPECT_EQ(CalcRect(chart, QRect(0, 0, 1006 + margins, 300)).width(), 1010 + margins);
    chart.SetMinuteGraphDays(1);
    EXPECT_EQ(CalcRect(chart, QRect(0, 0, 1003 + margins, 300)).width(), 1004 + margins)
        << "a remainder of 0 is not below 1 div 2: one day grows by one pixel";
}

TEST(MinuteLayout, RoundRealRoundsHalvesToEvenAndRefusesNonNumbers)
{
    EXPECT_EQ(RoundReal(2.5), 2);
    EXPECT_EQ(RoundReal(3.5), 4);
    EXPECT_EQ(RoundReal(-1.6), -2);
    EXPECT_EQ(RoundReal(std::nan("")), 0);
    EXPECT_EQ(RoundReal(std::numeric_limits<double>::infinity()), 0);
    // Beyond the range of a 32-bit int, so it gives 0 as well instead of an overflowing
    // conversion.
    EXPECT_EQ(RoundReal(1e12), 0);
}

TEST(MinuteLayout, PriceYIsKeptInThePricePane)
{
    TMinuteData chart;
    sizeChart(chart, 800, 400);
    SetGridNum(chart);
    const TMinuteGeometry g = MinuteGeometry(chart);
    chart.TopPrice = 11;
    chart.BottomPrice = 9;
    EXPECT_EQ(CalcNowPriceY(chart, 10, 10, false), g.zeroY);
    EXPECT_EQ(CalcNowPriceY(chart, 0, 10, false), g.zeroY) << "a zero price lies on the base";
    EXPECT_EQ(CalcNowPriceY(chart, 10.5F, 10, false), g.zeroY - g.section / 2);
    // Prices outside the range stop one pixel inside the pane: under the top margin here, above
    // the volume section in the next check.
    EXPECT_EQ(CalcNowPriceY(chart, 50, 10, false), g.top + g.MT + 1);
    EXPECT_EQ(CalcNowPriceY(chart, 1, 10, false), g.bottom - g.MB - g.volumeSection - 1);

    chart.TopPrice = 10;
    chart.BottomPrice = 10;
    // 10 / 80 = 0.125 is one section, so 0.0625 is half of one.
    EXPECT_EQ(CalcNowPriceY(chart, 10.0625F, 10, false), g.zeroY - g.section / 2) << "a flat range is base / 80";
    chart.TopPrice = 0;
    chart.BottomPrice = 0;
    EXPECT_EQ(CalcNowPriceY(chart, 0.5F, 0, true), g.zeroY - g.section / 2) << "a zero base ranges 1";
}

TEST(MinuteLayout, SlotsAcrossOneAndSeveralDays)
{
    TMinuteData chart;
    chart.FDataRect = QRect(0, 0, 60 + 484 + 60, 500);
    const TMinuteGeometry g = MinuteGeometry(chart);
    // 484 pixels over 242 slots are two a slot, so slot 121 is at 242; the last slot is pulled out
    // to R - 1 instead of L + 482.
    EXPECT_EQ(OneDaySlotX(chart, 0), g.L);
    EXPECT_EQ(OneDaySlotX(chart, 121), g.L + 242);
    EXPECT_EQ(OneDaySlotX(chart, 241), g.R - 1);

    chart.SetMinuteGraphDays(2);
    // Days count back from the newest: day 0 is the rightmost, and each now has 242 pixels, one a
    // slot.
    EXPECT_EQ(DayStartX(chart, 1), g.L + 1);
    EXPECT_EQ(DayStartX(chart, 0), g.L + 1 + 242);
    EXPECT_EQ(MultiDaySlotX(chart, 0, 121), g.L + 1 + 242 + 121);
}

TEST(MinuteLayout, CallAuctionStripComesOffTheTradingDay)
{
    struct Pane : TMinuteData {
        void select(TMinuteTab tab) { tabIndex_ = tab; }
    } chart;
    chart.FDataRect = QRect(0, 0, 60 + 800 + 60, 500);
    chart.select(mtGatherCompetePrice);
    // The strip takes 100 of the 800 pixels at the left, and the trading day gets the other 700.
    const TPlotSpan span = TradingDaySpan(chart);
    EXPECT_EQ(span.left, 60 + 100);
    EXPECT_EQ(span.width, 700);
    chart.XGridNum = 0;
    EXPECT_EQ(CallAuctionStripWidth(chart), 0);
}

}  // namespace
}  // namespace ZorControl
