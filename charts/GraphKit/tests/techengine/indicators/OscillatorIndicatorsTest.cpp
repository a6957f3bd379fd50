/*
 * Checks the oscillator indicators from four sides: small inputs with known figures, item values
 * outside the useful range, plain reimplementations compared bit for bit, and public formulas
 * compared within a tolerance. Bars come from the fixture helpers, mostly go through CalcIndicator
 * under an indicator name with a list of integer items, and come back as one array per line.
 * CalcCCIStates and CalcBiasLine are called directly, so that their input can be given value by
 * value. Random bars have fixed seeds, so a failure can be repeated.
 */
#include "GraphKit/techengine/TechValueFields.h"
#include "GraphKit/techengine/indicators/OscillatorLines.h"
#include "IndicatorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace GraphKit::oscillator {
namespace {

using testing::BarsClosingAt;
using testing::BarsOf;
using testing::RandomWalkBars;
using testing::CalcIndicator;
using Items = std::vector<std::int32_t>;

constexpr std::int32_t Huge = std::numeric_limits<std::int32_t>::max();
// The two ends of the 32-bit range break plain period arithmetic: one more than Huge overflows,
// and the negation of MostNegative has no 32-bit value.
constexpr std::int32_t MostNegative = std::numeric_limits<std::int32_t>::min();

// Three bars whose ranges widen and narrow: highs 10, 12, 11, lows 8, 9, 7.
THisData ThreeBars()
{
    return BarsOf({{9, 10, 8, 9}, {10, 12, 9, 11}, {11, 11, 7, 8}});
}

// Random bars with about one close in fifty set to zero.
THisData WithZeroCloses(THisData bars, std::uint32_t seed)
{
    // The seed fixes which bars are zeroed. The bars arrive by value, so the caller's own copy
    // keeps its closes.
    std::mt19937 random(seed);
    // Both ends of the range are included, so a zero comes up once in 51 draws on average.
    std::uniform_int_distribution<int> rarely(0, 50);
    for (THisDataItem& bar : bars)
        if (rarely(random) == 0)
            bar.Close = 0;
    return bars;
}

// One run of an indicator. The expected value holds one array per line, and an empty inner array
// demands an empty line, which differs from a line of zeros.
struct TIndicatorCase {
    std::string what;
    QString name;
    THisData bars;
    Items items;
    TTechValue expected;
};

// Compares line by line, allowing four units in the last place per value; a NaN on either side
// fails. The sizes are asserted first because the loops index the actual lines by the expected
// counts. A failed assertion leaves only this function, so ExpectCases goes on with its next case.
void ExpectLines(const TTechValue& actual, const TTechValue& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t line = 0; line < expected.size(); ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        ASSERT_EQ(actual[line].size(), expected[line].size());
        for (std::size_t i = 0; i < expected[line].size(); ++i)
            EXPECT_FLOAT_EQ(actual[line][i], expected[line][i]) << "at bar " << i;
    }
}

void ExpectCases(const std::vector<TIndicatorCase>& cases)
{
    for (const TIndicatorCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + ": " + c.what);
        ExpectLines(CalcIndicator(c.name, c.bars, c.items), c.expected);
    }
}

