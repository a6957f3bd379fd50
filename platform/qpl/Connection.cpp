#include "qpl/Connection.h"

#include "qpl/FrameworkLog.h"
#include "qpl/Router.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace qpl {
namespace {

constexpr int FirstPauseMs = 200;
constexpr int LongestPauseMs = 5000;
constexpr int SweepIntervalMs = 100;
constexpr qint64 ReadPieceBytes = 64 * 1024;
// What the socket takes from the system at most before it is read: without a
// limit it took megabytes of a burst at once into fresh memory, and faulting
// that in cost more than decoding it.
constexpr qint64 SocketBufferBytes = 4 * ReadPieceBytes;

QString describe(const Outgoing& request)
{
    const Frame& frame = request.frame;
    const QString kind = frame.kind == FrameKind::Unsubscribe ? QStringLiteral("unsubscribe") : QStringLiteral("request");
    return QStringLiteral("%1 %2 %3/%4 on channel %5 (%6)")
        .arg(kind)
        .arg(frame.sequence)
        .arg(frame.service)
        .arg(frame.messageId)
        .arg(frame.channel)
        .arg(request.owner);
}

}  // namespace

Connection::Connection(Router& router, FrameworkLog& log)
    : router_(router), log_(log), socket_(new QTcpSocket(this)), reconnectTimer_(new QTimer(this)),
      sweepTimer_(new QTimer(this)),
      repeatedLogin_(std::make_shared<Endpoint>([this](const Frame& answer) { logRepeatedLogin(answer); }, nullptr))
{
    socket_->setProxy(proxy_);
    socket_->setReadBufferSize(SocketBufferBytes);
    reconnectTimer_->setSingleShot(true);
    sweepTimer_->setInterval(SweepIntervalMs);
    connect(reconnectTimer_, &QTimer::timeout, this, &Connection::connectToServer);
    connect(sweepTimer_, &QTimer::timeout, this, &Connection::sweep);
    connect(socket_, &QTcpSocket::connected, this, &Connection::onConnected);
    connect(socket_, &QTcpSocket::readyRead, this, &Connection::onReadyRead);
    connect(socket_, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState)
            onUnconnected();
    });
}

Connection::~Connection()
{
    close();
}

void Connection::open(const ServerAddress& server)
{
    if (server_)
        return;
    server_ = server;
    reachedOnce_ = false;
    failureLogged_ = false;
    pauseMs_ = FirstPauseMs;
    log_.write(QStringLiteral("connecting to %1").arg(server.text()));
    connectToServer();
}

void Connection::close()
{
    if (!server_)
        return;
    log_.write(QStringLiteral("closing the connection to %1").arg(server_->text()));
    server_.reset();
    established_ = false;
    reconnectTimer_->stop();
    sweepTimer_->stop();
    socket_->abort();
    dropAll(QStringLiteral("the framework was stopped"));
    unsubscribedAt_.clear();
    retries_.clear();
    login_.clear();
}

void Connection::setProxy(const QNetworkProxy& proxy)
{
    if (proxy == proxy_)
        return;
    proxy_ = proxy;
    if (server_ && socket_->state() != QAbstractSocket::UnconnectedState) {
        log_.write(QStringLiteral("proxy changed: connecting again"));
        socket_->abort();
    }
    socket_->setProxy(proxy_);
}

void Connection::send(Outgoing request)
{
    if (!server_) {
        drop(request, QStringLiteral("the framework is not active"));
        return;
    }
    // An Unsubscribe counts at once, so that a reconnect before it is written
    // does not bring the subscription back.
    if (request.frame.kind == FrameKind::Unsubscribe) {
        std::uint64_t& latest = unsubscribedAt_[request.frame.channel];
        latest = std::max(latest, request.frame.sequence);
        subscriptions_.record(request);
        retries_.forget(request.frame.channel);
    }
    unsent_.add(std::move(request));
    keepSweeping();
    if (established_)
        writeWaiting();
    else if (socket_->state() == QAbstractSocket::UnconnectedState && !reconnectTimer_->isActive())
        connectToServer();
}

bool Connection::hasNothingToResume() const
{
    return !login_.accepted() && subscriptions_.activeCommands().empty();
}

void Connection::releaseChannel(std::uint32_t channel)
{
    std::optional<Outgoing> subscription = subscriptions_.forget(channel);
    if (!subscription || !server_)
        return;
    Outgoing unsubscribe = std::move(*subscription);
    unsubscribe.frame.kind = FrameKind::Unsubscribe;
    unsubscribe.frame.sequence = newSequence();
    unsubscribe.frame.fields.Clear();
    unsubscribe.endpoint.reset();
    send(std::move(unsubscribe));
}

void Connection::connectToServer()
{
    if (!server_)
        return;
    encoder_ = FrameEncoder();
    decoder_ = FrameDecoder();
    socket_->connectToHost(server_->host, server_->port);
}

