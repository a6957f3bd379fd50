/*
 * Checks the search for the highest high, the lowest low and the largest volume over an inclusive
 * range of bars, including bars with a low of 0 and ranges that hold no bar.
 */
#include "ZorControl/kline/klinedata/PriceScale.h"

#include "KLineBars.h"

#include <gtest/gtest.h>

namespace ZorControl {
namespace {

using namespace KLineBars;

TEST(PriceScale, LowestNonzeroLowAndVolumeFromTheFirstPricedBar)
{
    // Bars 0 and 3 have a low of 0, which does not count as a price, so the minimum is 2 from bar
    // 2.
    const THisData bars{Bar(1, 0, 5, 0, 0, 900), Bar(2, 4, 12, 3, 5, 200), Bar(3, 5, 12, 2, 6, 300),
                        Bar(4, 6, 9, 0, 6, 100)};
    TKLinePriceScale scale;
    ASSERT_TRUE(GetMaxMinValue(bars, 0, 3, scale));
    EXPECT_EQ(scale.MaxPriceValue, 12);
    EXPECT_EQ(scale.MaxPricePos, 1) << "the first of equal highs";
    EXPECT_EQ(scale.MinPriceValue, 2);
    EXPECT_EQ(scale.MinPricePos, 2);
    EXPECT_EQ(scale.MaxVolumeValue, 300) << "bar 0 has no low";

    ASSERT_TRUE(GetMaxMinValue(bars, 2, 3, scale));
    EXPECT_EQ(scale.MaxPricePos, 2) << "positions count from the first bar, not the range";
    EXPECT_EQ(scale.MinPricePos, 2);
    EXPECT_EQ(scale.MaxVolumeValue, 300);
}

TEST(PriceScale, AllLowsZero)
{
    // Bar 2 has a low of 3 but lies outside the range 0 to 1, where no low is nonzero, so the
    // minimum is 0 and no volume counts.
    const THisData bars{Bar(1, 0, 1, 0, 0, 9), Bar(2, 0, -1, 0, 0, 9), Bar(3, 4, 5, 3, 4, 9)};
    TKLinePriceScale scale;
    ASSERT_TRUE(GetMaxMinValue(bars, 0, 1, scale));
    EXPECT_EQ(scale.MinPriceValue, 0);
    EXPECT_EQ(scale.MinPricePos, 1);
    EXPECT_EQ(scale.MaxVolumeValue, 0);
}

TEST(PriceScale, EmptyRangesLeaveTheScale)
{
    TKLinePriceScale scale;
    // A marker value: a call that returns false must not reset the scale.
    scale.MaxPriceValue = 7;
    EXPECT_FALSE(GetMaxMinValue(THisData{}, 0, -1, scale));
    EXPECT_FALSE(GetMaxMinValue(THisData{Flat(1, 3)}, 1, 0, scale));
    EXPECT_FALSE(GetMaxMinValue(THisData{Flat(1, 3)}, 2, 5, scale));
    EXPECT_EQ(scale.MaxPriceValue, 7);
}

}  // namespace
}  // namespace ZorControl
