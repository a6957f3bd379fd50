#pragma once

#include "dataserver_export.h"

#include "qpl/Wire.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QTcpSocket;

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

// One client connection: cuts frames out of the byte stream, sends frames,
// and knows whether and as whom its client logged in.
class DATASERVER_EXPORT Session : public QObject {
public:
    struct Callbacks {
        std::function<void(Session&, const qpl::Frame&)> frameReceived;
        // Called once, when the connection is gone.
        std::function<void(Session&)> ended;
    };

    Session(QTcpSocket* socket, std::uint64_t id, Callbacks callbacks, QObject* parent = nullptr);
    ~Session() override;

    std::uint64_t id() const { return id_; }
    QHostAddress peerAddress() const;
    // The address the client reached this server at.
    QHostAddress localAddress() const;

    const std::optional<Identity>& identity() const { return identity_; }
    bool isLoggedIn() const { return identity_.has_value(); }
    void logIn(Identity identity);
    void logOut();

    // The frames received so far.
    std::uint64_t framesReceived() const { return framesReceived_; }

    void send(const qpl::Frame& frame);
    // Drops the connection; the ended callback follows.
    void close();
    bool isOpen() const { return !closing_; }

private:
    void readFrames();
    void end();

    QTcpSocket* socket_;
    std::uint64_t id_;
    Callbacks callbacks_;
    qpl::FrameEncoder encoder_;
    qpl::FrameDecoder decoder_;
    std::optional<Identity> identity_;
    std::uint64_t framesReceived_ = 0;
    bool closing_ = false;
    bool ended_ = false;
};

// The numeric text of an address, IPv4 addresses without their IPv6 mapping.
DATASERVER_EXPORT QString addressText(const QHostAddress& address);

}  // namespace dataserver
