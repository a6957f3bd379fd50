#pragma once

#include <limits>

// The quiet NaNs that tests pass where a number is missing or broken.
namespace testsupport {

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr float FloatNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace testsupport
