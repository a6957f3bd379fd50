/*
 * Steps shared by indicator routines: taking prices out of the bars, running the PMA and XEMA
 * averages, and judging whether float sums stay exact in Extended. Functions that return an array
 * size it to their input, while PMAInto and CopyBarPrices write into storage the caller has
 * already sized. No state is kept between calls.
 */
#include "GraphKit/techengine/indicators/detail/IndicatorSteps.h"

#include "GraphKit/techengine/TechValueFields.h"
#include "ZorControl/kline/averages/MovingAverages.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

namespace GraphKit {

namespace {

int LastIndexOf(std::span<const float> x)
{
    // Gives -1 for an empty span; the cap keeps the cast within int.
    return static_cast<int>(std::min<std::size_t>(x.size(), INT_MAX)) - 1;
}

}  // namespace

// The spread of binary exponents, a float's 24 bits and the bits of totalWeight must together fit
// Extended's significand. With 64 bits there and a totalWeight of 60 (6 bits), exponents may lie
// up to 34 apart.
bool SumsAreExact(std::span<const float> values, std::uint64_t totalWeight)
{
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (const float value : values) {
        if (!std::isfinite(value))
            return false;
        if (value == 0)
            continue;
        int exponent = 0;
        std::frexp(value, &exponent);
        lowest = std::min(lowest, exponent);
        highest = std::max(highest, exponent);
    }
    constexpr int significandBits = std::numeric_limits<Extended>::digits;
    constexpr int floatBits = std::numeric_limits<float>::digits;
    const int weightBits = std::bit_width(totalWeight);
    // With no non-zero value lowest stays above highest; testing that first also keeps the
    // subtraction from overflowing.
    return lowest > highest || highest - lowest + floatBits + weightBits <= significandBits;
}

TSingleDynArray Closes(const THisData& bars)
{
    return GetFieldArray(bars, &THisDataItem::Close);
}

// One walk over the bars fills all four lines: a long history is read once, not
// once per price.
void CopyBarPrices(const THisData& bars, TTechValue& values, std::size_t firstLine)
{
    float* open = values[firstLine].data();
    float* high = values[firstLine + 1].data();
    float* low = values[firstLine + 2].data();
    float* close = values[firstLine + 3].data();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        open[i] = bars[i].Open;
        high[i] = bars[i].High;
        low[i] = bars[i].Low;
        close[i] = bars[i].Close;
    }
}

TSingleDynArray PMA(std::span<const float> x, std::int32_t period)
{
    TSingleDynArray r(x.size(), 0.0F);
    PMAInto(x, period, r);
    return r;
}

void PMAInto(std::span<const float> x, std::int32_t period, std::span<float> r)
{
    CalcPMAInto(x, period, r);
}

TSingleDynArray XEMA(std::span<const float> x, std::int32_t period)
{
    TSingleDynArray r(x.size(), 0.0F);
    ZorControl::TEMA::CalcEMA(x, r, period, 0, LastIndexOf(x));
    return r;
}

}  // namespace GraphKit
