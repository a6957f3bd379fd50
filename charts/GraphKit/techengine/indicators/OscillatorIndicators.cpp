// The momentum and overbought/oversold indicators. Each reads the parameter entry
// of its own name; arithmetic is carried at 80 bits and every stored value is
// rounded once to a float, in the order of operations each formula is given in.
#include "GraphKit/techengine/indicators/IndicatorFamilies.h"

#include "GraphKit/techengine/indicators/detail/IndicatorSteps.h"
#include "GraphKit/techengine/TechValueFields.h"
#include "GraphKit/techengine/indicators/OscillatorLines.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace GraphKit::oscillator {

namespace {

// The bars from `period` on, the first that have a bar `period` before them; none
// for a negative period, which would look past the last bar.
std::size_t FirstWithBarBefore(std::int32_t period, std::size_t count)
{
    return period < 0 ? count : static_cast<std::size_t>(period);
}

// The highest high and lowest low of the last `period` bars.
struct TPriceRange {
    TPriceRange(const THisData& bars, std::int32_t period)
        : Highest(CalcHHV(GetFieldArray(bars, &THisDataItem::High), period)),
          Lowest(CalcLLV(GetFieldArray(bars, &THisDataItem::Low), period))
    {
    }

    TSingleDynArray Highest;
    TSingleDynArray Lowest;
};

// (x - lowest) / (highest - lowest) * 100 of each bar, the value before where the
// highest and lowest are equal.
TSingleDynArray RangePosition(std::span<const float> x, const TPriceRange& range)
{
    TSingleDynArray line(x.size());
    FillCarrying(
        line, 0, [&](std::size_t i) { return range.Highest[i] != range.Lowest[i]; },
        [&](std::size_t i) {
            const Extended lowest = range.Lowest[i];
            return (x[i] - lowest) / (range.Highest[i] - lowest) * 100;
        });
    return line;
}

void CalcMTM(const TTechCalcInput& input, TTechValue& values)
{
    const THisData& bars = input.Bars;
    const auto [period, average] = SizeThenReadItems<2>(input, values, 2, QStringLiteral("MTM"));
    for (std::size_t i = FirstWithBarBefore(period, bars.size()); i < bars.size(); ++i)
        values[0][i] = static_cast<float>(Extended{bars[i].Close} - bars[i - period].Close);
    values[1] = CalcMA(values[0], average);
}

void CalcROC(const TTechCalcInput& input, TTechValue& values)
{
    const THisData& bars = input.Bars;
    const auto [period, average] = SizeThenReadItems<2>(input, values, 2, QStringLiteral("ROC"));
    const auto lag = period;  // a lambda may not capture a structured binding before Clang 16
    const auto before = [&](std::size_t i) { return bars[i - lag].Close; };
    FillCarrying(
        values[0], FirstWithBarBefore(period, bars.size()), [&](std::size_t i) { return before(i) != 0; },
        [&](std::size_t i) { return (Extended{bars[i].Close} - before(i)) * 100 / before(i); });
    values[1] = CalcMA(values[0], average);
}

void CalcOSC(const TTechCalcInput& input, TTechValue& values)
{
    const THisData& bars = input.Bars;
    const auto [period, smoothing] = SizeThenReadItems<2>(input, values, 2, QStringLiteral("OSC"));
    const std::vector<float> closes = Closes(bars);
    const TSingleDynArray average = CalcMA(closes, period);
    for (std::size_t i = 0; i < closes.size(); ++i)
        values[0][i] = static_cast<float>((Extended{closes[i]} - average[i]) * 100);
    values[1] = CalcSeededEMA(values[0], smoothing);
}

void CalcBIAS(const TTechCalcInput& input, TTechValue& values)
{
    const auto periods = ParamItems<3>(input, QStringLiteral("BIAS"));
    const std::vector<float> closes = Closes(input.Bars);
    TTechValue result;
    for (const std::int32_t period : periods)
        result.push_back(CalcBiasLine(closes, period));
    values = std::move(result);
}

// The rises and falls of the closes and their smoothed forms, kept by each thread
// from one call to the next: a long history is then neither allocated nor zeroed
// again on every call.
struct TRelativeStrengthScratch {
    TSingleDynArray rises;
    TSingleDynArray falls;
    TSingleDynArray up;
    TSingleDynArray down;

