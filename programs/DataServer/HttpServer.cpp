#include "DataServer/HttpServer.h"

#include "DataServer/Acceptor.h"
#include "DataServer/ChunkedWriter.h"
#include "DataServer/ContentFiles.h"
#include "DataServer/HttpPages.h"
#include "DataServer/ServerConfig.h"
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

// Enough lines to see what a client does wrong, too few to fill the disk, as
// for a session.
constexpr int LogLinesPerInterval = 20;
constexpr std::chrono::minutes LogInterval{1};
// Addresses whose log lines are counted each; more share one count.
constexpr int AddressesCounted = 4096;

struct Response {
    int status;
    QByteArray reason;
    QByteArray contentType;
    QByteArray body;
    QByteArray extraHeaders;
    QString problem;  // for the log
};

Response errorPage(int status, const QByteArray& reason, const QByteArray& extraHeaders = {})
{
    const QByteArray title = QByteArray::number(status) + ' ' + reason;
    return {status, reason, "text/html; charset=utf-8",
            "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD><BODY><H1>" + title + "</H1></BODY></HTML>\r\n",
            extraHeaders, {}};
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
    if (file.outcome != ContentFiles::Outcome::Found) {
        Response error = file.outcome == ContentFiles::Outcome::NoFile ? errorPage(404, "Not Found")
                                                                       : errorPage(500, "Internal Server Error");
        error.problem = file.problem;
        return error;
    }
    const QByteArray type =
        QMimeDatabase().mimeTypeForFile(file.name, QMimeDatabase::MatchExtension).name().toLatin1();
    return {200, "OK", type, std::move(file.bytes), {}, {}};
}

QString baseOf(const QTcpSocket& socket)
{
    QUrl base;
    base.setScheme(QStringLiteral("http"));
    base.setHost(addressText(socket.localAddress()));
    base.setPort(socket.localPort());
    return base.toString();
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
    using Log = std::function<void(const QString& text)>;

    HttpConnection(QTcpSocket* socket, std::chrono::milliseconds headTimeout, HeadReceived headReceived, Log log,
                   QObject* parent)
        : QObject(parent),
          socket_(socket),
          writer_(new ChunkedWriter(socket, [this] { socket_->disconnectFromHost(); })),
          headReceived_(std::move(headReceived)),
          log_(std::move(log)),
          address_(addressText(socket->peerAddress())),
          base_(baseOf(*socket))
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

    // The client's address as text, as it was when the connection was accepted.
    const QString& address() const { return address_; }
    // The address the client reached the port at, as a page links to it.
    const QString& base() const { return base_; }

private:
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
        log_(headRead_ ? QStringLiteral("closed: the response was not taken in time")
                       : QStringLiteral("closed: no complete request head in time"));
        socket_->abort();
        deleteLater();
    }

    QTcpSocket* socket_;
    ChunkedWriter* writer_;  // owned by the socket
    HeadReceived headReceived_;
    Log log_;
    QString address_;
    QString base_;
    // For the head, then for each piece of the response.
    QTimer timer_;
    bool headRead_ = false;
};

HttpServer::HttpServer(const ContentFiles& files, const HttpPages& pages, std::chrono::milliseconds headTimeout,
                       const ConnectionLimits& limits, QObject* parent)
    : QObject(parent),
      files_(files),
      pages_(pages),
      headTimeout_(headTimeout),
      places_(limits.connections, limits.connectionsPerAddress),
      addressLines_(LogLinesPerInterval, LogInterval, AddressesCounted),
      fullPortLines_(LogLinesPerInterval, LogInterval),
      server_(new QTcpServer(this)),
      acceptor_(new Acceptor(*server_, [this](QTcpSocket* socket) { accept(socket); }, this)),
      workers_(Workers)
{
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
    const QString address = addressText(socket->peerAddress());
    if (const ConnectionPlaces::Outcome outcome = places_.take(address); outcome != ConnectionPlaces::Outcome::Taken)
        return refuse(socket, address, outcome);
    auto* connection = new HttpConnection(
        socket, headTimeout_,
        [this](HttpConnection* connection, const QByteArray& requestLine) { respond(connection, requestLine); },
        [this, address](const QString& text) { log(address, text); }, this);
    connect(connection, &QObject::destroyed, this, [this, address] {
        places_.give(address);
        // A descriptor has come free.
        acceptor_->resume();
    });
}

void HttpServer::refuse(QTcpSocket* socket, const QString& address, ConnectionPlaces::Outcome outcome)
{
    if (outcome == ConnectionPlaces::Outcome::AddressFull) {
        log(address, QStringLiteral("refused: %1 connections from there, the most one address may have now, are open")
                         .arg(places_.heldBy(address)));
    } else if (fullPortLines_.take()) {
        if (const std::uint64_t suppressed = fullPortLines_.takeSuppressed())
            qCWarning(serverLog) << suppressed << "more http clients were refused while the most allowed were connected";
        qCWarning(serverLog).noquote() << "http connection from" << address
                                       << "refused:" << places_.taken() << "clients, the most allowed, are connected";
    }
    socket->abort();
    socket->deleteLater();
}

void HttpServer::log(const QString& address, const QString& text)
{
    LineBudget& budget = addressLines_.of(address);
    if (!budget.take())
        return;
    if (const std::uint64_t suppressed = budget.takeSuppressed())
        qCWarning(serverLog).noquote() << "http clients from" << address << "caused" << suppressed
                                       << "more log lines, suppressed";
    qCWarning(serverLog).noquote() << "http connection from" << address << text;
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
    if (pages_.holds(path))
        sendPage(connection, path, parts[1]);
    else
        sendFile(connection, path);
}

// Pages are small and made at once, on this thread.
void HttpServer::sendPage(HttpConnection* connection, const QString& path, const QByteArray& target)
{
    std::optional<WebPage> page;
    try {
        page = pages_.make(path, HttpPages::request(target, connection->base()));
    } catch (const std::exception& e) {
        log(connection->address(),
            QStringLiteral("answered 500: cannot make a page: %1").arg(QString::fromLocal8Bit(e.what())));
        connection->reply(encode(errorPage(500, "Internal Server Error")));
        return;
    }
    if (!page)
        connection->reply(encode(errorPage(404, "Not Found")));
    else
        connection->reply(encode({200, "OK", page->contentType, std::move(page->body), {}, {}}));
}

void HttpServer::sendFile(HttpConnection* connection, const QString& path)
{
    // The connection may be gone when the file is read; the pointer is only
    // looked at on this thread.
    const QString& address = connection->address();
    workers_.start(qHash(address), [this, connection = QPointer(connection), address, path]() mutable {
        const Response response = fileResponse(files_, path);
        QMetaObject::invokeMethod(
            this,
            [this, connection = std::move(connection), address, bytes = encode(response), status = response.status,
             problem = response.problem] {
                if (!problem.isEmpty())
                    log(address, QStringLiteral("answered %1: %2").arg(status).arg(problem));
                if (connection)
                    connection->reply(bytes);
            },
            Qt::QueuedConnection);
        return false;
    });
}

}  // namespace dataserver
