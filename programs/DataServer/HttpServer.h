#pragma once

#include "dataserver_export.h"

#include "DataServer/ConnectionPlaces.h"
#include "DataServer/FairWork.h"
#include "DataServer/LineBudget.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <chrono>

class QTcpServer;
class QTcpSocket;

namespace dataserver {

class ContentFiles;
class HttpPages;
struct ConnectionLimits;

class Acceptor;
class HttpConnection;

// A plain HTTP/1.1 port serving the content files and the pages made from a
// request's query (HttpPages) to GET requests, one request per connection
// (Content-Length, Connection: close). A missing file or page,
// or a path that would leave the folder, is answered 404 with an HTML error
// page. A connection whose request head is not complete within headTimeout, or
// whose client then takes nothing of the response for as long, is closed.
// Files are read on workers, the addresses taking turns, so that neither a
// large file nor a client asking many holds up the others. Clients beyond the
// limits' connections, in all or from one address, are closed at once (as on
// the server's own port, see ConnectionPlaces). The log lines one address
// causes are bounded like those of a session; they never hold a query, where
// pages carry tickets and tokens.
// When the process runs out of descriptors, accepting pauses as on the
// server's own port.
class DATASERVER_EXPORT HttpServer : public QObject {
public:
    HttpServer(const ContentFiles& files, const HttpPages& pages, std::chrono::milliseconds headTimeout,
               const ConnectionLimits& limits, QObject* parent = nullptr);
    ~HttpServer() override;

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const;
    QString errorString() const;
    void close();

    // Files read at once; more wait their turn.
    static constexpr int Workers = 2;

private:
    void accept(QTcpSocket* socket);
    void refuse(QTcpSocket* socket, const QString& address, ConnectionPlaces::Outcome outcome);
    void respond(HttpConnection* connection, const QByteArray& requestLine);
    void sendFile(HttpConnection* connection, const QString& path);
    void sendPage(HttpConnection* connection, const QString& path, const QByteArray& target);
    // A line about what a client of address did, within the address's budget.
    void log(const QString& address, const QString& text);

    const ContentFiles& files_;
    const HttpPages& pages_;
    std::chrono::milliseconds headTimeout_;
    ConnectionPlaces places_;
    LineBudgets addressLines_;
    LineBudget fullPortLines_;
    QTcpServer* server_;
    Acceptor* acceptor_;
    FairWork workers_;  // waits for the files in work when it goes
};

}  // namespace dataserver
