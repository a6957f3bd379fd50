#pragma once

// The data server on a thread of its own with one account, and the message
// framework connected and logged in to it, for the benchmarks that measure the
// two together.
#include "dataserver/DataServer.h"
#include "dataserver/PasswordHash.h"
#include "dataserver/ServerThread.h"

#include "qpl/Control.h"
#include "qpl/Login.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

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

}  // namespace bench
