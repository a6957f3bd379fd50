#pragma once

// The seed the market tests share, and the full market it makes, built once
// per test program.
#include "DataServer/market/Universe.h"

#include <QDate>

namespace dataserver::test {

inline constexpr quint64 MarketSeed = 20240614;
// The day the seed is named after, a Friday.
inline const QDate Friday(2024, 6, 14);
// A trading day the market tests draw, a Tuesday.
inline const QDate Tuesday(2024, 3, 5);

inline const Universe& fullMarket()
{
    static const Universe universe = Universe::full(MarketSeed);
    return universe;
}

}  // namespace dataserver::test