TEST(OscillatorIndicatorsTest, EdgeCasesGiveTheDefinedValues)
{
    const TTechValue threeZeroLines(3, TSingleDynArray(3, 0.0F));
    const TSingleDynArray twentyZeros(20, 0.0F);
    // Traced for BIAS with N = 2 on closes 1, 3, 0, 2: bar 1 has mean 2 and gives (3 - 2) / 3 *
    // 100 = 33.3, bar 2 has a zero close and repeats it, and bar 3 has mean 1, since the zero
    // still counts in the window, and gives 50. In the RSI case the third line averages the first,
    // so its bar 1 is (0 + 100) / 2 = 50.
    ExpectCases({
        {"a period longer than the bars gives an empty line, the others are built", "BIAS",
         THisData(20, THisDataItem{20240102, 10, 10, 10, 10, 0, 0}), {6, 12, 24}, {twentyZeros, twentyZeros, {}}},
        {"a zero close repeats the value before", "BIAS", BarsClosingAt({1, 3, 0, 2}), {2, 2, 3},
         {{0, 100.0F / 3, 100.0F / 3, 50}, {0, 100.0F / 3, 100.0F / 3, 50}, {0, 0, 0, 50.0F / 3}}},
        {"zero closes N bars back repeat the value before", "ROC", BarsClosingAt({2, 4, 0, 0, 10}), {1, 2},
         {{0, 100, -100, -100, -100}, {0, 50, 0, -100, -100}}},
        {"M1 = 0 computes nothing", "KDJ", ThreeBars(), {2, 0, 3}, threeZeroLines},
        {"constant prices have no range", "KDJ", BarsOf({{5, 5, 5, 5}, {5, 5, 5, 5}, {5, 5, 5, 5}}), {2, 3, 3},
         threeZeroLines},
        {"a strictly rising series", "RSI", BarsClosingAt({1, 2, 3, 5}), {2, 3, 2},
         {{0, 100, 100, 100}, {0, 100, 100, 100}, {0, 50, 100, 100}}},
        {"the first value comes at N + 1", "PSY", BarsClosingAt({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), {12},
         {TSingleDynArray(13, 0.0F)}},
        {"a window of equal highs and lows stays 0", "WR", BarsOf({{5, 5, 5, 5}, {5, 5, 5, 5}, {5, 6, 4, 5}}), {2},
         {{0, 0, 50}}},
    });
}

TEST(OscillatorIndicatorsTest, CCIZoneStatesFollowTheLineThroughItsBands)
{
    struct TZoneCase {
        std::string what;
        TSingleDynArray cci;
        TSingleDynArray states;
    };
    // The state depends on the path as well as the value. In 0, 120, 90, -50, -120, -90 the state
    // is 1 up to 120, turns to -1 on falling back below 100, stays there through -50 and -120, and
    // returns to 1 only at -90, after -100 has been crossed upwards. So 90 can stand for either
    // state, depending on what came before.
    const std::vector<TZoneCase> cases = {
        {"-100 itself enters no zone", {-100, -100}, {0, 0}},
        {"below -100, then back above it", {-150, -120, -80}, {-1, -1, 1}},
        {"above 100, then back below it", {0, 50, 120, 90}, {1, 1, 1, -1}},
        {"through -100 without having reached 100", {0, 50, -150}, {1, 1, -1}},
        {"short again after long needs -100 crossed again", {0, 120, 90, -50, -120, -90}, {1, 1, -1, -1, -1, 1}},
        {"a value that is no number keeps the lowest", {-150, std::numeric_limits<float>::quiet_NaN(), -80},
         {-1, -1, 1}},
    };
    for (const TZoneCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TSingleDynArray2 rows = CalcCCIStates(c.cci);
        // Both rows are read by index below. The second is expected to be all zeros, whatever the
        // first holds.
        ASSERT_EQ(rows.size(), 2U);
        EXPECT_EQ(rows[0], c.states);
        EXPECT_EQ(rows[1], TSingleDynArray(c.cci.size(), 0.0F));
    }
}

// Small fixtures worked out by hand at each indicator's first values.
TEST(OscillatorIndicatorsTest, FirstValuesMatchHandComputedFigures)
{
    const THisData fourBars = BarsOf({{9, 10, 8, 9}, {10, 12, 9, 11}, {11, 11, 7, 8}, {8, 9, 8, 9}});
    // CCI: typical prices 1, 2, 3.75 (the open takes part) against MA(C, 2) = 1.5, 3.
    const float cciScale = static_cast<float>(0.75L * 0.015L);
    // Both bars share one divisor, 0.75 * 0.015 = 0.01125, so the distances of 0.5 and 0.75 from
    // the average give about 44.4 and 66.7. The product is formed in long double and rounded to
    // float once, before the divisions.
    const float cci1 = 0.5F / cciScale;
    const float cci2 = 0.75F / cciScale;
    // Traced for KDJ on ThreeBars: bar 1 closes at 11 in a range of 8 to 12, which is 75 %, so K =
    // (75 + 0) / 2 = 37.5, D = (37.5 + 0) / 2 = 18.75 and J = 3 * 37.5 - 2 * 18.75 = 75. Bar 2
    // closes at 8 in 7 to 12, 20 %, so K = 28.75, D = 23.75 and J = 38.75. Both averages start
    // from 0, which keeps the first values low.
    ExpectCases({
        {"N = 2, M = 2", "MTM", BarsClosingAt({1, 2, 4, 7, 11}), {2, 2}, {{0, 0, 3, 5, 7}, {0, 0, 1.5F, 4, 6}}},
        {"N = 2, M = 1", "ROC", BarsClosingAt({2, 4, 5, 6}), {2, 1}, {{0, 0, 150, 50}, {0, 0, 150, 50}}},
        {"C x 100 before the average", "OSC", BarsClosingAt({1, 2, 3, 4}), {2, 2},
         {{100, 50, 50, 50}, {0, 75, 175.0F / 3, 475.0F / 9}}},
        {"N1 = 2, N2 = 3, M = 2", "RSI", BarsClosingAt({10, 12, 11, 13}), {2, 3, 2},
         {{0, 100, 50, 250.0F / 3}, {0, 100, 400.0F / 7, 81.25F}, {0, 50, 75, 200.0F / 3}}},
        {"N = 2, M1 = M2 = 2", "KDJ", ThreeBars(), {2, 2, 2},
         {{0, 37.5F, 28.75F}, {0, 18.75F, 23.75F}, {0, 75, 38.75F}}},
        {"N = 2, M1 = M2 = M3 = 2", "SLOWKD", fourBars, {2, 2, 2, 2},
         {{0, 18.75F, 845.0F / 36, 3865.0F / 108}, {0, 9.375F, 190.0F / 9, 800.0F / 27}}},
        {"N = 2", "WR", ThreeBars(), {2}, {{0, 25, 80}}},
        {"N = 2, M = 1", "CCI", BarsOf({{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 5, 3, 4}}), {2, 1},
         {{0, cci1, cci2}, {0, cci1, cci2}, {1, 1, 1}, {0, 0, 0}}},
        {"N = 2", "PSY", BarsClosingAt({1, 2, 1, 2, 3}), {2}, {{0, 0, 0, 50, 100}}},
        {"N = 2, M1 = 1, M2 = 2", "CYHT", ThreeBars(), {2, 1, 2}, {{0, 65, 40}, {0, 32.5F, 37.5F}}},
    });
}

// Items that are zero, one, negative, huge or missing: no read outside the bars,
// no division by zero, and the result a too short history gives where the items
// leave nothing to compute.
TEST(OscillatorIndicatorsTest, DegenerateItemsGiveTheEmptyResult)
{
    // The expected shape of a result: an empty size list means no lines at all, while a size of 0
    // in the list means a line without values. If zeroLines is false, the values are only required
    // to be finite; they may still be zeros.
    struct THostileCase {
        QString name;
        Items items;
        std::vector<std::size_t> lineSizes;
        bool zeroLines;
    };
    constexpr std::size_t n = 40;
    // The periods are chosen against n = 40 bars. BIAS with 41 is one bar too long and gives an
    // empty line, whereas its period 1 gives a full line of zeros, because each close equals its
    // own mean. OSC is not held to zeros: where its average is still 0, the close itself remains.
    const std::vector<THostileCase> cases = {
        {"MTM", {-1, 5}, {n, n}, true},
        {"MTM", {Huge, Huge}, {n, n}, true},
        {"MTM", {MostNegative, 0}, {n, n}, true},
        {"MTM", {}, {n, n}, true},
        {"ROC", {-1, 1}, {n, n}, true},
        {"ROC", {Huge, -1}, {n, n}, true},
        {"ROC", {0, 0}, {n, n}, true},
        {"OSC", {0, 0}, {n, n}, false},
        {"OSC", {MostNegative, Huge}, {n, n}, false},
        {"BIAS", {0, 1, -1}, {0, n, 0}, true},
        {"BIAS", {Huge, MostNegative, 41}, {0, 0, 0}, true},
        {"BIAS", {6, 12}, {}, true},
        {"RSI", {0, -1, 0}, {n, n, n}, true},
        {"RSI", {Huge, 1, MostNegative}, {n, n, n}, false},
        {"KDJ", {0, 0, 3}, {n, n, n}, true},
        {"KDJ", {-1, 1, 1}, {n, n, n}, true},
        {"KDJ", {Huge, MostNegative, -1}, {n, n, n}, true},
        {"KDJ", {1, 1, 1}, {n, n, n}, false},
        {"SLOWKD", {0, 0, 0, 0}, {n, n}, true},
        {"SLOWKD", {-1, Huge, 1, MostNegative}, {n, n}, true},
        {"SLOWKD", {9, 3, 3}, {n, n}, true},
        {"WR", {0}, {}, true},
        {"WR", {-1}, {}, true},
        {"WR", {Huge}, {}, true},
        {"WR", {1}, {n}, false},
        {"CCI", {0, 0}, {n, n, n, n}, false},
        {"CCI", {MostNegative, Huge}, {n, n, n, n}, false},
        {"PSY", {0}, {}, true},
        {"PSY", {-1}, {}, true},
        {"PSY", {MostNegative}, {}, true},
        {"PSY", {Huge}, {}, true},
        {"PSY", {}, {}, true},
        {"PSY", {1}, {n}, false},
        {"CYHT", {0, 0, 0}, {n, n}, true},
        {"CYHT", {-1, Huge, MostNegative}, {n, n}, true},
        {"CYHT", {1, 1, 1}, {n, n}, false},
    };
    const THisData bars = RandomWalkBars(n, 11);
    for (const THostileCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " " + ::testing::PrintToString(c.items));
        const TTechValue values = CalcIndicator(c.name, bars, c.items);
        std::vector<std::size_t> sizes;
        for (const TSingleDynArray& line : values) {
            sizes.push_back(line.size());
            EXPECT_TRUE(std::ranges::all_of(line, [](float v) { return std::isfinite(v); }));
            if (c.zeroLines) {
                EXPECT_TRUE(std::ranges::all_of(line, [](float v) { return v == 0; }));
            }
        }
        EXPECT_EQ(sizes, c.lineSizes);
    }
}

