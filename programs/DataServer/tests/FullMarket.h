#pragma once

// The seed the market tests share, and the full market it makes, built once
// per test program.
#include "dataserver/market/Universe.h"

namespace dataserver::test {

inline constexpr quint64 MarketSeed = 20240614;

inline const Universe& fullMarket()
{
    static const Universe universe = Universe::full(MarketSeed);
    return universe;
}

}  // namespace dataserver::test
