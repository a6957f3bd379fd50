/*
 * Listens for clients and for HTTP, and carries a client's request from its frame to the reply.
 * accept takes a place and creates a session, whose frames reach dispatch; a request must pass
 * refusal before callHandler runs its handler and sends the encoded reply. A handler that defers
 * is answered through deferredReply, whose result is posted back to the server's thread, where
 * sessions_ and subscriptions_ are used. publish pushes fields to subscribed channels without a
 * request, and endSession gives back the place and the subscriptions a session held.
 */
#include "DataServer/DataServer.h"

#include "DataServer/Acceptor.h"
#include "DataServer/HttpServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/ServerLog.h"
#include "DataServer/Session.h"
#include "DataServer/services/MarketServices.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

namespace dataserver {
namespace {

constexpr QLatin1StringView ErrCode("ErrCode");
constexpr QLatin1StringView ErrMsg("ErrMsg");
constexpr QLatin1StringView CommandId("CommandID");

// Large frames arrive seldom; two decoding at once keep a second client going.
constexpr int FrameDecoders = 2;

// Enough to see who is refused, too few to fill the log.
constexpr int RefusalLinesPerMinute = 20;

// The reply's result code, whichever of the two names the message uses.
std::uint32_t resultCode(const qpl::TDFieldSet& reply)
{
    // ErrCode wins when a reply has both names.
    for (const QLatin1StringView name : {ErrCode, QLatin1StringView("ErrorCode")}) {
        if (reply.IsHasField(name))
            return reply.GetUInt32(name);
    }
    // A reply with neither name counts as a success.
    return 0;
}

// Template-driven requests get their "CommandID" back with the outcome.
void echoCommandId(const qpl::TDFieldSet& request, qpl::TDFieldSet& reply)
{
    const int commandId = request.indexOf(CommandId);
    if (commandId < 0)
        return;
    reply.addFieldOf(request, commandId);
    // A reply that only has "ErrorCode" 5 gets an ErrCode of 5 as well, so the two names agree.
    if (!reply.IsHasField(ErrCode))
        reply.AddUInt32(ErrCode, resultCode(reply));
    if (!reply.IsHasField(ErrMsg))
        reply.AddUtf8(ErrMsg, QString());
}

qpl::TDFieldSet without(const qpl::TDFieldSet& fields, const QStringList& names)
{
    if (names.isEmpty())
        return fields;
    qpl::TDFieldSet kept;
    for (int i = 0; i < fields.FieldCount(); ++i) {
        if (!names.contains(fields.nameAt(i)))
            kept.addFieldOf(fields, i);
    }
    return kept;
}

// The reply to request: its result code and "CommandID" added when missing,
// without the fields that a fault leaves out.
qpl::Frame replyFrame(const qpl::Frame& request, qpl::TDFieldSet fields, const QStringList& missing)
{
    // The code goes in before the echo and the removal comes last, so a fault can leave out even
    // the fields added here.
    if (!fields.IsHasField(ErrCode) && !fields.IsHasField(QStringLiteral("ErrorCode")))
        fields.AddUInt32(ErrCode, 0);
    echoCommandId(request.fields, fields);
    return {qpl::FrameKind::Reply,
            request.sequence,
            request.channel,
            request.service,
            request.messageId,
            request.typeName,
            without(fields, missing)};
}

// The reply encoded; nothing when it would not fit in a frame, which the
// client's decoder would take for damage. The encoding stops at the limit.
std::optional<QByteArray> encodedReply(const qpl::Frame& request, qpl::TDFieldSet fields, const QStringList& missing)
{
    return qpl::encodeFrame(replyFrame(request, std::move(fields), missing), qpl::MaxFrameBody);
}

qpl::TDFieldSet tooLargeReply()
{
    // The shift turns bytes into MiB: 16777216 >> 20 is 16.
    return errorReply(ResultCode::TooLarge, QStringLiteral("the reply would be larger than a frame of %1 MiB may be")
                                                .arg(qpl::MaxFrameBody >> 20));
}

}  // namespace

// directory_ gets a callback instead of a number because the HTTP port is known only once start
// has made http_ listen. The other callbacks likewise reach the server's members when they are
// called, not while they are being constructed.
DataServer::DataServer(ServerConfig config, QObject* parent)
    : QObject(parent),
      config_(std::move(config)),
      subscriptions_(config_.limits.itemsPerChannel, config_.limits.itemsPerSession),
      market_(config_.marketSeed, config_.marketClock),
      content_(config_.contentFolder),
      accountSite_(config_),
      login_(config_, config_.faults, accountSite_.tickets(),
             [this](Session& session) { subscriptions_.clearSession(session.id()); }),
      directory_(config_.urls, [this] { return httpPort(); }),
      files_(content_, [this](std::uint64_t session, const QString& text) { warnLater(session, text); }),
      listener_(new QTcpServer(this)),
      acceptor_(new Acceptor(*listener_, [this](QTcpSocket* socket) { accept(socket); }, this)),
      places_(config_.limits.connections, config_.limits.connectionsPerAddress),
      addressRefusals_(RefusalLinesPerMinute, std::chrono::minutes(1)),
      http_(new HttpServer(content_, pages_, config_.httpHeadTimeout, config_.limits, this))
{
    frameDecoders_.setMaxThreadCount(FrameDecoders);
    // Login has to be open to anyone: refusal turns away every other kind of access until the
    // session is logged in, so a client could otherwise never get that far.
    registerHandler(
        LoginService::key().service, LoginService::key().messageId,
        [this](Session& session, Request& request) { return login_.handle(session, request); }, Access::Anyone);
    registerHandler(DirectoryService::key().service, DirectoryService::key().messageId,
                    [this](Session& session, Request& request) { return directory_.handle(session, request); });
    registerHandler(FileService::key().service, FileService::key().messageId,
                    [this](Session& session, Request& request) { return files_.handle(session, request); });
    accountSite_.serve(*this);
    marketServices_ = std::make_unique<MarketServices>(*this, market_, content_);
}

DataServer::~DataServer()
{
    // Sessions are closed and both listeners shut while all members still exist, since closing a
    // session can call back into the server.
    stop();
    // Its workers read the content files, which go before the children do.
    delete http_;
}

bool DataServer::start(QString* error)
{
    const auto fail = [&](const QString& what, const QString& why) {
        if (error)
            *error = QStringLiteral("%1 %2:%3").arg(what, why, addressText(config_.listenAddress));
        // Undoes a half-finished start: when HTTP cannot listen, the client listener is already
        // open and is closed again here. When the client listener itself fails, this runs before
        // acceptor_ was ever started.
        stop();
        return false;
    };
    if (!listener_->listen(config_.listenAddress, config_.port))
        return fail(QStringLiteral("cannot listen for clients:"), listener_->errorString());
    acceptor_->start();
    if (!http_->listen(config_.listenAddress, config_.httpPort))
        return fail(QStringLiteral("cannot listen for HTTP:"), http_->errorString());
    qCInfo(serverLog) << "listening on" << addressText(config_.listenAddress) << "port" << port() << "http"
                      << httpPort();
    return true;
}

void DataServer::stop()
{
    // New clients are shut out before the present ones are dropped, so that none is accepted
    // behind the loop in dropConnections.
    acceptor_->stop();
    listener_->close();
    http_->close();
    dropConnections();
}

quint16 DataServer::port() const
{
    // Asked of the listener and not of config_: with a configured port of 0 the system picks one,
    // and this returns the port picked.
    return listener_->serverPort();
}

quint16 DataServer::httpPort() const
{
    return http_->port();
}

void DataServer::registerHandler(const QString& service, std::uint32_t messageId, Handler handler, Access access)
{
    handlers_.registerHandler({service, messageId}, std::move(handler), access);
}

// Sends fields to the channels subscribed to the item, or to just one of them when only is given.
// Each target gets a frame with its own channel and the type name it subscribed with; sequence 0
// marks no request, as a push answers none.
void DataServer::publish(const QString& service, std::uint32_t messageId, const QString& itemKey,
                         const qpl::TDFieldSet& fields, std::optional<ChannelKey> only)
{
    std::optional<qpl::SharedFields> shared;
    for (const PublishTarget& target : subscriptions_.targets({service, messageId}, itemKey)) {
        if (only && target.channel != *only)
            continue;
        if (Session* session = sessions_.value(target.channel.session)) {
            // Made for the first target that has a session and then used for the rest, so a push
            // nobody receives does not build it.
            if (!shared)
                shared.emplace(fields);
            session->publish(
                {qpl::FrameKind::Publish, 0, target.channel.channel, service, messageId, target.typeName, fields},
                *shared);
        }
    }
}

void DataServer::dropConnections()
{
    // A copy, because closing a session can lead to endSession, which removes it from sessions_
    // and would upset a loop over the container itself.
    const QList<Session*> sessions = sessions_.values();
    for (Session* session : sessions)
        session->close();
}

void DataServer::logOutAccount(const QString& userName)
{
    login_.forceLogout(userName);
}

// Decides whether a new connection becomes a session. The place is taken before the session exists
// and is given back by endSession; the two refusals took none, so they only get rid of the socket.
void DataServer::accept(QTcpSocket* socket)
{
    const QString address = addressText(socket->peerAddress());
    switch (places_.take(address)) {
        case ConnectionPlaces::Outcome::PortFull:
            return refuse(socket);
        case ConnectionPlaces::Outcome::AddressFull:
            return refuseFromAddress(socket, address);
        case ConnectionPlaces::Outcome::Taken:
            break;
    }
    // Each session gets the next id. Work that finishes later keeps the id instead of a pointer,
    // and finds no session under it once this one has ended.
    auto* session = new Session(socket, ++lastSessionId_, config_.limits, frameDecoders_,
                                {[this](Session& s, const qpl::Frame& frame) { dispatch(s, frame); },
                                 [this](Session& s) { endSession(s); }},
                                this);
    sessions_.insert(session->id(), session);
    qCDebug(serverLog) << "session" << session->id() << "from" << addressText(session->peerAddress());
}

// The first refusal is logged; the rest are counted until a place is free.
void DataServer::refuse(QTcpSocket* socket)
{
    if (refusedWhileFull_++ == 0)
        qCWarning(serverLog).noquote() << QStringLiteral("refused a client from %1: %2 clients, the most allowed, "
                                                         "are connected")
                                              .arg(addressText(socket->peerAddress()))
                                              .arg(connectionCount());
    // abort drops the connection at once, without waiting for unsent data as a normal close would.
    socket->abort();
    socket->deleteLater();
}

void DataServer::refuseFromAddress(QTcpSocket* socket, const QString& address)
{
    // Refusals beyond the limit of lines are only counted. The count is fetched when a line may be
    // written again, so it appears just ahead of the next refusal that is logged.
    if (addressRefusals_.take()) {
        if (const std::uint64_t suppressed = addressRefusals_.takeSuppressed())
            qCWarning(serverLog) << suppressed << "more clients were refused for their address's connections";
        qCWarning(serverLog).noquote() << QStringLiteral("refused a client from %1: %2 connections from there, the "
                                                         "most one address may have now, are open")
                                              .arg(address)
                                              .arg(places_.heldBy(address));
    }
    socket->abort();
    socket->deleteLater();
}

// Entry point for the frames of a session. Only requests are answered; an unsubscribe takes effect
// silently, and the kinds meant for clients earn a warning but leave the session open.
void DataServer::dispatch(Session& session, const qpl::Frame& frame)
{
    const int dropAfter = faults().dropAfterFrames();
    // 0 turns this fault off. With 3, a frame dispatched when the session has received three or
    // more closes it, and that frame gets no answer.
    if (dropAfter > 0 && session.framesReceived() >= static_cast<std::uint64_t>(dropAfter)) {
        qCInfo(serverLog) << "dropping session" << session.id() << "after" << dropAfter << "frames";
        session.close();
        return;
    }
    switch (frame.kind) {
        case qpl::FrameKind::Request:
            // A message without a handler is always refused here, which is why the entry found
            // below is used without a check for null.
            if (std::optional<qpl::TDFieldSet> refused = refusal(session, frame))
                sendReply(session, frame, std::move(*refused));
            else
                callHandler(handlers_.find({frame.service, frame.messageId})->handler, session, frame);
            return;
        case qpl::FrameKind::Unsubscribe:
            // Drops whatever the channel subscribed to, across all messages and items.
            subscriptions_.clearChannel({session.id(), frame.channel});
            return;
        case qpl::FrameKind::Reply:
        case qpl::FrameKind::Publish:
            session.warn(QStringLiteral("sent a frame only servers send; ignored"));
            return;
    }
}

// Returns the error reply for a request that must not reach its handler, or nothing when it may.
// The order matters to clients: before login, an unknown message and a known one both get
// NotLoggedIn, and only a logged-in session learns that no handler exists.
std::optional<qpl::TDFieldSet> DataServer::refusal(Session& session, const qpl::Frame& frame)
{
    const MessageKey key{frame.service, frame.messageId};
    const HandlerRegistry::Entry* entry = handlers_.find(key);
    const bool open = entry && entry->access == Access::Anyone;
    if (!open && !session.isLoggedIn())
        return errorReply(ResultCode::NotLoggedIn, QStringLiteral("not logged in"));
    if (!entry)
        return errorReply(ResultCode::NotFound, QStringLiteral("no handler for %1").arg(key.text()));
    // Checked last, so a configured fault replaces the answer only of a request that would
    // otherwise have been handled.
    if (const std::optional<ErrorReply> fault = faults().errorReply(key))
        return errorReply(ResultCode{fault->code}, fault->message);
    return std::nullopt;
}

// Runs the handler and sends its reply, unless the handler deferred it. For a subscription command
// the reply is encoded first and the subscription changed second, so that a reply too large to
// send leaves the channel's items as they were.
void DataServer::callHandler(const Handler& handler, Session& session, const qpl::Frame& frame)
{
    Request request(frame, [this, &session](const Request& deferred) { return deferredReply(session, deferred); });
    QString failure;
    qpl::TDFieldSet reply = answerOf([&] { return handler(session, request); }, &failure);
    // The failure goes to the log only; what the client gets is the reply that answerOf returned.
    if (!failure.isEmpty())
        session.warn(
            QStringLiteral("made the handler of %1/%2 fail: %3").arg(frame.service).arg(frame.messageId).arg(failure));
    // What the handler returned is dropped here: the function made by deferredReply sends the real
    // answer later.
    if (request.isDeferred())
        return;
    const MessageKey key{frame.service, frame.messageId};
    // Must be read before the next statement moves the reply away.
    const bool succeeded = resultCode(reply) == 0;
    std::optional<QByteArray> encoded = encodedReply(frame, std::move(reply), faults().missingFields(key));
    if (!encoded)
        return sendReply(session, frame, tooLargeReply());
    if (request.isSubscriptionCommand() && succeeded) {
        // Refused, like any other field, when its command type cannot be read.
        qpl::TDFieldSet refused =
            answerOf([&] { return applySubscription(session, request) ? qpl::TDFieldSet() : tooManyItemsReply(); });
        // An empty set means the subscription was applied. Fields are there only when it was
        // refused, and then they replace the encoded reply.
        if (refused.FieldCount() > 0)
            return sendReply(session, frame, std::move(refused));
    }
    send(session, *std::move(encoded), faults().replyDelay(key));
}

qpl::TDFieldSet DataServer::tooManyItemsReply() const
{
    return errorReply(ResultCode::TooMany,
                      QStringLiteral("a channel holds at most %1 items, the channels of a client %2")
                          .arg(subscriptions_.mostItemsPerChannel())
                          .arg(subscriptions_.mostItemsPerSession()));
}

// Command 0 adds the named items to the channel and 1 removes them; any other changes nothing and
// still counts as applied. False can only come from an add that the limits do not admit.
bool DataServer::applySubscription(Session& session, const Request& request)
{
    const qpl::Frame& frame = request.frame();
    const ChannelKey channel{session.id(), frame.channel};
    switch (request.appliedCommand()) {
        case 0:
            return subscriptions_.add(channel, {frame.service, frame.messageId}, frame.typeName,
                                      request.namedItems());
        case 1:
            subscriptions_.remove(channel, request.namedItems());
            break;
        default:
            break;
    }
    return true;
}

// Added items join the channel at once, so that a push made before the reply
// goes out reaches the client; an error reply takes back the items the
// command added, a removal waits for its reply.
DataServer::DeferredSubscription DataServer::startSubscription(Session& session, const Request& request)
{
    // taken starts as true, so a command that adds nothing is never reported as over the limits.
    DeferredSubscription subscription{request.appliedCommand(), request.namedItems(), {}, true};
    if (subscription.command != 0)
        return subscription;
    const qpl::Frame& frame = request.frame();
    const MessageKey message{frame.service, frame.messageId};
    const ChannelKey channel{session.id(), frame.channel};
    // Looked up before the add, after which every item would seem to have been there. If the
    // channel holds A and the command names A and B, added is just B, and a failed request takes
    // back B but leaves A subscribed.
    for (const QString& item : subscription.items)
        if (!subscriptions_.holds(channel, message, item))
            subscription.added << item;
    subscription.taken = subscriptions_.add(channel, message, frame.typeName, subscription.items);
    // A refused add leaves nothing for finishSubscription to take back.
    if (!subscription.taken)
        subscription.added.clear();
    return subscription;
}

// Settles a deferred subscription once its outcome is known. A failed add is undone, a successful
// removal is carried out, and a removal that failed leaves the items in place. The fields
// returned, if any, must be sent instead of the handler's reply: the request succeeded but its
// items were over the limits.
std::optional<qpl::TDFieldSet> DataServer::finishSubscription(Session& session, const qpl::Frame& frame,
                                                              const DeferredSubscription& subscription,
                                                              bool succeeded)
{
    const ChannelKey channel{session.id(), frame.channel};
    if (subscription.command == 0 && !succeeded)
        subscriptions_.remove(channel, subscription.added);
    if (subscription.command == 0 && succeeded && !subscription.taken)
        return tooManyItemsReply();
    if (subscription.command == 1 && succeeded)
        subscriptions_.remove(channel, subscription.items);
    return std::nullopt;
}

// Prepares the session for a late answer and returns the function that delivers it. That function
// may run on a worker's thread, so it touches no session or subscription itself and leaves both to
// the call it queues. The session stays paused until that call resumes it, so a handler that
// defers has to call the function in the end.
DeferredReply DataServer::deferredReply(Session& session, const Request& deferred)
{
    // Read before anything else: a command that cannot be read refuses the
    // request before it holds up the session.
    std::optional<DeferredSubscription> subscription;
    if (deferred.isSubscriptionCommand())
        subscription = startSubscription(session, deferred);
    // Requests that follow are answered after this one, as a client that
    // sends them right after its login expects; a client thus has one slow
    // request in work at a time.
    session.pauseFrames();
    const qpl::Frame& request = deferred.frame();
    const MessageKey key{request.service, request.messageId};
    // Encoded on the thread that made the reply, so that a large one costs
    // the server's thread no copy. The server outlives the workers of its
    // services, which are its members, so the encoded reply posted to it finds
    // it; the session is looked up on arrival.
    return [this, sessionId = session.id(), request, subscription, missing = faults().missingFields(key),
            delay = faults().replyDelay(key)](qpl::TDFieldSet fields) {
        // Read before fields is moved into the encoding.
        const bool answered = resultCode(fields) == 0;
        std::optional<QByteArray> encoded = encodedReply(request, std::move(fields), missing);
        // A reply too large for a frame counts as a failure too, so the items its command added
        // are taken back.
        const bool succeeded = answered && encoded;
        QByteArray reply = encoded ? *std::move(encoded) : *encodedReply(request, tooLargeReply(), missing);
        // Brings the rest to the server's thread. The lambda is mutable because it moves the reply
        // out, or replaces it, when it runs.
        QMetaObject::invokeMethod(
            this,
            [this, sessionId, request, subscription, succeeded, missing, reply = std::move(reply), delay]() mutable {
                Session* session = sessions_.value(sessionId);
                // The client may have gone while the reply was being made. Its items need no
                // settling then, since endSession clears all subscriptions of the session.
                if (!session || !session->isOpen())
                    return;
                // Settled before the reply is sent, because a refusal here replaces it.
                if (subscription)
                    if (std::optional<qpl::TDFieldSet> refused =
                            finishSubscription(*session, request, *subscription, succeeded))
                        reply = *encodedReply(request, std::move(*refused), missing);
                send(*session, std::move(reply), delay);
                session->resumeFrames();
            },
            Qt::QueuedConnection);
    };
}

// Encodes and sends a reply made on the server's thread. Error replies pass through here too, so
// configured missing fields and delays apply to them as they do to a handler's answer.
void DataServer::sendReply(Session& session, const qpl::Frame& request, qpl::TDFieldSet fields)
{
    const MessageKey key{request.service, request.messageId};
    send(session, *encodedReply(request, std::move(fields), faults().missingFields(key)), faults().replyDelay(key));
}

void DataServer::send(Session& session, QByteArray frame, std::chrono::milliseconds delay)
{
    // The session is the timer's context: if it is destroyed before the delay is over, the call is
    // cancelled and the captured pointer is never used. Without a delay the frame is sent right
    // away, not from the event loop.
    if (delay.count() > 0)
        QTimer::singleShot(delay, &session, [session = &session, frame] { session->sendEncoded(frame); });
    else
        session.sendEncoded(std::move(frame));
}

// Logs a warning for a session from code that may run on another thread. The session is named by
// id and looked up on arrival; if it has ended by then, the text is dropped.
void DataServer::warnLater(std::uint64_t sessionId, const QString& text)
{
    QMetaObject::invokeMethod(
        this,
        [this, sessionId, text] {
            if (Session* session = sessions_.value(sessionId))
                session->warn(text);
        },
        Qt::QueuedConnection);
}

void DataServer::endSession(Session& session)
{
    qCDebug(serverLog) << "session" << session.id() << "ended";
    subscriptions_.clearSession(session.id());
    sessions_.remove(session.id());
    places_.give(session.clientAddress());
    // Not deleted directly, because this runs inside a callback of the session itself.
    session.deleteLater();
    // Resetting the count makes refuse log its first refusal again the next time the server is
    // full.
    if (const std::uint64_t refused = std::exchange(refusedWhileFull_, 0))
        qCInfo(serverLog) << refused << "clients were refused while the most allowed were connected";
    // Comes after the place was given back, so that a client accepted now can have it.
    acceptor_->resume();
}

}  // namespace dataserver