// The bias of each bar with its window added up afresh, as the definition reads.
TSingleDynArray BiasByWholeWindows(std::span<const float> closes, std::int32_t period)
{
    TSingleDynArray line(closes.size(), 0.0F);
    const auto window = static_cast<std::size_t>(period);
    // Starting at window - 1 keeps i + 1 - window from wrapping below zero: the first window
    // begins exactly at bar 0. Earlier bars keep the 0 they were created with.
    for (std::size_t i = window - 1; i < closes.size(); ++i) {
        long double sum = 0;
        for (std::size_t k = i + 1 - window; k <= i; ++k)
            sum += closes[k];
        // The factor 1000 cancels in the quotient, but each division rounds, so leaving it out or
        // reordering the steps can change the last bit that the test compares.
        const long double mean = sum / 1000 / period;
        const long double close = static_cast<long double>(closes[i]) / 1000;
        const float before = i == 0 ? 0.0F : line[i - 1];
        // The value before is looked up only past bar 0, which is reached here just for period 1.
        // A zero close takes that value and so avoids dividing by the close.
        line[i] = closes[i] == 0 ? before : static_cast<float>((close - mean) * 100 / close);
    }
    return line;
}

TEST(OscillatorIndicatorsTest, BiasSlidingSumIsBitIdenticalToWholeWindows)
{
    const std::vector<float> prices = GetFieldArray(WithZeroCloses(RandomWalkBars(20000, 5), 5), &THisDataItem::Close);
    // A bad tick of 3e25 among prices: no sum across it is exact at 80 bits.
    std::vector<float> badTick = prices;
    // At this size neighbouring 80-bit numbers lie about two million apart, so ordinary prices
    // vanish when added to it. A sum that took the tick in and later subtracted it would carry the
    // loss into later windows, while windows added up afresh are clear of it once it has left:
    // with period 24, from bar 124 on.
    badTick[100] = 3e25F;
    for (const std::vector<float>& closes : {prices, badTick})
        for (const std::int32_t period : {1, 2, 6, 24, 250}) {
            SCOPED_TRACE(period);
            EXPECT_EQ(CalcBiasLine(closes, period), BiasByWholeWindows(closes, period));
        }
}