void Connection::onConnected()
{
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    established_ = true;
    failureLogged_ = false;
    pauseMs_ = FirstPauseMs;
    const bool reconnected = std::exchange(reachedOnce_, true);
    log_.write(QStringLiteral("%1 %2").arg(reconnected ? QStringLiteral("reconnected to") : QStringLiteral("connected to"),
                                           server_->text()));
    dropExpired();
    std::vector<Outgoing> waiting = unsent_.takeAll();
    logInFirst(waiting, reconnected);
    resendSubscriptions();
    for (Outgoing& request : waiting)
        unsent_.add(std::move(request));
    writeWaiting();
}

// A new connection's session has not logged in, and the server answers its
// other requests with "not logged in": a login waiting to be sent goes first,
// else, after a reconnect, the login the server accepted before.
void Connection::logInFirst(std::vector<Outgoing>& waiting, bool reconnected)
{
    const auto login =
        std::ranges::find_if(waiting, [](const Outgoing& request) { return SessionLogin::isLogin(request.frame); });
    if (login != waiting.end()) {
        write(std::move(*login));
        waiting.erase(login);
        return;
    }
    if (!reconnected || !login_.accepted())
        return;
    Outgoing repeated = *login_.accepted();
    repeated.frame.sequence = newSequence();
    repeated.endpoint = repeatedLogin_;
    repeated.startClock();
    log_.write(QStringLiteral("logging in again"));
    write(std::move(repeated));
}

void Connection::logRepeatedLogin(const Frame& answer)
{
    if (login_.accepted() && login_.accepted()->frame.sequence == answer.sequence) {
        log_.write(QStringLiteral("logged in again"));
        return;
    }
    const QString reasonField = QStringLiteral("ErrorDscr");
    const bool explained = answer.fields.typeOf(reasonField) == FieldType::Utf8;
    log_.write(QStringLiteral("logging in again refused: ") + (explained ? answer.fields.GetUtf8(reasonField) : QString()));
}

void Connection::resendSubscriptions()
{
    // Each is sent now: no pause of an earlier try is left to wait for.
    retries_.clear();
    const std::vector<Outgoing> commands = subscriptions_.activeCommands();
    if (!commands.empty())
        log_.write(QStringLiteral("sending %1 active subscriptions again").arg(commands.size()));
    for (Outgoing command : commands) {
        command.frame.sequence = newSequence();
        command.startClock();
        write(std::move(command));
    }
}

void Connection::onUnconnected()
{
    if (!server_)
        return;
    if (established_) {
        established_ = false;
        const std::vector<Outgoing> lost = inFlight_.takeAll();
        // Reconnecting sends every active subscription again.
        retries_.clear();
        if (lost.empty() && hasNothingToResume() && socket_->error() == QAbstractSocket::RemoteHostClosedError) {
            // A server closes a connection that stays without login; coming
            // back at once would only be closed again.
            log_.write(QStringLiteral("connection to %1 closed by the server while idle: connecting again when needed")
                           .arg(server_->text()));
            return;
        }
        log_.write(QStringLiteral("connection to %1 lost (%2): reconnecting").arg(server_->text(), socket_->errorString()));
        for (const Outgoing& request : lost)
            drop(request, QStringLiteral("the connection was lost"));
    } else if (!failureLogged_) {
        failureLogged_ = true;
        log_.write(QStringLiteral("cannot reach %1 (%2): retrying").arg(server_->text(), socket_->errorString()));
    }
    scheduleReconnect();
}

void Connection::scheduleReconnect()
{
    reconnectTimer_->start(pauseMs_);
    pauseMs_ = std::min(pauseMs_ * 2, LongestPauseMs);
}

void Connection::onReadyRead()
{
    // Piece by piece: a backlog of megabytes is never copied whole. A piece's
    // frames are decoded before they are routed, so that the roles' threads
    // are woken once for many.
    std::vector<Frame> frames;
    while (socket_->bytesAvailable() > 0 && !decoder_.failed()) {
        decoder_.feed(*socket_, ReadPieceBytes);
        while (std::optional<Frame> frame = decoder_.next())
            frames.push_back(std::move(*frame));
        for (Frame& frame : frames)
            route(std::move(frame));
        frames.clear();
    }
    if (decoder_.failed()) {
        log_.write(QStringLiteral("damaged data from %1 (%2): reconnecting").arg(server_->text(), decoder_.error()));
        socket_->abort();
    }
}

