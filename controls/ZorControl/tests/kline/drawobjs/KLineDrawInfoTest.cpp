/*
 * Checks the conversions between bars and columns and between prices and rows, which the drawing
 * tools use to place items. Each test changes a few fields of the chart's info and compares
 * results from a table. The starting chart has its rectangle from (10, 20) to (410, 320), shows
 * prices 10 to 40 and begins at bar 100. Rounding is the main concern: bars truncate toward zero,
 * while rows round halves to even.
 */
#include "ZorControl/kline/drawobjs/KLineDrawInfo.h"

#include "DrawTestChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ZorControl {
namespace {

struct TConversionCase {
    int candleWidth;
    int barSpacing8;
    int in;
    int out;
};

class KLineDrawInfoTest : public ::testing::Test {
protected:
    // The changes stay in the shared info, so each case sets both fields anew.
    TKLineDrawInfoObj& with(int candleWidth, int barSpacing8)
    {
        chart.info.CandleWidth = candleWidth;
        chart.info.BarSpacing8 = barSpacing8;
        return chart.info;
    }

    DrawTest::TDrawTestChart chart;
};

TEST_F(KLineDrawInfoTest, BarIndexToXTruncatesTheEighthsTowardZero)
{
    // The column is left + 1 + half the candle width + bars * spacing / 8, in integers. Bar 99 at
    // spacing 12 gives 10 + 1 + 3 + (-12 / 8) = 13; rounding down would give 12.
    const TConversionCase cases[] = {
        {6, 40, 100, 14}, {6, 40, 101, 19}, {6, 40, 99, 9},  {6, 12, 101, 15},
        {6, 12, 99, 13},  {7, 12, 98, 11},  {0, 8, 100, 11}, {10, 40, 100, 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(with(c.candleWidth, c.barSpacing8).ConvertNtoX(c.in), c.out)
            << c.candleWidth << " " << c.barSpacing8 << " " << c.in;
}

TEST_F(KLineDrawInfoTest, XToBarIndexTruncatesTowardZeroAndIgnoresTheHalfCandle)
{
    // The bar is 100 + (x - 11) * 8 / spacing, so x = 19 gives 64 / 40 = 1 bar and x = 5 gives -48
    // / 40 = -1. The half candle added on the way to x is not taken off, so the two conversions
    // are not exact inverses.
    const TConversionCase cases[] = {
        {6, 40, 14, 100}, {6, 40, 19, 101}, {6, 40, 15, 100},
        {6, 40, 8, 100},  // -24 / 40 truncates to 0, not -1
        {6, 40, 5, 99},   {10, 40, 16, 101},  // a wide candle's own x gives the next bar
        {6, 0, 300, 100}, {6, -8, 300, 100},  // no spacing: the first bar in view
    };
    for (const auto& c : cases)
        EXPECT_EQ(with(c.candleWidth, c.barSpacing8).ConvertXtoN(c.in), c.out)
            << c.candleWidth << " " << c.barSpacing8 << " " << c.in;
}

TEST_F(KLineDrawInfoTest, PriceToYRoundsHalvesToEven)
{
    const struct {
        float price;
        // One price unit is 10 rows: 39.75 lies at 22.5 and goes to 22, 39.25 lies at 27.5 and
        // goes to 28. Prices outside the range give rows outside the chart, with no clamping.
        int y;
    } cases[] = {{40, 20}, {10, 320}, {25, 170}, {39.75F, 22}, {39.25F, 28}, {50, -80}, {0, 420}};
    for (const auto& c : cases)
        EXPECT_EQ(chart.info.ConvertPtoY(c.price), c.y) << c.price;
}

TEST_F(KLineDrawInfoTest, YToPriceFollowsTheScale)
{
    const struct {
        int y;
        float price;
    } cases[] = {{20, 40}, {320, 10}, {170, 25}, {22, 39.8F}, {-80, 50}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(chart.info.ConvertYtoP(c.y), c.price) << c.y;
}

TEST_F(KLineDrawInfoTest, DegenerateScalesGiveRowOneAndPriceOne)
{
    // An empty or inverted price range would divide by zero or flip the scale, so a fixed row is
    // returned. The changes add up: the price range is still inverted when the height is tested
    // below.
    chart.info.MaxPrice = chart.info.MinPrice;
    EXPECT_EQ(chart.info.ConvertPtoY(25), 1);
    EXPECT_EQ(chart.info.ConvertPtoY(std::numeric_limits<float>::quiet_NaN()), 1);
    chart.info.MaxPrice = chart.info.MinPrice - 1;
    EXPECT_EQ(chart.info.ConvertPtoY(25), 1);
    chart.info.DrawRect.Bottom = chart.info.DrawRect.Top;
    EXPECT_EQ(chart.info.ConvertYtoP(100), 1.0F);
    chart.info.DrawRect.Bottom = chart.info.DrawRect.Top - 5;
    EXPECT_EQ(chart.info.ConvertYtoP(100), 1.0F);
}

TEST_F(KLineDrawInfoTest, FarIndicesAndPricesStayWithinTheIntRange)
{
    // 80000 eighths are 10000 pixels per bar, so the largest index would need a column around 2 *
    // 10^13. The result stops at the limits of int instead of wrapping.
    chart.info.BarSpacing8 = 80000;
    EXPECT_EQ(chart.info.ConvertNtoX(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    EXPECT_EQ(chart.info.ConvertNtoX(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
    // The infinite offset rounds to 0, which leaves the chart's top row, 20.
    EXPECT_EQ(chart.info.ConvertPtoY(std::numeric_limits<float>::infinity()), 20);
    EXPECT_EQ(chart.info.ConvertPtoY(-3e38F), 20);  // beyond the float range: RoundReal gives 0
}

TEST_F(KLineDrawInfoTest, InsideIsStrictOnAllFourSides)
{
    // Points on the edge itself, such as x = 10 or y = 320, count as outside.
    const struct {
        int x;
        int y;
        bool inside;
    } cases[] = {{11, 21, true}, {409, 319, true}, {10, 100, false}, {410, 100, false},
                 {100, 20, false}, {100, 320, false}, {200, 200, true}};
    for (const auto& c : cases)
        EXPECT_EQ(chart.info.IsInIt(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(KLineDrawInfoRoundTest, RoundRealRoundsHalvesToEvenAndGivesZeroForNonFinite)
{
    const struct {
        float value;
        std::int64_t rounded;
    } cases[] = {{2.5F, 2}, {3.5F, 4}, {-2.5F, -2}, {1.49F, 1}, {std::nanf(""), 0},
                 {std::numeric_limits<float>::infinity(), 0}, {-std::numeric_limits<float>::infinity(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TKLineDrawInfoObj::RoundReal(c.value), c.rounded) << c.value;
}

TEST(KLineDrawInfoCodeTest, SettingTheCodeFiresEvenWhenUnchanged)
{
    TKLineDrawInfoObj info;
    EXPECT_FALSE(info.AutoToFile);
    int fired = 0;
    info.OnCodeNumChange = [&] { ++fired; };
    info.SetCodeNum(600000);
    info.SetCodeNum(600000);
    EXPECT_EQ(info.CodeNum, 600000);
    // Setting the same code twice fires twice, so listeners can't assume that the code really
    // changed.
    EXPECT_EQ(fired, 2);
}

}  // namespace
}  // namespace ZorControl
