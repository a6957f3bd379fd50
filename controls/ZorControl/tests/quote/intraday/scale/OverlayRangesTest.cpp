/*
 * Runs the calculations that stretch a chart's price range for overlaid securities, the call
 * auction and the average buy and sell prices. Each test fills the fields of a chart directly,
 * calls one function and reads the result back from the same chart. Overlays share a percentage,
 * not a price: every range is laid around the security's own previous close.
 */
#include "ZorControl/quote/intraday/scale/detail/OverlayRanges.h"

#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <gtest/gtest.h>

namespace ZorControl {
namespace {

// The main security 600000 (previous close 10) overlaid with others.
struct TOverlayChart : TMinuteData {
    TOverlayChart()
    {
        MultStockMultDays = true;
        PreClose = 10;
        InitMultMaxMin();
    }
    void overlay(int slot, int code, float top, float bottom, float preClose)
    {
        FMultStock[slot] = QString::number(code);
        TMultMaxMinItem& item = FMultMaxMin[slot];
        item.CodeNum = code;
        item.TopPrice = top;
        item.BottomPrice = bottom;
        item.PreClose = preClose;
    }
};

TEST(MinuteOverlayRanges, MaxRateOfARange)
{
    struct Case {
        float top, bottom, preClose;
        int gridNum;
        float rate;
    } const cases[] = {
        {10.2F, 10, 10, 5, 2},    {10, 9.5F, 10, 5, 5},   {10.5F, 9.5F, 10, 5, 5},
        {10, 10, 10, 5, 6.25F},   // a flat range counts a 80th of the close a row
        {0.5F, 0, 0, 5, 50},      // no previous close: the top itself
        {10.2F, 10, 10, 0, 2},    // no rows: no fault
        {0, 0, 0, 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CalcMaxRate(c.top, c.bottom, c.preClose, c.gridNum), c.rate, 1e-3) << c.top << " " << c.bottom;
}

TEST(MinuteOverlayRanges, OverlaysShareTheLargestPercentage)
{
    TOverlayChart chart;
    chart.overlay(0, 600000, 10.2F, 10, 10);  // rose 2 %
    chart.overlay(1, 600036, 20, 19, 20);     // fell 5 %
    chart.overlay(2, 600016, 5, 4, 0);        // no previous close: left out of the share
    ApplyOverlayRanges(chart);

    EXPECT_NEAR(chart.TopPrice, 10.5F, 1e-4);
    EXPECT_NEAR(chart.BottomPrice, 9.5F, 1e-4);
    const TMultMaxMinItem main = chart.GetMultMaxMin(600000);
    EXPECT_NEAR(main.TopPrice, 10.5F, 1e-4);
    EXPECT_NEAR(main.BottomPrice, 9.5F, 1e-4);
    const TMultMaxMinItem other = chart.GetMultMaxMin(600036);
    EXPECT_NEAR(other.TopPrice, 21, 1e-4);
    EXPECT_NEAR(other.BottomPrice, 19, 1e-4);
}

// A top of 20 over a close of 10 gives a rate of 100, which would put the bottoms at 0, so the
// chart and the overlay keep what they had.
TEST(MinuteOverlayRanges, HundredPercentLeavesTheRanges)
{
    TOverlayChart chart;
    chart.TopPrice = 10.2F;
    chart.BottomPrice = 9.9F;
    chart.overlay(0, 600000, 10.2F, 10, 10);
    chart.overlay(1, 600036, 20, 10, 10);  // a fall of 100 %
    ApplyOverlayRanges(chart);
    EXPECT_EQ(chart.TopPrice, 10.2F);
    EXPECT_EQ(chart.BottomPrice, 9.9F);
    EXPECT_EQ(chart.GetMultMaxMin(600036).TopPrice, 20);
}

struct TAuctionChart : TMinuteData {
    TAuctionChart()
    {
        PreClose = 10;
        FStockJHJJData.assign(100, TCAMinuteDataItem{});
    }
    void step(int i, float price, float volume) { FStockJHJJData[i] = {price, price, volume, 0}; }
};

// At 9:15:30 steps 0 to 4 have run (30 s at 6 s a step), so the 50 of step 6 stays out. The empty
// step 2 must not pull the bottom to 0. The largest volume loses its fraction: 3000.9 becomes
// 3000.
TEST(MinuteOverlayRanges, CallAuctionWidensByTheStepsRun)
{
    TAuctionChart chart;
    chart.step(0, 10, 1000.7F);
    chart.step(1, 10.2F, 3000.9F);
    chart.step(3, 9.9F, 500);
    chart.step(4, 10.1F, 100);
    chart.step(6, 50, 1e6F);  // not run yet
    chart.Moment = 91530;     // five steps have run
    chart.TopPrice = 0;
    chart.BottomPrice = 99999.0F;
    EXPECT_TRUE(ApplyCallAuctionRange(chart));
    EXPECT_NEAR(chart.FJHJJTopPrice, 10.2F, 1e-5);
    EXPECT_NEAR(chart.FJHJJBottomPrice, 9.9F, 1e-5);
    EXPECT_NEAR(chart.TopPrice, 10.2F, 1e-5);
    EXPECT_NEAR(chart.BottomPrice, 9.9F, 1e-5);
    EXPECT_EQ(chart.FJHJJMaxVolume, 3000);
}

// Both prices equal the close of 10, so the range opens by one percent either way.
TEST(MinuteOverlayRanges, CallAuctionOfFlatPricesGetsTheMinimumRange)
{
    TAuctionChart chart;
    chart.step(0, 10, 100);
    chart.step(1, 10, 100);
    chart.Moment = 92500;
    chart.TopPrice = 10;
    chart.BottomPrice = 0;  // a bottom of 0 takes the call auction's
    EXPECT_TRUE(ApplyCallAuctionRange(chart));
    EXPECT_NEAR(chart.FJHJJTopPrice, 10.1F, 1e-4);
    EXPECT_NEAR(chart.BottomPrice, 9.9F, 1e-4);
}

// 91400 lies before the first step, and 92000 is step 50 of an empty series.
TEST(MinuteOverlayRanges, CallAuctionWithoutPricesStopsTheLabels)
{
    for (const int moment : {91400, 92000}) {
        TAuctionChart chart;
        chart.FStockJHJJData.clear();
        chart.Moment = moment;
        chart.TopPrice = 0;
        chart.BottomPrice = 0;
        EXPECT_FALSE(ApplyCallAuctionRange(chart)) << moment;
        EXPECT_EQ(chart.FJHJJMaxVolume, 0);
    }
}

// Only slots 0 to LastOffset count. The overlay moves in proportion to the main range: 10.5 to
// 10.6 takes its 21 to 21.2, and 9.5 to 9.4 takes its 19 to 18.8.
TEST(MinuteOverlayRanges, BuySellAveragesWidenTheRangeAndMoveTheOverlays)
{
    TOverlayChart chart;
    chart.TopPrice = 10.5F;
    chart.BottomPrice = 9.5F;
    chart.LastOffset = 2;
    chart.overlay(0, 600000, 10.5F, 9.5F, 10);
    chart.overlay(1, 600036, 21, 19, 20);
    chart.FL2RealMinInfos[0].SelPriceAve = 10.6F;
    chart.FL2RealMinInfos[0].BuyPriceAve = 10.4F;
    chart.FL2RealMinInfos[1].BuyPriceAve = 9.4F;  // a missing sell average (0) leaves the bottom
    chart.FL2RealMinInfos[3].SelPriceAve = 99;    // after the last slot
    ApplyBuySellAverageRange(chart);

    EXPECT_NEAR(chart.TopPrice, 10.6F, 1e-5);
    EXPECT_NEAR(chart.BottomPrice, 9.4F, 1e-5);
    EXPECT_NEAR(chart.GetMultMaxMin(600000).TopPrice, 10.6F, 1e-5);
    EXPECT_NEAR(chart.GetMultMaxMin(600000).BottomPrice, 9.4F, 1e-5);
    EXPECT_NEAR(chart.GetMultMaxMin(600036).TopPrice, 21 * (1 + 0.1 / 10.5), 1e-4);
    EXPECT_NEAR(chart.GetMultMaxMin(600036).BottomPrice, 19 * (1 - 0.1 / 9.5), 1e-4);
}

// LastOffset points far past the three slots, so the length of the array has to end the search.
// With no slots at all the range keeps its 11.
TEST(MinuteOverlayRanges, BuySellAveragesStayInsideTheirSlots)
{
    TOverlayChart chart;
    chart.MultStockMultDays = false;
    chart.LastOffset = 5000;
    chart.SetL2RealMinInfosLength(3);
    chart.FL2RealMinInfos[2].SelPriceAve = 11;
    ApplyBuySellAverageRange(chart);
    EXPECT_EQ(chart.TopPrice, 11);

    chart.SetL2RealMinInfosLength(0);
    ApplyBuySellAverageRange(chart);
    EXPECT_EQ(chart.TopPrice, 11);
}

}  // namespace
}  // namespace ZorControl
