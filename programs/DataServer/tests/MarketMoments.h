#pragma once

// The market's moment at a time of a day, as the clock would show it then.
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingSession.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace dataserver::test {

inline MarketMoment momentAt(QDate date, QTime time)
{
    MarketMoment moment;
    moment.time = QDateTime(date, time);
    moment.tradingDay = date;
    moment.phase = sessionPhaseAt(time);
    moment.minuteSlot = minuteSlotAt(time);
    return moment;
}

}  // namespace dataserver::test
