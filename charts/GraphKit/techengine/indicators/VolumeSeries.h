#pragma once

#include "GraphKit/techengine/indicators/detail/IndicatorSteps.h"
#include "GraphKit/techengine/TechDispatch.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

// Series steps shared by the volume and energy indicators (VolumeIndicators.cpp,
// EnergyIndicators.cpp). Arithmetic is at 80 bits and every stored value is
// rounded once to float, as in SeriesRoutines. One addition, subtraction,
// multiplication or division of two floats is written in float: its 80-bit
// result rounded to float has the same bits (64 bits are more than 2 * 24 + 2).
namespace GraphKit::volume {

// a[i] - b[i] for every i; a and b are equally long.
inline TSingleDynArray Difference(std::span<const float> a, std::span<const float> b)
{
    TSingleDynArray r(a.size());
    std::ranges::transform(a, b, r.begin(), std::minus<float>());
    return r;
}

// High - low of every bar.
inline TSingleDynArray BarRanges(const THisData& bars)
{
    TSingleDynArray r(bars.size());
    std::ranges::transform(bars, r.begin(), [](const THisDataItem& bar) { return bar.High - bar.Low; });
    return r;
}

// Whether count - 1 < period, without overflow for any period.
constexpr bool FewerBarsThan(std::size_t count, std::int32_t period)
{
    return static_cast<std::int64_t>(count) - 1 < period;
}

// The routines of EnergyIndicators.cpp.
void RegisterEnergyIndicators(TTechDispatchTable& routines);

}  // namespace GraphKit::volume
