#pragma once

#include "DataServer/market/MarketType.h"
#include "DataServer/market/Universe.h"

#include <vector>

namespace dataserver {

// The exchange whose level-2 lists a figure belongs to.
enum class Exchange { Shanghai, Shenzhen };

inline bool onExchange(Exchange exchange, int marketType)
{
    return exchange == Exchange::Shanghai ? market_type::isShanghai(marketType) : market_type::isShenzhen(marketType);
}

// The exchange's A shares, in the universe's order.
inline std::vector<const Security*> aSharesOf(const Universe& universe, Exchange exchange)
{
    std::vector<const Security*> shares;
    for (const Security& security : universe.securities())
        if (market_type::isAShare(security.marketType) && onExchange(exchange, security.marketType))
            shares.push_back(&security);
    return shares;
}

}  // namespace dataserver
