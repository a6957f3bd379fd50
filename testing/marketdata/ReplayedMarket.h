#pragma once

// The stand-in market replaying a whole trading day at the fastest speed: by
// the first request the day has closed, so every deal and report of the day
// is there whatever the time the tests run at.

#include "DataServer/ServerConfig.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

#include <gtest/gtest.h>

namespace QuoteStore::storetest {

inline void ReplayWholeDay(dataserver::ServerConfig& config)
{
    QString error;
    auto replay = dataserver::MarketClock::replay(dataserver::TradingCalendar::shipped(), QStringLiteral("2024-03-05"),
                                                  dataserver::MarketClock::fastestReplay, &error);
    ASSERT_TRUE(replay) << error.toStdString();
    config.marketClock = *replay;
}

}  // namespace QuoteStore::storetest