// RSI as its statements read, each value rounded once from 80 bits: the smoothed
// rises over the smoothed rises and falls, the value before where both are 0.
std::vector<float> RelativeStrengthAsStated(const THisData& bars, std::int32_t period)
{
    using Extended = long double;
    std::vector<float> line(bars.size(), 0.0F);
    float up = 0;
    float down = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const float change = i == 0 ? 0.0F : static_cast<float>(Extended{bars[i].Close} - bars[i - 1].Close);
        const float rise = change >= 0 ? change : 0.0F;
        const float fall = change < 0 ? -change : 0.0F;
        up = i == 0 ? rise : static_cast<float>((Extended{rise} + (Extended(period) - 1) * up) / period);
        down = i == 0 ? fall : static_cast<float>((Extended{fall} + (Extended(period) - 1) * down) / period);
        const auto total = static_cast<float>(Extended{up} + down);
        line[i] = total != 0 ? static_cast<float>(Extended{up} * 100 / total) : i == 0 ? 0.0F : line[i - 1];
    }
    return line;
}

// Both lines to the bit, with two periods and with one period twice, on a long
// history and then a shorter one.
TEST(OscillatorIndicatorsTest, RsiLinesEqualTheirStatedArithmeticToTheBit)
{
    for (const THisData& bars : {RandomWalkBars(20000, 11), RandomWalkBars(3000, 12)})
        for (const Items& items : {Items{6, 12, 6}, Items{14, 14, 6}}) {
            SCOPED_TRACE(std::to_string(bars.size()) + " bars, N1=" + std::to_string(items[0]) +
                         " N2=" + std::to_string(items[1]));
            const TTechValue values = CalcIndicator("RSI", bars, items);
            ASSERT_EQ(values.size(), 3U);
            EXPECT_EQ(values[0], RelativeStrengthAsStated(bars, items[0]));
            EXPECT_EQ(values[1], RelativeStrengthAsStated(bars, items[1]));
            // The expected third line comes from CalcMA itself, so this checks which line is
            // averaged and over which period, not the arithmetic of the average.
            EXPECT_EQ(values[2], CalcMA(values[0], items[2]));
        }
}

