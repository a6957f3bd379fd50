#pragma once

// A test server whose market replays replayDay over the shared seed on a clock
// the test moves, pushing every 20 ms unless told otherwise, with a client
// logged in to it; and the fixture of the tests that talk to one.
#include "TestServer.h"

#include "FullMarket.h"
#include "ReplayedServices.h"

#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace dataserver::test {

class ReplayedServer {
public:
    explicit ReplayedServer(std::chrono::milliseconds pushInterval = std::chrono::milliseconds(20))
        : server_([this, pushInterval](ServerConfig& config) {
              QString error;
              std::optional<MarketClock> replay =
                  MarketClock::replay(TradingCalendar::shipped(), replayDay.toString(Qt::ISODate), replaySpeed, &error,
                                      [elapsed = elapsed_] { return std::chrono::milliseconds(elapsed->load()); });
              ASSERT_TRUE(replay) << error.toStdString();
              config.marketClock = *replay;
              config.marketSeed = MarketSeed;
              config.pushInterval = pushInterval;
          }),
          client_(server_.port())
    {
        client_.logIn(QString::fromLatin1(Active));
    }

    // Moves the replay's clock to time of the replayed day (from 09:15 on).
    void setTime(QTime time) { elapsed_->store(QTime(9, 15).msecsTo(time) / replaySpeed); }
    qpl::TDFieldSet ask(const QString& service, std::uint32_t messageId, const qpl::TDFieldSet& fields,
                        std::uint32_t channel = 1)
    {
        return client_.ask(service, messageId, fields, channel);
    }
    RawClient& client() { return client_; }
    quint16 port() const { return server_.port(); }
    void call(const std::function<void(DataServer&)>& work) { server_.call(work); }

private:
    std::shared_ptr<std::atomic<std::int64_t>> elapsed_ = std::make_shared<std::atomic<std::int64_t>>(0);
    TestServer server_;
    RawClient client_;
};

class ReplayedServerTest : public ::testing::Test {
protected:
    void setTime(QTime time) { replay_.setTime(time); }
    qpl::TDFieldSet ask(const QString& service, std::uint32_t messageId, const qpl::TDFieldSet& fields,
                        std::uint32_t channel = 1)
    {
        return replay_.ask(service, messageId, fields, channel);
    }
    static const Security& security(const char* code, int marketType)
    {
        return *fullMarket().find(marketType, QString::fromLatin1(code));
    }

    ReplayedServer replay_;
    RawClient& client_ = replay_.client();
};

}  // namespace dataserver::test
