#pragma once

#include "sharedtypes/Structure.h"

#include <vector>

namespace ZorControl::KLineBars {

// A bar whose open, high, low and close are given; amount and volume default to 1.
inline THisDataItem Bar(std::uint32_t date, float open, float high, float low, float close, float volume = 1,
                        float amount = 1)
{
    return THisDataItem{date, open, high, low, close, amount, volume};
}

// A flat bar at price.
inline THisDataItem Flat(std::uint32_t date, float price, float volume = 1)
{
    return Bar(date, price, price, price, price, volume);
}

inline std::vector<std::uint32_t> Dates(const std::vector<THisDataItem>& bars)
{
    std::vector<std::uint32_t> dates;
    for (const auto& bar : bars)
        dates.push_back(bar.Date);
    return dates;
}

}  // namespace ZorControl::KLineBars
