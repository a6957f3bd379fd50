#include "GraphKit/techengine/TechValueFields.h"
#include "GraphKit/techengine/indicators/VolumeSeries.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

// The indicators that measure buying and selling energy from the bars' ranges:
// MASS, ACD, BRAR and CR.
namespace GraphKit::volume {
namespace {

// Four floats added lane by lane in one instruction.
using TFloatLanes = float __attribute__((vector_size(16)));
constexpr std::size_t floatLanes = sizeof(TFloatLanes) / sizeof(float);

// The float sums of Vectors * 4 neighbouring windows, each over `window` terms
// from terms[lane] on; the lanes are unrolled so that the sums stay in registers.
template <std::size_t Vectors>
void SumWindows(const float* terms, std::size_t window, float* out)
{
    std::array<TFloatLanes, Vectors> sums{};
    for (std::size_t k = 0; k < window; ++k) {
#pragma GCC unroll 8
        for (std::size_t v = 0; v < Vectors; ++v) {
            TFloatLanes next;
            std::memcpy(&next, terms + k + v * floatLanes, sizeof next);
            sums[v] += next;
        }
    }
    std::memcpy(out, sums.data(), sizeof sums);
}

// The float sum of one window.
float SumWindow(const float* terms, std::size_t window)
{
    float sum = 0.0F;
    for (std::size_t k = 0; k < window; ++k)
        sum += terms[k];
    return sum;
}

// For every i >= window: x[i-window+1] + ... + x[i] added one after another into
// a float variable starting at 0; positions before window hold 0. Two floats
// added at 80 bits and rounded to float give the float sum itself (64 bits are
// more than twice 24 + 2), so the sums are taken in float, 16 neighbouring
// windows side by side.
TSingleDynArray TrailingFloatSums(std::span<const float> x, std::size_t window)
{
    constexpr std::size_t vectors = 4;
    constexpr std::size_t lanes = vectors * floatLanes;
    const std::size_t count = x.size();
    TSingleDynArray sums(count, 0.0F);
    if (window >= count)
        return sums;
    const std::size_t windows = count - window;
    std::size_t r = 0;
    for (; r + lanes <= windows; r += lanes)
        SumWindows<vectors>(x.data() + r + 1, window, sums.data() + window + r);
    for (; r < windows; ++r)
        sums[window + r] = SumWindow(x.data() + r + 1, window);
    return sums;
}

// numerator / denominator of the window sums at each i >= window times scale;
// the value before where the denominator's sum is 0.
TSingleDynArray RatioOfWindowSums(std::span<const float> numerators, std::span<const float> denominators,
                                  std::size_t window, Extended scale)
{
    const TSingleDynArray upper = TrailingFloatSums(numerators, window);
    const TSingleDynArray lower = TrailingFloatSums(denominators, window);
    return Carrying(
        upper.size(), window, [&](std::size_t i) { return lower[i] != 0; },
        [&](std::size_t i) { return upper[i] / Extended{lower[i]} * scale; });
}

// The window of BRAR and CR, item 0 of its entry, when bars remain after it; a
// period below 1 has none (it would start before bar 0).
std::optional<std::size_t> TrailingWindow(const TTechCalcInput& input, const QString& name)
{
    const std::int32_t period = input.ParamItem(name, 0);
    if (!HasWindowAndOneMore(period, input.Bars.size()))
        return std::nullopt;
    return static_cast<std::size_t>(period);
}

void CalcMASS(const TTechCalcInput& input, TTechValue& values)
{
    const auto [emaPeriod, sumPeriod] = ParamItems<2>(input, QStringLiteral("MASS"));
    const THisData& bars = input.Bars;
    const std::size_t count = bars.size();
    // A sum period below 1 would start the sum before bar 0.
    if (FewerBarsThan(count, std::max(emaPeriod, sumPeriod)) || sumPeriod < 1) {
        values.clear();
        return;
    }
    const TSingleDynArray single = XEMA(BarRanges(bars), emaPeriod);
    if (single.empty())
        return;
    const TSingleDynArray twice = XEMA(single, emaPeriod);
    std::vector<float> ratios(count, 0.0F);
    for (std::size_t j = 0; j < twice.size(); ++j)
        ratios[j] = twice[j] == 0 ? 0.0F : static_cast<float>(single[j] / Extended{twice[j]});
    const auto window = static_cast<std::size_t>(sumPeriod);
    TSingleDynArray mass(count, 0.0F);
    float sum = 0.0F;
    for (std::size_t k = 0; k < window; ++k)
        sum += ratios[k];
    mass[window - 1] = sum;
    for (std::size_t l = window; l < count; ++l) {
        sum = static_cast<float>(Extended{sum} + ratios[l] - ratios[l - window]);
        mass[l] = sum;
    }
    values = {std::move(mass)};
}

void CalcACD(const TTechCalcInput& input, TTechValue& values)
{
    const THisData& bars = input.Bars;
    const std::size_t count = bars.size();
    SizeTechValue(values, 2, count);
    const std::int32_t period = input.ParamItem(QStringLiteral("ACD"), 0);
    std::vector<float> moves(count, 0.0F);
    for (std::size_t i = 1; i < count; ++i) {
        const float close = bars[i].Close;
        const float previousClose = bars[i - 1].Close;
        const float reference = IIF(close > previousClose, std::min(previousClose, bars[i].Low),
                                    std::max(previousClose, bars[i].High));
        const auto move = static_cast<float>(Extended{close} - reference);
        moves[i] = IIF(close == previousClose, 0.0F, move);
    }
    values[0] = CalcSum(moves, 0);
    values[1] = CalcSeededEMA(values[0], period);
}

void CalcBRAR(const TTechCalcInput& input, TTechValue& values)
{
    const std::optional<std::size_t> window = TrailingWindow(input, QStringLiteral("BRAR"));
    if (!window) {
        values.clear();
        return;
    }
    const THisData& bars = input.Bars;
    const std::size_t count = bars.size();
    std::vector<float> buyPower(count, 0.0F);
    std::vector<float> sellPower(count, 0.0F);
    std::vector<float> upFromOpen(count, 0.0F);
    std::vector<float> downFromOpen(count, 0.0F);
    for (std::size_t i = 1; i < count; ++i) {
        const THisDataItem& bar = bars[i];
        const float previousClose = bars[i - 1].Close;
        // The tests take the bar's own close, the amounts the previous close.
        buyPower[i] = bar.High > bar.Close ? bar.High - previousClose : 0.0F;
        sellPower[i] = bar.Close > bar.Low ? previousClose - bar.Low : 0.0F;
        upFromOpen[i] = bar.High - bar.Open;
        downFromOpen[i] = bar.Open - bar.Low;
    }
    // Both ratios are doubled, the scale this system's traders know.
    constexpr Extended doubledPercent = 2 * 100;
    values = {RatioOfWindowSums(buyPower, sellPower, *window, doubledPercent),
              RatioOfWindowSums(upFromOpen, downFromOpen, *window, doubledPercent)};
}

void CalcCR(const TTechCalcInput& input, TTechValue& values)
{
    const std::optional<std::size_t> window = TrailingWindow(input, QStringLiteral("CR"));
    if (!window) {
        values.clear();
        return;
    }
    const THisData& bars = input.Bars;
    const std::size_t count = bars.size();
    const std::array<std::int32_t, 5> items = ParamItems<5>(input, QStringLiteral("CR"));
    std::vector<float> above(count, 0.0F);
    std::vector<float> below(count, 0.0F);
    for (std::size_t i = 1; i < count; ++i) {
        const Extended previousMid = (Extended{bars[i - 1].High} + bars[i - 1].Low) / 2;
        const Extended up = bars[i].High - previousMid;
        const Extended down = previousMid - bars[i].Low;
        above[i] = up > 0 ? static_cast<float>(up) : 0.0F;
        below[i] = down > 0 ? static_cast<float>(down) : 0.0F;
    }
    TTechValue lines{RatioOfWindowSums(above, below, *window, 100)};
    for (const std::int32_t averagePeriod : std::span(items).subspan(1))
        lines.push_back(PMA(lines[0], averagePeriod));
    values = std::move(lines);
}

}  // namespace

void RegisterEnergyIndicators(TTechDispatchTable& routines)
{
    routines.Register(QStringLiteral("MASS"), CalcMASS);
    routines.Register(QStringLiteral("ACD"), CalcACD);
    routines.Register(QStringLiteral("BRAR"), CalcBRAR);
    routines.Register(QStringLiteral("CR"), CalcCR);
}

}  // namespace GraphKit::volume
