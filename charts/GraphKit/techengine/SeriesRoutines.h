#pragma once

#include "GraphKit_export.h"

#include "sharedtypes/Structure.h"

#include <cstdint>
#include <span>
#include <vector>

// The series operations the indicator engine writes its indicators with. Index 0
// is the oldest bar. Arithmetic is carried at 80 bits (long double) and every
// stored float is rounded once from it, so the figures match the engine's
// reference arithmetic bit for bit. Each routine returns one value per input
// value, zeros where it has none; a period it cannot use (negative, or too long
// for the values) gives all zeros and never reads outside the input.
//
// The simple and exponential averages of the K-line model (ZorControl's TPMA::CalcPMA
// and TEMA::CalcEMA) are the engine's PMA and XEMA. PMA is also here, with the K-line
// model's figures, so that its sliding sum takes the fast form.
namespace GraphKit {

using TSingleDynArray = std::vector<float>;
using TSingleDynArray2 = std::vector<TSingleDynArray>;
using TExtendedDynArray = std::vector<long double>;

// MA: r[n-1] is the mean of the first n values, then r[i] = (x[i] - x[i-n]) / n + r[i-1].
// Needs n + 1 values.
GRAPHKIT_EXPORT TSingleDynArray CalcMA(std::span<const float> x, std::int32_t n);
// The same into r, one value per input value.
GRAPHKIT_EXPORT void CalcMAInto(std::span<const float> x, std::int32_t n, std::span<float> r);
// MA on 80-bit values, kept at 80 bits.
GRAPHKIT_EXPORT TExtendedDynArray CalcMAExt(std::span<const long double> x, std::int32_t n);

// PMA, as TPMA::CalcPMA(x, r, n, 0, x.size() - 1) gives it: the sum of the first n
// values in float at r[n-1], then r[i] = float(x[i] - x[i-n] + r[i-1]) at 80 bits,
// every sum from r[n-1] on then divided by float(n). Writes nothing unless more than
// n values lie within both x and r.
GRAPHKIT_EXPORT void CalcPMAInto(std::span<const float> x, std::int32_t n, std::span<float> r);

// Exponential average seeded at r[n-1] with the mean of the first n values (summed in
// double): r[i] = (n - 1) * r[i-1] / (n + 1) + 2 * x[i] / (n + 1). With times60 every
// value is then multiplied by 60.
GRAPHKIT_EXPORT TSingleDynArray CalcSeededEMA(std::span<const float> x, std::int32_t n, bool times60 = false);
// The same of x with two periods at once (without the factor 60), into r1 and r2,
// each as CalcSeededEMA gives it: the two recursions overlap in the processor.
GRAPHKIT_EXPORT void CalcSeededEMAPair(std::span<const float> x, std::int32_t n1, std::int32_t n2,
                                       TSingleDynArray& r1, TSingleDynArray& r2);

// Highest / lowest of the last n values from r[n-1] on; n = 0: of all values so far.
GRAPHKIT_EXPORT TSingleDynArray CalcHHV(std::span<const float> x, std::int32_t n);
GRAPHKIT_EXPORT TSingleDynArray CalcLLV(std::span<const float> x, std::int32_t n);

// Sum of the last n values, the partial sums before r[n-1]; n = 0: running total.
GRAPHKIT_EXPORT TSingleDynArray CalcSum(std::span<const float> x, std::int32_t n);

// r[0] = x[0], r[i] = (m * x[i] + (n - m) * r[i-1]) / n.
GRAPHKIT_EXPORT TSingleDynArray CalcWeightedSMA(std::span<const float> x, std::int32_t n, std::int32_t m);
// The same into r, one value per input value.
GRAPHKIT_EXPORT void CalcWeightedSMAInto(std::span<const float> x, std::int32_t n, std::int32_t m, std::span<float> r);
// The same of two series at once, x into rx and y into ry, each as it would be
// alone: the two recursions of series of one length overlap in the processor.
GRAPHKIT_EXPORT void CalcWeightedSMAPairInto(std::span<const float> x, std::span<const float> y, std::int32_t n,
                                             std::int32_t m, std::span<float> rx, std::span<float> ry);

// Sample standard deviation of the last n values (both averages need n + 1 values).
// A variance that rounding leaves below zero on a flat stretch counts as 0.
GRAPHKIT_EXPORT TSingleDynArray CalcStdDev(std::span<const float> x, std::int32_t n);

// Each bar gets the value of the item of its date, 0 where no item has it. With no
// bars or no items, result is left as it was; otherwise it is sized to the bars.
GRAPHKIT_EXPORT void MapByDate(std::span<const THisDataItem> bars, std::span<const TStockMainHoldItem> items,
                               TSingleDynArray& result);

// whenTrue if condition holds, else whenFalse; both are evaluated before the choice.
template <typename T>
constexpr T IIF(bool condition, T whenTrue, T whenFalse)
{
    return condition ? whenTrue : whenFalse;
}

}  // namespace GraphKit