    // Sized to count values, with what they held left in place.
    static TRelativeStrengthScratch& ForThisThread(std::size_t count)
    {
        thread_local TRelativeStrengthScratch scratch;
        for (TSingleDynArray* line : {&scratch.rises, &scratch.falls, &scratch.up, &scratch.down})
            line->resize(count);
        return scratch;
    }
};

// The rises and falls of the closes from bar to bar, 0 at the first bar.
void FillMoves(const THisData& bars, TRelativeStrengthScratch& moves)
{
    if (bars.empty())
        return;
    moves.rises[0] = 0.0F;
    moves.falls[0] = 0.0F;
    for (std::size_t i = 1; i < bars.size(); ++i) {
        const float change = DifferenceOfFloats(bars[i].Close, bars[i - 1].Close);
        moves.rises[i] = IIF(change >= 0, change, 0.0F);
        moves.falls[i] = IIF(change < 0, -change, 0.0F);
    }
}

// float(part * 100 / total) at 80 bits, from double where that decides it: part * 100
// is exact in both, and quotients rounded at 53 and at 64 bits round to the same
// float unless the double one is itself a midpoint between floats (a midpoint
// nearer the exact quotient would be a nearer double). Those, and quotients outside
// the normal floats, take the 80-bit division.
float RisePercentOf(float part, float total)
{
    const double quotient = static_cast<double>(part) * 100 / total;
    constexpr std::uint64_t belowFloat = (std::uint64_t{1} << 29) - 1;
    const bool onMidpoint = (std::bit_cast<std::uint64_t>(quotient) & belowFloat) == (belowFloat + 1) / 2;
    const double size = std::fabs(quotient);
    if (quotient == 0 || (!onMidpoint && size >= std::numeric_limits<float>::min() &&
                          size <= std::numeric_limits<float>::max()))
        return static_cast<float>(quotient);
    return static_cast<float>(Extended{part} * 100 / total);
}

// RSI of one period from the rises and falls, into line.
void RelativeStrength(std::int32_t period, TRelativeStrengthScratch& moves, TSingleDynArray& line)
{
    const TSingleDynArray& up = moves.up;
    const TSingleDynArray& down = moves.down;
    CalcWeightedSMAPairInto(moves.rises, moves.falls, period, 1, moves.up, moves.down);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const float total = SumOfFloats(up[i], down[i]);
        line[i] = total != 0 ? RisePercentOf(up[i], total) : i == 0 ? 0.0F : line[i - 1];
    }
}

// Two RSI lines and the average of the first; a second period equal to the first
// gives the first line again.
void CalcRSI(const TTechCalcInput& input, TTechValue& values)
{
    const THisData& bars = input.Bars;
    const auto [period1, period2, average] = SizeThenReadItems<3>(input, values, 3, QStringLiteral("RSI"));
    TRelativeStrengthScratch& moves = TRelativeStrengthScratch::ForThisThread(bars.size());
    FillMoves(bars, moves);
    RelativeStrength(period1, moves, values[0]);
    if (period2 == period1)
        values[1] = values[0];
    else
        RelativeStrength(period2, moves, values[1]);
    CalcMAInto(values[0], average, values[2]);
}

// The raw stochastic value of KDJ: distance above the lowest low and the range,
// each kept as a float, then their ratio.
TSingleDynArray RawStochastic(const THisData& bars, const TPriceRange& range)
{
    const auto width = [&](std::size_t i) { return static_cast<float>(Extended{range.Highest[i]} - range.Lowest[i]); };
    TSingleDynArray line(bars.size());
    FillCarrying(
        line, 0, [&](std::size_t i) { return width(i) != 0; },
        [&](std::size_t i) {
            const auto above = static_cast<float>(Extended{bars[i].Close} - range.Lowest[i]);
            return Extended{above} / width(i) * 100;
        });
    return line;
}

// The next value of a smoothing that weighs the new value 1 / weight.
Extended Smoothed(float value, float before, std::int32_t weight)
{
    return Extended{value} / weight + (Extended(weight) - 1) * before / weight;
}

void CalcKDJ(const TTechCalcInput& input, TTechValue& values)
{
    const THisData& bars = input.Bars;
    const auto [period, kWeight, dWeight] = SizeThenReadItems<3>(input, values, 3, QStringLiteral("KDJ"));
    if (kWeight == 0 || dWeight == 0)
        return;
    const TSingleDynArray rsv = RawStochastic(bars, TPriceRange(bars, period));
    TSingleDynArray& k = values[0];
    TSingleDynArray& d = values[1];
    for (std::size_t i = 1; i < bars.size(); ++i) {
        k[i] = static_cast<float>(Smoothed(rsv[i], k[i - 1], kWeight));
        d[i] = static_cast<float>(Smoothed(k[i], d[i - 1], dWeight));
        values[2][i] = static_cast<float>(3 * Extended{k[i]} - 2 * Extended{d[i]});
    }
}

void CalcSLOWKD(const TTechCalcInput& input, TTechValue& values)
{
    const THisData& bars = input.Bars;
    const auto [period, fast, slow, average] = SizeThenReadItems<4>(input, values, 2, QStringLiteral("SLOWKD"));
    values[0] = CalcSeededEMA(CalcSeededEMA(RangePosition(Closes(bars), TPriceRange(bars, period)), fast), slow);
    values[1] = CalcMA(values[0], average);
}

// The one line of an indicator over windows of `period` bars, made by lineOf(window);
// no output at all without a window and one bar more.
template <typename LineOf>
void SetWindowedLine(TTechValue& values, std::size_t count, std::int32_t period, LineOf lineOf)
{
    if (HasWindowAndOneMore(period, count))
        values = TTechValue{lineOf(static_cast<std::size_t>(period))};
    else
        values.clear();
}

