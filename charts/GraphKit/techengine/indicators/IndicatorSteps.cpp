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
    return static_cast<int>(std::min<std::size_t>(x.size(), INT_MAX)) - 1;
}

}  // namespace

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
    return lowest > highest || highest - lowest + floatBits + weightBits <= significandBits;
}

TSingleDynArray Closes(const THisData& bars)
{
    return GetFieldArray(bars, &THisDataItem::Close);
}

void CopyBarPrices(const THisData& bars, TTechValue& values, std::size_t firstLine)
{
    const TBarField prices[] = {&THisDataItem::Open, &THisDataItem::High, &THisDataItem::Low, &THisDataItem::Close};
    for (std::size_t line = 0; line < std::size(prices); ++line)
        std::ranges::transform(bars, values[firstLine + line].begin(),
                               [field = prices[line]](const THisDataItem& bar) { return bar.*field; });
}

TSingleDynArray PMA(std::span<const float> x, std::int32_t period)
{
    TSingleDynArray r(x.size(), 0.0F);
    PMAInto(x, period, r);
    return r;
}

void PMAInto(std::span<const float> x, std::int32_t period, std::span<float> r)
{
    ZorControl::TPMA::CalcPMA(x, r, period, 0, LastIndexOf(x));
}

TSingleDynArray XEMA(std::span<const float> x, std::int32_t period)
{
    TSingleDynArray r(x.size(), 0.0F);
    ZorControl::TEMA::CalcEMA(x, r, period, 0, LastIndexOf(x));
    return r;
}

}  // namespace GraphKit
