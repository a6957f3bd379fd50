/*
 * Checks the volume indicators by running them by name through the calculation engine, with bars
 * and item lists made here. Hand-worked fixtures pin the first values and the edge rules; other
 * tests feed short histories, missing items and extreme periods and look at which lines come back.
 * Two kinds of reference follow: window sums repeated in the same rounding steps and compared bit
 * for bit, and public formulas in double compared within a tolerance after a warm-up. Both are
 * built on Map, which turns a rule per bar into a series.
 */
#include "IndicatorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <random>

// The helpers live in the family's namespace: the test program compiles its files
// in batches, where other files have helpers of the same names.
namespace GraphKit::volume {
namespace {

using testing::CalcIndicator;
using Series = std::vector<double>;

// All bars get the same date. Amount comes before volume in the argument list, and both are
// floats, so swapping them compiles without complaint.
THisDataItem Bar(float open, float high, float low, float close, float amount, float volume)
{
    return {20240102, open, high, low, close, amount, volume};
}

// A random walk with ranges, volumes from 10^lowest up to 10^highest (1e11) and
// amounts up to 1e13; some bars are flat (high = low) or repeat the close, some
// volumes are 0.
THisData RandomBars(std::size_t count, unsigned seed, float lowest = 2.0F, float highest = 11.0F)
{
    // One generator feeds all the draws, and some draws happen only on one branch. Adding,
    // dropping or reordering a draw therefore changes every later bar for a given seed, and with
    // it the data of the tests that rely on that seed.
    std::mt19937 random(seed);
    std::normal_distribution<float> step(0.0F, 0.2F);
    std::uniform_real_distribution<float> unit(0.0F, 1.0F);
    std::uniform_real_distribution<float> magnitude(lowest, highest);
    THisData bars(count);
    float close = 20.0F;
    for (THisDataItem& bar : bars) {
        const float open = close;
        // About one bar in twenty keeps the close of the bar before. The floor of 1 keeps closes
        // above zero, so they can serve as divisors.
        close = unit(random) < 0.05F ? close : std::max(1.0F, close + step(random));
        const float high = std::max(open, close) + (unit(random) < 0.05F ? 0.0F : unit(random));
        // If the high adds nothing to the body of the bar, neither does the low. The bar is then
        // flat only if its close also equals its open; otherwise it spans exactly open to close.
        const float low = std::min(open, close) - (high == std::max(open, close) ? 0.0F : unit(random));
        const float volume = unit(random) < 0.02F ? 0.0F : std::pow(10.0F, magnitude(random));
        bar = Bar(open, high, low, close, volume * close * 10, volume);
    }
    return bars;
}

// Runs an indicator on values that hold a marker line, to see whether it touches them.
TTechValue CalcOverMarker(const QString& name, const THisData& bars, std::vector<std::int32_t> items)
{
    // The engine is given the address of these parameters, so they are declared before it and live
    // until the calculation is over.
    testing::FixedParams params;
    params.entries[name] = std::move(items);
    TStaticTechCalcEngine engine{DefaultTechDispatchTable()};
    engine.SetTechParam(&params);
    engine.SetData(bars);
    // A single line with a single -1 is a shape no full result for these bars has. If it comes
    // back unchanged, the routine neither resized nor cleared its output.
    TTechValue values{{-1.0F}};
    engine.Calc(name, values);
    return values;
}

// One indicator run with its figures worked out in double, one inner series per line. Empty items
// stand for an indicator that is called without any.
struct TFixture {
    const char* name;
    std::vector<std::int32_t> items;
    THisData bars;
    std::vector<Series> expected;
};

// The tolerance is one millionth of the expected value, or one millionth flat below 1, which
// leaves room for a few float roundings. Line counts and lengths are asserted before anything is
// indexed by them; a failure there skips the rest of this fixture only.
void ExpectLinesNear(const TTechValue& actual, const std::vector<Series>& expected, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t line = 0; line < expected.size(); ++line) {
        ASSERT_EQ(actual[line].size(), expected[line].size()) << what << " line " << line;
        for (std::size_t i = 0; i < expected[line].size(); ++i)
            EXPECT_NEAR(actual[line][i], expected[line][i], 1e-6 * std::max(1.0, std::abs(expected[line][i])))
                << what << " line " << line << " bar " << i;
    }
}

Series Field(const THisData& bars, float THisDataItem::*field)
{
    Series x;
    for (const THisDataItem& bar : bars)
        x.push_back(bar.*field);
    return x;
}

// Builds a series by calling the rule once for each bar in order. The rule sees bar 0 too, so one
// that looks at the bar before has to treat index 0 itself.
Series Map(std::size_t count, const std::function<double(std::size_t)>& value)
{
    Series x(count);
    for (std::size_t i = 0; i < count; ++i)
        x[i] = value(i);
    return x;
}

void ExpectFixtures(std::span<const TFixture> fixtures)
{
    for (const TFixture& f : fixtures)
        ExpectLinesNear(CalcIndicator(QString::fromLatin1(f.name), f.bars, f.items), f.expected, f.name);
}

TEST(VolumeIndicators, PartEdgeCases)
{
    // Closes 10, 9, 10, 11, 12 with equal amounts. In windows of two, bar 2 sees one fall and one
    // rise and gives 100; bars 3 and 4 see rises only, which leaves nothing to divide by.
    const THisData rising{Bar(10, 10, 10, 10, 10000, 1), Bar(9, 9, 9, 9, 10000, 1), Bar(10, 10, 10, 10, 10000, 1),
                          Bar(11, 11, 11, 11, 10000, 1), Bar(12, 12, 12, 12, 10000, 1)};
    const THisData brar{Bar(9, 9, 9, 9, 0, 0), Bar(9, 10, 8, 10, 0, 0)};
    // The mid prices of open and close are 11 and 13 with volumes 100 and 300, so the sum over two
    // bars is (1100 + 3900) / 400 = 12.5 at bar 1. Bar 2 still has bar 1 in its window and gives
    // 13; bar 3 has only silent bars and repeats it.
    const THisData silent{Bar(10, 12, 8, 12, 0, 100), Bar(12, 12, 8, 14, 0, 300), Bar(14, 14, 8, 10, 0, 0),
                          Bar(10, 10, 8, 10, 0, 0)};
    const TFixture cases[] = {
        // Amounts 20000 on an up bar and 10000 on a down bar.
        {"OBV", {}, {Bar(10, 10, 10, 10, 0, 0), Bar(11, 11, 11, 11, 20000, 0), Bar(10, 10, 10, 10, 10000, 0)},
         {{0, 2, 1}}},
        // From bar 3 on every close of the window rises: the previous value repeats.
        {"VR", {2, 2}, rising, {{0, 0, 100, 100, 100}, {0, 0, 50, 100, 100}}},
        // 100 * amount / close = 8 is stored as 800.
        {"TAPI", {1}, {Bar(0, 0, 0, 1000, 80, 0), Bar(0, 0, 0, 1000, 80, 0)}, {{800, 800}, {800, 800}}},
        // High 10 = close 10 after a close of 9: no buying power (AR still sees 1 / 1).
        {"BRAR", {1}, brar, {{0, 0}, {0, 200}}},
        // Volume sums of 0 repeat the previous value.
        {"AMV", {2, 1}, silent, {{11, 12.5, 13, 13}, {11, 13, 13, 13}}},
    };
    ExpectFixtures(cases);
}

TEST(VolumeIndicators, CrAverageStartsFromTheZerosBeforeItsFirstValue)
{
    const TTechValue cr = CalcIndicator(QStringLiteral("CR"), RandomBars(40, 1), {26, 5, 10, 20, 40});
    ASSERT_EQ(cr.size(), 5U);
    EXPECT_EQ(cr[0][25], 0.0F);
    // Without a value other than zero here, the comparison of the average with a fifth of it would
    // hold for a line of zeros as well.
    EXPECT_NE(cr[0][26], 0.0F);
    EXPECT_EQ(cr[1][25], 0.0F);
    // The window of 5 covers bars 22 to 26, and the first four hold the zeros from before the line
    // starts. They count as values, so the average is one fifth of the first ratio instead of
    // waiting for five real ones.
    EXPECT_EQ(cr[1][26], cr[0][26] / 5);
    EXPECT_EQ(cr[4], std::vector<float>(40, 0.0F)) << "PMA needs 41 values";
}

TEST(VolumeIndicators, AveragesWithoutEnoughBarsLeaveTheOutput)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> items;
        std::size_t bars;
    } const cases[] = {
        {"CHAIKIN", {2, 10}, 40},  // XEMA needs a period above 2
        {"CHAIKIN", {3, 10}, 11},  // and more than period + 1 bars
        {"MASS", {25, 20}, 26},
        {"MASS", {0, 5}, 26},
    };
    // The bar counts sit right on the limit: 11 is 10 + 1 for CHAIKIN and 26 is 25 + 1 for MASS,
    // and one bar more than that is needed. The output must keep its marker, which is stricter
    // than giving an empty result.
    for (const Case& c : cases)
        EXPECT_EQ(CalcOverMarker(QString::fromLatin1(c.name), RandomBars(c.bars, 2), c.items), TTechValue{{-1.0F}})
            << c.name << " " << c.items[0];
}

