#pragma once

namespace bench {

// The trading days of about ten years: the day history of a long-held chart.
inline constexpr int tenYearsOfDays = 2430;

}  // namespace bench
