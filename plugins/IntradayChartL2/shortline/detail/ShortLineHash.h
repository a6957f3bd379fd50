#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>

namespace IntradayChartL2::detail {

// Folds the parts into the seed, each changing every bit of the result.
inline std::size_t ShortLineHashCombine(std::size_t seed, std::initializer_list<std::int32_t> parts)
{
    for (const std::int32_t part : parts)
        seed ^= std::hash<std::int32_t>{}(part) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

}  // namespace IntradayChartL2::detail
