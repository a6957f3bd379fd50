#pragma once

#include "GraphKit/techengine/SeriesRoutines.h"
#include "GraphKit/techengine/TechDispatch.h"
#include "GraphKit/techengine/TechValueFields.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

// The steps every indicator family starts from. Arithmetic is carried at 80 bits
// (Extended) and each stored value is rounded once to float.
namespace GraphKit {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64, "the figures are defined in x87 extended precision");

// Items 0 .. Count-1 of the named parameter entry; throws ETechCalcError when the
// entry has fewer.
template <std::size_t Count>
std::array<std::int32_t, Count> ParamItems(const TTechCalcInput& input, const QString& entry)
{
    const std::vector<std::int32_t> stored = input.ParamItems(entry, Count);
    std::array<std::int32_t, Count> items{};
    std::copy_n(stored.begin(), Count, items.begin());
    return items;
}

// The start of an in-place routine: values sized to lineCount lines of one value a
// bar, then the items; a missing item fails the routine with the sized lines.
template <std::size_t Count>
std::array<std::int32_t, Count> SizeThenReadItems(const TTechCalcInput& input, TTechValue& values,
                                                  std::size_t lineCount, const QString& entry)
{
    SizeTechValue(values, lineCount, input.Bars.size());
    return ParamItems<Count>(input, entry);
}

// float(Extended{a} - b) of finite values, as a float subtraction: where the exact
// difference needs more than the 64 bits of the 80-bit form, the smaller value lies
// below 2^-39 of the larger, and both forms round to the larger.
inline float DifferenceOfFloats(float a, float b)
{
    return a - b;
}

// float(Extended{a} + b) of finite values, from a double sum: where that is not
// exact, the smaller value lies below 2^-29 of the larger, and both forms round to
// the larger.
inline float SumOfFloats(float a, float b)
{
    return static_cast<float>(static_cast<double>(a) + b);
}

// Whether `count` values hold a window of `period` and one value more (n - 1 >= N),
// the period being at least 1: shorter periods would start before the first value.
inline bool HasWindowAndOneMore(std::int32_t period, std::size_t count)
{
    return period >= 1 && count > static_cast<std::size_t>(period);
}

// Whether every sum of values weighted by whole numbers that add up to at most
// totalWeight is exact at 80 bits, in any order and with any signs: the values are
// multiples of the spacing of the smallest one, so a sum needs their exponent spread,
// the 24 bits of a float and the bits of the weight, which must fit the 64-bit
// significand. A sliding sum then gives the figures of summing each window anew.
// Values that are no number or infinite never qualify.
bool SumsAreExact(std::span<const float> values, std::uint64_t totalWeight);

// Calls onSum(i, sum) for each i from window - 1 on with the 80-bit sum of
// x[i - window + 1] .. x[i], added in that order: slid from one index to the next
// where that is exact (SumsAreExact), else added up anew. window is at least 1.
template <typename OnSum>
void ForEachWindowSum(std::span<const float> x, std::size_t window, OnSum onSum)
{
    if (SumsAreExact(x, window + 1)) {
        Extended sum = 0;
        for (std::size_t i = 0; i + 1 < window && i < x.size(); ++i)
            sum += x[i];
        for (std::size_t i = window - 1; i < x.size(); ++i) {
            sum += x[i];
            if (i >= window)
                sum -= x[i - window];
            onSum(i, sum);
        }
        return;
    }
    for (std::size_t i = window - 1; i < x.size(); ++i) {
        Extended sum = 0;
        for (std::size_t k = i + 1 - window; k <= i; ++k)
            sum += x[k];
        onSum(i, sum);
    }
}

// Gives each bar i >= from for which lacksValue(i) holds (its divisor is zero) the
// value of the bar before, 0 at the first bar; in bar order, so that a run of such
// bars repeats the last value before it.
template <typename LacksValue>
void CarryWhere(TSingleDynArray& line, std::size_t from, LacksValue lacksValue)
{
    for (std::size_t i = from; i < line.size(); ++i)
        if (lacksValue(i))
            line[i] = i == 0 ? 0.0F : line[i - 1];
}

// line[i] = valueAt(i), an 80-bit value rounded once, for each bar i >= from where
// hasValue(i); the value before elsewhere (CarryWhere). The carried values come in a
// second pass: a choice between a new 80-bit value and a stored float in one
// statement makes the compiler move every rounded value through the stack into an
// SSE register, which costs several times the division itself.
template <typename HasValue, typename ValueAt>
void FillCarrying(TSingleDynArray& line, std::size_t from, HasValue hasValue, ValueAt valueAt)
{
    for (std::size_t i = from; i < line.size(); ++i)
        if (hasValue(i))
            line[i] = static_cast<float>(valueAt(i));
    CarryWhere(line, from, [&hasValue](std::size_t i) { return !hasValue(i); });
}

// A new line of count values filled as FillCarrying does, 0 before `from`.
template <typename HasValue, typename ValueAt>
TSingleDynArray Carrying(std::size_t count, std::size_t from, HasValue hasValue, ValueAt valueAt)
{
    TSingleDynArray line(count, 0.0F);
    FillCarrying(line, from, hasValue, valueAt);
    return line;
}

TSingleDynArray Closes(const THisData& bars);

// Open, high, low and close of every bar into four lines from firstLine on, which
// the panes with bars draw them from.
void CopyBarPrices(const THisData& bars, TTechValue& values, std::size_t firstLine);

// PMA: the K-line model's sliding-sum average (ZorControl's TPMA::CalcPMA, taken as
// CalcPMAInto), zeros where it writes nothing.
TSingleDynArray PMA(std::span<const float> x, std::int32_t period);
// The same into r, one value per value of x, which the average leaves as they are
// where it writes nothing.
void PMAInto(std::span<const float> x, std::int32_t period, std::span<float> r);
// XEMA: the K-line model's exponential average started at x[0] (ZorControl's
// TEMA::CalcEMA); empty when the period is at most 2 or x has no more than
// period + 1 values.
TSingleDynArray XEMA(std::span<const float> x, std::int32_t period);

}  // namespace GraphKit