void Connection::route(Frame frame)
{
    login_.observe(frame);
    switch (frame.kind) {
    case FrameKind::Reply:
        if (std::optional<Outgoing> request = inFlight_.take(frame.sequence)) {
            retries_.answered(frame.channel, frame.sequence);
            request->endpoint->deliver(std::move(frame));
            writeWaiting();
        } else
            log_.write(QStringLiteral("reply %1 %2/%3 ignored: its request is no longer waiting")
                           .arg(frame.sequence)
                           .arg(frame.service)
                           .arg(frame.messageId));
        break;
    case FrameKind::Publish: {
        const std::vector<std::shared_ptr<Endpoint>> listeners = router_.listeners(frame.channel);
        for (auto listener = listeners.begin(); listener != listeners.end(); ++listener)
            (*listener)->deliver(std::next(listener) == listeners.end() ? std::move(frame) : Frame(frame));
        break;
    }
    case FrameKind::Request:
    case FrameKind::Unsubscribe:
        break;
    }
}

void Connection::write(Outgoing request)
{
    socket_->write(encoder_.encode(request.frame));
    // Now rather than on the event loop's next turn: a request waits for nothing.
    socket_->flush();
    if (request.frame.kind == FrameKind::Unsubscribe)
        forgetWrittenUnsubscribe(request.frame);
    if (request.frame.kind != FrameKind::Request)
        return;
    book(request);
    login_.recordWritten(request);
    if (request.endpoint) {
        inFlight_.add(std::move(request));
        keepSweeping();
    }
}

void Connection::writeWaiting()
{
    while (established_ && inFlight_.size() < MostInFlight) {
        std::optional<Outgoing> next = unsent_.takeFirst();
        if (!next)
            return;
        write(std::move(*next));
    }
}

void Connection::dropExpired()
{
    for (PendingRequests* table : {&unsent_, &inFlight_}) {
        const bool written = table == &inFlight_;
        for (const Outgoing& request : table->takeExpired()) {
            drop(request, QStringLiteral("no reply within %1 ms").arg(request.timeoutMs));
            retryAfterPause(request, written);
        }
    }
}

// A subscription whose answer does not come would show nothing until the
// server next publishes: a slow server is asked again, less and less often,
// whether the command timed out waiting for its answer or, behind a lost
// connection or a full line, before it could be written.
void Connection::retryAfterPause(const Outgoing& expired, bool written)
{
    const std::uint32_t channel = expired.frame.channel;
    // A written command is in the book; one never written counts now, unless its component has gone.
    if (!written && !router_.listeners(channel).empty())
        book(expired);
    if (!SubscriptionBook::adds(expired) || !subscriptions_.activeCommand(channel))
        return;
    retries_.timedOut(channel, timeoutClockNow());
    keepSweeping();
}

// The book follows the commands in the order they go out, lowest sequence
// first. An Unsubscribe counts when it is sent, so a command of its channel
// that goes out or expires before it is out of date and stays out of the book.
void Connection::book(const Outgoing& request)
{
    const auto unsubscribed = unsubscribedAt_.find(request.frame.channel);
    if (unsubscribed != unsubscribedAt_.end() && request.frame.sequence < unsubscribed->second)
        return;
    subscriptions_.record(request);
}

// Every command of the channel before the Unsubscribe has gone out or expired.
void Connection::forgetWrittenUnsubscribe(const Frame& unsubscribe)
{
    const auto unsubscribed = unsubscribedAt_.find(unsubscribe.channel);
    if (unsubscribed != unsubscribedAt_.end() && unsubscribed->second == unsubscribe.sequence)
        unsubscribedAt_.erase(unsubscribed);
}

void Connection::retryDueSubscriptions()
{
    if (!established_)
        return;
    for (const std::uint32_t channel : retries_.takeDue(timeoutClockNow())) {
        std::optional<Outgoing> command = subscriptions_.activeCommand(channel);
        if (!command) {
            retries_.forget(channel);
            continue;
        }
        command->frame.sequence = newSequence();
        command->startClock();
        retries_.sent(channel, command->frame.sequence);
        log_.write(describe(*command) + QStringLiteral(": the subscription is asked for again"));
        unsent_.add(std::move(*command));
    }
}

// The sweep runs while requests wait, and an idle connection wakes nobody.
void Connection::keepSweeping()
{
    if (!sweepTimer_->isActive())
        sweepTimer_->start();
}

void Connection::sweep()
{
    dropExpired();
    retryDueSubscriptions();
    writeWaiting();
    if (unsent_.empty() && inFlight_.empty() && !retries_.pausing())
        sweepTimer_->stop();
}

void Connection::dropAll(const QString& reason)
{
    for (PendingRequests* table : {&unsent_, &inFlight_}) {
        for (const Outgoing& request : table->takeAll())
            drop(request, reason);
    }
}

void Connection::drop(const Outgoing& request, const QString& reason)
{
    log_.write(describe(request) + QStringLiteral(" dropped: ") + reason);
    if (request.endpoint)
        request.endpoint->drop(request.frame.sequence);
}

}  // namespace qpl
