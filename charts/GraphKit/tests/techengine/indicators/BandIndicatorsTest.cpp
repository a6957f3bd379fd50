#include "IndicatorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace GraphKit {
namespace {

using testing::BarsClosingAt;
using testing::CalcIndicator;
using testing::FixedParams;

constexpr std::int32_t huge = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t hugeNegative = std::numeric_limits<std::int32_t>::min();

struct Bar {
    float open, high, low, close;
};

THisData BarsOf(std::initializer_list<Bar> prices)
{
    THisData bars;
    for (const Bar& p : prices)
        bars.push_back({20240102, p.open, p.high, p.low, p.close, 0, 0});
    return bars;
}

// A random walk of n bars around 10, highs and lows around open and close.
THisData RandomBars(std::size_t n, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> step(0.0F, 0.15F);
    std::uniform_real_distribution<float> reach(0.0F, 0.3F);
    THisData bars;
    float close = 10.0F;
    for (std::size_t i = 0; i < n; ++i) {
        const float open = close;
        close = std::max(0.5F, close + step(random));
        const float high = std::max(open, close) + reach(random);
        const float low = std::max(0.1F, std::min(open, close) - reach(random));
        bars.push_back({20240102, open, high, low, close, 1e6F, 1e7F});
    }
    return bars;
}

// Runs the named indicator over values that already hold `previous`.
TTechValue CalcOver(TTechValue previous, const QString& name, const THisData& bars, std::vector<std::int32_t> items)
{
    FixedParams params;
    params.entries[name] = std::move(items);
    TStaticTechCalcEngine engine{DefaultTechDispatchTable()};
    engine.SetTechParam(&params);
    engine.SetData(bars);
    engine.Calc(name, previous);
    return previous;
}

std::vector<float> Field(const THisData& bars, float THisDataItem::*field)
{
    std::vector<float> values;
    for (const THisDataItem& bar : bars)
        values.push_back(bar.*field);
    return values;
}

bool AllZero(const std::vector<float>& line)
{
    return std::ranges::all_of(line, [](float v) { return v == 0.0F; });
}

void ExpectLinesNear(const TTechValue& values, const TTechValue& expected)
{
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t line = 0; line < expected.size(); ++line) {
        ASSERT_EQ(values[line].size(), expected[line].size()) << "line " << line;
        for (std::size_t i = 0; i < expected[line].size(); ++i)
            EXPECT_FLOAT_EQ(values[line][i], expected[line][i]) << "line " << line << " bar " << i;
    }
}

// Lines first .. first + 3 hold open, high, low and close of every bar.
void ExpectBarPrices(const TTechValue& values, const THisData& bars, std::size_t first)
{
    ASSERT_GE(values.size(), first + 4);
    EXPECT_EQ(values[first], Field(bars, &THisDataItem::Open));
    EXPECT_EQ(values[first + 1], Field(bars, &THisDataItem::High));
    EXPECT_EQ(values[first + 2], Field(bars, &THisDataItem::Low));
    EXPECT_EQ(values[first + 3], Field(bars, &THisDataItem::Close));
}

// ---- The edge cases of the indicators' definition ----

TEST(BandIndicators, BollBandsStartNBarsAfterTheMiddleLine)
{
    const THisData bars = RandomBars(40, 1);
    const THisData short39(bars.begin(), bars.end() - 1);
    const TTechValue values39 = CalcIndicator("BOLL", short39, {20});
    ASSERT_EQ(values39.size(), 7U);
    EXPECT_EQ(values39[0][18], 0.0F);
    EXPECT_NE(values39[0][19], 0.0F);
    EXPECT_TRUE(AllZero(values39[1]));
    EXPECT_TRUE(AllZero(values39[2]));
    ExpectBarPrices(values39, short39, 3);

    const TTechValue values40 = CalcIndicator("BOLL", bars, {20});
    EXPECT_EQ(values40[1][38], 0.0F);
    EXPECT_GT(values40[1][39], values40[0][39]);
    EXPECT_LT(values40[2][39], values40[0][39]);
}

// On a close whose running sums are exact the middle line is the close itself.
// (Where the single-precision sums round, 7.3 say, the middle misses the close by
// an ulp and the bands lie an ulp or two off it.)
TEST(BandIndicators, BollOnAConstantCloseHasBandsOnTheMiddleLine)
{
    const THisData bars = BarsClosingAt({7.25F, 7.25F, 7.25F, 7.25F, 7.25F, 7.25F, 7.25F});
    const TTechValue values = CalcIndicator("BOLL", bars, {3});
    for (std::size_t i = 5; i < bars.size(); ++i) {
        EXPECT_EQ(values[0][i], 7.25F);
        EXPECT_EQ(values[1][i], values[0][i]);
        EXPECT_EQ(values[2][i], values[0][i]);
    }
}

