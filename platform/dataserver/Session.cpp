#include "dataserver/Session.h"

#include "dataserver/ServerLog.h"

#include <QTcpSocket>

namespace dataserver {

Session::Session(QTcpSocket* socket, std::uint64_t id, Callbacks callbacks, QObject* parent)
    : QObject(parent), socket_(socket), id_(id), callbacks_(std::move(callbacks))
{
    socket_->setParent(this);
    decoder_.setLargestBody(LargestBodyBeforeLogin);
    connect(socket_, &QTcpSocket::readyRead, this, &Session::readFrames);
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
    decoder_.setLargestBody(qpl::MaxFrameBody);
}

void Session::logOut()
{
    identity_.reset();
    decoder_.setLargestBody(LargestBodyBeforeLogin);
}

void Session::send(const qpl::Frame& frame)
{
    if (!closing_)
        socket_->write(encoder_.encode(frame));
}

void Session::close()
{
    if (closing_)
        return;
    closing_ = true;
    socket_->abort();
    end();
}

void Session::readFrames()
{
    decoder_.feed(socket_->readAll());
    while (!closing_) {
        std::optional<qpl::Frame> frame = decoder_.next();
        if (!frame)
            break;
        ++framesReceived_;
        callbacks_.frameReceived(*this, *frame);
    }
    if (decoder_.failed() && !closing_) {
        qCWarning(serverLog) << "session" << id_ << "from" << addressText(peerAddress()) << "sent a damaged stream:"
                             << decoder_.error();
        close();
    }
}

void Session::end()
{
    if (ended_)
        return;
    ended_ = true;
    closing_ = true;
    callbacks_.ended(*this);
}

QString addressText(const QHostAddress& address)
{
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4).toString() : address.toString();
}

}  // namespace dataserver
