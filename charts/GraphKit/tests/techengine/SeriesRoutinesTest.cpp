/*
 * Checks the indicator series routines against two kinds of expectation: small tables worked out
 * by hand, and plain recursions in long double that the routines must match value for value. The
 * tables go through a common two-argument function type, so one loop can run every routine over
 * the same edge periods. The plain recursions are compared on long seeded random series, for the
 * returning, buffer-writing and paired forms alike. Further tests cover placing dated items on
 * bars, and the K-line model's own averages with their different treatment of short input.
 */
#include "GraphKit/techengine/SeriesRoutines.h"

#include "ZorControl/kline/averages/MovingAverages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

namespace GraphKit {
namespace {

using Routine = std::function<TSingleDynArray(std::span<const float>, std::int32_t)>;

// Fits the flagged form of CalcSeededEMA to Routine. With the flag set, results come out 60 times
// larger: {1, 2, 3, 4} with N = 2 gives 90, 150, 210 where the plain form gives 1.5, 2.5, 3.5.
TSingleDynArray seededEMA60(std::span<const float> x, std::int32_t n)
{
    return CalcSeededEMA(x, n, true);
}

// Fixes the weight at 1 because Routine has room for a period only. Other weights are covered by
// the comparison with directWSMA.
TSingleDynArray weightedSMAWeightOne(std::span<const float> x, std::int32_t n)
{
    return CalcWeightedSMA(x, n, 1);
}

// One row of a table: the routine applied to input with period must return expected, which has the
// length of the input even where there is no result, since the routines mark that with zeros.
struct RoutineCase {
    std::string name;
    Routine routine;
    TSingleDynArray input;
    std::int32_t period;
    TSingleDynArray expected;
};

// Compares whole vectors with ==, so there is no tolerance: a last-bit difference fails, and so
// does any NaN. Zeros of either sign count as equal.
void expectCases(const std::vector<RoutineCase>& cases)
{
    for (const RoutineCase& c : cases) {
        // Every row fails at the same source line, so the trace with name and period is the only
        // way to tell which row it was.
        SCOPED_TRACE(c.name + " N=" + std::to_string(c.period));
        EXPECT_EQ(c.routine(c.input, c.period), c.expected);
    }
}

TEST(SeriesRoutinesTest, EdgeCasesGiveTheDefinedValues)
{
    const TSingleDynArray five{1, 2, 3, 4, 5};
    const TSingleDynArray fourValues{1, 2, 3, 4};
    const TSingleDynArray peaks{3, 1, 4, 1, 5};
    // The minimum lengths differ: MA and STD need N + 1 values, while SEMA, HHV, LLV and SUM are
    // content with N. Period 0 means "since the first value" for HHV, LLV and SUM. For MA with N =
    // 4 the first window gives (1 + 2 + 3 + 4) / 4 = 2.5, then (5 - 1) / 4 + 2.5 = 3.5. SUM with N
    // = 3 also stores its partial totals 1 and 3 before the window is full.
    expectCases({
        {"MA needs N + 1 values", CalcMA, five, 5, {0, 0, 0, 0, 0}},
        {"MA", CalcMA, five, 4, {0, 0, 0, 2.5F, 3.5F}},
        {"SEMA", [](auto x, auto n) { return CalcSeededEMA(x, n); }, fourValues, 2, {0, 1.5F, 2.5F, 3.5F}},
        {"SEMA60", seededEMA60, fourValues, 2, {0, 90, 150, 210}},
        {"HHV", CalcHHV, peaks, 2, {0, 3, 4, 4, 5}},
        {"HHV running", CalcHHV, peaks, 0, {3, 3, 4, 4, 5}},
        {"LLV", CalcLLV, peaks, 2, {0, 1, 1, 1, 1}},
        {"LLV running", CalcLLV, peaks, 0, {3, 1, 1, 1, 1}},
        {"SUM", CalcSum, fourValues, 3, {1, 3, 6, 9}},
        {"SUM running", CalcSum, fourValues, 0, {1, 3, 6, 10}},
        // Each step adds to the stored float total: 1 + 2^-24 rounds back to 1 every time.
        {"SUM running rounds each total", CalcSum, {1, 0x1p-24F, 0x1p-24F}, 0, {1, 1, 1}},
        {"SUM longer than the values", CalcSum, fourValues, 5, {0, 0, 0, 0}},
        {"STD", CalcStdDev, fourValues, 3, {0, 0, 1, 1}},
        {"STD of exactly N values", CalcStdDev, {1, 2, 3}, 3, {0, 0, 0}},
    });
}

TEST(SeriesRoutinesTest, WeightedSmoothingStartsAtTheFirstValue)
{
    const TSingleDynArray r = CalcWeightedSMA(TSingleDynArray{10, 20}, 3, 1);
    ASSERT_EQ(r.size(), 2U);
    EXPECT_EQ(r[0], 10.0F);
    // The new value has weight 1 and the previous result weight N - 1: (1 * 20 + 2 * 10) / 3 = 40
    // / 3. There is no warm-up, so even two values with N = 3 give results.
    EXPECT_EQ(r[1], static_cast<float>(40.0L / 3));
}

// Degenerate periods on [2, 4, 3, 5]: zeros (the empty result) or the defined
// running and one-value forms, never a read outside the values.
TEST(SeriesRoutinesTest, DegeneratePeriodsGiveTheEmptyOrRunningResult)
{
    const TSingleDynArray x{2, 4, 3, 5};
    const TSingleDynArray zeros(4, 0.0F);
    // The two ends of the period's type: N + 1 or N - 1 computed in 32 bits would overflow here,
    // so a routine has to widen the period or reject it first.
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    // CalcSeededEMA also takes a flag, so it is wrapped to fit the two-argument Routine.
    const auto sema = [](auto values, auto n) { return CalcSeededEMA(values, n); };
    std::vector<RoutineCase> cases{
        {"MA", CalcMA, x, 1, x},
        {"MA", CalcMA, x, 4, zeros},
        {"SEMA", sema, x, 1, x},
        {"SEMA", sema, x, 4, {0, 0, 0, 3.5F}},
        {"HHV", CalcHHV, x, 0, {2, 4, 4, 5}},
        {"HHV", CalcHHV, x, 1, x},
        {"HHV", CalcHHV, x, 4, {0, 0, 0, 5}},
        {"LLV", CalcLLV, x, 0, {2, 2, 2, 2}},
        {"LLV", CalcLLV, x, 4, {0, 0, 0, 2}},
        {"SUM", CalcSum, x, 0, {2, 6, 9, 14}},
        {"SUM", CalcSum, x, 1, x},
        {"SUM", CalcSum, x, 4, {2, 6, 9, 14}},
        {"WSMA", weightedSMAWeightOne, x, 1, x},
        {"STD", CalcStdDev, x, 1, zeros},
        {"STD", CalcStdDev, x, 4, zeros},
    };
    const std::vector<std::pair<std::string, Routine>> routines{
        {"MA", CalcMA},   {"SEMA", sema},     {"SEMA60", seededEMA60},          {"HHV", CalcHHV},
        {"LLV", CalcLLV}, {"SUM", CalcSum}, {"WSMA", weightedSMAWeightOne}, {"STD", CalcStdDev},
    };
    for (const auto& [name, routine] : routines) {
        // A negative period is refused by every routine, including those that accept 0, and the
        // result is still four zeros rather than an empty vector.
        for (std::int32_t period : {-1, -5, least})
            cases.push_back({name, routine, x, period, zeros});
        // 5 is the smallest period longer than the four values, so these rows catch a length check
        // that is off by one.
        if (name != "WSMA")  // its period only divides: any positive one is defined
            for (std::int32_t period : {5, 100, most})
                cases.push_back({name, routine, x, period, zeros});
        // HHV, LLV and SUM are left out because 0 selects their running form, whose values stand
        // in the table above. For the others 0 would be a divisor, and they return zeros.
        if (name != "HHV" && name != "LLV" && name != "SUM")
            cases.push_back({name, routine, x, 0, zeros});
        // With no values the result is empty whatever the period. A routine that touched its first
        // value, or computed size - 1 before checking, would go wrong here.
        for (std::int32_t period : {-1, 0, 1, 2, most, least})
            cases.push_back({name + " of nothing", routine, {}, period, {}});
    }
    expectCases(cases);
}

// The window extremes come from block scans: they must equal a plain search of
// every window, on rising, falling and level runs alike.
TEST(SeriesRoutinesTest, WindowExtremesEqualAPlainSearchOfEachWindow)
{
    std::mt19937 random(11);
    // Whole steps keep every price an exact float, and a step of 0 gives level runs, so windows
    // often hold their extreme more than once.
    std::uniform_int_distribution<int> step(-3, 3);
    TSingleDynArray x;
    float price = 500;
    for (int i = 0; i < 5000; ++i) {
        price += static_cast<float>(step(random));
        x.push_back(price);
    }
    for (std::int32_t period : {1, 2, 3, 20, 250}) {
        SCOPED_TRACE(period);
        const TSingleDynArray highest = CalcHHV(x, period);
        const TSingleDynArray lowest = CalcLLV(x, period);
        // Starts at the first full window. For period 3 that is i = 2, whose window is subspan(0,
        // 3), the values 0 to 2.
        for (std::size_t i = static_cast<std::size_t>(period) - 1; i < x.size(); ++i) {
            const auto window = std::span(x).subspan(i + 1 - static_cast<std::size_t>(period), std::size_t(period));
            ASSERT_EQ(highest[i], *std::ranges::max_element(window)) << i;
            ASSERT_EQ(lowest[i], *std::ranges::min_element(window)) << i;
        }
    }
}

// Of equal values a window takes the latest, the running extreme keeps the first:
// seen on zeros of both signs.
TEST(SeriesRoutinesTest, ExtremesChooseAmongEqualValuesByPosition)
{
    // Zeros of both signs compare equal yet can be told apart by signbit, which reveals the
    // position an equal value was taken from.
    const TSingleDynArray zeros{0.0F, -0.0F, 0.0F, -0.0F};
    for (const Routine& routine : {Routine(CalcHHV), Routine(CalcLLV)}) {
        // With N = 2 each window from index 1 holds one zero of each sign, so the result must
        // carry the sign of the value at i. The running form must keep the positive zero at index
        // 0.
        const TSingleDynArray windows = routine(zeros, 2);
        const TSingleDynArray running = routine(zeros, 0);
        for (std::size_t i = 1; i < zeros.size(); ++i) {
            EXPECT_EQ(std::signbit(windows[i]), std::signbit(zeros[i])) << i;
            EXPECT_FALSE(std::signbit(running[i])) << i;
        }
    }
}

TEST(SeriesRoutinesTest, SumsAreCarriedAt80BitsAndRoundedWhenStored)
{
    // 2^24 + 1 is no float: a float sum would lose the ones for good.
    constexpr float big = 16777216.0F;
    // In the first row the second total, 2^24 + 1, is stored as 2^24, but the unrounded sum goes
    // on and the third total is 2^24 + 2. Once the window slides, the step starts from the stored
    // float: 2^24 + 2 + 0 - 2^24 = 2. In the second row the slide starts from the rounded 2^24,
    // giving 2^24 + 1 - 2^24 = 1, although the window's two ones add up to 2.
    expectCases({
        {"partial sums", CalcSum, {big, 1, 1, 0}, 3, {big, big, big + 2, 2}},
        {"sliding sum", CalcSum, {big, 1, 1}, 2, {big, big, 1}},
    });
}

TEST(SeriesRoutinesTest, ExtendedAverageKeeps80Bits)
{
    const TExtendedDynArray x{1, 2, 2};
    const TExtendedDynArray r = CalcMAExt(x, 2);
    ASSERT_EQ(r.size(), 3U);
    EXPECT_EQ(r[0], 0.0L);
    EXPECT_EQ(r[1], 1.5L);
    EXPECT_EQ(r[2], 2.0L);
    // The N + 1 rule of CalcMA holds here too: two values with N = 2 give zeros.
    EXPECT_EQ(CalcMAExt(TExtendedDynArray{1, 2}, 2), (TExtendedDynArray{0, 0}));
    EXPECT_EQ(CalcMAExt(TExtendedDynArray{1, 2}, -1), (TExtendedDynArray{0, 0}));
    // 1/3 has no exact binary form, so passing through a narrower type on the way would change it
    // and fail this check.
    EXPECT_EQ(CalcMAExt(TExtendedDynArray{1.0L / 3, 0, 0}, 1)[0], 1.0L / 3);
}

// The routines' recursions evaluated plainly at 80 bits, one float stored per
// step: what the faster forms inside the routines must reproduce bit for bit.
using Extended = long double;

// Sum sets the precision of the addition, which matters to the bit: directSEMA adds its seed in
// double, directMA and directSTD add in long double. It has to be named in the call, which also
// lets a lambda convert to the term pointer. The caller must ensure count does not exceed the
// length of x, as the index is not checked.
template <typename Sum>
Sum sumOfFirst(std::span<const float> x, std::size_t count, Sum (*term)(float) = [](float v) { return Sum{v}; })
{
    Sum sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += term(x[i]);
    return sum;
}

// Adds up the first window only. Each later average is the previous stored float plus the change
// of the window divided by N, so rounding errors travel along the series. Averaging every window
// afresh would give slightly different values.
TSingleDynArray directMA(std::span<const float> x, std::int32_t n)
{
    TSingleDynArray r(x.size(), 0.0F);
    const auto window = static_cast<std::size_t>(n);
    // The cast above turns a negative n into a huge window, so n < 1 has to be tested before
    // window is used.
    if (n < 1 || x.size() < window + 1)
        return r;
    r[window - 1] = static_cast<float>(sumOfFirst<Extended>(x, window) / n);
    for (std::size_t i = window; i < x.size(); ++i)
        r[i] = static_cast<float>((Extended{x[i]} - Extended{x[i - window]}) / Extended(n) + Extended{r[i - 1]});
    return r;
}

// The recursion runs on the unscaled value, rounded to float at each step, and scale is applied
// only to what is stored. Feeding the scaled result back would round differently. For {1, 2, 3,
// 4}, N = 2 and scale 60, value goes 1.5, 2.5, 3.5 and the result holds 90, 150, 210.
TSingleDynArray directSEMA(std::span<const float> x, std::int32_t n, Extended scale)
{
    TSingleDynArray r(x.size(), 0.0F);
    const auto window = static_cast<std::size_t>(n);
    if (n < 1 || x.size() < window)
        return r;
    // The seed is the mean of the first N values, added in double and divided in long double. N
    // values are enough here, where directMA needs one more.
    float value = static_cast<float>(Extended{sumOfFirst<double>(x, window)} / n);
    r[window - 1] = static_cast<float>(value * scale);
    for (std::size_t i = window; i < x.size(); ++i) {
        const Extended after = Extended(n) + 1;
        // The two terms are divided separately and then added. Putting them over one common
        // division is equal on paper but may change the last bit.
        value = static_cast<float>((Extended(n) - 1) * value / after + 2 * Extended{x[i]} / after);
        r[i] = static_cast<float>(value * scale);
    }
    return r;
}

// Starts from x[0] itself and goes on from the stored float. With m equal to n the previous result
// has weight 0 and the input comes back; m above n is allowed and gives the previous result a
// negative weight.
TSingleDynArray directWSMA(std::span<const float> x, std::int32_t n, std::int32_t m)
{
    TSingleDynArray r(x.size(), 0.0F);
    if (n <= 0 || x.empty())
        return r;
    r[0] = x[0];
    for (std::size_t i = 1; i < x.size(); ++i)
        r[i] = static_cast<float>((Extended(m) * x[i] + (Extended(n) - m) * r[i - 1]) / Extended(n));
    return r;
}

TSingleDynArray directSUM(std::span<const float> x, std::int32_t n)
{
    TSingleDynArray r(x.size(), 0.0F);
    const auto window = static_cast<std::size_t>(n);
    if (n < 0 || x.size() < window || x.empty())
        return r;
    Extended sum = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // Up to index N - 1 the total is kept in long double and rounded only when stored. From
        // index N on, each step starts from the stored float, so what rounding dropped there stays
        // lost.
        if (n > 0 && i >= window)
            r[i] = static_cast<float>(Extended{r[i - 1]} + Extended{x[i]} - Extended{x[i - window]});
        else
            r[i] = static_cast<float>(sum += x[i]);
    }
    return r;
}

// Sample deviation with divisor N - 1, from the mean and the mean of squares. Unlike directMA,
// both are carried in long double from window to window, and only the root is rounded to float.
// For {1, 2, 3} the means are 2 and 14/3, so the variance is 3 * (14/3 - 4) / 2 = 1.
TSingleDynArray directSTD(std::span<const float> x, std::int32_t n)
{
    TSingleDynArray r(x.size(), 0.0F);
    const auto window = static_cast<std::size_t>(n);
    if (n < 2 || x.size() < window + 1)
        return r;
    Extended mean = sumOfFirst<Extended>(x, window) / n;
    Extended meanOfSquares = sumOfFirst<Extended>(x, window, [](float v) { return Extended{v} * v; }) / n;
    for (std::size_t i = window - 1; i < x.size(); ++i) {
        // The first pass uses the means computed above for the opening window; only from index N
        // is there a value to drop.
        if (i >= window) {
            mean = (Extended{x[i]} - Extended{x[i - window]}) / Extended(n) + mean;
            const Extended squaresChange = Extended{x[i]} * x[i] - Extended{x[i - window]} * x[i - window];
            meanOfSquares = squaresChange / Extended(n) + meanOfSquares;
        }
        const Extended variance = Extended(n) * (meanOfSquares - mean * mean) / (Extended(n) - 1);
        // Rounding can leave the variance of nearly equal values slightly below zero, where the
        // root would be NaN, so anything not above zero is stored as 0.
        r[i] = variance > 0 ? static_cast<float>(std::sqrt(variance)) : 0.0F;
    }
    return r;
}

// Long random series of the kinds the indicators feed the routines.
std::vector<std::pair<std::string, TSingleDynArray>> randomSeries()
{
    // Periods in the tests are chosen around this length: 29999 and 30000 lie on either side of
    // the N + 1 rule, and 40000 is longer than the series. Change them together.
    constexpr std::size_t length = 30000;
    // The fixed seed repeats the same series on each run with a given standard library. All kinds
    // draw from this one generator in the order of the returned list, so a kind inserted in the
    // middle changes those after it.
    std::mt19937 random(2026);
    const auto series = [&](auto next) {
        TSingleDynArray x(length);
        for (float& value : x)
            value = next();
        return x;
    };
    std::normal_distribution<float> move(0.0F, 0.05F);
    std::normal_distribution<double> percent(0.0, 0.02);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::uniform_int_distribution<int> ticks(-3, 3);
    // The walks capture these by reference and move them on at each call, so every value builds on
    // the one before. The clamps keep a walk from drifting out of the range its name promises.
    float price = 10.0F;
    double wide = 2.0;
    int cents = 800;
    const auto walk = [&] { return price = std::clamp(price + move(random), 1.0F, 100.0F); };
    const auto wideWalk = [&] {
        return static_cast<float>(wide = std::clamp(wide * (1 + percent(random)), 0.5, 200.0));
    };
    const auto tickWalk = [&] {
        // The walk is done in whole cents between 700 and 900 and divided only at the end, so no
        // error builds up and prices often repeat exactly.
        return static_cast<float>((cents = std::clamp(cents + ticks(random), 700, 900)) / 100.0);
    };
    const auto volume = [&] {
        // About one volume in a hundred is zero. The others are whole numbers, many of them beyond
        // 2^24, where float no longer holds every integer and sums really do round.
        return uniform(random) < 0.01 ? 0.0F : static_cast<float>(std::floor(1e11 * uniform(random) * uniform(random)));
    };
    const auto amount = [&] { return static_cast<float>(1e13 * uniform(random) * uniform(random)); };
    return {
        {"prices near 10", series(walk)},
        {"prices from 0.5 to 200", series(wideWalk)},
        {"prices in cents", series(tickWalk)},
        {"volumes up to 1e11", series(volume)},
        {"amounts up to 1e13", series(amount)},
        {"changes around 0", series([&] { return move(random); })},
    };
}

// The faster forms of the recursions against the direct 80-bit forms.
TEST(SeriesRoutinesTest, RecursionsEqualTheirDirectFormBitForBit)
{
    for (const auto& [kind, x] : randomSeries())
        for (std::int32_t period : {1, 2, 3, 5, 9, 12, 20, 26, 250}) {
            SCOPED_TRACE(kind + " N=" + std::to_string(period));
            EXPECT_EQ(CalcMA(x, period), directMA(x, period));
            EXPECT_EQ(CalcSeededEMA(x, period), directSEMA(x, period, 1));
            EXPECT_EQ(CalcSeededEMA(x, period, true), directSEMA(x, period, 60));
            EXPECT_EQ(CalcStdDev(x, period), directSTD(x, period));
            EXPECT_EQ(CalcSum(x, period), directSUM(x, period));
            // Weight equal to the period is the case that returns the input; for period 1, weight
            // 2 covers a weight above the period.
            for (std::int32_t weight : {1, 2, period})
                EXPECT_EQ(CalcWeightedSMA(x, period, weight), directWSMA(x, period, weight)) << "M=" << weight;
        }
}

// Two recursions taken side by side give each the values of its direct form: SEMA
// of one series with two periods (the shorter first or second, equal, or one
// without a window) and WSMA of two series; the results overwrite what they held.
TEST(SeriesRoutinesTest, PairedRecursionsEqualTheirDirectFormsBitForBit)
{
    const auto series = randomSeries();
    const std::pair<std::int32_t, std::int32_t> periodPairs[] = {{12, 26}, {26, 12}, {14, 14}, {1, 250},
                                                                 {9, 40000}, {0, 5},   {-1, -1}};
    for (std::size_t k = 0; k < series.size(); ++k) {
        const auto& [kind, x] = series[k];
        // Pairs each series with the next one, the last with the first, so the two inputs differ
        // and swapped results would show.
        const TSingleDynArray& other = series[(k + 1) % series.size()].second;
        for (const auto& [first, second] : periodPairs) {
            SCOPED_TRACE(kind + " N1=" + std::to_string(first) + " N2=" + std::to_string(second));
            // The filler is not 0 because zeros are a proper result: a position left unwritten
            // would otherwise pass unnoticed.
            TSingleDynArray r1(x.size(), -7.0F);
            TSingleDynArray r2(x.size(), -7.0F);
            CalcSeededEMAPair(x, first, second, r1, r2);
            EXPECT_EQ(r1, directSEMA(x, first, 1));
            EXPECT_EQ(r2, directSEMA(x, second, 1));
            std::ranges::fill(r1, -7.0F);
            std::ranges::fill(r2, -7.0F);
            // Both series share one period here, so only second of the pair is used. 40000 is an
            // ordinary period for this routine, as it needs no full window.
            CalcWeightedSMAPairInto(x, other, second, 1, r1, r2);
            EXPECT_EQ(r1, directWSMA(x, second, 1));
            EXPECT_EQ(r2, directWSMA(other, second, 1));
            // When the second series ends halfway, the first must still be carried on to its own
            // end.
            const std::span<const float> shorter = std::span(other).first(other.size() / 2);
            TSingleDynArray rShorter(shorter.size(), -7.0F);
            CalcWeightedSMAPairInto(x, shorter, second, 1, r1, rShorter);
            EXPECT_EQ(r1, directWSMA(x, second, 1));
            EXPECT_EQ(rShorter, directWSMA(shorter, second, 1)) << "a shorter second series";
        }
    }
}

// The forms that write into a buffer overwrite every value it held.
TEST(SeriesRoutinesTest, FormsIntoABufferGiveTheReturnedValues)
{
    for (const auto& [kind, x] : randomSeries())
        for (std::int32_t period : {-1, 0, 1, 14, 250, 40000}) {
            SCOPED_TRACE(kind + " N=" + std::to_string(period));
            // Periods -1 and 0, and 40000 for MA, have no average to give, so the buffer must come
            // back as zeros and not with the filler.
            TSingleDynArray r(x.size(), -7.0F);
            CalcMAInto(x, period, r);
            EXPECT_EQ(r, CalcMA(x, period));
            std::ranges::fill(r, -7.0F);
            CalcWeightedSMAInto(x, period, 1, r);
            EXPECT_EQ(r, CalcWeightedSMA(x, period, 1));
        }
}

// Moving prices then a flat stretch: the variance of the flat windows can come out a
// hair below zero, and its root must not turn into NaN.
TEST(SeriesRoutinesTest, DeviationOfAFlatStretchIsZero)
{
    constexpr std::int32_t period = 20;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> price(9.0F, 13.0F);
    for (int run = 0; run < 50; ++run) {
        TSingleDynArray x;
        for (int i = 0; i < 200; ++i)
            x.push_back(price(random));
        const float flat = price(random);
        x.insert(x.end(), 100, flat);
        const TSingleDynArray r = CalcStdDev(x, period);
        // From bar 220 on, each window of 20 lies wholly within the flat part that starts at bar
        // 200. The carried means can still hold rounding residue from the moving part, hence a
        // small upper bound instead of exact zero.
        for (std::size_t i = 200 + period; i < x.size(); ++i) {
            ASSERT_FALSE(std::isnan(r[i])) << "run " << run << " bar " << i;
            ASSERT_GE(r[i], 0.0F);
            ASSERT_LT(r[i], 1e-3F) << "run " << run << " bar " << i;
        }
    }
}

// Braces zero the other fields; the date is all these tests set.
THisDataItem barOn(std::uint32_t date)
{
    THisDataItem bar{};
    bar.Date = date;
    return bar;
}

TEST(SeriesRoutinesTest, DatedValuesLandOnTheBarsOfTheirDate)
{
    const std::vector<THisDataItem> bars{barOn(20240102), barOn(20240103), barOn(20240104)};
    const std::vector<TStockMainHoldItem> items{{20240102, 1.5F}, {20240104, 2.5F}};
    // Starts with a wrong length and an old value: the result must be resized to the three bars,
    // and the bar without an item must get 0.
    TSingleDynArray r{9};
    MapByDate(bars, items, r);
    EXPECT_EQ(r, (TSingleDynArray{1.5F, 0, 2.5F}));
}

// The pairing is by position in the sorted dates: the first of equal dates wins,
// and items out of order pair a bar with the item at its date's sorted position.
// Items out of date order still give each bar the value of its own date.
TEST(SeriesRoutinesTest, DatedValuesTakeTheValueOfTheirDate)
{
    const std::vector<THisDataItem> bars{barOn(20240102), barOn(20240103), barOn(20240104)};
    // Items whose date has no bar are passed over, as in the third row. In the last row the dates
    // are both unsorted and repeated, and 5 wins over 6 because it comes first in the input.
    const std::vector<std::pair<std::vector<TStockMainHoldItem>, TSingleDynArray>> cases{
        {{{20240102, 1}, {20240102, 2}, {20240104, 3}}, {1, 0, 3}},
        {{{20240104, 2.5F}, {20240102, 1.5F}}, {1.5F, 0, 2.5F}},
        {{{20240105, 1}, {20240101, 2}, {20240103, 3}}, {0, 3, 0}},
        {{{20240104, 4}, {20240102, 5}, {20240102, 6}}, {5, 0, 4}},
    };
    for (const auto& [items, expected] : cases) {
        TSingleDynArray r;
        MapByDate(bars, items, r);
        EXPECT_EQ(r, expected);
    }

    // The bars may be out of order as well: values are returned in the order of the bars, not of
    // the dates.
    const std::vector<THisDataItem> backwards{barOn(20240104), barOn(20240102), barOn(20240103)};
    TSingleDynArray r;
    MapByDate(backwards, std::vector<TStockMainHoldItem>{{20240102, 1}, {20240103, 2}, {20240104, 3}}, r);
    EXPECT_EQ(r, (TSingleDynArray{3, 1, 2}));
}

TEST(SeriesRoutinesTest, DatedValuesWithNoBarsOrNoItemsLeaveTheResult)
{
    const std::vector<THisDataItem> bars{barOn(20240102)};
    const std::vector<TStockMainHoldItem> items{{20240102, 1.5F}};
    // Two old values match neither input in length, so this shows that contents and size both
    // stay. A caller reusing a buffer therefore keeps its earlier values when there are no bars or
    // no items.
    TSingleDynArray r{7, 8};
    MapByDate({}, items, r);
    EXPECT_EQ(r, (TSingleDynArray{7, 8}));
    MapByDate(bars, {}, r);
    EXPECT_EQ(r, (TSingleDynArray{7, 8}));
}

TEST(SeriesRoutinesTest, ChoiceTakesTheFirstWhenTheConditionHolds)
{
    EXPECT_EQ(IIF(true, 1.0F, 2.0F), 1.0F);
    EXPECT_EQ(IIF(false, 1.0F, 2.0F), 2.0F);
}

// The K-line model's averages as the engine calls them: result sized to the values,
// first index 0, last index n - 1.
TSingleDynArray xema(const TSingleDynArray& x, std::int32_t n)
{
    TSingleDynArray r(x.size(), 0.0F);
    // The size is cast to int before 1 is taken off, so an empty series gives a last index of -1
    // instead of a wrapped unsigned value.
    ZorControl::TEMA::CalcEMA(x, r, n, 0, static_cast<int>(x.size()) - 1);
    return r;
}

// The result is filled with before, so positions the average does not write can be recognised
// afterwards.
TSingleDynArray pma(const TSingleDynArray& x, std::int32_t n, float before)
{
    TSingleDynArray r(x.size(), before);
    ZorControl::TPMA::CalcPMA(x, r, n, 0, static_cast<int>(x.size()) - 1);
    return r;
}

TEST(SeriesRoutinesTest, ExponentialAverageOfTheKLineModelFollowsTheEngineRules)
{
    const TSingleDynArray five{2, 4, 6, 8, 10};
    // Where this average refuses the input it empties the result, whereas the engine's routines
    // return zeros of full length.
    EXPECT_TRUE(xema(five, 2).empty());
    EXPECT_TRUE(xema(five, 0).empty());
    EXPECT_TRUE(xema(five, -3).empty());
    EXPECT_TRUE(xema(TSingleDynArray{2, 4, 6, 8}, 3).empty()) << "n = N + 1";
    EXPECT_TRUE(xema({}, 3).empty());
    // Starts at the first value, not at a window mean as CalcSeededEMA does. With N = 3 the new
    // value has weight 2 / (N + 1) = 0.5: (2 + 4) / 2 = 3, (3 + 6) / 2 = 4.5, (4.5 + 8) / 2 =
    // 6.25.
    EXPECT_EQ(xema(five, 3), (TSingleDynArray{2, 3, 4.5F, 6.25F, 8.125F}));
}

// The engine's PMA, whose sliding sum takes the fast form, against the K-line
// model's to the bit, also where it writes nothing and with a shorter result.
TEST(SeriesRoutinesTest, EnginePMAEqualsTheKLineModelsBitForBit)
{
    for (const auto& [kind, x] : randomSeries())
        for (const std::int32_t period : {-1, 0, 1, 2, 6, 20, 250, 29999, 30000}) {
            SCOPED_TRACE(kind + " N=" + std::to_string(period));
            // The half-length result is passed along with the full last index of x, so both
            // versions must treat a result shorter than the values in the same way.
            for (const std::size_t length : {x.size(), x.size() / 2}) {
                TSingleDynArray r(length, -7.0F);
                CalcPMAInto(x, period, r);
                TSingleDynArray expected(length, -7.0F);
                ZorControl::TPMA::CalcPMA(x, expected, period, 0, static_cast<int>(x.size()) - 1);
                EXPECT_EQ(r, expected) << "result of " << length;
            }
        }
}

TEST(SeriesRoutinesTest, SimpleAverageOfTheKLineModelFollowsTheEngineRules)
{
    const TSingleDynArray four{2, 4, 6, 8};
    EXPECT_EQ(pma(four, 4, 7), (TSingleDynArray{7, 7, 7, 7})) << "n = N leaves the result";
    EXPECT_EQ(pma(four, 0, 7), (TSingleDynArray{7, 7, 7, 7}));
    EXPECT_EQ(pma(four, -2, 7), (TSingleDynArray{7, 7, 7, 7}));
    // The first full window gives (2 + 4 + 6) / 3 = 4 at index 2, the next (4 + 6 + 8) / 3 = 6.
    EXPECT_EQ(pma(four, 3, 7), (TSingleDynArray{7, 7, 4, 6})) << "positions before N - 1 keep their values";
    EXPECT_TRUE(pma({}, 3, 7).empty());
}

}  // namespace
}  // namespace GraphKit
