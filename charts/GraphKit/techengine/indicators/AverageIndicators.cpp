#include "GraphKit/techengine/indicators/IndicatorFamilies.h"

#include "GraphKit/techengine/indicators/detail/IndicatorSteps.h"
#include "GraphKit/techengine/TechValueFields.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <span>

// The indicators built from moving averages of prices. Each computes at 80 bits
// (long double) and rounds every stored value once to a float.
namespace GraphKit {

// The library compiles its files in batches, so the names of this file live in a
// namespace of their own.
namespace AverageFamily {
namespace {

// r[i] = a[i] - b[i] at every index, each difference rounded once; r may be a.
void SubtractInto(std::span<const float> a, std::span<const float> b, std::span<float> r)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        r[i] = DifferenceOfFloats(a[i], b[i]);
}

// The same with a reused for the result.
TSingleDynArray Subtracted(TSingleDynArray a, std::span<const float> b)
{
    SubtractInto(a, b, a);
    return a;
}

// One step of the exponential average EXPMA draws: (x - r) * 2 / (period + 1) + r.
// Doubling the difference is exact, so dividing it by half the divisor rounds the
// same and saves a multiplication on the chain of steps. Unlike XEMA (ZorControl's
// TEMA::CalcEMA) the factor is not rounded to a float and one value suffices.
class TExpmaStep {
public:
    explicit TExpmaStep(Extended periodPlusOne) : halfDivisor_(periodPlusOne / 2) {}

