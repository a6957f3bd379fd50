#pragma once

// The stand-in market of the level-2 quote benchmarks: its seed and day, and
// the moment half a minute into each minute slot of the day.
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingSession.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace bench::level2morning {

inline constexpr quint64 seed = 20240614;
inline const QDate day(2024, 3, 5);

inline dataserver::MarketMoment minuteOf(int slot)
{
    const QTime time = dataserver::minuteSlotTime(slot).addSecs(30);
    return dataserver::MarketMoment{QDateTime(day, time), day, dataserver::sessionPhaseAt(time), slot};
}

}  // namespace bench::level2morning
