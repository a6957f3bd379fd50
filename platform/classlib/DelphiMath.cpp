#include "classlib/DelphiMath.h"

#include <cmath>

namespace classlib {

std::optional<std::int64_t> roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Worked out by hand rather than by nearbyint, which follows whatever
    // rounding mode the thread is in; value - lower is exact.
    const double lower = std::floor(value);
    const double fraction = value - lower;
    const bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0);
    const double rounded = up ? lower + 1.0 : lower;
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (rounded >= limit || rounded < -limit)
        return std::nullopt;
    return static_cast<std::int64_t>(rounded);
}

}  // namespace classlib
