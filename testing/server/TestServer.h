#pragma once

// An in-process server on ephemeral loopback ports with a few accounts, and a
// raw client that speaks frames to it.
#include "DataServer/DataServer.h"
#include "DataServer/ServerThread.h"

#include "qpl/Wire.h"

#include "QStringPrinting.h"

#include <QTcpSocket>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace dataserver::test {

using namespace std::chrono_literals;

// How long a test waits for what must come. Only a failing test waits this
// long; a sanitizer build on a loaded machine draws a full market's tables and
// money flow some fifteen times slower than a normal one.
#ifdef ZOR_SANITIZED_BUILD
inline constexpr auto Patience = 120s;
#else
inline constexpr auto Patience = 30s;
#endif

// Accounts of the test configuration; each password is the user name
// followed by "-pw".
inline constexpr const char* Active = "alice";
inline constexpr const char* SecondActive = "frank";
inline constexpr const char* DisabledUser = "bob";
inline constexpr const char* NotActivatedUser = "carol";
inline constexpr const char* FrozenUser = "dave";
inline constexpr const char* WithoutRights = "erin";

QString passwordOf(const QString& userName);
ProductRights testRights();
// An account of the test configuration's kind, with the password passwordOf(userName).
Account testAccount(const QString& userName, const QString& uin, AccountState state = AccountState::Active,
                    ProductRights rights = testRights());

// A content folder in a temporary folder and a configuration around it.
class TestContent {
public:
    TestContent();
    QString folder() const;
    QString path(const QString& relative) const { return folder() + u'/' + relative; }
    void write(const QString& relative, const QByteArray& bytes) const;
    ServerConfig config() const;

private:
    QTemporaryDir dir_;
};

// A server on a thread of its own, with the test configuration.
class TestServer {
public:
    // adjust may change the test configuration before the server starts.
    explicit TestServer(const std::function<void(ServerConfig&)>& adjust = {});

    const TestContent& content() const { return content_; }
    quint16 port() const { return thread_->port(); }
    quint16 httpPort() const { return thread_->httpPort(); }
    void call(const std::function<void(DataServer&)>& work) { thread_->call(work); }

private:
    TestContent content_;
    std::unique_ptr<ServerThread> thread_;
};

// Speaks raw frames through a socket: requests wait for their reply while
// publications are kept for later.
class RawClient {
public:
    explicit RawClient(quint16 port);
    // A client whose system takes in no more than about receiveBuffer bytes
    // that it has not read: one that reads nothing holds up the server soon.
    RawClient(quint16 port, int receiveBuffer);
    // A client whose connection comes from the loopback address from.
    RawClient(quint16 port, const QHostAddress& from);

    // typeName stands for the message type name of the role that sends.
    std::uint64_t send(qpl::FrameKind kind, std::uint32_t channel, const QString& service, std::uint32_t messageId,
                       const qpl::TDFieldSet& fields = {}, const QString& typeName = QStringLiteral("MessageType"));
    // Bytes as they are, framed or not.
    void sendRaw(const QByteArray& bytes);
    // Sends a request and waits for its reply; nothing when none came in time.
    std::optional<qpl::Frame> request(std::uint32_t channel, const QString& service, std::uint32_t messageId,
                                      const qpl::TDFieldSet& fields = {},
                                      std::chrono::milliseconds patience = Patience);
    // Waits for the reply to an earlier request.
    std::optional<qpl::Frame> reply(std::uint64_t sequence, std::chrono::milliseconds patience = Patience);
    // The reply's fields; fails the test when no reply came.
    qpl::TDFieldSet ask(const QString& service, std::uint32_t messageId, const qpl::TDFieldSet& fields = {},
                        std::uint32_t channel = 1);

    qpl::TDFieldSet logIn(const QString& userName, const QString& password);
    qpl::TDFieldSet logIn(const QString& userName) { return logIn(userName, passwordOf(userName)); }

    // The publications received so far, taken out of the client.
    std::vector<qpl::Frame> takePublications();
    // Waits until at least count publications are held.
    bool waitForPublications(std::size_t count, std::chrono::milliseconds patience = Patience);
    // Whether the server closed the connection within patience.
    bool waitForDisconnect(std::chrono::milliseconds patience = Patience);
    bool isConnected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    // Whether bytes have come in that no reply or publication has taken yet;
    // looks without waiting.
    bool hasUnreadBytes();

private:
    std::optional<qpl::Frame> nextFrame(std::chrono::milliseconds patience);

    QTcpSocket socket_;
    qpl::FrameDecoder decoder_;
    std::uint64_t lastSequence_ = 0;
    std::vector<qpl::Frame> publications_;
    std::vector<qpl::Frame> replies_;
};

qpl::TDFieldSet loginRequest(const QString& userName, const QString& password);

}  // namespace dataserver::test
