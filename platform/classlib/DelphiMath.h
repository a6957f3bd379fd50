#pragma once

#include "classlib_export.h"

#include <cstdint>
#include <optional>

namespace classlib {

// The class library's Round: the nearest integer, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Nothing for NaN, infinities and values
// outside the 64-bit range.
CLASSLIB_EXPORT std::optional<std::int64_t> roundHalfEven(double value);

}  // namespace classlib