// Textbook definitions in double, for the comparison after the warm-up.
namespace textbook {

using Series = std::vector<double>;

Series Closes(const THisData& bars)
{
    Series x;
    for (const THisDataItem& bar : bars)
        x.push_back(bar.Close);
    return x;
}

// The mean of the last `period` values of x from index `from` + period - 1 on.
Series Average(const Series& x, std::size_t period, std::size_t from)
{
    Series r(x.size(), 0.0);
    // The index `from` keeps the zeros before a series' first real value out of the mean: momentum
    // over 12 bars starts at bar 12, so its average over 6 first appears at bar 17.
    for (std::size_t i = from + period - 1; i < x.size(); ++i) {
        double sum = 0;
        for (std::size_t k = i + 1 - period; k <= i; ++k)
            sum += x[k];
        r[i] = sum / static_cast<double>(period);
    }
    return r;
}

Series Momentum(const Series& c, std::size_t n)
{
    Series r(c.size(), 0.0);
    for (std::size_t i = n; i < c.size(); ++i)
        r[i] = c[i] - c[i - n];
    return r;
}

// Divides by the close n bars back and so needs closes other than zero; from 10 to 12 it gives 20.
Series RateOfChange(const Series& c, std::size_t n)
{
    Series r(c.size(), 0.0);
    for (std::size_t i = n; i < c.size(); ++i)
        r[i] = (c[i] - c[i - n]) / c[i - n] * 100;
    return r;
}

// Wilder's relative strength: smoothed gains over smoothed absolute moves.
Series RelativeStrength(const Series& c, std::size_t n)
{
    Series r(c.size(), 0.0);
    double gain = 0;
    double move = 0;
    for (std::size_t i = 1; i < c.size(); ++i) {
        const double change = c[i] - c[i - 1];
        // Both averages start at 0 and use the same weights, so gain / move equals rises over
        // rises plus falls. With n = 2, closes 10, 12, 11 give gains 1, 0.5 over moves 1, 1, which
        // is 100 and then 50.
        gain = (std::max(change, 0.0) + (n - 1.0) * gain) / n;
        move = (std::abs(change) + (n - 1.0) * move) / n;
        r[i] = move == 0 ? 0 : gain / move * 100;
    }
    return r;
}

// The distance of the close from the window's high as a share of its range. Each window needs a
// range above zero. On ThreeBars with n = 2, bar 1 gives (12 - 11) / (12 - 8) = 25 % and bar 2
// gives (12 - 8) / (12 - 7) = 80 %.
Series WilliamsR(const THisData& bars, std::size_t n)
{
    Series r(bars.size(), 0.0);
    for (std::size_t i = n - 1; i < bars.size(); ++i) {
        double high = bars[i].High;
        double low = bars[i].Low;
        for (std::size_t k = i + 1 - n; k <= i; ++k) {
            high = std::max<double>(high, bars[k].High);
            low = std::min<double>(low, bars[k].Low);
        }
        r[i] = (high - bars[i].Close) / (high - low) * 100;
    }
    return r;
}

// The share of rising closes among n. That takes n + 1 closes, so the first value stands at bar n
// and c[k - 1] stays inside the series.
Series Psychological(const Series& c, std::size_t n)
{
    Series r(c.size(), 0.0);
    for (std::size_t i = n; i < c.size(); ++i) {
        int ups = 0;
        for (std::size_t k = i + 1 - n; k <= i; ++k)
            ups += c[k] > c[k - 1] ? 1 : 0;
        r[i] = ups * 100.0 / static_cast<double>(n);
    }
    return r;
}

}  // namespace textbook

