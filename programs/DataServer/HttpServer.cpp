#include "DataServer/HttpServer.h"

#include "DataServer/Acceptor.h"
#include "DataServer/ChunkedWriter.h"
#include "DataServer/ContentFiles.h"
#include "DataServer/ServerLog.h"
#include "DataServer/Session.h"

#include <QMimeDatabase>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <limits>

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

// The slow part, on a worker.
Response fileResponse(const ContentFiles& files, const QString& path)
{
    ContentFiles::File file = files.read(path.sliced(1), std::numeric_limits<qint64>::max());
    if (file.outcome == ContentFiles::Outcome::NoFile)
        return errorPage(404, "Not Found");
    if (file.outcome == ContentFiles::Outcome::Unreadable)
        return errorPage(500, "Internal Server Error");
    const QByteArray type =
        QMimeDatabase().mimeTypeForFile(file.name, QMimeDatabase::MatchExtension).name().toLatin1();
    return {200, "OK", type, std::move(file.bytes), {}};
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

// One connection of the HTTP port: waits for the request head, no longer than
// the time-out, then sends one response and closes. A client that takes none
// of the response for as long is cut off too.
class HttpConnection : public QObject {
public:
    using HeadReceived = std::function<void(HttpConnection*, const QByteArray& requestLine)>;

    HttpConnection(QTcpSocket* socket, std::chrono::milliseconds headTimeout, HeadReceived headReceived,
                   QObject* parent)
        : QObject(parent),
          socket_(socket),
          writer_(new ChunkedWriter(socket, [this] { socket_->disconnectFromHost(); })),
          headReceived_(std::move(headReceived))
    {
        socket_->setParent(this);
        // The head is all that is read: what follows stays in the network.
        socket_->setReadBufferSize(LargestHead + 1);
        connect(socket_, &QTcpSocket::readyRead, this, &HttpConnection::readHead);
        connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        connect(&timer_, &QTimer::timeout, this, &HttpConnection::giveUp);
        timer_.setSingleShot(true);
        timer_.setInterval(headTimeout);
        timer_.start();
    }

    void reply(const QByteArray& response)
    {
        // Every piece the client takes gives it the time-out anew.
        connect(socket_, &QTcpSocket::bytesWritten, &timer_, qOverload<>(&QTimer::start));
        timer_.start();
        writer_->append(response);
    }

private:
    QString peer() const { return addressText(socket_->peerAddress()); }

    void readHead()
    {
        const QByteArray head = socket_->peek(LargestHead + 1);
        const bool complete = head.contains("\n\n") || head.contains("\n\r\n");
        if (!complete && head.size() <= LargestHead)
            return;
        // One request per connection: whatever follows the head is not read.
        disconnect(socket_, &QTcpSocket::readyRead, this, nullptr);
        headRead_ = true;
        // The file may wait for a worker: the server's delay, not the client's.
        timer_.stop();
        if (complete)
            headReceived_(this, requestLine(head));
        else
            reply(encode(errorPage(431, "Request Header Fields Too Large")));
    }

    void giveUp()
    {
        qCInfo(serverLog) << "http connection from" << peer()
                          << (headRead_ ? "closed: the response was not taken in time"
                                        : "closed: no complete request head in time");
        socket_->abort();
        deleteLater();
    }

    QTcpSocket* socket_;
    ChunkedWriter* writer_;  // owned by the socket
    HeadReceived headReceived_;
    // For the head, then for each piece of the response.
    QTimer timer_;
    bool headRead_ = false;
};

HttpServer::HttpServer(const ContentFiles& files, std::chrono::milliseconds headTimeout, int maxConnections,
                       QObject* parent)
    : QObject(parent),
      files_(files),
      headTimeout_(headTimeout),
      maxConnections_(maxConnections),
      server_(new QTcpServer(this)),
      acceptor_(new Acceptor(*server_, [this](QTcpSocket* socket) { accept(socket); }, this))
{
    workers_.setMaxThreadCount(Workers);
}

HttpServer::~HttpServer() = default;

bool HttpServer::listen(const QHostAddress& address, quint16 port)
{
    if (!server_->listen(address, port))
        return false;
    acceptor_->start();
    return true;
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
    acceptor_->stop();
    server_->close();
}

void HttpServer::accept(QTcpSocket* socket)
{
    if (connections_ >= maxConnections_) {
        qCDebug(serverLog) << "http connection from" << addressText(socket->peerAddress())
                           << "refused: the most allowed are connected";
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++connections_;
    auto* connection = new HttpConnection(
        socket, headTimeout_,
        [this](HttpConnection* connection, const QByteArray& requestLine) { respond(connection, requestLine); },
        this);
    connect(connection, &QObject::destroyed, this, [this] {
        --connections_;
        // A descriptor has come free.
        acceptor_->resume();
    });
}

void HttpServer::respond(HttpConnection* connection, const QByteArray& requestLine)
{
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/1.")) {
        connection->reply(encode(errorPage(400, "Bad Request")));
        return;
    }
    if (parts[0] != "GET") {
        connection->reply(encode(errorPage(405, "Method Not Allowed", "Allow: GET\r\n")));
        return;
    }
    const QString path = targetPath(parts[1]);
    if (!path.startsWith(u'/')) {
        connection->reply(encode(errorPage(400, "Bad Request")));
        return;
    }
    sendFile(connection, path);
}

void HttpServer::sendFile(HttpConnection* connection, const QString& path)
{
    // The connection may be gone when the file is read; the pointer is only
    // looked at on this thread.
    workers_.start([this, connection = QPointer(connection), path]() mutable {
        const Response response = fileResponse(files_, path);
        QMetaObject::invokeMethod(
            this,
            [connection = std::move(connection), bytes = encode(response), status = response.status, path] {
                qCDebug(serverLog) << "http" << path << status;
                if (connection)
                    connection->reply(bytes);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace dataserver