TEST(BandIndicators, TrendWithTooFewBarsForItsPeriodHasOnlyThePrices)
{
    const THisData bars = RandomBars(10, 2);
    const TTechValue values = CalcIndicator("TREND", bars, {20, 5, 5});
    ASSERT_EQ(values.size(), 7U);
    for (std::size_t line = 0; line < 3; ++line)
        EXPECT_TRUE(AllZero(values[line])) << line;
    ExpectBarPrices(values, bars, 3);
}

TEST(BandIndicators, SarWithMaxBelowStepWritesOnlyItsStart)
{
    const THisData bars = RandomBars(30, 3);
    const TTechValue values = CalcIndicator("SAR", bars, {10, 3, 2});
    ASSERT_EQ(values.size(), 5U);
    for (std::size_t i = 0; i < bars.size(); ++i)
        EXPECT_EQ(values[0][i] != 0.0F, i == 9) << i;
    ExpectBarPrices(values, bars, 1);
}

// N = 2, STEP = 10, MAX = 15: the start, the walk, a turn to short at HH and the
// acceleration growing again only on a higher high, up to its cap.
TEST(BandIndicators, SarWalksTurnsAndAccelerates)
{
    const THisData bars = BarsOf({{10, 10, 9, 10},
                                  {10, 11, 10, 11},
                                  {11, 12, 11, 12},
                                  {12, 11.5F, 10.5F, 11},
                                  {11, 11, 9, 10},
                                  {10, 11.25F, 10.25F, 11},
                                  {11, 11, 10, 10.5F},
                                  {10.5F, 11.2F, 10, 11}});
    const TTechValue values = CalcIndicator("SAR", bars, {2, 10, 15});
    const double step = 0.1F;
    const double max = 0.15F;
    const double sar2 = 9 + 3 * step;                  // long from bar 1 at LL = 9
    const double sar3 = (11.5 - sar2) * step + sar2;   // no higher high: AF stays
    const double sar4 = 11.5;                          // low 9 breaks the stop: short at HH
    const double sar5 = (10.25 - sar4) * step + sar4;  // higher high: AF 0 -> 0.1
    const double sar6 = (10 - sar5) * step + sar5;     // lower high: AF stays
    const double sar7 = (10 - sar6) * max + sar6;      // higher high: AF capped at 0.15
    const std::vector<float> expected{0, 9, float(sar2), float(sar3), float(sar4), float(sar5), float(sar6),
                                      float(sar7)};
    ExpectLinesNear({values[0]}, {expected});
    ExpectBarPrices(values, bars, 1);
}

// AF, its step and its cap are float variables: five steps of 0.02 summed in float
// differ from the same sum kept at 80 bits, and so do the stops.
TEST(BandIndicators, SarAccelerationIsAFloatVariable)
{
    THisData bars;
    for (int i = 0; i < 40; ++i) {
        const float high = 1.0F + 10.0F * float(i);
        bars.push_back({20240102, high - 0.05F, high, high - 0.1F, high - 0.02F, 0, 0});
    }
    const TTechValue values = CalcIndicator("SAR", bars, {4, 2, 20});

    const float step = 0.02F;
    float acceleration = 0;
    float stop = bars[0].Low;  // long from bar 3 at the lowest low of the window
    std::vector<float> expected(bars.size(), 0.0F);
    expected[3] = stop;
    for (std::size_t i = 4; i < bars.size(); ++i) {
        acceleration = std::min(acceleration + step, 0.2F);
        stop = static_cast<float>((static_cast<long double>(bars[i].High) - stop) * acceleration + stop);
        expected[i] = stop;
    }
    EXPECT_EQ(values[0], expected);
}

TEST(BandIndicators, DmiNeedsMoreThanTwicePeriodBars)
{
    const THisData bars = RandomBars(44, 4);
    const TTechValue previous{{1, 2, 3}};
    EXPECT_EQ(CalcOver(previous, "DMI", THisData(bars.begin(), bars.begin() + 28), {14}), previous);

    const TTechValue values29 = CalcIndicator("DMI", THisData(bars.begin(), bars.begin() + 29), {14});
    ASSERT_EQ(values29.size(), 4U);
    EXPECT_NE(values29[2][28], 0.0F);
    EXPECT_TRUE(AllZero(values29[3]));

    const TTechValue values44 = CalcIndicator("DMI", bars, {14});
    EXPECT_EQ(values44[3][42], 0.0F);
    EXPECT_NE(values44[3][43], 0.0F);
}

