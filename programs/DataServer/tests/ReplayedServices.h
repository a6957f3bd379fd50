#pragma once

// What the tests of the services that serve a replayed trading day share: the
// day, the speed of its clock, a server that replays it, the securities a
// request names, and the stamps and slot counts of the day's minutes.
#include "FullMarket.h"

#include "DataServer/ServerConfig.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/Universe.h"

#include "qpl/FieldSet.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QTime>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace dataserver::test {

inline const QDate replayDay(2024, 3, 5);  // a Tuesday
inline constexpr int replaySpeed = 60;

inline QString tendencyService()
{
    return QStringLiteral("TENDENCY_DIST");
}

inline qpl::TDFieldSet securityFields(const QString& code, int marketType)
{
    qpl::TDFieldSet fields;
    fields.AddAscii(QStringLiteral("CodeNum"), code);
    fields.AddUInt32(QStringLiteral("MarketType"), market_type::toServer(marketType));
    return fields;
}

inline qpl::TDFieldSet securityFields(const Security& security)
{
    return securityFields(security.code, security.marketType);
}

// The minute slots up to and including the one of time.
inline int slotsAt(QTime time)
{
    return minuteSlotAt(time).value() + 1;
}

// A minute of the replayed day as the signal services stamp it: yyyymmddhhmm00.
inline std::uint64_t stampOf(int slot)
{
    const QTime time = minuteSlotTime(slot);
    return std::uint64_t(replayDay.toString(QStringLiteral("yyyyMMdd")).toULongLong()) * 1000000
           + std::uint64_t(time.hour() * 10000 + time.minute() * 100);
}

// The time of a replay of replayDay that a test moves: milliseconds of the
// replay's own clock since 09:15.
using ReplayTime = std::shared_ptr<std::atomic<std::int64_t>>;

inline void setReplayTime(const ReplayTime& elapsed, QTime time)
{
    elapsed->store(QTime(9, 15).msecsTo(time) / replaySpeed);
}

// Makes a server replay replayDay at the time elapsed says, with the market
// seed and pushes every 20 ms.
inline std::function<void(ServerConfig&)> replayConfig(ReplayTime elapsed)
{
    return [elapsed](ServerConfig& config) {
        QString error;
        std::optional<MarketClock> replay =
            MarketClock::replay(TradingCalendar::shipped(), replayDay.toString(Qt::ISODate), replaySpeed, &error,
                                [elapsed] { return std::chrono::milliseconds(elapsed->load()); });
        ASSERT_TRUE(replay) << error.toStdString();
        config.marketClock = *replay;
        config.marketSeed = MarketSeed;
        config.pushInterval = std::chrono::milliseconds(20);
    };
}

}  // namespace dataserver::test
