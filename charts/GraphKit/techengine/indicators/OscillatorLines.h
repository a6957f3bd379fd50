#pragma once

#include "GraphKit/techengine/SeriesRoutines.h"
#include "GraphKit_export.h"

#include <cstdint>
#include <span>

// Lines of the oscillator indicators that are more than a formula of a bar: the
// bias of the closes from their average and the zone states of a CCI line.
namespace GraphKit {

// BIAS of one period: (C / 1000 - m) * 100 / (C / 1000), m being the mean of the
// last `period` closes divided by 1000; a zero close repeats the value before.
// Empty when there are not period + 1 closes or the period is below 1.
GRAPHKIT_EXPORT TSingleDynArray CalcBiasLine(std::span<const float> closes, std::int32_t period);

// Row 0: the zone state of each CCI value (+1 long, -1 short, 0 before the line
// has left -100); row 1: the zero line the buy and sell markers compare it with.
GRAPHKIT_EXPORT TSingleDynArray2 CalcCCIStates(std::span<const float> cci);

}  // namespace GraphKit