TEST(BandIndicators, AsiAddsTheRoundedSwingIndex)
{
    // The second bar: A = 1, B = 0, R3 = 1, D = 1, R = 1.25, K = 1, X = 1.75,
    // SI = 2333.33... -> 2333. The last two bars do not move (K = 0); on the last
    // one R is 0 too and the last non-zero R stands in for it.
    const THisData bars = BarsOf({{9, 10, 9, 10}, {10, 11, 10, 11}, {11, 11, 11, 11}, {11, 11, 11, 11}});
    EXPECT_EQ(CalcIndicator("ASI", bars), (TTechValue{{0, 2333, 2333, 2333}}));
    EXPECT_EQ(CalcIndicator("ASI", THisData(bars.begin(), bars.begin() + 1)), (TTechValue{{0}}));
}

// A swing index beyond 64 bits cannot be rounded to an integer: the routine fails
// and the values stay as they were.
TEST(BandIndicators, AsiFailsOnASwingBeyond64Bits)
{
    const THisData bars = BarsOf({{1e30F, 2e30F, 1e30F, 1e30F}, {1e30F, 3e30F, 1e30F, 3e30F}});
    const TTechValue previous{{1, 2}};
    EXPECT_EQ(CalcOver(previous, "ASI", bars, {}), previous);
}

// ---- Small fixtures at the end of each warm-up ----

TEST(BandIndicators, BollFirstBands)
{
    // N = 2: middle (1 + 2) / 2 ... ; at bar 3 the squares of 4 - 6 and 8 - 6 sum to
    // 8, sd = 2, and the bands lie 2 x 1.805 (single) from 6.
    const THisData bars = BarsClosingAt({1, 2, 4, 8});
    const double width = 1.805F;
    const TTechValue values = CalcIndicator("BOLL", bars, {2});
    ExpectLinesNear({values[0], values[1], values[2]},
                    {{0, 1.5F, 3, 6}, {0, 0, 0, float(6 + 2 * width)}, {0, 0, 0, float(6 - 2 * width)}});
    EXPECT_NE(values[1][3], 6 + 2 * 2.0F) << "the width is 1.805, not 2";
}

TEST(BandIndicators, TrendFirstAverage)
{
    const TTechValue values = CalcIndicator("TREND", BarsClosingAt({1, 2, 3, 5}), {3, 10, 20});
    const double up = 0.1F;
    const double down = 0.2F;
    ExpectLinesNear({values[0], values[1], values[2]},
                    {{0, 0, 2, 10.0F / 3}, {0, 0, float(2 * (1 + up)), float(10.0 / 3 * (1 + up))},
                     {0, 0, float(2 * (1 - down)), float(10.0 / 3 * (1 - down))}});
}

// Every branch of the three-line trend: rising and falling closes with the flag set
// and cleared, a fall through line 2 clearing it and a rise above line 2 setting it.
TEST(BandIndicators, TwrLines)
{
    const TTechValue values =
        CalcIndicator("TWR", BarsClosingAt({10, 11, 10.5F, 12, 11.5F, 11, 11.2F, 10.8F, 12.5F}), {2});
    ExpectLinesNear(values, {{0, 10.5F, 10.75F, 11.25F, 11.75F, 11.25F, 11.1F, 11, 11.65F},
                             {10, 11, 11, 12, 12, 12, 11.2F, 11.2F, 12.5F},
                             {10, 10, 10.5F, 10.5F, 11.5F, 11.5F, 11.2F, 11.2F, 11.2F},
                             {10, 10, 10.5F, 10.5F, 11.5F, 11, 11, 10.8F, 10.8F}});
}

// N = 1. Bar 2's true range is |H - C| = 1.5, not its high-low range of 1.75; bar 4
// has no move, so its DX is 0 and ADXR[4] = (0 + 100) / 2.
TEST(BandIndicators, DmiFirstValues)
{
    const THisData bars = BarsOf({{9.5F, 10, 9, 9.5F},
                                  {9.5F, 11, 9.5F, 10.5F},
                                  {10.5F, 10.75F, 9, 9.25F},
                                  {9.25F, 11.5F, 9.5F, 11},
                                  {11, 11.5F, 10, 10.5F}});
    ExpectLinesNear(CalcIndicator("DMI", bars, {1}),
                    {{0, 100, 0, 50, 0}, {0, 0, 50 / 1.5F, 0, 0}, {0, 0, 100, 100, 0}, {0, 0, 0, 0, 50}});
}

