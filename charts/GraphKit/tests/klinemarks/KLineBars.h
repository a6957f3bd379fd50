#pragma once

// Day bars for the K-line mark tests: bar i is dated 20240101 + i and trades
// between 10 + i (low) and 12 + i (high).
#include "sharedtypes/Structure.h"

#include <cstdint>
#include <vector>

namespace graphkittest {

inline constexpr std::int32_t FirstBarDate = 20240101;

inline std::int32_t DateOfBar(int i)
{
    return FirstBarDate + i;
}

inline std::vector<THisDataItem> DayBars(int count)
{
    std::vector<THisDataItem> bars;
    for (int i = 0; i < count; ++i) {
        const float low = 10.0F + float(i);
        bars.push_back({std::uint32_t(DateOfBar(i)), low + 1, low + 2, low, low + 1, 0, 0});
    }
    return bars;
}

}  // namespace graphkittest
