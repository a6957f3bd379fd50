/*
 * Plays the server side of the framework's protocol on the test's own thread. A new connection
 * becomes a numbered session, its bytes go through that session's decoder, and a complete frame is
 * recorded before the test's handler sees it. Replies and publications are encoded here and
 * written to a session's socket by its number. Sessions are never removed, so numbers stay valid
 * after the connections are dropped.
 */
#include "FakeServer.h"

#include <QTcpSocket>

namespace qpltest {

FakeServer::FakeServer()
{
    QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
    server_.listen(QHostAddress::LocalHost, 0);
}

FakeServer::~FakeServer()
{
    dropSessions();
}

void FakeServer::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Taken before the push, so the first connection gets 0, the next 1.
        const int session = sessionCount();
        sessions_.push_back(std::make_unique<Session>(Session{socket, {}}));
        QObject::connect(socket, &QTcpSocket::readyRead, [this, session] { read(session); });
    }
}

void FakeServer::read(int session)
{
    Session& s = *sessions_[static_cast<size_t>(session)];
    s.decoder.feed(s.socket->readAll());
    // One read can complete several frames or none, so the decoder is asked until it has no more.
    while (std::optional<qpl::Frame> frame = s.decoder.next()) {
        received_.push_back({session, *frame});
        if (handler_)
            handler_(*this, received_.back());
    }
}

void FakeServer::write(int session, const qpl::Frame& frame)
{
    sessions_[static_cast<size_t>(session)]->socket->write(qpl::encodeFrame(frame));
}

void FakeServer::reply(const Received& request, const qpl::TDFieldSet& fields)
{
    const qpl::Frame& asked = request.frame;
    // Echoes the request's sequence, by which the asking side finds its reply.
    write(request.session, {qpl::FrameKind::Reply, asked.sequence, asked.channel, asked.service, asked.messageId,
                            asked.typeName, fields});
}

void FakeServer::publish(int session, std::uint32_t channel, const QString& service, std::uint32_t messageId,
                         const qpl::TDFieldSet& fields)
{
    write(session, {qpl::FrameKind::Publish, 0, channel, service, messageId, QStringLiteral("Push"), fields});
}

void FakeServer::sendRaw(int session, const QByteArray& bytes)
{
    sessions_[static_cast<size_t>(session)]->socket->write(bytes);
}

void FakeServer::dropSessions()
{
    // The sockets stay children of server_, so these pointers outlive a disconnection.
    for (const auto& session : sessions_)
        session->socket->abort();
}

std::vector<Received> FakeServer::receivedOfType(const QString& typeName) const
{
    std::vector<Received> found;
    for (const Received& r : received_) {
        if (r.frame.typeName == typeName)
            found.push_back(r);
    }
    return found;
}

}  // namespace qpltest