// ---- Degenerate parameter items ----

enum class Outcome {
    Emptied,    // zero lines
    Unchanged,  // the routine fails: values keep what they held
    ZeroLines,  // the lines, all 0
    NoAverage,  // lines written except line 0
    Computed    // lines with values
};

struct HostileCase {
    const char* name;
    std::vector<std::int32_t> items;
    Outcome outcome;
};

TEST(BandIndicators, DegenerateItemsGiveTheResultOfTooFewBars)
{
    const THisData bars = RandomBars(30, 5);
    const std::vector<HostileCase> cases{
        {"BOLL", {0}, Outcome::Emptied},
        {"BOLL", {-1}, Outcome::Emptied},
        {"BOLL", {huge}, Outcome::Emptied},
        {"BOLL", {hugeNegative}, Outcome::Emptied},
        {"BOLL", {1}, Outcome::Computed},
        {"TREND", {0, 5, 5}, Outcome::Emptied},
        {"TREND", {-1, 5, 5}, Outcome::Emptied},
        {"TREND", {hugeNegative, 5, 5}, Outcome::Emptied},
        {"TREND", {huge, huge, huge}, Outcome::Emptied},
        {"TREND", {1, -1, huge}, Outcome::Computed},
        {"SAR", {0, 2, 20}, Outcome::ZeroLines},
        {"SAR", {-1, 2, 20}, Outcome::ZeroLines},
        {"SAR", {huge, 2, 20}, Outcome::ZeroLines},
        {"SAR", {hugeNegative, 2, 20}, Outcome::ZeroLines},
        {"SAR", {1, 2, 20}, Outcome::Computed},
        {"SAR", {10, -1, huge}, Outcome::Computed},
        {"SAR", {10}, Outcome::ZeroLines},
        {"TWR", {0}, Outcome::NoAverage},
        {"TWR", {-1}, Outcome::NoAverage},
        {"TWR", {hugeNegative}, Outcome::NoAverage},
        {"TWR", {huge}, Outcome::Emptied},
        {"TWR", {1}, Outcome::Computed},
        {"DMI", {0}, Outcome::Unchanged},
        {"DMI", {-1}, Outcome::Unchanged},
        {"DMI", {hugeNegative}, Outcome::Unchanged},
        {"DMI", {15}, Outcome::Unchanged},
        {"DMI", {huge}, Outcome::Emptied},
        {"DMI", {1}, Outcome::Computed},
        {"DMI", {}, Outcome::Unchanged},
    };
    const TTechValue previous{{1, 2}};
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + ::testing::PrintToString(c.items));
        // In-place routines keep what the values held, so only a failure is run over
        // values that hold something.
        const TTechValue values = c.outcome == Outcome::Unchanged ? CalcOver(previous, c.name, bars, c.items)
                                                                  : CalcIndicator(c.name, bars, c.items);
        switch (c.outcome) {
        case Outcome::Emptied:
            EXPECT_TRUE(values.empty());
            break;
        case Outcome::Unchanged:
            EXPECT_EQ(values, previous);
            break;
        case Outcome::ZeroLines:
            ASSERT_EQ(values.size(), 5U);
            EXPECT_TRUE(std::ranges::all_of(values, AllZero));
            break;
        case Outcome::NoAverage:
            ASSERT_EQ(values.size(), 4U);
            EXPECT_TRUE(AllZero(values[0]));
            EXPECT_FALSE(AllZero(values[1]));
            break;
        case Outcome::Computed:
            ASSERT_GE(values.size(), 4U);
            EXPECT_FALSE(AllZero(values[0]));
            for (const auto& line : values)
                EXPECT_TRUE(std::ranges::all_of(line, [](float v) { return std::isfinite(v); }));
            break;
        }
    }
}

// ---- BOLL against the textbook bands ----

