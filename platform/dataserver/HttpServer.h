#pragma once

#include "dataserver_export.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace dataserver {

// A plain HTTP/1.1 port serving the content folder to GET requests, one
// request per connection (Content-Length, Connection: close). A missing file,
// or a path that would leave the folder, is answered 404 with an HTML error
// page.
class DATASERVER_EXPORT HttpServer : public QObject {
public:
    explicit HttpServer(QString contentFolder, QObject* parent = nullptr);
    ~HttpServer() override;

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const;
    QString errorString() const;
    void close();

private:
    void accept();
    void readRequest(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const QByteArray& requestLine);

    QString contentFolder_;
    QTcpServer* server_;
};

}  // namespace dataserver
