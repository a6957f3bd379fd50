#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Fast forms of the two float recursions of the series routines, for processors
// with AVX2 and FMA. Both run on the grid of float values around the previous
// result: while the results stay in one binade they are integer multiples of that
// binade's spacing, and a step is that integer moved by an amount worked out in
// double. Each step is taken only where double arithmetic decides the rounding
// the 80-bit form would make; a step that lands too close to a rounding boundary,
// leaves the binade or meets an odd value stops the run, and the caller takes
// that one step in the 80-bit form and starts a new run after it. The results are
// therefore those of the 80-bit form bit for bit.
namespace GraphKit::detail {

// Whether this processor runs the fast forms; without it the callers take every
// step in the 80-bit form.
bool HasFloatGridSteps();

// MA's recursion r[i] = float((x[i] - x[i-period]) / period + r[i-1]), sum and
// quotient at 80 bits, from r[from] on; r[from - 1] is set and from >= period.
// Returns the index of the first result it did not write.
std::size_t AdvanceMovingMean(std::span<const float> x, std::size_t period, std::size_t from, std::span<float> r);

// SEMA's recursion value[i] = float((period - 1) * value[i-1] / (period + 1) +
// 2 * x[i] / (period + 1)) at 80 bits, from index from on, starting at the float
// `value` (that of from - 1). Stores value[i] * scale (scale 1 or 60, rounded to
// float) in r[i]. Returns the index of the first step it did not take and leaves
// value at the last one it took.
std::size_t AdvanceSeededEMA(std::span<const float> x, std::int32_t period, float scale, std::size_t from,
                             float& value, std::span<float> r);

}  // namespace GraphKit::detail