// Small bars worked by hand up to each indicator's first values.
TEST(VolumeIndicators, FirstValuesByHand)
{
    // Two of the longer ones traced. EMV at bar 1 is 0.75 * 100 * 4 / 24 * 2 / 3 = 8.33, and its
    // average over two bars, the other being 0, is 25 / 6. CR at bar 2 measures each bar from the
    // middle of the one before: highs 3 and 1 above it, lows 1 and 1 below it, so 4 / 2 * 100 =
    // 200; at bar 3 it is 1 / 3 * 100.
    const TFixture cases[] = {
        {"OBV", {}, {Bar(0, 0, 0, 10, 20000, 0), Bar(0, 0, 0, 11, 30000, 0), Bar(0, 0, 0, 10, 10000, 0),
                     Bar(0, 0, 0, 11, 40000, 0)},
         {{0, 3, 2, 6}}},
        // Windows of 2: up 3 / down 1, then down 1 / up 4.
        {"VR", {2, 2}, {Bar(0, 0, 0, 10, 20000, 0), Bar(0, 0, 0, 11, 30000, 0), Bar(0, 0, 0, 10, 10000, 0),
                        Bar(0, 0, 0, 11, 40000, 0)},
         {{0, 0, 300, 400}, {0, 0, 150, 350}}},
        {"TAPI", {2}, {Bar(0, 0, 0, 10, 1000, 0), Bar(0, 0, 0, 20, 4000, 0), Bar(0, 0, 0, 10, 500, 0)},
         {{10000, 20000, 5000}, {0, 15000, 12500}}},
        // (C - O) * V / (H - L): 10000, flat bar repeats, -10000.
        {"WVAD", {2, 2}, {Bar(10, 12, 8, 11, 0, 40000), Bar(11, 11, 11, 11, 0, 100), Bar(12, 14, 10, 10, 0, 20000)},
         {{1, 2, 0}, {0, 1.5, 1}}},
        // Volume ratio 0.75, mid move 100 * 4 / 24, range 2 over its average 3.
        {"EMV", {2, 1}, {Bar(0, 12, 8, 0, 0, 100), Bar(0, 13, 11, 0, 0, 200), Bar(0, 14, 10, 0, 0, 100)},
         {{0, 25.0 / 6, 25.0 / 6}, {0, 25.0 / 6, 25.0 / 6}, {0, 0, 0}}},
        {"AMV", {1, 2}, {Bar(10, 12, 8, 12, 0, 100), Bar(12, 14, 8, 14, 0, 300), Bar(14, 14, 8, 10, 0, 0)},
         {{11, 13, 13}, {11, 12.5, 13}}},
        // Typical prices 10, 11, 9, 12: flows +220, -90, +120.
        {"MFI", {2, 2}, {Bar(0, 11, 9, 10, 0, 10), Bar(0, 12, 10, 11, 0, 20), Bar(0, 11, 8, 8, 0, 10),
                         Bar(0, 13, 11, 12, 0, 10)},
         {{0, 100, 22000.0 / 310, 12000.0 / 210},
          {0, 50, 50 + 11000.0 / 310, 50 + 11000.0 / 310 + (12000.0 / 210 - 100) / 2}}},
        // Closes at the high: the accumulation line is 1, 2, ..., 6 (volume / 100).
        {"CHAIKIN", {3, 4}, {Bar(0, 2, 1, 2, 0, 100), Bar(0, 2, 1, 2, 0, 100), Bar(0, 2, 1, 2, 0, 100),
                             Bar(0, 2, 1, 2, 0, 100), Bar(0, 2, 1, 2, 0, 100), Bar(0, 2, 1, 2, 0, 100)},
         {{0, 0.1, 0.21, 0.301, 0.3681, 0.41461}}},
        // Ranges 2, 4, 2, 4, 2: E1 2, 3, 2.5, 3.25, 2.625 and E2 2, 2.5, 2.5, 2.875, 2.75.
        {"MASS", {3, 2}, {Bar(0, 2, 0, 0, 0, 0), Bar(0, 4, 0, 0, 0, 0), Bar(0, 2, 0, 0, 0, 0), Bar(0, 4, 0, 0, 0, 0),
                          Bar(0, 2, 0, 0, 0, 0)},
         {{0, 2.2, 2.2, 1 + 3.25 / 2.875, 3.25 / 2.875 + 2.625 / 2.75}}},
        // Moves +1 (from the low side of 10), -3 (from the high 12), 0 (even close).
        {"ACD", {2}, {Bar(0, 10, 10, 10, 0, 0), Bar(0, 11, 10.5F, 11, 0, 0), Bar(0, 12, 9, 9, 0, 0),
                      Bar(0, 9, 9, 9, 0, 0)},
         {{0, 1, -2, -2}, {0, 0.5, 0.5 / 3 - 4.0 / 3, (0.5 / 3 - 4.0 / 3) / 3 - 4.0 / 3}}},
        {"BRAR", {2}, {Bar(10, 10, 10, 10, 0, 0), Bar(10, 12, 9, 11, 0, 0), Bar(11, 13, 10, 12, 0, 0),
                       Bar(11, 12, 10, 12, 0, 0)},
         {{0, 0, 400, 400.0 / 3}, {0, 0, 400, 300}}},
        {"CR", {2, 1, 2, 3, 5}, {Bar(0, 12, 8, 0, 0, 0), Bar(0, 13, 9, 0, 0, 0), Bar(0, 12, 10, 0, 0, 0),
                                 Bar(0, 11, 9, 0, 0, 0)},
         {{0, 0, 200, 100.0 / 3},
          {0, 0, 200, 100.0 / 3},
          {0, 0, 100, 700.0 / 6},
          {0, 0, 200.0 / 3, 700.0 / 9},
          {0, 0, 0, 0}}},
        // Volume per hundredth of range 2/3, then 1; moves 2/3 and -2.
        {"QLCX", {2, 2, 2, 2}, {Bar(0, 12, 10, 11, 0, 100), Bar(0, 13, 11, 12, 0, 100), Bar(0, 12, 10, 10, 0, 200)},
         {{0, 1.0 / 6, -1.0 / 3}, {0, 1.0 / 12, -1.0 / 12}}},
    };
    ExpectFixtures(cases);
}