    float operator()(float value, float previous) const
    {
        return static_cast<float>((value - Extended{previous}) / halfDivisor_ + previous);
    }

private:
    Extended halfDivisor_;
};

// EXPMA's two averages, started at the first close. They are computed side by side:
// each step waits for the one before, and the two chains of steps overlap.
void FillExpmaLines(std::span<const float> closes, TExpmaStep fastStep, TExpmaStep slowStep, TTechValue& values)
{
    std::vector<float>& fast = values[0];
    std::vector<float>& slow = values[1];
    if (closes.empty())
        return;
    fast[0] = slow[0] = closes[0];
    for (std::size_t i = 1; i < closes.size(); ++i) {
        fast[i] = fastStep(closes[i], fast[i - 1]);
        slow[i] = slowStep(closes[i], slow[i - 1]);
    }
}

void CalcEXPMA(const TTechCalcInput& input, TTechValue& values)
{
    const auto [fastPeriod, slowPeriod] = SizeThenReadItems<2>(input, values, 6, QStringLiteral("EXPMA"));
    const Extended fastPlusOne = Extended(fastPeriod) + 1;
    const Extended slowPlusOne = Extended(slowPeriod) + 1;
    CopyBarPrices(input.Bars, values, 2);
    // A period of -1 divides by zero and a lower one makes the average overflow:
    // either fails the routine, with the price lines written.
    if (fastPlusOne <= 0 || slowPlusOne <= 0)
        throw ETechCalcError("EXPMA period below 0");
    FillExpmaLines(values[5], TExpmaStep(fastPlusOne), TExpmaStep(slowPlusOne), values);
}

// DMA: the spread of a short and a long average of the closes (line 0) and the
// average of that spread (line 1).
void CalcDMA(const TTechCalcInput& input, TTechValue& values)
{
    const auto [shortPeriod, longPeriod, spreadPeriod] = SizeThenReadItems<3>(input, values, 2, QStringLiteral("DMA"));
    const TSingleDynArray closes = Closes(input.Bars);
    values[0] = Subtracted(CalcMA(closes, shortPeriod), CalcMA(closes, longPeriod));
    values[1] = CalcMA(values[0], spreadPeriod);
}

// MACD draws the same spread and its average with exponential averages, and their
// difference (line 2); the short and the long average are taken side by side.
void CalcMACD(const TTechCalcInput& input, TTechValue& values)
{
    const auto [shortPeriod, longPeriod, spreadPeriod] = SizeThenReadItems<3>(input, values, 3, QStringLiteral("MACD"));
    TSingleDynArray longAverage;
    CalcSeededEMAPair(Closes(input.Bars), shortPeriod, longPeriod, values[0], longAverage);
    SubtractInto(values[0], longAverage, values[0]);
    values[1] = CalcSeededEMA(values[0], spreadPeriod);
    SubtractInto(values[0], values[1], values[2]);
}

// The change of tr from each bar to the next in percent; after a zero average the
// value before is repeated.
TSingleDynArray PercentChanges(std::span<const float> tr)
{
    TSingleDynArray r(tr.size(), 0.0F);
    for (std::size_t i = 1; i < tr.size(); ++i)
        r[i] = tr[i - 1] == 0 ? r[i - 1] : static_cast<float>((tr[i] - Extended{tr[i - 1]}) / tr[i - 1] * 100);
    return r;
}

void CalcTRIX(const TTechCalcInput& input, TTechValue& values)
{
    const auto [period, averagePeriod] = SizeThenReadItems<2>(input, values, 2, QStringLiteral("TRIX"));
    const TSingleDynArray closes = Closes(input.Bars);
    const TSingleDynArray tripleAverage =
        CalcSeededEMA(CalcSeededEMA(CalcSeededEMA(closes, period), period), period);
    values[0] = PercentChanges(tripleAverage);
    values[1] = CalcMA(values[0], averagePeriod);
}

void CalcB3612(const TTechCalcInput& input, TTechValue& values)
{
    const TSingleDynArray closes = Closes(input.Bars);
    if (closes.size() < 12) {
        values.clear();
        return;
    }
    // Index 0 of both lines is 0: none of the averages has a value there.
    TSingleDynArray average6 = PMA(closes, 6);
    TTechValue result(2);
    result[0] = Subtracted(PMA(closes, 3), average6);
    result[1] = Subtracted(std::move(average6), PMA(closes, 12));
    values = std::move(result);
}

void CalcPMA1(const TTechCalcInput& input, TTechValue& values)
{
    const auto [firstPeriod, secondPeriod] = SizeThenReadItems<2>(input, values, 2, QStringLiteral("PMA1"));
    const TSingleDynArray closes = Closes(input.Bars);
    values[0] = CalcMA(closes, firstPeriod);
    values[1] = CalcMA(closes, secondPeriod);
}

void CalcPMA2(const TTechCalcInput& input, TTechValue& values)
{
    const auto [period] = SizeThenReadItems<1>(input, values, 2, QStringLiteral("PMA2"));
    values[0] = Closes(input.Bars);
    values[1] = CalcMA(values[0], period);
}

// (H + L + C + O) / 4 of every bar.
TSingleDynArray BarMeanPrices(const THisData& bars)
{
    TSingleDynArray r(bars.size());
    std::ranges::transform(bars, r.begin(), [](const THisDataItem& bar) {
        return static_cast<float>((Extended{bar.High} + bar.Low + bar.Close + bar.Open) / 4);
    });
    return r;
}

void CalcVMA(const TTechCalcInput& input, TTechValue& values)
{
    const auto [firstPeriod, secondPeriod] = SizeThenReadItems<2>(input, values, 2, QStringLiteral("VMA"));
    const TSingleDynArray prices = BarMeanPrices(input.Bars);
    values[0] = CalcMA(prices, firstPeriod);
    values[1] = CalcMA(prices, secondPeriod);
}

// DKX's line: the average of the last 20 bars' MID = (3 C + H + L + O) / 6,
// weighted 20 for the newest down to 1 for the oldest; zeros before the first full
// window.
class TWeightedMidLine {
public:
    static TSingleDynArray Of(const THisData& bars)
    {
        TSingleDynArray mid(bars.size());
        std::ranges::transform(bars, mid.begin(), [](const THisDataItem& bar) {
            return static_cast<float>((3 * Extended{bar.Close} + bar.High + bar.Low + bar.Open) / 6);
        });
        TSingleDynArray r(bars.size(), 0.0F);
        if (mid.size() < window)
            return r;
        // The weights add up to 210, and a slide step holds 20 more for a moment.
        if (SumsAreExact(mid, 255))
            SlideWindow(mid, r);
        else
            SumEachWindow(mid, r);
        return r;
    }

private:
    static constexpr std::size_t window = 20;
    static constexpr Extended weightSum = 210;

    // Each window's sum as the definition states it.
    static void SumEachWindow(std::span<const float> mid, TSingleDynArray& r)
    {
        for (std::size_t j = window - 1; j < mid.size(); ++j) {
            Extended sum = 0;
            for (std::size_t k = 0; k < window; ++k)
                sum += Extended(window - k) * mid[j - k];
            r[j] = static_cast<float>(sum / weightSum);
        }
    }

