#pragma once

// The data server on a thread of its own with one account, and the message
// framework connected and logged in to it, for the benchmarks that measure the
// two together; and the replayed morning and the quote feed that the
// benchmarks push rounds of.
#include "DataServer/DataServer.h"
#include "DataServer/PasswordHash.h"
#include "DataServer/ServerThread.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/services/QuoteFeedService.h"

#include "qpl/Control.h"
#include "qpl/Login.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace bench {

inline QString md5Hex(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

class Loopback {
public:
    // adjust may change the configuration, prepare the server before it starts.
    explicit Loopback(const std::function<void(dataserver::ServerConfig&)>& adjust = {},
                      std::function<void(dataserver::DataServer&)> prepare = {})
    {
        dataserver::ServerConfig config;
        config.port = 0;
        config.httpPort = 0;
        config.contentFolder = dir_.path();
        dataserver::Account account;
        account.userName = userName;
        account.uin = QStringLiteral("10001");
        account.passwordHash = dataserver::hashPassword(dataserver::loginDigest(password), 1000);
        account.rights = {QStringLiteral("Standard"), {{100, 1, -1, {}, QStringLiteral("Standard")}}, {}};
        config.accounts.push_back(account);
        if (adjust)
            adjust(config);
        server_ = std::make_unique<dataserver::ServerThread>(std::move(config), std::move(prepare));
        QString error;
        if (!server_->start(&error))
            throw std::runtime_error(error.toStdString());

        QFile ini(dir_.path() + QStringLiteral("/qpl.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write qpl.ini");
        ini.write(QStringLiteral("[Server]\nHost=127.0.0.1\nPort=%1\n").arg(server_->port()).toUtf8());
        ini.close();
        control_.SetAppFootPath(dir_.path());
        control_.SetLogFullPath(dir_.path());
        control_.SetCfgFullPath(dir_.path());
        control_.SetActive(true);
        logIn();
    }

    dataserver::ServerThread& server() { return *server_; }

private:
    static inline const QString userName = QStringLiteral("bench");
    static inline const QString password = QStringLiteral("bench-pw");

    void logIn()
    {
        std::optional<std::uint32_t> result;
        QEventLoop answered;
        login_.SetQPLOnAuthBackEven([&](qpl::TQPLCComponent*, const qpl::TDMessage& answer) {
            result = answer.GetUInt32(QStringLiteral("ErrorCode"));
            answered.quit();
        });
        login_.Login(userName, md5Hex(password), false, QStringLiteral("5.2"), md5Hex(QStringLiteral("bench")));
        answered.exec();
        login_.SetQPLOnAuthBackEven(nullptr);
        if (result != 0u)
            throw std::runtime_error("login refused");
    }

    QTemporaryDir dir_;
    std::unique_ptr<dataserver::ServerThread> server_;
    qpl::TQPLOSGIControl control_;
    qpl::TQPLLogin login_;
};

// The replayed day's time: the benchmarks move it one market minute at a time.
inline std::atomic<std::int64_t> replayElapsed{0};
// At 60 times real speed each second of it is a market minute.
inline constexpr int replaySpeed = 60;
inline constexpr std::int64_t marketMinute = 1000;
inline constexpr std::int64_t at0935 = 20 * marketMinute;

// The server's clock on the replayed morning of 2024-03-05, standing still
// between the benchmark's steps.
inline void useReplay(dataserver::ServerConfig& config)
{
    QString error;
    std::optional<dataserver::MarketClock> replay =
        dataserver::MarketClock::replay(dataserver::TradingCalendar::shipped(), QStringLiteral("2024-03-05"),
                                        replaySpeed, &error,
                                        [] { return std::chrono::milliseconds(replayElapsed.load()); });
    if (!replay)
        throw std::runtime_error(error.toStdString());
    config.marketClock = *replay;
    config.pushInterval = std::chrono::minutes(10);  // the rounds are the benchmark's
}

// A loopback on the replayed morning, from its start, whose quote feed pushes
// a round only when the benchmark asks for one.
class FeedLoopback {
public:
    FeedLoopback()
        : loopback_(startReplay, [this](dataserver::DataServer& server) {
              feed_ = std::make_unique<dataserver::QuoteFeedService>(server, server.market());
              feed_->registerHandlers();
          })
    {
    }
    ~FeedLoopback()
    {
        loopback_.server().call([this](dataserver::DataServer&) { feed_.reset(); });
    }
    FeedLoopback(const FeedLoopback&) = delete;
    FeedLoopback& operator=(const FeedLoopback&) = delete;

    dataserver::ServerThread& server() { return loopback_.server(); }
    // Its handlers replace the server's own; use it on the server's thread only.
    dataserver::QuoteFeedService& feed() { return *feed_; }

private:
    static void startReplay(dataserver::ServerConfig& config)
    {
        replayElapsed = 0;
        useReplay(config);
    }

    std::unique_ptr<dataserver::QuoteFeedService> feed_;  // made on the server's thread by the loopback
    Loopback loopback_;
};

}  // namespace bench
