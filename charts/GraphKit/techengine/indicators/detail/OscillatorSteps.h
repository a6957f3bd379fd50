#pragma once

#include "GraphKit/techengine/SeriesRoutines.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace GraphKit::detail {

// Whether `count` values hold a window of `period` and one value more (n - 1 >= N),
// the period being at least 1: shorter periods would start before the first value.
inline bool HasWindowAndOneMore(std::int32_t period, std::size_t count)
{
    return period >= 1 && count > static_cast<std::size_t>(period);
}

// What a bar without a value of its own shows: the value of the bar before, 0 at
// the first bar.
inline float CarriedValue(const TSingleDynArray& line, std::size_t i)
{
    return i == 0 ? 0.0F : line[i - 1];
}

// Fills line[from ..] with valueAt(i), an 80-bit value rounded once, or, where
// valueAt gives none (a zero divisor), with the carried value.
template <typename ValueAt>
void FillCarrying(TSingleDynArray& line, std::size_t from, ValueAt valueAt)
{
    for (std::size_t i = from; i < line.size(); ++i) {
        const std::optional<long double> value = valueAt(i);
        line[i] = value ? static_cast<float>(*value) : CarriedValue(line, i);
    }
}

}  // namespace GraphKit::detail
