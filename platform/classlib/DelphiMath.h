#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>

namespace classlib {

// The class library's Round: the nearest integer, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Nothing for NaN, infinities and values
// whose rounding lies outside Int.
//
// Inline and worked out by hand rather than by nearbyint, which follows
// whatever rounding mode the thread is in: charts round thousands of
// coordinates per drawing.
template <std::integral Int = std::int64_t>
constexpr std::optional<Int> roundHalfEven(double value) noexcept
{
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (!(value >= -limit && value < limit))
        return std::nullopt;
    // Without branches: the fraction's side of one half is not predictable.
    auto whole = std::int64_t(value);  // towards zero
    whole -= std::int64_t(double(whole) > value);
    const double fraction = value - double(whole);  // exact
    const std::int64_t rounded =
        whole + (std::int64_t(fraction > 0.5) | (std::int64_t(fraction == 0.5) & whole & 1));
    if (!std::in_range<Int>(rounded))
        return std::nullopt;
    return Int(rounded);
}

// Round where a whole number must come out whatever the value (pixels, counts,
// figures to show): NaN, infinities and values whose rounding lies outside Int
// give 0, as the class library's Round fails on them and the failure reads as 0.
template <std::integral Int = int>
constexpr Int roundToInt(double value) noexcept
{
    return roundHalfEven<Int>(value).value_or(0);
}

// The class library's CompareValue with its default tolerance: -1, 0 or 1 as a
// is below, near or above b; a and b are near when they differ by no more than
// max(min(|a|, |b|) * resolution, resolution). NaN is near NaN and below every
// number, so that sorts by such a comparison stay within their ranges.
inline constexpr double SingleResolution = 1e-4;
inline constexpr double DoubleResolution = 1e-12;

constexpr int compareValue(double a, double b, double resolution) noexcept
{
    const bool aIsNaN = a != a;
    const bool bIsNaN = b != b;
    if (aIsNaN || bIsNaN)
        return int(bIsNaN) - int(aIsNaN);
    if (a == b)
        return 0;
    const double absA = a < 0 ? -a : a;
    const double absB = b < 0 ? -b : b;
    const double scaled = (absA < absB ? absA : absB) * resolution;
    const double epsilon = scaled > resolution ? scaled : resolution;
    const double difference = a - b;
    if ((difference < 0 ? -difference : difference) <= epsilon)
        return 0;
    return a < b ? -1 : 1;
}

}  // namespace classlib
