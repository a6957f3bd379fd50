#pragma once

#include "dataserver_export.h"

#include "DataServer/ConnectionPlaces.h"
#include "DataServer/ContentFiles.h"
#include "DataServer/DirectoryService.h"
#include "DataServer/FaultInjection.h"
#include "DataServer/FileService.h"
#include "DataServer/HandlerRegistry.h"
#include "DataServer/HttpPages.h"
#include "DataServer/LineBudget.h"
#include "DataServer/LoginService.h"
#include "DataServer/ServerConfig.h"
#include "DataServer/Subscriptions.h"
#include "DataServer/accounts/AccountSite.h"
#include "DataServer/market/Market.h"

#include <QHash>
#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <memory>

class QTcpServer;
class QTcpSocket;

// Errors: what fails for the caller answers false, or an empty optional, with
// the reason in a QString* error; a request the server cannot serve gets an
// error reply and a line in the server log, and never ends the server.
namespace dataserver {

class Acceptor;
class MarketServices;
class HttpServer;
class Session;

// The stand-in data server: accepts connections, dispatches each request to
// the handler registered for its service and message id, keeps the channels'
// subscriptions and pushes publications to them, and serves the content folder
// over plain HTTP. Login, directory and file services are built in; further
// services register their handlers. Everything runs on the thread the server
// lives on, and its functions are called there, except the slow work of a
// handler that defers its reply (files are read on workers). Clients beyond
// the configured number, in all or from one address, are refused, and a part
// of the places is kept for addresses that hold few; when the process runs out of
// descriptors, accepting pauses until a connection ends or a while has passed.
class DATASERVER_EXPORT DataServer : public QObject {
public:
    explicit DataServer(ServerConfig config, QObject* parent = nullptr);
    ~DataServer() override;

    // Listens on the configured address and ports; false, with the reason in
    // error, when a port cannot be had.
    bool start(QString* error = nullptr);
    // Stops listening and closes every connection.
    void stop();
    quint16 port() const;
    quint16 httpPort() const;
    int connectionCount() const { return places_.taken(); }
    // Large frames being decoded off the server's thread now.
    int framesInDecoding() const { return frameDecoders_.activeThreadCount(); }
    // File requests taken and not yet answered.
    int filesInWork() const { return files_.requestsInWork(); }
    // For tests: the file workers are held, and counted in work, until opened is ready.
    void holdFileWorkers(const std::shared_future<void>& opened) { files_.holdWorkers(opened); }
    const ServerConfig& config() const { return config_; }
    // The market's time, for every service that answers from the market.
    const MarketClock& marketClock() const { return config_.marketClock; }
    const Market& market() const { return market_; }
    // The services answered from the market, for whoever drives them.
    MarketServices& marketServices() { return *marketServices_; }
    // The files it serves; makers are added before clients ask for them.
    ContentFiles& contentFiles() { return content_; }
    // The pages its HTTP port makes from their queries; added before clients ask.
    HttpPages& httpPages() { return pages_; }

    void registerHandler(const QString& service, std::uint32_t messageId, Handler handler,
                         Access access = Access::LoggedIn);

    // Pushes fields to every channel whose subscription to service/messageId
    // holds itemKey, or only to the channel given when it holds it.
    void publish(const QString& service, std::uint32_t messageId, const QString& itemKey,
                 const qpl::TDFieldSet& fields, std::optional<ChannelKey> only = std::nullopt);
    const Subscriptions& subscriptions() const { return subscriptions_; }

    FaultInjection& faults() { return config_.faults; }
    // Drops every connection at once.
    void dropConnections();
    // Logs the account out on the server's side; its client is told so.
    void logOutAccount(const QString& userName);

private:
    void accept(QTcpSocket* socket);
    void refuse(QTcpSocket* socket);
    void refuseFromAddress(QTcpSocket* socket, const QString& address);
    void dispatch(Session& session, const qpl::Frame& frame);
    // The reply to a request no handler may answer.
    std::optional<qpl::TDFieldSet> refusal(Session& session, const qpl::Frame& frame);
    // Sends the handler's reply, unless it defers it.
    void callHandler(const Handler& handler, Session& session, const qpl::Frame& frame);
    DeferredReply deferredReply(Session& session, const Request& request);
    // False when the channel cannot take the items.
    bool applySubscription(Session& session, const Request& request);
    qpl::TDFieldSet tooManyItemsReply() const;

    // A subscription command whose reply is deferred.
    struct DeferredSubscription {
        std::uint32_t command = 0;
        QStringList items;
        QStringList added;  // the items an adding command subscribed that were not held before
        bool taken = true;  // the channel took the added items
    };
    DeferredSubscription startSubscription(Session& session, const Request& request);
    // What replaces the reply, when anything does.
    std::optional<qpl::TDFieldSet> finishSubscription(Session& session, const qpl::Frame& frame,
                                                      const DeferredSubscription& subscription, bool succeeded);
    // For replies known to fit in a frame.
    void sendReply(Session& session, const qpl::Frame& request, qpl::TDFieldSet fields);
    void send(Session& session, QByteArray frame, std::chrono::milliseconds delay);
    void endSession(Session& session);
    // A line for the log of a session, from any thread; nothing when it has gone.
    void warnLater(std::uint64_t sessionId, const QString& text);

    ServerConfig config_;
    HandlerRegistry handlers_;
    Subscriptions subscriptions_;
    Market market_;
    ContentFiles content_;
    HttpPages pages_;
    AccountSite accountSite_;
    LoginService login_;
    DirectoryService directory_;
    FileService files_;
    QThreadPool frameDecoders_;  // waits for the frames in work when it goes
    QTcpServer* listener_;
    Acceptor* acceptor_;
    std::uint64_t refusedWhileFull_ = 0;
    ConnectionPlaces places_;
    LineBudget addressRefusals_;
    HttpServer* http_;
    QHash<std::uint64_t, Session*> sessions_;
    std::uint64_t lastSessionId_ = 0;
    std::unique_ptr<MarketServices> marketServices_;
};

}  // namespace dataserver
