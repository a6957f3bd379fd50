/*
 * Draws the securities from the seed, then the boards from both; universe_ must stay declared
 * before boards_, which reads it.
 */
#include "DataServer/market/Market.h"

#include "DataServer/market/MarketClock.h"

namespace dataserver {

Market::Market(quint64 seed, const MarketClock& clock)
    : seed_(seed), clock_(clock), universe_(Universe::full(seed)), boards_(Boards::make(universe_, seed))
{
}

const TradingCalendar& Market::calendar() const
{
    return clock_.calendar();
}

}  // namespace dataserver
