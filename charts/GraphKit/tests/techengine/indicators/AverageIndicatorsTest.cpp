/*
 * Checks the averaging indicators by three yardsticks: figures worked out by hand within a small
 * tolerance, recomputed formulas to the last bit, and textbook definitions in double once the
 * warm-up is over. Between them, tests with missing items, extreme periods and flat prices check
 * that lines keep their size and stay finite. Cases go through CalcIndicator with a name, bars and
 * parameter items, so they meet the same lines a caller would. Random inputs use fixed seeds,
 * which makes a failure repeatable.
 */
#include "IndicatorFixture.h"

#include "GraphKit/techengine/TechValueFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>

namespace GraphKit::AverageIndicatorsTest {
namespace {

using testing::BarsClosingAt;
using testing::CalcIndicator;

// Bars whose open, high, low and close all equal the given prices.
THisData FlatBarsAt(std::vector<float> prices)
{
    THisData bars;
    for (const float price : prices)
        bars.push_back({20240102, price, price, price, price, 0, 0});
    return bars;
}

// Consecutive values from first on: Ramp(4) is 1, 2, 3, 4 and Ramp(20, 0) runs from 0 to 19.
std::vector<float> Ramp(std::size_t count, float first = 1)
{
    std::vector<float> values(count);
    std::iota(values.begin(), values.end(), first);
    return values;
}

// The sizes are asserted first because the loops index both sides. A failed ASSERT leaves only
// this function, so the caller goes on to its next case.
void ExpectValues(const TTechValue& actual, const TTechValue& expected, const char* label)
{
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (std::size_t line = 0; line < expected.size(); ++line) {
        ASSERT_EQ(actual[line].size(), expected[line].size()) << label << " line " << line;
        // The tolerance is absolute up to a magnitude of 1 and relative above it: an expected
        // 362.5 may be off by about 0.0007.
        for (std::size_t i = 0; i < expected[line].size(); ++i)
            EXPECT_NEAR(actual[line][i], expected[line][i], 2e-6 * std::max(1.0F, std::abs(expected[line][i])))
                << label << " line " << line << " bar " << i;
    }
}

// The first from entries are zero, standing for the warm-up; the minimum keeps the fill inside a
// vector shorter than that.
std::vector<float> Constant(std::size_t count, float value, std::size_t from = 0)
{
    std::vector<float> values(count, value);
    std::fill_n(values.begin(), std::min(from, count), 0.0F);
    return values;
}

struct HandCase {
    const char* label;
    const char* name;
    THisData bars;
    std::vector<std::int32_t> items;
    // Empty when the indicator gives no lines at all, as B3612 does with 11 bars. BDZX with 20
    // bars is different: it gives its two lines, filled with zeros.
    TTechValue expected;
};

// The edge cases of the indicator definitions and one fixture per indicator at the
// end of its warm-up, worked out by hand.
TEST(AverageIndicators, HandComputedValues)
{
    const std::vector<float> zeros2(2, 0.0F);
    // On closes 1 to 12 the three-bar average is 2, 3, 4 at bars 2 to 4. From bar 5 the six-bar
    // average is taken off it: 5 - 3.5 = 1.5.
    const std::vector<float> b3612Line0{0, 0, 2, 3, 4, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5};
    const std::vector<float> b3612Line1{0, 0, 0, 0, 0, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5};  // A6 itself
    std::vector<float> dkxLine0(20, 0.0F), dkxLine1(20, 0.0F);
    // The newest price has weight 20. Prices run from 0 to 19, so weight w meets price w - 1, and
    // the sum 2660 over 210 is about 12.67.
    dkxLine0[19] = 2660.0F / 210;  // sum of w * (w - 1) for w = 1..20, over 210
    // The ten-bar average already counts the nine zeros before the first value.
    dkxLine1[19] = dkxLine0[19] / 10;
    // 21 flat bars: no deviation, so AK is -25 * 1.56 everywhere and line 0 is that times 1.22.
    const std::vector<float> bdzxLine0 = Constant(21, -47.58F, 4);
    std::vector<float> bdzxLine1(21, 0.0F);
    // The first value is the plain mean of five bars, four of them zero: -9.516.
    bdzxLine1[4] = -47.58F / 5;
    for (std::size_t i = 5; i < 21; ++i)
        bdzxLine1[i] = (4 * bdzxLine1[i - 1] + 2 * -47.58F) / 6;

    const HandCase cases[] = {
        {"EXPMA starts at the first close", "EXPMA", BarsClosingAt({10, 11}), {12, 26},
         {{10, 10.153846F}, {10, 10.074074F}, zeros2, zeros2, zeros2, {10, 11}}},
        {"EXPMA of one bar", "EXPMA", FlatBarsAt({7}), {12, 26}, {{7}, {7}, {7}, {7}, {7}, {7}}},
        {"MACD at its warm-up", "MACD", BarsClosingAt({1, 2, 3, 4, 5}), {2, 3, 2},
         {{0, 1.5, 0.5, 0.5, 0.5},
          {0, 0.75, 0.58333333F, 0.52777778F, 0.50925926F},
          {0, 0.75, -0.08333333F, -0.02777778F, -0.00925926F}}},
        {"MACD with LONG past the bars is the short average", "MACD", BarsClosingAt({1, 2, 3, 4, 5}), {2, 10, 9},
         {{0, 1.5, 2.5, 3.5, 4.5}, Constant(5, 0), {0, 1.5, 2.5, 3.5, 4.5}}},
        {"DMA at its warm-up", "DMA", BarsClosingAt({1, 2, 3, 4, 5, 6}), {2, 3, 2},
         {{0, 1.5, 0.5, 0.5, 0.5, 0.5}, {0, 0.75, 1, 0.5, 0.5, 0.5}}},
        {"TRIX stays 0 until two averages are non-zero", "TRIX", BarsClosingAt({1, 2, 3, 4, 5, 6}), {3, 2},
         {{0, 0, 0, 362.5F, 91.891892F, 50.352113F}, {0, 0, 0, 181.25F, 227.19595F, 71.122002F}}},
        {"B3612 needs 12 bars", "B3612", FlatBarsAt(Ramp(11)), {}, {}},
        {"B3612 with 12 bars has no A12 yet", "B3612", FlatBarsAt(Ramp(12)), {}, {b3612Line0, b3612Line1}},
        {"PMA1 needs one value more than its period", "PMA1", BarsClosingAt({1, 2, 3, 4}), {2, 4},
         {{0, 1.5, 2.5, 3.5}, Constant(4, 0)}},
        {"PMA2 draws the closes", "PMA2", BarsClosingAt({1, 2, 3, 4}), {3}, {{1, 2, 3, 4}, {0, 0, 2, 3}}},
        {"VMA averages the bar mean price", "VMA", THisData{{0, 1, 4, 0, 3, 0, 0}, {0, 2, 5, 1, 8, 0, 0}, {0, 6, 6, 6, 6, 0, 0}},
         {1, 2}, {{2, 4, 6}, {0, 3, 5}}},
        {"DKX needs 20 bars", "DKX", FlatBarsAt(Ramp(19, 0)), {10}, {Constant(19, 0), Constant(19, 0)}},
        {"DKX with 20 bars has one value", "DKX", FlatBarsAt(Ramp(20, 0)), {10}, {dkxLine0, dkxLine1}},
        {"BDZX needs 21 bars", "BDZX", FlatBarsAt(Ramp(20)), {5, 5, 5}, {Constant(20, 0), Constant(20, 0)}},
        {"BDZX with 21 bars has no deviation yet", "BDZX", FlatBarsAt(Ramp(21)), {5, 5, 5}, {bdzxLine0, bdzxLine1}},
        {"操盘线 draws the closes", "操盘线", BarsClosingAt({3, 1, 2}), {}, {{3, 1, 2}}},
    };
    for (const HandCase& c : cases)
        ExpectValues(CalcIndicator(QString::fromUtf8(c.name), c.bars, c.items), c.expected, c.label);
}

struct IndicatorShape {
    const char* name;
    // Must be at least 1: the missing-item test builds a vector of itemCount - 1 values, and an
    // unsigned 0 would wrap round to a huge size.
    std::size_t itemCount;
    std::size_t lineCount;
    // The lines that are averages of the periods and so stay zero when a period is unusable.
    std::vector<std::size_t> averageLines;
};

// Indicators that take no items, such as B3612, cannot stand here, since the tests below work by
// leaving out or varying items. EXPMA lists no average lines because a period it can use, such as
// 31 on 30 bars, still gives values.
const IndicatorShape InPlaceIndicators[] = {
    {"EXPMA", 2, 6, {}},         {"MACD", 3, 3, {0, 1, 2}}, {"DMA", 3, 2, {0, 1}},
    {"TRIX", 2, 2, {0, 1}},      {"PMA1", 2, 2, {0, 1}},    {"PMA2", 1, 2, {1}},
    {"VMA", 2, 2, {0, 1}},       {"DKX", 1, 2, {1}},        {"BDZX", 3, 2, {0, 1}},
};

// The same seed gives the same bars within one standard library. The distributions may differ
// between libraries, so no test should compare these bars with literal figures.
THisData RandomBars(std::size_t count, unsigned seed = 11)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> step(0.0F, 0.1F);
    std::uniform_real_distribution<float> range(0.0F, 0.2F);
    THisData bars(count);
    float close = 10.0F;
    for (THisDataItem& bar : bars) {
        const float open = close;
        // Kept at 1 or more, so that even the low, at most 0.2 beneath, stays positive and ratios
        // such as TRIX never divide by zero.
        close = std::clamp(close + step(random), 1.0F, 100.0F);
        // High and low are widened from the outer of open and close, which keeps the low at or
        // below both and the high at or above both.
        bar = {20240102, open, std::max(open, close) + range(random), std::min(open, close) - range(random), close,
               0, 0};
    }
    return bars;
}

// A missing item fails the routine after it sized its lines: they stay zero.
TEST(AverageIndicators, MissingItemsLeaveTheSizedLinesZero)
{
    const THisData bars = RandomBars(40);
    for (const IndicatorShape& shape : InPlaceIndicators) {
        // One item too few, each a usable period, so only the absence can make the routine fail.
        const std::vector<std::int32_t> tooFew(shape.itemCount - 1, 5);
        const TTechValue values = CalcIndicator(QString::fromUtf8(shape.name), bars, tooFew);
        ExpectValues(values, TTechValue(shape.lineCount, std::vector<float>(bars.size(), 0.0F)), shape.name);
    }
}

bool AllFinite(const TTechValue& values)
{
    return std::ranges::all_of(values, [](const std::vector<float>& line) {
        return std::ranges::all_of(line, [](float value) { return std::isfinite(value); });
    });
}

// Periods a user may type: none reads outside the bars; a period no average can use
// leaves the average lines zero, as too few bars do.
TEST(AverageIndicators, HostilePeriods)
{
    const THisData bars = RandomBars(30);
    // 31 is one more than the number of bars, the smallest period too long for a full window.
    const std::int32_t unusable[] = {0, -1, INT_MIN, INT_MAX, 31};
    for (const IndicatorShape& shape : InPlaceIndicators) {
        const QString name = QString::fromUtf8(shape.name);
        // All items get the same period, so for MACD and DMA the short and long averages coincide.
        // That is why 1 and 30 are checked for size and finite values only.
        for (const std::int32_t period : {0, 1, -1, INT_MIN, INT_MAX, 30, 31}) {
            const TTechValue values = CalcIndicator(name, bars, std::vector<std::int32_t>(shape.itemCount, period));
            SCOPED_TRACE(::testing::Message() << shape.name << " with " << period);
            // Has to end the test on a mismatch, because the listed average lines are indexed
            // below.
            ASSERT_EQ(values.size(), shape.lineCount);
            for (const std::vector<float>& line : values)
                EXPECT_EQ(line.size(), bars.size());
            EXPECT_TRUE(AllFinite(values));
            if (std::ranges::find(unusable, period) == std::end(unusable))
                continue;
            for (const std::size_t line : shape.averageLines)
                EXPECT_EQ(values[line], std::vector<float>(bars.size(), 0.0F)) << "line " << line;
        }
    }
}

TEST(AverageIndicators, ExpmaPeriodBelowZeroFailsAfterThePriceLines)
{
    const THisData bars = RandomBars(30);
    // Period 0 would still give a divisor of 1; -1 is the first that makes it 0.
    for (const std::int32_t period : {-1, -2, INT_MIN}) {
        const TTechValue values = CalcIndicator(QStringLiteral("EXPMA"), bars, {12, period});
        ASSERT_EQ(values.size(), 6u);
        EXPECT_EQ(values[0], std::vector<float>(bars.size(), 0.0F)) << period;
        EXPECT_EQ(values[1], std::vector<float>(bars.size(), 0.0F)) << period;
        // The closes are there already, so the price lines were written before the failure.
        EXPECT_EQ(values[5], GetFieldArray(bars, &THisDataItem::Close)) << period;
    }
}

// On a flat stretch after moving prices the band's variance can round to slightly
// below zero; BDZX must neither turn invalid nor be zeroed whole.
TEST(AverageIndicators, BdzxSurvivesAFlatStretch)
{
    for (unsigned seed = 0; seed < 300; ++seed) {
        THisData bars = RandomBars(100, seed);
        // Appends 60 copies of the last bar, enough for windows that hold equal prices only, where
        // the exact variance is zero.
        bars.resize(160, bars.back());
        const TTechValue values = CalcIndicator(QStringLiteral("BDZX"), bars, {5, 5, 5});
        ASSERT_TRUE(AllFinite(values)) << seed;
        // A failure inside the routine would leave the sized line all zero and still finite, so
        // being finite is not enough.
        ASSERT_NE(values[0], std::vector<float>(bars.size(), 0.0F)) << seed;
    }
}

// EXPMA divides the difference by half the divisor instead of doubling it first:
// the figures must still be those of the stated formula, to the last bit.
TEST(AverageIndicators, ExpmaKeepsTheStatedArithmetic)
{
    std::mt19937 random(3);
    // Prices spread over nine powers of ten, from 0.001 to a million, to bring out differences in
    // rounding.
    std::uniform_real_distribution<float> exponent(-3.0F, 6.0F);
    std::vector<float> closes(5000);
    for (float& close : closes)
        close = std::pow(10.0F, exponent(random));
    const THisData bars = FlatBarsAt(closes);
    for (const std::int32_t period : {0, 1, 2, 12, 50, 1000, INT_MAX}) {
        // Widened before adding 1, since INT_MAX + 1 would overflow a 32-bit integer.
        const long double divisor = static_cast<long double>(period) + 1;
        std::vector<float> expected(closes.size());
        expected[0] = closes[0];
        // Each step reads back the previous value after its rounding to float. Carrying the
        // unrounded value on would change the last bits and fail the exact comparison.
        for (std::size_t i = 1; i < closes.size(); ++i)
            expected[i] = static_cast<float>((closes[i] - static_cast<long double>(expected[i - 1])) * 2 / divisor +
                                             expected[i - 1]);
        EXPECT_EQ(CalcIndicator(QStringLiteral("EXPMA"), bars, {period, period})[0], expected) << period;
    }
}

// DKX slides its weighted window where every sum is exact: its figures must be
// those of the per-window sum to the last bit, on prices of one market and on
// values too far apart for sliding.
TEST(AverageIndicators, DkxKeepsThePerWindowSums)
{
    // Stretches of millions and of millionths: a running sum would keep the
    // rounding of the millions in the windows of millionths after them.
    std::mt19937 random(9);
    std::uniform_real_distribution<float> mantissa(1.0F, 10.0F);
    std::vector<float> wideValues(3000);
    // The scale changes every 50 bars, longer than the 20-bar window, so many windows lie wholly
    // within the millionths just after a stretch of millions.
    for (std::size_t i = 0; i < wideValues.size(); ++i)
        wideValues[i] = mantissa(random) * (i / 50 % 2 == 0 ? 1e6F : 1e-6F);
    const THisData wideRange = FlatBarsAt(wideValues);
    // Every seventh bar is zero, so each 20-bar window holds two or three zeros among ordinary
    // prices.
    THisData withZeros = RandomBars(3000, 6);
    for (std::size_t i = 0; i < withZeros.size(); i += 7)
        withZeros[i] = {20240102, 0, 0, 0, 0, 0, 0};
    for (const THisData& bars : {RandomBars(12000, 8), wideRange, withZeros}) {
        std::vector<float> mid;
        // The mean price weights the close three times and is rounded to float before it enters
        // the weighted sum; the expected bits depend on that rounding.
        for (const THisDataItem& bar : bars)
            mid.push_back(static_cast<float>((3 * static_cast<long double>(bar.Close) + bar.High + bar.Low + bar.Open) / 6));
        std::vector<float> expected(bars.size(), 0.0F);
        // Bar 19 ends the first full window; earlier bars stay zero.
        for (std::size_t j = 19; j < bars.size(); ++j) {
            long double sum = 0;
            // Weights run from 20 for the newest bar down to 1 for the oldest and add up to 210.
            // Each window is summed afresh, so no rounding passes from one to the next.
            for (std::size_t k = 0; k < 20; ++k)
                sum += static_cast<long double>(20 - k) * mid[j - k];
            expected[j] = static_cast<float>(sum / 210);
        }
        EXPECT_EQ(CalcIndicator(QStringLiteral("DKX"), bars, {10})[0], expected);
    }
}

// The public textbook definitions, in double.
using Series = std::vector<double>;

Series FieldOf(const THisData& bars, float THisDataItem::*field)
{
    Series values;
    for (const THisDataItem& bar : bars)
        values.push_back(bar.*field);
    return values;
}

// Exponential average with factor 2 / (n + 1), started at the first value.
Series TextbookEma(const Series& x, int n)
{
    const double alpha = 2.0 / (n + 1);
    Series r(x.size());
    // Needs at least one value, as the first is read without a check.
    r[0] = x[0];
    for (std::size_t i = 1; i < x.size(); ++i)
        r[i] = alpha * x[i] + (1 - alpha) * r[i - 1];
    return r;
}

// Mean of the last n values (0 before the first full window).
Series TextbookSma(const Series& x, int n)
{
    Series r(x.size(), 0.0);
    // For n = 3 the first mean stands at index 2 and covers values 0 to 2. Each window is summed
    // anew, which is slow but carries no running error.
    for (std::size_t i = n - 1; i < x.size(); ++i)
        r[i] = std::accumulate(x.begin() + (i + 1 - n), x.begin() + (i + 1), 0.0) / n;
    return r;
}

Series Minus(const Series& a, const Series& b)
{
    Series r(a.size());
    // Both series must have the same length: the transform stops at the shorter one, and the rest
    // of the result would stay zero.
    std::ranges::transform(a, b, r.begin(), std::minus<>());
    return r;
}

struct TextbookCase {
    const char* name;
    std::vector<std::int32_t> items;
    // Gives the expected lines in the indicator's own order. It may give fewer than the indicator
    // has, as for EXPMA with two of six; only those given are compared.
    std::function<std::vector<Series>(const THisData&)> lines;
};

// MACD's lines to the bit: the spread of its seeded averages, each difference at
// 80 bits rounded once, the seeded average of the spread, and their difference.
TEST(AverageIndicators, MacdLinesEqualTheirStatedArithmeticToTheBit)
{
    using Extended = long double;
    const auto difference = [](const std::vector<float>& a, const std::vector<float>& b) {
        std::vector<float> r(a.size());
        // Subtracts in the wider type and rounds to float once, on storing.
        for (std::size_t i = 0; i < a.size(); ++i)
            r[i] = static_cast<float>(Extended{a[i]} - b[i]);
        return r;
    };
    const THisData bars = testing::RandomWalkBars(20000, 21);
    const std::vector<float> closes = GetFieldArray(bars, &THisDataItem::Close);
    // The usual order, a long period shorter than the short one, and two equal periods, where the
    // spread is zero throughout.
    for (const std::vector<std::int32_t>& items : {std::vector{12, 26, 9}, std::vector{26, 12, 9}, std::vector{5, 5, 3}}) {
        SCOPED_TRACE(std::to_string(items[0]) + "," + std::to_string(items[1]));
        const TTechValue values = CalcIndicator("MACD", bars, items);
        ASSERT_EQ(values.size(), 3U);
        // Rebuilt from the same seeded average the library offers, so this checks how MACD
        // combines the averages, not the average itself.
        const std::vector<float> spread = difference(CalcSeededEMA(closes, items[0]), CalcSeededEMA(closes, items[1]));
        EXPECT_EQ(values[0], spread);
        EXPECT_EQ(values[1], CalcSeededEMA(spread, items[2]));
        EXPECT_EQ(values[2], difference(spread, values[1]));
    }
}

// After the warm-up each indicator equals its public definition up to float rounding.
TEST(AverageIndicators, MatchTheTextbookAfterTheWarmUp)
{
    const TextbookCase cases[] = {
        {"EXPMA", {12, 50}, [](const THisData& bars) {
             const Series close = FieldOf(bars, &THisDataItem::Close);
             return std::vector<Series>{TextbookEma(close, 12), TextbookEma(close, 50)};
         }},
        {"MACD", {12, 26, 9}, [](const THisData& bars) {
             const Series close = FieldOf(bars, &THisDataItem::Close);
             const Series dif = Minus(TextbookEma(close, 12), TextbookEma(close, 26));
             const Series dea = TextbookEma(dif, 9);
             return std::vector<Series>{dif, dea, Minus(dif, dea)};
         }},
        {"DMA", {10, 50, 10}, [](const THisData& bars) {
             const Series close = FieldOf(bars, &THisDataItem::Close);
             const Series ddd = Minus(TextbookSma(close, 10), TextbookSma(close, 50));
             return std::vector<Series>{ddd, TextbookSma(ddd, 10)};
         }},
        {"TRIX", {12, 9}, [](const THisData& bars) {
             const Series close = FieldOf(bars, &THisDataItem::Close);
             const Series tr = TextbookEma(TextbookEma(TextbookEma(close, 12), 12), 12);
             Series trix(tr.size(), 0.0);
             // Starts at 1 because each value is the change from the bar before; index 0 stays
             // zero.
             for (std::size_t i = 1; i < tr.size(); ++i)
                 trix[i] = (tr[i] - tr[i - 1]) / tr[i - 1] * 100;
             return std::vector<Series>{trix, TextbookSma(trix, 9)};
         }},
        {"VMA", {5, 10}, [](const THisData& bars) {
             Series price;
             for (const THisDataItem& bar : bars)
                 price.push_back((double{bar.High} + bar.Open + bar.Low + bar.Close) / 4);
             return std::vector<Series>{TextbookSma(price, 5), TextbookSma(price, 10)};
         }},
    };
    constexpr std::size_t count = 800;
    // MACD seeds its averages with a mean, whereas TextbookEma starts at the first value. The gap
    // shrinks by 25 / 27 per bar for period 26 and is below 1e-12 of its size after 400 bars, so
    // only rounding is left to compare.
    constexpr std::size_t warmUp = 400;
    const THisData bars = RandomBars(count, 5);
    for (const TextbookCase& c : cases) {
        const TTechValue values = CalcIndicator(QString::fromUtf8(c.name), bars, c.items);
        const std::vector<Series> expected = c.lines(bars);
        for (std::size_t line = 0; line < expected.size(); ++line) {
            const double scale = std::max(1.0, std::ranges::max(expected[line], {}, [](double v) { return std::abs(v); }));
            for (std::size_t i = warmUp; i < count; ++i)
                ASSERT_NEAR(values[line][i], expected[line][i], 1e-4 * scale) << c.name << " line " << line << " bar " << i;
        }
    }
}

}  // namespace
}  // namespace GraphKit::AverageIndicatorsTest
