#pragma once

#include "dataserver_export.h"

#include "DataServer/LineBudget.h"
#include "DataServer/ServerConfig.h"

#include "qpl/Wire.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;
class QThreadPool;
class QTimer;

namespace dataserver {

// Who a session is logged in as. Services take the caller's identity from
// here, never from a user number in a request.
struct Identity {
    QString userName;
    QString uin;
};

// The largest frame body a client may send before it has logged in: the login
// and directory messages are small, and a stranger must not make the server
// buffer megabytes.
inline constexpr std::uint32_t LargestBodyBeforeLogin = 64 * 1024;

// Frame bodies from this size on are decoded on a worker, so that one client
// sending the largest frames does not hold up the others.
inline constexpr std::uint32_t LargeBody = 512 * 1024;

class ChunkedWriter;

// One client connection: cuts frames out of the byte stream, sends frames,
// and knows whether and as whom its client logged in. It closes itself when
// its client stays without login past the time-out or leaves more unsent than
// its limits allow, and bounds the log lines its client causes. While more
// than a quarter of that limit waits to be sent, it reads no further requests,
// so that a client that reads more slowly than it asks is slowed, not cut off.
// A large frame is decoded on one of the decoders' threads while the session
// reads nothing further; its frames are handled in the order they came.
class DATASERVER_EXPORT Session : public QObject {
public:
    struct Callbacks {
        std::function<void(Session&, const qpl::Frame&)> frameReceived;
        // Called once, when the connection is gone.
        std::function<void(Session&)> ended;
    };

    Session(QTcpSocket* socket, std::uint64_t id, const ConnectionLimits& limits, QThreadPool& decoders,
            Callbacks callbacks, QObject* parent = nullptr);
    ~Session() override;

    std::uint64_t id() const { return id_; }
    QHostAddress peerAddress() const;
    // The client's address as text, as it was when the connection was accepted.
    const QString& clientAddress() const { return clientAddress_; }
    // The address the client reached this server at.
    QHostAddress localAddress() const;

    const std::optional<Identity>& identity() const { return identity_; }
    bool isLoggedIn() const { return identity_.has_value(); }
    void logIn(Identity identity);
    void logOut();

    // The frames received so far.
    std::uint64_t framesReceived() const { return framesReceived_; }

    // Frames sent one after another are written to the socket together, when
    // the event loop turns or a window's worth of them has gathered.
    void send(const qpl::Frame& frame);
    // The same for a publication: frame's fields as fields holds them, encoded
    // once for all the sessions it goes to.
    void publish(const qpl::Frame& frame, const qpl::SharedFields& fields);
    // A frame already encoded, as qpl::encodeFrame makes it; after those sent
    // before, and written at once.
    void sendEncoded(QByteArray frame);
    // Holds back the frames that follow until resumeFrames(), so that a
    // request answered later is answered before the next one is read. What
    // the client sends meanwhile waits in the network, not in the server.
    void pauseFrames();
    void resumeFrames();
    // Drops the connection; the ended callback follows.
    void close();
    bool isOpen() const { return !closing_; }

    // A warning about something the client did, under the session's name and
    // within its budget of log lines.
    void warn(const QString& text);

private:
    void readFrames();
    void receive(const qpl::Frame& frame);
    void decodeAside();
    void closeIfDamaged();
    // The decoder's limits for a client logged in or not; applied once no
    // worker holds the decoder.
    void limitDecoder();
    bool readingHeld() const { return paused_ || backlogged_ || decodingAside_; }
    // The socket buffers little of what the client sends while its frames are held.
    void limitReadBuffer();
    qint64 unsentBytes() const;
    // Reading stops while the replies wait to be sent, and goes on once they have mostly left.
    bool holdForBacklog();
    void releaseBacklog();
    void gather(const std::function<void(QByteArray&)>& encode);
    void writeGathered();
    // What is gathered and queued, handed to the system without waiting for the event loop.
    void writeNow();
    // Closes the session when more is unsent than its limit allows.
    void limitUnsent();
    void closeIdle();
    void end();
    void reportSuppressed();

    QTcpSocket* socket_;
    ChunkedWriter* writer_;  // owned by the socket
    std::uint64_t id_;
    QString clientAddress_;
    QString name_;  // for the log: the session and its client's address
    qint64 unsentLimit_;
    qint64 backlogLimit_;
    QTimer* loginTimer_;
    LineBudget logBudget_;
    Callbacks callbacks_;
    qpl::FrameEncoder encoder_;
    QByteArray gathered_;  // encoded frames not yet handed to the writer
    QThreadPool& decoders_;
    // Shared with the worker decoding a large frame, which may outlive the session.
    std::shared_ptr<qpl::FrameDecoder> decoder_;
    std::optional<Identity> identity_;
    std::uint64_t framesReceived_ = 0;
    bool closing_ = false;
    bool ended_ = false;
    bool paused_ = false;
    bool backlogged_ = false;
    bool decodingAside_ = false;
    qint64 readBufferSize_ = 0;
};

// The numeric text of an address, IPv4 addresses without their IPv6 mapping.
DATASERVER_EXPORT QString addressText(const QHostAddress& address);

}  // namespace dataserver