// Middle: the simple average of the last N closes; bands: 1.805 population standard
// deviations of those closes around it.
TEST(BandIndicators, BollMatchesTheTextbookBandsAfterWarmUp)
{
    const THisData bars = RandomBars(400, 6);
    const std::size_t n = 20;
    const TTechValue values = CalcIndicator("BOLL", bars, {static_cast<std::int32_t>(n)});
    for (std::size_t i = 2 * n - 1; i < bars.size(); ++i) {
        double sum = 0;
        for (std::size_t k = i + 1 - n; k <= i; ++k)
            sum += bars[k].Close;
        const double mean = sum / n;
        double squares = 0;
        for (std::size_t k = i + 1 - n; k <= i; ++k)
            squares += (bars[k].Close - mean) * (bars[k].Close - mean);
        const double deviation = std::sqrt(squares / n);
        EXPECT_NEAR(values[0][i], mean, 1e-5 * mean) << i;
        EXPECT_NEAR(values[1][i], mean + 1.805 * deviation, 1e-5 * mean) << i;
        EXPECT_NEAR(values[2][i], mean - 1.805 * deviation, 1e-5 * mean) << i;
    }
}

using Extended = long double;

// The bands as their definition reads, from the routine's own middle line: each
// window's squares summed in single precision, one window after the other.
TEST(BandIndicators, BollBandsEqualTheirDirectSumsToTheBit)
{
    const THisData bars = RandomBars(2000, 8);
    for (const std::size_t n : {1U, 2U, 20U, 60U}) {
        SCOPED_TRACE("N = " + std::to_string(n));
        const TTechValue values = CalcIndicator("BOLL", bars, {static_cast<std::int32_t>(n)});
        const std::vector<float>& middle = values[0];
        for (std::size_t i = 2 * n - 1; i < bars.size(); ++i) {
            float squares = 0;
            for (std::size_t k = i + 1 - n; k <= i; ++k) {
                const Extended deviation = bars[k].Close - Extended{middle[i]};
                squares = static_cast<float>(squares + deviation * deviation);
            }
            const Extended sd = std::sqrt(squares / Extended(n));
            ASSERT_EQ(values[1][i], static_cast<float>(sd * Extended{1.805F} + middle[i])) << i;
            ASSERT_EQ(values[2][i], static_cast<float>(middle[i] - sd * Extended{1.805F})) << i;
        }
    }
}

// ---- DMI's window sums from running totals against the sums term by term ----

// DMI as its definition reads: each window summed again, in single precision.
TTechValue DirectDmi(const THisData& bars, std::size_t n)
{
    const std::size_t count = bars.size();
    TTechValue lines(4, std::vector<float>(count, 0.0F));
    std::vector<float>& pdi = lines[0];
    std::vector<float>& mdi = lines[1];
    std::vector<float>& adx = lines[2];
    std::vector<float>& adxr = lines[3];
    for (std::size_t p = n; p < count; ++p) {
        float trs = 0, dmp = 0, dmm = 0;
        for (std::size_t i = p + 1 - n; i <= p; ++i) {
            const THisDataItem& bar = bars[i];
            const THisDataItem& before = bars[i - 1];
            const auto first = static_cast<float>(
                std::max(std::abs(Extended{bar.Close} - bar.Low), std::abs(Extended{bar.High} - bar.Close)));
            trs = static_cast<float>(trs + std::max(Extended{first}, std::abs(Extended{bar.Low} - before.Close)));
            if (bar.High > before.High)
                dmp = static_cast<float>(dmp + (Extended{bar.High} - before.High));
            if (before.Low > bar.Low)
                dmm = static_cast<float>(dmm + (Extended{before.Low} - bar.Low));
        }
        pdi[p] = trs != 0 ? static_cast<float>(dmp * Extended(100) / trs) : 0.0F;
        mdi[p] = trs != 0 ? static_cast<float>(dmm * Extended(100) / trs) : 0.0F;
    }
    const auto dx = [&](std::size_t i) -> Extended {
        const Extended sum = Extended{pdi[i]} + mdi[i];
        return sum == 0 ? 0 : std::abs((Extended{pdi[i]} - mdi[i]) * 100) / std::abs(sum);
    };
    float first = 0;
    for (std::size_t i = n + 1; i <= 2 * n; ++i)
        first = static_cast<float>(first + dx(i));
    adx[2 * n] = static_cast<float>(first / Extended(n));
    for (std::size_t j = 2 * n + 1; j < count; ++j)
        adx[j] = static_cast<float>(((Extended(n) - 1) * adx[j - 1] + dx(j)) / n);
    for (std::size_t k = 3 * n + 1; k < count; ++k)
        adxr[k] = static_cast<float>((Extended{adx[k]} + adx[k - n]) / 2);
    return lines;
}

