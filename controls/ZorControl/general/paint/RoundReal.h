#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ZorControl {

// The pixel of a real coordinate: the nearest integer, halves to the even
// neighbour (Delphi's Round); 0 for a value that is not a number or lies
// outside int. Inline and without switching the rounding mode: charts place
// thousands of values per drawing.
inline int RoundReal(double value)
{
    if (!(value < 2147483647.5 && value > -2147483648.5))
        return 0;
    // Without branches: the fraction's side of one half is not predictable.
    auto whole = std::int64_t(value);  // towards zero
    whole -= std::int64_t(double(whole) > value);
    const double fraction = value - double(whole);
    return int(whole + (std::int64_t(fraction > 0.5) | (std::int64_t(fraction == 0.5) & whole & 1)));
}

// A wide pixel sum brought back into int, saturating at its ends.
inline int ClampToInt(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace ZorControl
