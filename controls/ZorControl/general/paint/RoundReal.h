#pragma once

#include "classlib/DelphiMath.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ZorControl {

// The pixel of a real coordinate: classlib::roundToInt, 0 for a value that
// is not a number or does not round into int.
inline int RoundReal(double value)
{
    return classlib::roundToInt(value);
}

// A wide pixel sum brought back into int, saturating at its ends.
inline int ClampToInt(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace ZorControl
