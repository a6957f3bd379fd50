#pragma once

// Reading content files the way clients do: a FILE service request, and a
// plain HTTP exchange with the server's HTTP port.
#include "qpl/Wire.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace dataserver::test {

inline qpl::TDFieldSet fileRequest(const QString& path, bool compress = false, const QByteArray& localHash = {})
{
    qpl::TDFieldSet request;
    request.AddUtf8(QStringLiteral("Path"), path);
    request.AddUInt32(QStringLiteral("Compress"), compress ? 1 : 0);
    request.AddAscii(QStringLiteral("LocalHash"), localHash);
    request.AddUInt32(QStringLiteral("CommType"), 0);
    return request;
}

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
