#pragma once

// A raw exchange with the server's HTTP port.
#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace dataserver::test {

struct HttpResponse {
    QByteArray statusLine;
    QByteArray head;
    QByteArray body;
};

// Sends the raw request and reads until the server closes the connection.
inline HttpResponse httpExchange(quint16 port, const QByteArray& request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(socket.waitForConnected(10000));
    socket.write(request);
    QByteArray received;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        received += socket.readAll();
    received += socket.readAll();
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return {received, {}, {}};
    return {received.left(received.indexOf("\r\n")), received.left(headEnd + 2), received.mid(headEnd + 4)};
}

inline HttpResponse httpGet(quint16 port, const QByteArray& target)
{
    return httpExchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

}  // namespace dataserver::test
