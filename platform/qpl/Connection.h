#pragma once

#include "qpl/PendingRequests.h"
#include "qpl/SessionLogin.h"
#include "qpl/SubscriptionRetries.h"
#include "qpl/Subscriptions.h"
#include "qpl/Wire.h"

#include <QNetworkProxy>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>

class QTcpSocket;
class QTimer;

namespace qpl {

class FrameworkLog;
class Router;

struct ServerAddress {
    QString host;
    quint16 port = 0;
    bool operator==(const ServerAddress&) const = default;
    QString text() const { return host + u':' + QString::number(port); }
};

// The process's one connection to its data server. It lives on the network
// thread; every member but newSequence runs there. While open it reconnects
// with a growing pause whenever the connection drops, logs in again with the
// login the server last accepted, sends the active subscriptions again, and
// drops requests whose time-out has passed; a subscription command so dropped,
// written or not, is sent again after a growing pause until it is answered or
// the subscription ends (SubscriptionRetries). Requests sent while it reconnects
// wait for the connection. At most MostInFlight requests await their replies
// at once; the others wait in order and go out as replies come, so that a
// burst of requests never makes the server hold more replies than it reads.
class Connection : public QObject {
public:
    Connection(Router& router, FrameworkLog& log);
    ~Connection() override;

    static constexpr std::size_t MostInFlight = 32;

    // Any thread.
    std::uint64_t newSequence() { return nextSequence_++; }

    void open(const ServerAddress& server);
    void close();
    void setProxy(const QNetworkProxy& proxy);
    void send(Outgoing request);
    // The channel's component has gone: its subscription is ended.
    void releaseChannel(std::uint32_t channel);

private:
    void connectToServer();
    void onConnected();
    void onUnconnected();
    void onReadyRead();
    void route(Frame frame);
    void write(Outgoing request);
    // The requests waiting, in order, while fewer than the most are in flight.
    void writeWaiting();
    void logInFirst(std::vector<Outgoing>& waiting, bool reconnected);
    void resendSubscriptions();
    void logRepeatedLogin(const Frame& answer);
    void dropExpired();
    void retryAfterPause(const Outgoing& expired, bool written);
    // Records a subscription command unless an Unsubscribe sent after it has ended its subscription.
    void book(const Outgoing& request);
    void forgetWrittenUnsubscribe(const Frame& unsubscribe);
    // The subscriptions whose pause has passed, sent again.
    void retryDueSubscriptions();
    void keepSweeping();
    // Expired requests dropped, and the room they leave in flight used.
    void sweep();
    void dropAll(const QString& reason);
    void drop(const Outgoing& request, const QString& reason);
    void scheduleReconnect();
    bool hasNothingToResume() const;

    Router& router_;
    FrameworkLog& log_;
    QTcpSocket* socket_;
    QTimer* reconnectTimer_;
    QTimer* sweepTimer_;
    FrameEncoder encoder_;
    FrameDecoder decoder_;
    QNetworkProxy proxy_{QNetworkProxy::NoProxy};
    std::optional<ServerAddress> server_;  // set while open
    bool established_ = false;
    bool reachedOnce_ = false;    // since open: a drop is a reconnect
    bool failureLogged_ = false;  // since the last success: failed attempts are logged once
    int pauseMs_ = 0;
    std::atomic<std::uint64_t> nextSequence_{1};
    PendingRequests unsent_;  // waiting for the connection, or for room in flight
    PendingRequests inFlight_;
    SubscriptionBook subscriptions_;
    // Per channel, the sequence of its last Unsubscribe not yet written.
    std::map<std::uint32_t, std::uint64_t> unsubscribedAt_;
    SubscriptionRetries retries_;
    SessionLogin login_;
    std::shared_ptr<Endpoint> repeatedLogin_;  // hears the answers to repeated logins
};

}  // namespace qpl
