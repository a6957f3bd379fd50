/*
 * Lets a derived test step a server through a trading day by hand. The constructor gives the
 * server a clock that reads a counter and then logs the client in; setTime writes that counter,
 * and ask sends a request to the server through the client.
 */
#pragma once

// A server replaying replayDay (ReplayedServices.h) with the shared seed,
// pushing every 20 ms, and a client logged in to it; the test sets the
// market's time.
#include "TestServer.h"

#include "FullMarket.h"
#include "ReplayedServices.h"

#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace dataserver::test {

class ReplayingServer {
protected:
    ReplayingServer()
        : server_([this](ServerConfig& config) {
              QString error;
              std::optional<MarketClock> replay =
                  MarketClock::replay(TradingCalendar::shipped(), replayDay.toString(Qt::ISODate), replaySpeed, &error,
                                      [elapsed = elapsed_] { return std::chrono::milliseconds(elapsed->load()); });
              ASSERT_TRUE(replay) << error.toStdString();
              config.marketClock = *replay;
              config.marketSeed = MarketSeed;
              config.pushInterval = std::chrono::milliseconds(20);
          }),
          client_(server_.port())
    {
        client_.logIn(QString::fromLatin1(Active));
    }

    // The counter holds elapsed real milliseconds, which the replay multiplies by its speed: 09:30
    // is 900000 ms after 09:15, so 15000 is stored.
    void setTime(QTime time) { elapsed_->store(QTime(9, 15).msecsTo(time) / replaySpeed); }
    qpl::TDFieldSet ask(const QString& service, std::uint32_t messageId, const qpl::TDFieldSet& fields,
                        std::uint32_t channel = 1)
    {
        return client_.ask(service, messageId, fields, channel);
    }
    static const Security& security(const char* code, int marketType)
    {
        return *fullMarket().find(marketType, QString::fromLatin1(code));
    }

    // Members are built in this order: the server's setup copies this pointer into the clock, and
    // the client needs the server's port. The copy also keeps the counter alive for the clock.
    std::shared_ptr<std::atomic<std::int64_t>> elapsed_ = std::make_shared<std::atomic<std::int64_t>>(0);
    TestServer server_;
    RawClient client_;
};

}  // namespace dataserver::test