// Compares one line of an indicator, picked by its index `line`, with a formula from bar `from`
// on; earlier bars are not looked at.
struct TTextbookCase {
    QString name;
    Items items;
    std::size_t line;
    textbook::Series expected;
    std::size_t from;
};

TEST(OscillatorIndicatorsTest, AfterTheWarmUpTheLinesAgreeWithTextbookFormulas)
{
    const THisData bars = RandomWalkBars(400, 3);
    const textbook::Series c = textbook::Closes(bars);
    // The starting bars follow from the periods: 12 for a look back of 12 bars, 12 + 6 - 1 = 17
    // for its average, 10 - 1 = 9 for WR. PSY starts at 13 because the indicator is still 0 at bar
    // 12, where the formula already has a value. For RSI the weight of the start has shrunk to
    // (5/6)^150 or (11/12)^250, both below 1e-9.
    const std::vector<TTextbookCase> cases = {
        {"MTM", {12, 6}, 0, textbook::Momentum(c, 12), 12},
        {"MTM", {12, 6}, 1, textbook::Average(textbook::Momentum(c, 12), 6, 12), 17},
        {"ROC", {12, 6}, 0, textbook::RateOfChange(c, 12), 12},
        {"ROC", {12, 6}, 1, textbook::Average(textbook::RateOfChange(c, 12), 6, 12), 17},
        // Wilder's smoothing forgets its start: compare once the start weighs nothing.
        {"RSI", {6, 12, 6}, 0, textbook::RelativeStrength(c, 6), 150},
        {"RSI", {6, 12, 6}, 1, textbook::RelativeStrength(c, 12), 250},
        {"RSI", {6, 12, 6}, 2, textbook::Average(textbook::RelativeStrength(c, 6), 6, 0), 150},
        {"WR", {10}, 0, textbook::WilliamsR(bars, 10), 9},
        {"PSY", {12}, 0, textbook::Psychological(c, 12), 13},
    };
    for (const TTextbookCase& t : cases) {
        SCOPED_TRACE(t.name.toStdString() + " line " + std::to_string(t.line));
        const TTechValue values = CalcIndicator(t.name, bars, t.items);
        ASSERT_GT(values.size(), t.line);
        const TSingleDynArray& line = values[t.line];
        ASSERT_EQ(line.size(), bars.size());
        // The tolerance is relative above 1 and absolute below it: 0.005 at an expected 50, but
        // 0.0001 near zero. The first miss ends the whole test, so later cases are not run after
        // it.
        for (std::size_t i = t.from; i < bars.size(); ++i)
            ASSERT_NEAR(line[i], t.expected[i], 1e-4 * std::max(1.0, std::abs(t.expected[i]))) << "at bar " << i;
    }
}

}  // namespace
}  // namespace GraphKit::oscillator