    // Moving the window one bar on adds 20 * MID(j) to the weighted sum and takes
    // away the plain sum of the window before.
    static void SlideWindow(std::span<const float> mid, TSingleDynArray& r)
    {
        Extended plain = 0;
        Extended weighted = 0;
        for (std::size_t k = 0; k < window; ++k) {
            plain += mid[k];
            weighted += Extended(k + 1) * mid[k];
        }
        r[window - 1] = static_cast<float>(weighted / weightSum);
        for (std::size_t j = window; j < mid.size(); ++j) {
            weighted += Extended(window) * mid[j] - plain;
            plain += mid[j] - Extended{mid[j - window]};
            r[j] = static_cast<float>(weighted / weightSum);
        }
    }

};

void CalcDKX(const TTechCalcInput& input, TTechValue& values)
{
    const auto [averagePeriod] = SizeThenReadItems<1>(input, values, 2, QStringLiteral("DKX"));
    if (input.Bars.size() <= 19)
        return;
    values[0] = TWeightedMidLine::Of(input.Bars);
    values[1] = CalcMA(values[0], averagePeriod);
}

// BDZX's first line before its smoothing: where AK lies within its 21-bar band,
// 0 to 100 with 50 on the average; a bar whose band is flat repeats the value before.
TSingleDynArray BandPositions(std::span<const float> ak)
{
    constexpr std::int32_t bandPeriod = 21;
    const TSingleDynArray average = CalcSeededEMA(ak, bandPeriod);
    const TSingleDynArray deviation = CalcStdDev(ak, bandPeriod);
    TSingleDynArray r(ak.size(), 0.0F);
    for (std::size_t i = 0; i < ak.size(); ++i) {
        const float before = i == 0 ? 0.0F : r[i - 1];
        r[i] = deviation[i] == 0
                   ? before
                   : static_cast<float>(((ak[i] - Extended{average[i]}) / deviation[i] * 100 + 200) / 4);
    }
    return r;
}

void CalcBDZX(const TTechCalcInput& input, TTechValue& values)
{
    const auto [positionPeriod, linePeriod, smoothingPeriod] =
        SizeThenReadItems<3>(input, values, 2, QStringLiteral("BDZX"));
    if (input.Bars.size() <= 20)
        return;
    TSingleDynArray ak(input.Bars.size());
    std::ranges::transform(input.Bars, ak.begin(), [](const THisDataItem& bar) {
        return static_cast<float>((Extended{bar.High} + bar.Low + 2 * Extended{bar.Close}) / 4);
    });
    const TSingleDynArray positions = CalcSeededEMA(BandPositions(ak), positionPeriod);
    std::ranges::transform(positions, ak.begin(),
                           [](float position) { return static_cast<float>((position - Extended{25}) * 1.56L); });
    values[0] = CalcSeededEMA(ak, linePeriod);
    for (float& value : values[0])
        value = static_cast<float>(value * 1.22L);
    values[1] = CalcSeededEMA(values[0], smoothingPeriod);
}

void CalcTradingLine(const TTechCalcInput& input, TTechValue& values)
{
    SizeTechValue(values, 1, input.Bars.size());
    values[0] = Closes(input.Bars);
}

}  // namespace
}  // namespace AverageFamily

void RegisterAverageIndicators(TTechDispatchTable& routines)
{
    using namespace AverageFamily;
    routines.Register(QStringLiteral("EXPMA"), CalcEXPMA);
    routines.Register(QStringLiteral("MACD"), CalcMACD);
    routines.Register(QStringLiteral("DMA"), CalcDMA);
    routines.Register(QStringLiteral("TRIX"), CalcTRIX);
    routines.Register(QStringLiteral("B3612"), CalcB3612);
    routines.Register(QStringLiteral("PMA1"), CalcPMA1);
    routines.Register(QStringLiteral("PMA2"), CalcPMA2);
    routines.Register(QStringLiteral("VMA"), CalcVMA);
    routines.Register(QStringLiteral("DKX"), CalcDKX);
    routines.Register(QStringLiteral("BDZX"), CalcBDZX);
    routines.Register(QStringLiteral("操盘线"), CalcTradingLine);
}

}  // namespace GraphKit
