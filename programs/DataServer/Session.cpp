/*
 * Serves one client connection: bytes from the socket pass through a frame decoder to the
 * frameReceived callback, and frames sent back are gathered, then written in chunks. Reading stops
 * while the session is paused, has too many unsent bytes or has a large frame being decoded on a
 * pool thread; each of these ends with a new call of readFrames. Login state sets the decoder's
 * limits and runs or stops the login timer. However the connection ends, end() reports it once.
 */
#include "DataServer/Session.h"

#include "DataServer/ChunkedWriter.h"
#include "DataServer/ServerLog.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QTcpSocket>
#include <QThreadPool>
#include <QTimer>

#include <utility>

namespace dataserver {
namespace {

// What a paused session's socket buffers at most.
constexpr qint64 PausedReadBuffer = 64 * 1024;

// Enough lines to see what a client does wrong, too few to fill the disk.
constexpr int LogLinesPerInterval = 20;
constexpr std::chrono::minutes LogInterval{1};

}  // namespace

Session::Session(QTcpSocket* socket, std::uint64_t id, const ConnectionLimits& limits, QThreadPool& decoders,
                 Callbacks callbacks, QObject* parent)
    : QObject(parent),
      socket_(socket),
      writer_(new ChunkedWriter(socket)),
      id_(id),
      clientAddress_(addressText(socket->peerAddress())),
      name_(QStringLiteral("session %1 from %2").arg(id).arg(clientAddress_)),
      unsentLimit_(limits.unsentBytes),
      backlogLimit_(limits.unsentBytes / 4),
      loginTimer_(new QTimer(this)),
      logBudget_(LogLinesPerInterval, LogInterval),
      callbacks_(std::move(callbacks)),
      decoders_(decoders),
      decoder_(std::make_shared<qpl::FrameDecoder>())
{
    socket_->setParent(this);
    limitDecoder();
    loginTimer_->setSingleShot(true);
    loginTimer_->setInterval(limits.loginTimeout);
    loginTimer_->start();
    connect(loginTimer_, &QTimer::timeout, this, &Session::closeIdle);
    // Kept so that limitReadBuffer() can restore the socket's own setting after a hold.
    readBufferSize_ = socket_->readBufferSize();
    connect(socket_, &QTcpSocket::readyRead, this, &Session::readFrames);
    // After the writer, which tops the socket up on the same signal.
    connect(socket_, &QTcpSocket::bytesWritten, this, &Session::releaseBacklog);
    // A lost connection may raise both signals; ended_ lets only the first one count.
    connect(socket_, &QTcpSocket::disconnected, this, &Session::end);
    connect(socket_, &QTcpSocket::errorOccurred, this, &Session::end);
}

Session::~Session() = default;

QHostAddress Session::peerAddress() const
{
    return socket_->peerAddress();
}

QHostAddress Session::localAddress() const
{
    return socket_->localAddress();
}

void Session::logIn(Identity identity)
{
    identity_ = std::move(identity);
    limitDecoder();
    loginTimer_->stop();
}

void Session::logOut()
{
    identity_.reset();
    limitDecoder();
    loginTimer_->start();
}

void Session::send(const qpl::Frame& frame)
{
    gather([&](QByteArray& out) { encoder_.appendTo(out, frame); });
}

void Session::publish(const qpl::Frame& frame, const qpl::SharedFields& fields)
{
    gather([&](QByteArray& out) { encoder_.appendTo(out, frame, fields); });
}

// Frames sent in one turn of the event loop share one write: only the frame that finds the buffer
// empty queues it. If the buffer was written earlier, the queued call finds it empty and does
// nothing, or writes newer frames a little sooner.
void Session::gather(const std::function<void(QByteArray&)>& encode)
{
    if (closing_)
        return;
    const bool first = gathered_.isEmpty();
    encode(gathered_);
    if (gathered_.size() >= ChunkedWriter::Window)
        writeNow();  // the client decodes the start of a burst while the rest is made
    else if (first)
        QMetaObject::invokeMethod(this, [this] { writeGathered(); }, Qt::QueuedConnection);
    limitUnsent();
}

void Session::sendEncoded(QByteArray frame)
{
    if (closing_)
        return;
    // Frames gathered earlier go first, or this one would overtake them.
    writeGathered();
    writer_->append(std::move(frame));
    // A reply is awaited: it leaves now rather than on the event loop's next turn.
    writer_->pushToSystem();
    limitUnsent();
}

void Session::writeNow()
{
    writeGathered();
    writer_->pushToSystem();
}

void Session::writeGathered()
{
    // The exchange empties the buffer, so the next frame gathered queues a write again.
    if (!gathered_.isEmpty() && !closing_)
        writer_->append(std::exchange(gathered_, {}));
}

qint64 Session::unsentBytes() const
{
    return writer_->unsentBytes() + gathered_.size();
}

void Session::limitUnsent()
{
    if (unsentBytes() <= unsentLimit_)
        return;
    // Queued bytes reach the system only when the event loop runs: a burst may
    // pass the limit while the client reads well.
    writeNow();
    if (writer_->unsentBytes() > unsentLimit_) {
        qCWarning(serverLog).noquote() << name_ << "disconnected:" << writer_->unsentBytes()
                                       << "bytes unsent, more than the limit of" << unsentLimit_;
        close();
    }
}

void Session::pauseFrames()
{
    if (std::exchange(paused_, true))
        return;
    limitReadBuffer();
    // A login held back by the throttle is the server's wait, not the client's.
    loginTimer_->stop();
}

// Login time starts over in full after a pause, unless the client is logged in by now.
void Session::resumeFrames()
{
    if (!std::exchange(paused_, false))
        return;
    limitReadBuffer();
    if (!identity_)
        loginTimer_->start();
    // Not from within the answer that resumes: the frames held back are read afresh.
    QMetaObject::invokeMethod(this, [this] { readFrames(); }, Qt::QueuedConnection);
}

void Session::limitReadBuffer()
{
    socket_->setReadBufferSize(readingHeld() ? PausedReadBuffer : readBufferSize_);
}

// Stops taking requests while the client is slow to read its answers. With the default limit of 32
// MiB, reading stops above 8 MiB unsent and releaseBacklog() resumes it at 4 MiB; the gap avoids
// switching at every write.
bool Session::holdForBacklog()
{
    if (unsentBytes() <= backlogLimit_)
        return false;
    backlogged_ = true;
    limitReadBuffer();
    return true;
}

void Session::releaseBacklog()
{
    if (!backlogged_ || closing_ || unsentBytes() > backlogLimit_ / 2)
        return;
    backlogged_ = false;
    limitReadBuffer();
    QMetaObject::invokeMethod(this, [this] { readFrames(); }, Qt::QueuedConnection);
}

void Session::close()
{
    if (closing_)
        return;
    // Set before abort(), which may emit disconnected at once and so run end() from within; the
    // call below then does nothing.
    closing_ = true;
    socket_->abort();
    end();
}

// Beyond 20 lines a minute, warnings are only counted; the count is logged before the next line
// that gets through, or at the end.
void Session::warn(const QString& text)
{
    if (!logBudget_.take())
        return;
    reportSuppressed();
    qCWarning(serverLog).noquote() << name_ << text;
}

void Session::readFrames()
{
    if (readingHeld())
        return;
    decoder_->feed(socket_->readAll());
    // Tested before each frame, since handling one may close or pause the session or add to the
    // backlog. Frames not yet taken stay in the decoder for the next call.
    while (!closing_ && !paused_ && !holdForBacklog()) {
        if (decoder_->wholeBodyAhead() >= LargeBody) {
            decodeAside();
            return;
        }
        std::optional<qpl::Frame> frame = decoder_->next();
        if (!frame)
            break;
        receive(*frame);
    }
    closeIfDamaged();
}

void Session::receive(const qpl::Frame& frame)
{
    ++framesReceived_;
    callbacks_.frameReceived(*this, frame);
}

// Decodes one large frame on the pool so that this thread can go on serving others. The worker
// shares ownership of the decoder and the promise, so both outlive a session deleted meanwhile;
// the watcher is the session's child, so its handler then never runs.
void Session::decodeAside()
{
    using Decoded = std::optional<qpl::Frame>;
    decodingAside_ = true;
    limitReadBuffer();
    auto promise = std::make_shared<QPromise<Decoded>>();
    auto* watcher = new QFutureWatcher<Decoded>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        // Cleared before limitDecoder(), which returns early while it is set. The limits are
        // applied now because a login or logout during decoding had to leave the decoder alone.
        decodingAside_ = false;
        limitDecoder();
        limitReadBuffer();
        const Decoded frame = watcher->result();
        if (frame && !closing_)
            receive(*frame);
        closeIfDamaged();
        // Goes on with frames that waited behind the large one.
        readFrames();
    });
    watcher->setFuture(promise->future());
    promise->start();
    decoders_.start([decoder = decoder_, promise] {
        promise->addResult(decoder->next());
        promise->finish();
    });
}

