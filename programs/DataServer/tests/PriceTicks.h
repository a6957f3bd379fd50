#pragma once

#include <cmath>

namespace dataserver::test {

// Whether price is a whole number of ticks of a market with ticksPerYuan ticks to the yuan.
inline bool onGrid(double price, int ticksPerYuan)
{
    const double ticks = price * ticksPerYuan;
    return std::abs(ticks - std::round(ticks)) < 1e-6;
}

}  // namespace dataserver::test
