#pragma once

// A test server whose market replays replayDay on a clock the test moves, with
// a client logged in.
#include "TestServer.h"

#include "ReplayedServices.h"

#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

#include "FullMarket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace dataserver::test {

class ReplayedServer {
public:
    ReplayedServer()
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

    // Moves the replay's clock to time of the replayed day (from 09:15 on).
    void setTime(QTime time) { elapsed_->store(QTime(9, 15).msecsTo(time) / replaySpeed); }
    RawClient& client() { return client_; }
    quint16 port() const { return server_.port(); }
    void call(const std::function<void(DataServer&)>& work) { server_.call(work); }

private:
    std::shared_ptr<std::atomic<std::int64_t>> elapsed_ = std::make_shared<std::atomic<std::int64_t>>(0);
    TestServer server_;
    RawClient client_;
};

}  // namespace dataserver::test