void Session::closeIfDamaged()
{
    if (decoder_->failed() && !closing_) {
        warn(QStringLiteral("sent a damaged stream: ") + decoder_->error());
        close();
    }
}

// Must not touch the decoder while a pool thread uses it; decodeAside() calls this again when
// done.
void Session::limitDecoder()
{
    if (decodingAside_)
        return;
    decoder_->setLargestBody(identity_ ? qpl::MaxFrameBody : LargestBodyBeforeLogin);
    decoder_->setPoolingNames(identity_.has_value());
}

void Session::closeIdle()
{
    qCInfo(serverLog).noquote() << name_ << "closed: not logged in within" << loginTimer_->interval() << "ms";
    close();
}

void Session::end()
{
    if (ended_)
        return;
    ended_ = true;
    closing_ = true;
    loginTimer_->stop();
    reportSuppressed();
    callbacks_.ended(*this);
}

void Session::reportSuppressed()
{
    if (const std::uint64_t suppressed = logBudget_.takeSuppressed())
        qCWarning(serverLog).noquote() << name_ << "caused" << suppressed << "more log lines, suppressed";
}

// An IPv4 address mapped into IPv6 is written in its plain dotted form, so one client reads the
// same on either kind of socket.
QString addressText(const QHostAddress& address)
{
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4).toString() : address.toString();
}

}  // namespace dataserver