// Bars around `level` whose ranges are `swing` times the price at the most, with a
// few bars of zeros among them when `withZeros`.
THisData SwingingBars(std::size_t n, std::uint32_t seed, float level, float swing, bool withZeros)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> move(-swing, swing);
    std::uniform_real_distribution<float> reach(0.0F, swing);
    std::uniform_int_distribution<int> zero(0, 97);
    THisData bars;
    float close = level;
    for (std::size_t i = 0; i < n; ++i) {
        const float open = close;
        close = std::max(level * 0.01F, close * (1 + move(random)));
        const float high = std::max(open, close) * (1 + reach(random));
        const float low = std::min(open, close) * (1 - reach(random) / 2);
        if (withZeros && zero(random) == 0)
            bars.push_back({20240102, 0, 250.0F + 3.1F * float(i), 250.0F - 1.0F + 3.1F * float(i), 250.0F - 0.5F + 3.1F * float(i), 0, 0});
        else
            bars.push_back({20240102, open, high, low, close, 0, 0});
    }
    return bars;
}

TEST(BandIndicators, DmiEqualsItsDirectSumsToTheBit)
{
    struct Series {
        const char* what;
        THisData bars;
    };
    const std::vector<Series> series{
        {"day bars around 10", SwingingBars(3000, 11, 10, 0.02F, false)},
        {"wild swings around 3000 (windows summed directly)", SwingingBars(3000, 12, 3000, 0.5F, false)},
        {"cheap prices with suspended bars", SwingingBars(3000, 13, 0.8F, 0.05F, true)},
        {"prices too far apart for totals", [] {
             THisData bars = SwingingBars(600, 14, 50, 0.03F, false);
             bars[300] = {20240102, 1e-9F, 2e-9F, 1e-9F, 1.5e-9F, 0, 0};
             return bars;
         }()},
        {"random walk", RandomBars(3000, 15)},
    };
    for (const Series& s : series)
        for (const std::size_t n : {1U, 2U, 14U, 30U}) {
            SCOPED_TRACE(std::string(s.what) + ", N = " + std::to_string(n));
            EXPECT_EQ(CalcIndicator("DMI", s.bars, {static_cast<std::int32_t>(n)}), DirectDmi(s.bars, n));
        }
}

// ---- BOLL's and TREND's window sums, added side by side, against each window alone ----

// Closes on a grid of cents, which make sums that land exactly between two floats.
THisData CentBars(std::size_t n, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> tick(-3, 3);
    THisData bars;
    int cents = 1000;
    for (std::size_t i = 0; i < n; ++i) {
        cents = std::clamp(cents + tick(random), 900, 1100);
        const float close = static_cast<float>(cents / 100.0);
        bars.push_back({20240102, close, close, close, close, 0, 0});
    }
    return bars;
}

TEST(BandIndicators, WindowSumsEqualEachWindowSummedAloneToTheBit)
{
    const std::vector<std::pair<std::string, THisData>> kinds = {
        {"random walk near 10", RandomBars(3000, 8)},
        {"cents", CentBars(3000, 9)},
        {"wild swings around 3000 with zeros", SwingingBars(3000, 12, 3000, 0.5F, true)},
        {"tiny prices", SwingingBars(3000, 13, 1e-6F, 0.2F, false)},
    };
    for (const auto& [kind, bars] : kinds)
        for (const std::size_t n : {1U, 3U, 20U, 61U, 64U, 65U}) {
            SCOPED_TRACE(kind + ", N = " + std::to_string(n));
            const TTechValue boll = CalcIndicator("BOLL", bars, {static_cast<std::int32_t>(n)});
            const TTechValue trend = CalcIndicator("TREND", bars, {static_cast<std::int32_t>(n), 5, 5});
            for (std::size_t i = n - 1; i < bars.size(); ++i) {
                float squares = 0;
                float sum = 0;
                for (std::size_t k = i + 1 - n; k <= i; ++k) {
                    const Extended deviation = bars[k].Close - Extended{boll[0][i]};
                    squares = static_cast<float>(squares + deviation * deviation);
                    sum = static_cast<float>(Extended{sum} + bars[k].Close);
                }
                ASSERT_EQ(trend[0][i], static_cast<float>(sum / Extended(n))) << i;
                if (i < 2 * n - 1)
                    continue;
                const Extended sd = std::sqrt(squares / Extended(n));
                ASSERT_EQ(boll[1][i], static_cast<float>(sd * Extended{1.805F} + boll[0][i])) << i;
                ASSERT_EQ(boll[2][i], static_cast<float>(boll[0][i] - sd * Extended{1.805F})) << i;
            }
        }
}

}  // namespace
}  // namespace GraphKit
