#pragma once

// A small data server for the framework's tests: it accepts connections on an
// ephemeral loopback port, keeps every frame it receives, and answers only as
// the test tells it to. It lives on the test's thread, which must process
// events (waitUntil does).
#include "qpl/Wire.h"

#include <QTcpServer>

#include <functional>
#include <memory>
#include <vector>

class QTcpSocket;

namespace qpltest {

struct Received {
    int session;  // 0 for the first connection accepted, and so on
    qpl::Frame frame;
};

class FakeServer {
public:
    using Handler = std::function<void(FakeServer& server, const Received& received)>;

    FakeServer();
    ~FakeServer();

    quint16 port() const { return server_.serverPort(); }
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    void reply(const Received& request, const qpl::TDFieldSet& fields);
    void publish(int session, std::uint32_t channel, const QString& service, std::uint32_t messageId,
                 const qpl::TDFieldSet& fields);
    // Bytes as they are, framed or not.
    void sendRaw(int session, const QByteArray& bytes);
    // Closes every connection; the server goes on accepting new ones.
    void dropSessions();

    int sessionCount() const { return static_cast<int>(sessions_.size()); }
    const std::vector<Received>& received() const { return received_; }
    // The frames received with this type name, in order.
    std::vector<Received> receivedOfType(const QString& typeName) const;

private:
    struct Session {
        QTcpSocket* socket;
        qpl::FrameDecoder decoder;
    };

    void accept();
    void read(int session);
    void write(int session, const qpl::Frame& frame);

    QTcpServer server_;
    std::vector<std::unique_ptr<Session>> sessions_;
    std::vector<Received> received_;
    Handler handler_;
};

}  // namespace qpltest
