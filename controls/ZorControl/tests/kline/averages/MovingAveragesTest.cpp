/*
 * Checks three running calculations over price or volume series: a simple average, an exponential
 * average and a ratio of two moving sums. An object gets its period at construction and its series
 * through SetData, and the results are read back one index at a time; the static functions are
 * also called directly on part of a series. Too little data is reported differently: the simple
 * average gives zeros of full length, the other two give no values. Floats are compared exactly,
 * so rounding is part of what is tested.
 */
#include "ZorControl/kline/averages/MovingAverages.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace ZorControl {
namespace {

using TValues = std::vector<float>;

// Reading up to GetLength makes the length part of each comparison, which tells an empty result
// from one filled with zeros.
TValues valuesOf(const TBaseMA& average)
{
    TValues values;
    for (int i = 0; i < average.GetLength(); ++i)
        values.push_back(average.GetData(i));
    return values;
}

struct TAverageCase {
    const char* name;
    int period;
    TValues a;
    TValues expected;
};

std::ostream& operator<<(std::ostream& out, const TAverageCase& c)
{
    return out << c.name;
}

class SimpleAverage : public ::testing::TestWithParam<TAverageCase> {};

// An average needs more values than its period, so five values with period five stay zero. With
// six, the first window is 15 / 5 = 3 at index 4, and the next sum is 15 - 1 + 6 = 20, giving 4.
// In the single precision case the stored sum stays at 1e8; taking off 1e8 and adding 1 leaves 1,
// so 0.5 follows where the exact window average is 1.
TEST_P(SimpleAverage, ValuesFollowTheRunningSum)
{
    TPMA average(GetParam().period);
    average.SetData(GetParam().a, {});
    EXPECT_EQ(valuesOf(average), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimpleAverage,
    ::testing::Values(TAverageCase{"period five over five values", 5, {1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}},
                      TAverageCase{"period five over six values", 5, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 3, 4}},
                      TAverageCase{"period one", 1, {2, 4, 9}, {2, 4, 9}},
                      TAverageCase{"period one over one value", 1, {7}, {0}},
                      TAverageCase{"period off", 0, {1, 2, 3}, {0, 0, 0}},
                      TAverageCase{"negative period", -2, {1, 2, 3}, {0, 0, 0}},
                      TAverageCase{"no bars", 5, {}, {}},
                      // The first window's sum is stored in single precision and loses
                      // the 1 next to 1e8; each later step is exact before it is stored.
                      TAverageCase{"running sum stored in single precision", 2, {1e8F, 1, 1, 1, 1},
                                   {0, 5e7F, 0.5F, 0.5F, 0.5F}}));

class ExponentialAverage : public ::testing::TestWithParam<TAverageCase> {};

// The weight is 2 / (period + 1), so period three moves half the way: from 2 towards 4 gives 3,
// then towards 6 gives 4.5. At least period + 2 bars are needed, and the values start at the first
// bar with no leading zeros.
TEST_P(ExponentialAverage, StartsAtTheFirstBarOrIsEmpty)
{
    TEMA average(GetParam().period);
    average.SetData(GetParam().a, {});
    EXPECT_EQ(valuesOf(average), GetParam().expected);
}

const TValues evenTen{2, 4, 6, 8, 10, 12, 14, 16, 18, 20};

INSTANTIATE_TEST_SUITE_P(
    Cases, ExponentialAverage,
    ::testing::Values(TAverageCase{"period three halves the step",
                                   3,
                                   evenTen,
                                   {2, 3, 4.5F, 6.25F, 8.125F, 10.0625F, 12.03125F, 14.015625F, 16.0078125F,
                                    18.00390625F}},
                      TAverageCase{"period two", 2, evenTen, {}},
                      TAverageCase{"period plus one bars", 3, {2, 4, 6, 8}, {}},
                      TAverageCase{"period plus two bars", 3, {2, 4, 6, 8, 10}, {2, 3, 4.5F, 6.25F, 8.125F}},
                      TAverageCase{"no bars", 3, {}, {}}));

TEST(ExponentialAverageRange, FirstIndexOnlyDecidesWhetherThereAreEnoughBars)
{
    TValues fromStart(evenTen.size());
    TEMA::CalcEMA(evenTen, fromStart, 3, 0, 9);
    TValues fromLater(evenTen.size());
    TEMA::CalcEMA(evenTen, fromLater, 3, 4, 9);
    EXPECT_EQ(fromLater, fromStart);

    // Bars 6 to 9 are four, one short of the five that period three needs, and the result vector
    // is emptied, not left at its old size.
    TValues tooFew(evenTen.size());
    TEMA::CalcEMA(evenTen, tooFew, 3, 6, 9);
    EXPECT_TRUE(tooFew.empty());
}

TEST(ExponentialAverageRange, LastBeyondTheValuesEmptiesTheResult)
{
    TValues result(evenTen.size());
    TEMA::CalcEMA(evenTen, result, 3, 0, 11);
    EXPECT_TRUE(result.empty());
}

struct TRatioCase {
    const char* name;
    int period;
    TValues a, b;
    TValues expected;
};

std::ostream& operator<<(std::ostream& out, const TRatioCase& c)
{
    return out << c.name;
}

class SumRatio : public ::testing::TestWithParam<TRatioCase> {};

// In the moving windows case the sums go 4 and 4, 3 and 7, then 2 and 10, giving 10, 70 / 3 and
// 50. The last first-series sum is 0, so 50 is repeated instead of dividing; before any positive
// sum the value is 0. Period + 1 bars are needed.
TEST_P(SumRatio, TenTimesTheSecondSumOverTheFirst)
{
    TSMA average(GetParam().period);
    average.SetData(GetParam().a, GetParam().b);
    EXPECT_EQ(valuesOf(average), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SumRatio,
    ::testing::Values(
        TRatioCase{"moving windows", 3, {1, 1, 2, 0, 0, 0}, {1, 1, 2, 4, 4, 4}, {0, 0, 10, 70.0F / 3.0F, 50, 50}},
        TRatioCase{"first series all zero", 3, {0, 0, 0, 0, 0}, {1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}},
        TRatioCase{"first window not positive", 3, {0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 30}},
        TRatioCase{"negative window repeats", 3, {1, 1, 1, -9, 1}, {1, 1, 1, 1, 1}, {0, 0, 10, 10, 10}},
        TRatioCase{"period two", 2, {1, 1, 1, 1}, {1, 1, 1, 1}, {}},
        TRatioCase{"period bars only", 3, {1, 1, 1}, {1, 1, 1}, {}},
        TRatioCase{"period plus one bars", 3, {1, 1, 1, 1}, {2, 2, 2, 2}, {0, 0, 20, 20}},
        TRatioCase{"second series too short", 3, {1, 1, 1, 1, 1}, {1, 1, 1}, {}},
        TRatioCase{"no bars", 3, {}, {}, {}}));

TEST(AverageValues, ReadOutsideTheValuesGivesZero)
{
    TPMA average(1);
    average.SetData(TValues{3, 4}, {});
    EXPECT_EQ(average.GetData(-1), 0.0F);
    EXPECT_EQ(average.GetData(2), 0.0F);
    EXPECT_EQ(average.GetData(1), 4.0F);
}

TEST(AverageValues, NewDataReplacesTheOldValues)
{
    TPMA average(2);
    average.SetData(TValues{1, 3, 5, 7}, {});
    // Switching the period off gives zeros, so any of the four earlier averages left behind would
    // be visible.
    average.N = 0;
    average.SetData(TValues{1, 3}, {});
    EXPECT_EQ(valuesOf(average), (TValues{0, 0}));
}

// The initial extremes take part in the comparison: starting from 50 and -50, no value in the
// series changes them. A range that is reversed or wholly outside returns them as given, and a
// stored zero counts like any other value.
TEST(AverageValues, MaxMinClampsTheRangeAndKeepsTheInitialValues)
{
    struct Case {
        int start, end;
        float initMax, initMin;
        float max, min;
    };
    const Case cases[] = {
        {0, 4, -100, 100, 7, -1},   {-5, 1, -100, 100, 3, -1},   {3, 99, -100, 100, 7, 5},
        {5, 9, -100, 100, -100, 100}, {3, 2, -100, 100, -100, 100}, {-3, -1, -100, 100, -100, 100},
        {2, 2, -100, 100, 0, 0},    {0, 4, 50, -50, 50, -50},
    };
    TPMA average(1);
    average.SetData(TValues{3, -1, 0, 7, 5}, {});
    ASSERT_EQ(valuesOf(average), (TValues{3, -1, 0, 7, 5}));
    for (const Case& c : cases) {
        float max = 0;
        float min = 0;
        average.GetMaxMinValue(c.start, c.end, c.initMax, c.initMin, max, min);
        EXPECT_EQ(max, c.max) << c.start << ".." << c.end;
        EXPECT_EQ(min, c.min) << c.start << ".." << c.end;
    }
}

TEST(AverageValues, EmptyAverageKeepsTheInitialExtremes)
{
    TEMA average(3);
    average.SetData(TValues{1, 2}, {});
    float max = 0;
    float min = 0;
    average.GetMaxMinValue(0, 1, 8, 2, max, min);
    EXPECT_EQ(average.GetLength(), 0);
    EXPECT_EQ(max, 8.0F);
    EXPECT_EQ(min, 2.0F);
}

TEST(AverageRange, SimpleAverageWithinARangeLeavesTheRestAlone)
{
    const TValues a{9, 9, 1, 2, 3, 9, 9};
    TValues r(a.size(), -1.0F);
    // The window starts inside the range, so index 2 has no full window and is not written; index
    // 3 gets (1 + 2) / 2 = 1.5.
    TPMA::CalcPMA(a, r, 2, 2, 4);
    EXPECT_EQ(r, (TValues{-1, -1, -1, 1.5F, 2.5F, -1, -1}));

    // Writing stops at the end of a shorter result, which is not resized, and a negative first
    // index further down writes nothing at all.
    TValues shortResult(3, -1.0F);
    TPMA::CalcPMA(a, shortResult, 2, 0, 6);
    EXPECT_EQ(shortResult, (TValues{-1, 9, 5}));

    TValues untouched(a.size(), -1.0F);
    TPMA::CalcPMA(a, untouched, 2, -1, 6);
    EXPECT_EQ(untouched, TValues(a.size(), -1.0F));
}

// Every step is evaluated at 80 bits and rounded once: with float steps the
// difference 16777217 would already round to 16777216.
TEST(AverageRounding, SlidingSumStepIsRoundedOnce)
{
    const TValues a{1, 16777218};
    TValues r(a.size(), 0.0F);
    TPMA::CalcPMA(a, r, 1, 0, 1);
    EXPECT_EQ(r, (TValues{1, 16777218}));
}

TEST(AverageRounding, ExponentialStepIsRoundedOnce)
{
    // The fixed seed keeps a failure repeatable, and the wide spread of magnitudes gives rounding
    // differences many chances to appear.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> volume(1e5F, 1e9F);
    TValues a(500);
    for (float& v : a)
        v = volume(random);
    std::vector<float> r(a.size());
    TEMA::CalcEMA(a, r, 12, 0, static_cast<int>(a.size()) - 1);

    const float factor = 2.0F / 13.0F;
    float expected = a[0];
    for (std::size_t i = 1; i < a.size(); ++i) {
        // Widening the first operand carries the whole expression in long double, and the cast
        // rounds it once. The stored float feeds the next step, so one wrong rounding can spread,
        // and ASSERT_EQ stops at the first bar that differs.
        expected = static_cast<float>((static_cast<long double>(a[i]) - expected) * factor + expected);
        ASSERT_EQ(r[i], expected) << i;
    }
}

}  // namespace
}  // namespace ZorControl