TSingleDynArray WilliamsLine(const THisData& bars, std::size_t window)
{
    const TPriceRange range(bars, static_cast<std::int32_t>(window));
    TSingleDynArray line(bars.size(), 0.0F);
    for (std::size_t i = window - 1; i < bars.size(); ++i) {
        const Extended width = Extended{range.Highest[i]} - range.Lowest[i];
        if (width != 0)
            line[i] = static_cast<float>((Extended{range.Highest[i]} - bars[i].Close) * 100 / width);
    }
    return line;
}

void CalcWR(const TTechCalcInput& input, TTechValue& values)
{
    const auto [period] = ParamItems<1>(input, QStringLiteral("WR"));
    SetWindowedLine(values, input.Bars.size(), period,
                    [&](std::size_t window) { return WilliamsLine(input.Bars, window); });
}

// (O + H + L + C) / 4, the open taking part.
Extended TypicalPrice(const THisDataItem& bar)
{
    return (Extended{bar.Open} + bar.High + bar.Low + bar.Close) / 4;
}

void CalcCCI(const TTechCalcInput& input, TTechValue& values)
{
    const THisData& bars = input.Bars;
    const auto [period, average] = SizeThenReadItems<2>(input, values, 4, QStringLiteral("CCI"));
    const std::vector<float> closes = Closes(bars);
    const TSingleDynArray mean = CalcMA(closes, period);
    TSingleDynArray deviation(closes.size());
    for (std::size_t i = 0; i < closes.size(); ++i)
        deviation[i] = static_cast<float>(std::fabs(Extended{mean[i]} - closes[i]));
    // The divisor of each bar: the mean deviation times 0.015, kept as a float.
    TSingleDynArray scale = CalcMA(deviation, period);
    for (float& value : scale)
        value = static_cast<float>(value * 0.015L);
    FillCarrying(
        values[0], 0, [&](std::size_t i) { return scale[i] != 0; },
        [&](std::size_t i) { return (TypicalPrice(bars[i]) - mean[i]) / scale[i]; });
    values[1] = CalcMA(values[0], average);
    TSingleDynArray2 states = CalcCCIStates(values[0]);
    values[2] = std::move(states[0]);
    values[3] = std::move(states[1]);
}

TSingleDynArray PsychologicalLine(const THisData& bars, std::size_t window)
{
    const auto rose = [&bars](std::size_t i) { return bars[i].Close > bars[i - 1].Close ? 1 : 0; };
    std::int64_t ups = 0;
    for (std::size_t i = 1; i <= window; ++i)
        ups += rose(i);
    // The count of the first window is not shown: the line starts one bar later.
    TSingleDynArray line(bars.size(), 0.0F);
    for (std::size_t j = window + 1; j < bars.size(); ++j) {
        ups += rose(j) - rose(j - window);
        line[j] = static_cast<float>(Extended(ups) * 100 / Extended(window));
    }
    return line;
}

void CalcPSY(const TTechCalcInput& input, TTechValue& values)
{
    const auto [period] = ParamItems<1>(input, QStringLiteral("PSY"));
    SetWindowedLine(values, input.Bars.size(), period,
                    [&](std::size_t window) { return PsychologicalLine(input.Bars, window); });
}

void CalcCYHT(const TTechCalcInput& input, TTechValue& values)
{
    const THisData& bars = input.Bars;
    const auto [period, fast, slow] = SizeThenReadItems<3>(input, values, 2, QStringLiteral("CYHT"));
    TSingleDynArray weighted(bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const THisDataItem& bar = bars[i];
        weighted[i] = static_cast<float>((2 * Extended{bar.Close} + bar.High + bar.Low + bar.Open) / 5);
    }
    values[0] = CalcSeededEMA(RangePosition(weighted, TPriceRange(bars, period)), fast);
    values[1] = CalcSeededEMA(values[0], slow);
}

}  // namespace

}  // namespace GraphKit::oscillator

namespace GraphKit {

void RegisterOscillatorIndicators(TTechDispatchTable& routines)
{
    using namespace oscillator;
    routines.Register(QStringLiteral("MTM"), CalcMTM);
    routines.Register(QStringLiteral("ROC"), CalcROC);
    routines.Register(QStringLiteral("OSC"), CalcOSC);
    routines.Register(QStringLiteral("BIAS"), CalcBIAS);
    routines.Register(QStringLiteral("RSI"), CalcRSI);
    routines.Register(QStringLiteral("KDJ"), CalcKDJ);
    routines.Register(QStringLiteral("SLOWKD"), CalcSLOWKD);
    routines.Register(QStringLiteral("WR"), CalcWR);
    routines.Register(QStringLiteral("CCI"), CalcCCI);
    routines.Register(QStringLiteral("PSY"), CalcPSY);
    routines.Register(QStringLiteral("CYHT"), CalcCYHT);
}

}  // namespace GraphKit
