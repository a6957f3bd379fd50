#pragma once

#include "dataserver_export.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <chrono>

class QTcpServer;
class QTcpSocket;

namespace dataserver {

class ContentFiles;

class Acceptor;
class HttpConnection;

// A plain HTTP/1.1 port serving the content folder to GET requests, one
// request per connection (Content-Length, Connection: close). A missing file,
// or a path that would leave the folder, is answered 404 with an HTML error
// page. A connection whose request head is not complete within headTimeout, or
// whose client then takes nothing of the response for as long, is closed. Files are read on workers, so a large one holds up no other client.
// Clients beyond maxConnections are closed at once.
// When the process runs out of descriptors, accepting pauses as on the
// server's own port.
class DATASERVER_EXPORT HttpServer : public QObject {
public:
    HttpServer(const ContentFiles& files, std::chrono::milliseconds headTimeout, int maxConnections,
               QObject* parent = nullptr);
    ~HttpServer() override;

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const;
    QString errorString() const;
    void close();

    // Files read at once; more wait their turn.
    static constexpr int Workers = 2;

private:
    void accept(QTcpSocket* socket);
    void respond(HttpConnection* connection, const QByteArray& requestLine);
    void sendFile(HttpConnection* connection, const QString& path);

    const ContentFiles& files_;
    std::chrono::milliseconds headTimeout_;
    int maxConnections_;
    int connections_ = 0;
    QTcpServer* server_;
    Acceptor* acceptor_;
    QThreadPool workers_;  // waits for the files in work when it goes
};

}  // namespace dataserver
