#pragma once

#include "GraphKit/techengine/indicators/detail/IndicatorSteps.h"

#include <cstddef>
#include <cstdint>

namespace GraphKit::detail {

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

}  // namespace GraphKit::detail