// Periods of 0 or below would start a window before bar 0; like too few bars,
// they give no lines.
TEST(VolumeIndicators, PeriodsWithoutWindowGiveNoLines)
{
    // An empty result is expected here, with no lines at all; lines filled with zeros would fail.
    // The largest period is included because adding 1 to it overflows a 32-bit integer.
    struct Case {
        const char* name;
        std::vector<std::int32_t> items;
    } const cases[] = {
        {"VR", {0, 6}},       {"VR", {-1, 6}},       {"VR", {INT_MIN, 6}},       {"VR", {INT_MAX, INT_MAX}},
        {"BRAR", {0}},        {"BRAR", {-1}},        {"BRAR", {INT_MIN}},        {"BRAR", {INT_MAX}},
        {"CR", {0, 5, 5, 5, 5}}, {"CR", {-1, 5, 5, 5, 5}}, {"CR", {INT_MAX}},    {"MASS", {5, 0}},
        {"MASS", {5, -1}},    {"MASS", {5, INT_MIN}}, {"MASS", {INT_MAX, 5}},    {"TAPI", {INT_MAX}},
        {"CHAIKIN", {3, INT_MAX}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcIndicator(QString::fromLatin1(c.name), RandomBars(30, 3), c.items), TTechValue{})
            << c.name << " " << c.items[0];
}

// A period of 1 has a window of its own bar: the ratios start at bar 1.
TEST(VolumeIndicators, PeriodOfOneStartsAtTheSecondBar)
{
    THisData bars = RandomBars(30, 4);
    // The first ratio of MASS divides the average range of bar 0 by its own average. Both start
    // from that range, so it must not be zero.
    bars[0].High = bars[0].Low + 1;
    // The same five items go to all three indicators; CR is the one that takes five. Bar 0 stays 0
    // because each of these ratios compares a bar with the one before it.
    for (const char* name : {"VR", "BRAR", "CR"}) {
        const TTechValue values = CalcIndicator(QString::fromLatin1(name), bars, {1, 1, 1, 1, 1});
        ASSERT_FALSE(values.empty()) << name;
        EXPECT_EQ(values[0][0], 0.0F) << name;
        EXPECT_TRUE(std::ranges::all_of(values[0], [](float v) { return std::isfinite(v); })) << name;
    }
    const TTechValue mass = CalcIndicator(QStringLiteral("MASS"), bars, {3, 1});
    ASSERT_EQ(mass.size(), 1U);
    // At bar 0 both averages equal the range of the bar itself, so their ratio is 1, and a window
    // of one bar adds nothing to it.
    EXPECT_FLOAT_EQ(mass[0][0], 1.0F);
}

// Whatever the items, every routine keeps within the bars: each line it gives
// has one value per bar.
TEST(VolumeIndicators, HostileItemsStayWithinTheBars)
{
    // With 25 bars, the items 24, 25 and 26 below fall just under, on and just over the length of
    // the history, where an index is most easily off by one.
    const THisData bars = RandomBars(25, 5);
    for (const char* name :
         {"OBV", "VR", "TAPI", "WVAD", "EMV", "AMV", "MFI", "CHAIKIN", "MASS", "ACD", "BRAR", "CR", "QLCX"}) {
        // In the lists below, parentheses and braces mean different things: std::vector(5, item)
        // is five copies of the item, while the braced forms list their five values. The fixed 5
        // lets the other items pass as ordinary periods, so that each position is tried with the
        // extreme value on its own.
        for (const std::int32_t item : {0, 1, -1, 2, 24, 25, 26, INT_MAX, INT_MIN}) {
            // The hostile item everywhere, first only, or everywhere but first.
            for (const std::vector<std::int32_t>& items :
                 {std::vector(5, item), std::vector{item, 5, 5, 5, 5}, std::vector{5, item, item, item, item}}) {
                // An indicator may refuse such items and give no lines, which passes too; only the
                // length of the lines that do come back is checked, not their values.
                const TTechValue values = CalcIndicator(QString::fromLatin1(name), bars, items);
                for (const std::vector<float>& line : values)
                    EXPECT_EQ(line.size(), bars.size()) << name << " " << items[0] << " " << items[1];
            }
        }
    }
}

TEST(VolumeIndicators, MissingItemsFailTheRoutine)
{
    // Each list is one item or more short. The expected result is either no lines or `lines` lines
    // of zeros, depending on whether the routine sizes its output before it reads its items.
    struct Case {
        const char* name;
        std::vector<std::int32_t> items;
        std::size_t lines;  // the in-place routines have sized theirs
    } const cases[] = {
        {"VR", {26}, 0},   {"TAPI", {}, 0},       {"WVAD", {24}, 2},     {"EMV", {}, 3},  {"AMV", {13}, 2},
        {"MFI", {14}, 2},  {"CHAIKIN", {3}, 0},   {"MASS", {9}, 0},      {"ACD", {}, 2},  {"BRAR", {}, 0},
        {"CR", {26, 5}, 0}, {"QLCX", {12, 5, 10}, 2},
    };
    // 60 bars are more than each period in the table needs, so the missing item, not a short
    // history, is what stops the calculation.
    const THisData bars = RandomBars(60, 6);
    for (const Case& c : cases) {
        const TTechValue values = CalcIndicator(QString::fromLatin1(c.name), bars, c.items);
        EXPECT_EQ(values, TTechValue(c.lines, std::vector<float>(bars.size(), 0.0F))) << c.name;
    }
}

// The indicators with markers size their lines before reading their items, so
// the marker search always finds its two lines.
TEST(VolumeIndicators, MarkerLinesAreThereWithOrWithoutItems)
{
    const THisData bars = RandomBars(200, 9);
    const testing::FixedParams usual = [] {
        testing::FixedParams params;
        params.entries = {{"WVAD", {24, 6}}, {"EMV", {14, 9}}, {"AMV", {13, 34}},
                          {"MFI", {14, 6}},  {"ACD", {20}},    {"QLCX", {12, 5, 10, 20}}};
        return params;
    }();
    const testing::FixedParams none;
    for (const testing::FixedParams* params : std::array{&usual, &none}) {
        TStaticTechCalcEngine engine{DefaultTechDispatchTable()};
        engine.SetTechParam(params);
        engine.SetData(bars);
        // The names come from the usual set in both rounds, because the empty set has none to
        // offer. In the second round the engine thus gets indicator names for which it finds no
        // items.
        for (const auto& [name, items] : usual.entries) {
            TTechValue values;
            engine.Calc(name, values);
            TTechMarkerData markers;
            // The marker search works on the lines of the Calc call just before it, so the order
            // of the two calls matters.
            EXPECT_NO_THROW(engine.CalcMarkers(name, values, markers)) << name.toStdString();
            // Two things are checked at once: no markers without items, and at least one marker
            // with them. The second depends on the random bars holding a signal for each
            // indicator, so another seed or a shorter history may need a new choice.
            EXPECT_EQ(markers.Items.empty(), params == &none) << name.toStdString();
        }
    }
}

// The window sums as the definitions write them: each window from scratch, one
// float variable per sum, every step at 80 bits.
using Extended = long double;

// Sums one window from scratch and divides. The window needs i + 1 >= n, or the start index would
// wrap; the callers begin at i = n, so bar 0 stays outside and the previous value exists. If the
// lower sum is 0, the previous value is returned.
float WindowRatio(const Series& numerators, const Series& denominators, std::size_t i, std::size_t n, Extended scale,
                  float previous)
{
    float upper = 0;
    float lower = 0;
    for (std::size_t j = i + 1 - n; j <= i; ++j) {
        // The sum is rounded to float after each addition. Keeping it in long double over the
        // whole window would give slightly different figures and break the comparison bit for bit.
        // The series holds floats widened to double, so the cast back loses nothing.
        upper = static_cast<float>(upper + Extended{static_cast<float>(numerators[j])});
        lower = static_cast<float>(lower + Extended{static_cast<float>(denominators[j])});
    }
    // The division comes before the scale; the other order can round differently. DirectVr has its
    // own formula, which multiplies first.
    return lower == 0 ? previous : static_cast<float>(upper / Extended{lower} * scale);
}

// Gives the AR line if `ar` is set and the BR line otherwise. AR measures high and low from the
// open of the same bar, BR from the close of the bar before, which is why bar 0 has no term.
std::vector<float> DirectBrAr(const THisData& b, std::size_t n, bool ar)
{
    const Series upper = Map(b.size(), [&](std::size_t i) -> double {
        if (i == 0)
            return 0;
        // For BR a bar that closes at its high adds nothing above: high 10, close 10 after a close
        // of 9 counts as 0, not 1. The lower side treats a close at the low in the same way.
        return ar ? b[i].High - b[i].Open : (b[i].High > b[i].Close ? b[i].High - b[i - 1].Close : 0.0F);
    });
    const Series lower = Map(b.size(), [&](std::size_t i) -> double {
        if (i == 0)
            return 0;
        return ar ? b[i].Open - b[i].Low : (b[i].Close > b[i].Low ? b[i - 1].Close - b[i].Low : 0.0F);
    });
    std::vector<float> r(b.size(), 0.0F);
    for (std::size_t i = n; i < b.size(); ++i)
        r[i] = WindowRatio(upper, lower, i, n, 200, r[i - 1]);
    return r;
}

// Measures each high and low from the middle of the bar before. Moves to the wrong side count as 0
// instead of being subtracted: with a middle of 11, a high of 11 and a low of 9 give 0 above and 2
// below.
std::vector<float> DirectCr(const THisData& b, std::size_t n)
{
    const auto positive = [](Extended value) { return value > 0 ? static_cast<float>(value) : 0.0F; };
    // Reads the bar before i, so it must not be called for bar 0; both series below test for that
    // first.
    const auto mid = [&](std::size_t i) { return (Extended{b[i - 1].High} + b[i - 1].Low) / 2; };
    const Series up = Map(b.size(), [&](std::size_t i) { return i == 0 ? 0.0F : positive(b[i].High - mid(i)); });
    const Series down = Map(b.size(), [&](std::size_t i) { return i == 0 ? 0.0F : positive(mid(i) - b[i].Low); });
    std::vector<float> r(b.size(), 0.0F);
    for (std::size_t i = n; i < b.size(); ++i)
        r[i] = WindowRatio(up, down, i, n, 100, r[i - 1]);
    return r;
}

// Splits the amounts of a window by whether the close rose, stayed or fell, and gives half of the
// even part to each side. Rising 2, even 2 and falling 1 make (1 + 2) * 100 / (1 + 1) = 150.
std::vector<float> DirectVr(const THisData& b, std::size_t n)
{
    std::vector<float> r(b.size(), 0.0F);
    for (std::size_t i = n; i < b.size(); ++i) {
        float rising = 0;
        float even = 0;
        float falling = 0;
        for (std::size_t j = i + 1 - n; j <= i; ++j) {
            const Extended amount = b[j].Amount / Extended{10000};
            // A reference to one of the three sums, so that the addition below rounds in the sum
            // that takes the amount. The close before is there because windows start at bar 1 or
            // later.
            float& sum = b[j].Close > b[j - 1].Close ? rising : b[j].Close == b[j - 1].Close ? even : falling;
            sum = static_cast<float>(sum + amount);
        }
        // With amounts of zero or more, this is false exactly when the window has neither falling
        // nor even amounts. The divisor would then be 0, and the value before is repeated.
        const bool moved = (Extended{falling} + even) / 2 != 0;
        r[i] = moved ? static_cast<float>((even / Extended{2} + rising) * 100 / (even / Extended{2} + falling)) : r[i - 1];
    }
    return r;
}

// The windows are summed side by side; the figures are those of each window summed alone.
TEST(VolumeIndicators, WindowSumsEqualTheDirectFormBitForBit)
{
    // Volumes span nine powers of ten here, so large and small terms meet in one window and the
    // order of the additions shows in the last bits. Bars with no volume also occur.
    const THisData bars = RandomBars(3000, 8);
    for (const std::int32_t n : {1, 7, 26, 99}) {
        const auto window = static_cast<std::size_t>(n);
        const TTechValue brar = CalcIndicator(QStringLiteral("BRAR"), bars, {n});
        ASSERT_EQ(brar.size(), 2U);
        EXPECT_EQ(brar[0], DirectBrAr(bars, window, false)) << n;
        EXPECT_EQ(brar[1], DirectBrAr(bars, window, true)) << n;
        const TTechValue cr = CalcIndicator(QStringLiteral("CR"), bars, {n, 5, 10, 20, 40});
        ASSERT_EQ(cr.size(), 5U);
        EXPECT_EQ(cr[0], DirectCr(bars, window)) << n;
        const TTechValue vr = CalcIndicator(QStringLiteral("VR"), bars, {n, 6});
        ASSERT_EQ(vr.size(), 2U);
        EXPECT_EQ(vr[0], DirectVr(bars, window)) << n;
    }
}

// Public textbook definitions, in double.
Series MovingSum(const Series& x, std::size_t n)
{
    return Map(x.size(), [&](std::size_t i) {
        double sum = 0;
        // The test before the subtraction keeps the unsigned index from wrapping. Early bars sum
        // what there is: with n = 3, bar 1 adds bars 0 and 1, bar 4 adds bars 2 to 4.
        for (std::size_t j = i + 1 >= n ? i + 1 - n : 0; j <= i; ++j)
            sum += x[j];
        return sum;
    });
}

// Divides by n even where fewer than n values have been summed, so the first n - 1 means come out
// too small. They lie within the warm-up that the comparison leaves out.
Series MovingMean(const Series& x, std::size_t n)
{
    Series sum = MovingSum(x, n);
    for (double& value : sum)
        value /= static_cast<double>(n);
    return sum;
}

// A window as long as the series reaches back to bar 0 from each bar. Every sum is added up
// afresh, so the cost grows with the square of the length, which is fine for a few hundred bars.
Series Cumulative(const Series& x)
{
    return MovingSum(x, x.size());
}

// Exponential average from the first value with factor 2 / (n + 1).
Series Ema(const Series& x, std::size_t n)
{
    // Starting from a copy of x sets the first average to the first value. With n = 3 the factor
    // is 0.5: values 2, 4, 2 give 2, 3, 2.5.
    Series r(x);
    for (std::size_t i = 1; i < x.size(); ++i)
        r[i] = r[i - 1] + 2.0 / (static_cast<double>(n) + 1) * (x[i] - r[i - 1]);
    return r;
}

// One line of an indicator beside the formula it should follow. The formulas carry their periods
// as constants, so these have to agree with the items given here.
struct TPublicCase {
    const char* name;
    std::vector<std::int32_t> items;
    std::size_t line;
    std::function<Series(const THisData&)> formula;
};

// Weights each volume by how much of the bar's range lies between open and close, then adds 24
// bars. It divides by the range and has no rule for a flat bar.
Series PublicWvad(const THisData& b)
{
    const Series weighted = Map(b.size(), [&](std::size_t i) {
        return (b[i].Close - b[i].Open) / double(b[i].High - b[i].Low) * b[i].Volume;
    });
    Series wvad = MovingSum(weighted, 24);
    for (double& value : wvad)
        value /= 10000;
    return wvad;
}

Series PublicEmv(const THisData& b)
{
    const Series volume = Field(b, &THisDataItem::Volume);
    const Series averageVolume = MovingMean(volume, 14);
    const Series range = Map(b.size(), [&](std::size_t i) { return double(b[i].High) - b[i].Low; });
    const Series averageRange = MovingMean(range, 14);
    const Series emv = Map(b.size(), [&](std::size_t i) {
        const double mid = double(b[i].High) + b[i].Low;
        // Bar 0 is compared with itself, so its move is 0. The values are high plus low without
        // halving, as the factor of two cancels in the move divided by the mid.
        const double previousMid = i == 0 ? mid : double(b[i - 1].High) + b[i - 1].Low;
        return averageVolume[i] / volume[i] * 100 * (mid - previousMid) / mid * range[i] / averageRange[i];
    });
    return MovingMean(emv, 14);
}

// The average price paid over 13 bars: the middle of open and close weighted by volume. The volume
// sum must not be zero.
Series PublicAmv(const THisData& b)
{
    const Series volume = Field(b, &THisDataItem::Volume);
    const Series money = Map(b.size(), [&](std::size_t i) { return volume[i] * (double(b[i].Open) + b[i].Close) / 2; });
    const Series moneySum = MovingSum(money, 13);
    const Series volumeSum = MovingSum(volume, 13);
    return Map(b.size(), [&](std::size_t i) { return moneySum[i] / volumeSum[i]; });
}

// Adds typical price times volume separately for rising and falling typical prices over 14 bars;
// bars where it stays the same count on neither side.
Series PublicMfi(const THisData& b)
{
    const Series typical = Map(b.size(), [&](std::size_t i) { return (double(b[i].High) + b[i].Low + b[i].Close) / 3; });
    const auto flow = [&](int sign) {
        return MovingSum(Map(b.size(), [&](std::size_t i) {
                             const double change = i == 0 ? 0 : typical[i] - typical[i - 1];
                             return change * sign > 0 ? typical[i] * b[i].Volume : 0.0;
                         }),
                         14);
    };
    const Series positive = flow(1);
    const Series negative = flow(-1);
    // The same as 100 * positive / (positive + negative). Flows of 220 and 90 give 100 - 100 / (1
    // + 2.444) = 70.97, the 22000 / 310 of the hand-worked case. If only the negative flow is 0,
    // the division gives infinity and the result is 100.
    return Map(b.size(), [&](std::size_t i) { return 100 - 100 / (1 + positive[i] / negative[i]); });
}

// Adds up each bar's move, measured from the lower of its low and the previous close on a rise,
// and from the higher of its high and the previous close on a fall. A close of 9 after 11 with a
// high of 12 adds -3.
Series PublicAcd(const THisData& b)
{
    return Cumulative(Map(b.size(), [&](std::size_t i) -> double {
        if (i == 0 || b[i].Close == b[i - 1].Close)
            return 0;
        const double previous = b[i - 1].Close;
        return b[i].Close > previous ? b[i].Close - std::min<double>(b[i].Low, previous)
                                     : b[i].Close - std::max<double>(b[i].High, previous);
    }));
}

// Adds up volume weighted by where the close lies in the range, from -1 at the low to 1 at the
// high, then takes the average over 3 less the average over 10. A bar without range adds 0, which
// keeps the division defined.
Series PublicChaikin(const THisData& b)
{
    const Series line = Cumulative(Map(b.size(), [&](std::size_t i) {
        const double range = double(b[i].High) - b[i].Low;
        return range == 0 ? 0 : ((double(b[i].Close) - b[i].Low) - (double(b[i].High) - b[i].Close)) / range * b[i].Volume / 100;
    }));
    const Series fast = Ema(line, 3);
    const Series slow = Ema(line, 10);
    return Map(b.size(), [&](std::size_t i) { return fast[i] - slow[i]; });
}

// Divides the averaged range by the average of that average and adds 25 such ratios, so a steady
// range gives about 25. A range of zero throughout would leave 0 / 0.
Series PublicMass(const THisData& b)
{
    const Series single = Ema(Map(b.size(), [&](std::size_t i) { return double(b[i].High) - b[i].Low; }), 9);
    const Series twice = Ema(single, 9);
    return MovingSum(Map(b.size(), [&](std::size_t i) { return single[i] / twice[i]; }), 25);
}

// After the warm-up each indicator equals its public definition; sums over the
// whole history are compared at the scale of the series.
TEST(VolumeIndicators, MatchPublicDefinitionsAfterWarmUp)
{
    // Volumes of one stock: the float sums of the definitions lose little.
    THisData bars = RandomBars(400, 7, 6.0F, 7.0F);
    for (THisDataItem& bar : bars) {
        // The public definitions have no rule for flat bars or silent bars.
        bar.High += 0.05F;
        // Together with the raised high this gives each bar a range of about 0.1 or more. Open and
        // close are untouched and stay inside it.
        bar.Low -= 0.05F;
        // The silent bars that RandomBars mixes in would otherwise be divisors of 0 in PublicEmv.
        bar.Volume = std::max(bar.Volume, 1e4F);
    }
    const TPublicCase cases[] = {
        {"WVAD", {24, 6}, 0, PublicWvad},         {"EMV", {14, 9}, 0, PublicEmv},   {"AMV", {13, 34}, 0, PublicAmv},
        {"MFI", {14, 6}, 0, PublicMfi},           {"ACD", {20}, 0, PublicAcd},      {"CHAIKIN", {3, 10}, 0, PublicChaikin},
        {"MASS", {9, 25}, 0, PublicMass},
    };
    // Longer than the longest chain of windows: two windows of 14 for EMV end at bar 26, and the
    // 25 bars of MASS sit on two averages over 9.
    constexpr std::size_t warmUp = 60;
    for (const TPublicCase& c : cases) {
        const TTechValue values = CalcIndicator(QString::fromLatin1(c.name), bars, c.items);
        ASSERT_GT(values.size(), c.line) << c.name;
        const Series expected = c.formula(bars);
        // The tolerance comes from the largest expected value after the warm-up and is the same
        // for all bars of a case. Lines such as ACD can pass through zero, where a tolerance
        // relative to the single value would shrink to nothing although the rounding of the large
        // sums remains.
        double scale = 0;
        for (std::size_t i = warmUp; i < bars.size(); ++i)
            scale = std::max(scale, std::abs(expected[i]));
        for (std::size_t i = warmUp; i < bars.size(); ++i)
            ASSERT_NEAR(values[c.line][i], expected[i], 1e-4 * scale) << c.name << " bar " << i;
    }
}

}  // namespace
}  // namespace GraphKit::volume
