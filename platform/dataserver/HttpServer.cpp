#include "dataserver/HttpServer.h"

#include "dataserver/FileService.h"
#include "dataserver/ServerLog.h"

#include <QFile>
#include <QMimeDatabase>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace dataserver {
namespace {

// A request head larger than this is refused.
constexpr qsizetype LargestHead = 16 * 1024;

struct Response {
    int status;
    QByteArray reason;
    QByteArray contentType;
    QByteArray body;
    QByteArray extraHeaders;
};

Response errorPage(int status, const QByteArray& reason, const QByteArray& extraHeaders = {})
{
    const QByteArray title = QByteArray::number(status) + ' ' + reason;
    return {status, reason, "text/html; charset=utf-8",
            "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD><BODY><H1>" + title + "</H1></BODY></HTML>\r\n",
            extraHeaders};
}

QByteArray encode(const Response& response)
{
    return "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n"
           + "Content-Type: " + response.contentType + "\r\n"
           + "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n"
           + response.extraHeaders + "Connection: close\r\n\r\n" + response.body;
}

// The path of a request target, decoded, without query and fragment.
QString targetPath(const QByteArray& target)
{
    QByteArray path = target;
    const qsizetype end = path.indexOf('?') >= 0 ? path.indexOf('?') : path.indexOf('#');
    if (end >= 0)
        path.truncate(end);
    return QString::fromUtf8(QByteArray::fromPercentEncoding(path));
}

Response fileResponse(const QString& contentFolder, const QString& path)
{
    if (!path.startsWith(u'/'))
        return errorPage(400, "Bad Request");
    const std::optional<QString> file = contentFile(contentFolder, path.sliced(1));
    QFile content(file.value_or(QString()));
    if (!file || !content.open(QIODevice::ReadOnly))
        return errorPage(404, "Not Found");
    const QByteArray type = QMimeDatabase().mimeTypeForFile(*file, QMimeDatabase::MatchExtension).name().toLatin1();
    return {200, "OK", type, content.readAll(), {}};
}

// The first line of a head, whether its lines end in CRLF or in LF alone.
QByteArray requestLine(const QByteArray& head)
{
    QByteArray line = head.left(head.indexOf('\n'));
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

}  // namespace

HttpServer::HttpServer(QString contentFolder, QObject* parent)
    : QObject(parent), contentFolder_(std::move(contentFolder)), server_(new QTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, &HttpServer::accept);
}

HttpServer::~HttpServer() = default;

bool HttpServer::listen(const QHostAddress& address, quint16 port)
{
    return server_->listen(address, port);
}

quint16 HttpServer::port() const
{
    return server_->serverPort();
}

QString HttpServer::errorString() const
{
    return server_->errorString();
}

void HttpServer::close()
{
    server_->close();
}

void HttpServer::accept()
{
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void HttpServer::readRequest(QTcpSocket* socket)
{
    const QByteArray head = socket->peek(LargestHead + 1);
    const bool complete = head.contains("\n\n") || head.contains("\n\r\n");
    if (!complete && head.size() <= LargestHead)
        return;
    // One request per connection: whatever follows the head is not read.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    if (complete)
        respond(socket, requestLine(head));
    else
        socket->write(encode(errorPage(431, "Request Header Fields Too Large")));
    socket->disconnectFromHost();
}

void HttpServer::respond(QTcpSocket* socket, const QByteArray& requestLine)
{
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/1.")) {
        socket->write(encode(errorPage(400, "Bad Request")));
        return;
    }
    if (parts[0] != "GET") {
        socket->write(encode(errorPage(405, "Method Not Allowed", "Allow: GET\r\n")));
        return;
    }
    const Response response = fileResponse(contentFolder_, targetPath(parts[1]));
    qCDebug(serverLog) << "http" << parts[1] << response.status;
    socket->write(encode(response));
}

}  // namespace dataserver
