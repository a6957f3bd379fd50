#pragma once

#include "dataserver_export.h"

#include "DataServer/market/AhPairs.h"
#include "DataServer/market/Boards.h"
#include "DataServer/market/Universe.h"

namespace dataserver {

class MarketClock;
class TradingCalendar;

// The stand-in market as the services see it: its securities, boards and A+H
// pairs, drawn from one seed, and its clock. Everything the market says is a
// function of the seed, the security and the moment, so the market holds no
// state that changes and may be read from any thread.
class DATASERVER_EXPORT Market {
public:
    // The clock must outlive the market.
    Market(quint64 seed, const MarketClock& clock);

    quint64 seed() const { return seed_; }
    const MarketClock& clock() const { return clock_; }
    const TradingCalendar& calendar() const;
    const Universe& universe() const { return universe_; }
    const Boards& boards() const { return boards_; }
    const AhPairs& ahPairs() const { return AhPairs::shipped(); }

private:
    quint64 seed_;
    const MarketClock& clock_;
    Universe universe_;
    Boards boards_;
};

}  // namespace dataserver
