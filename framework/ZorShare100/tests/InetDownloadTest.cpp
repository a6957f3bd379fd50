/*
 * Downloads from a small HTTP server on the local machine and checks what reaches the file or
 * stream. The server runs its own event loop on a second thread, since the download calls block
 * the thread they run on. Each test gets a new server and folder; the server answers from a fixed
 * table and remembers the last request, so a test can also look at the headers sent. The cases
 * cover accepted bodies, error pages, failed connections, size caps and stopping early.
 */
#include "ZorShare100/InetDownload.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace ZorShare100 {
namespace {

// status holds the code and its phrase, such as "200 OK", just as they go into the status line.
struct Response {
    QByteArray status;
    QByteArray body;
};

// An HTTP server on 127.0.0.1 with fixed answers by path, running on a thread
// of its own so that the blocking downloads can run on any thread.
class HttpServer : public QThread {
public:
    // Blocks until run() has delivered the port, so url() is valid as soon as the constructor
    // returns.
    explicit HttpServer(std::map<QByteArray, Response> routes) : routes_(std::move(routes))
    {
        start();
        port_ = listening_.get_future().get();
    }
    // Ends the event loop and waits for the thread, because run() and its handlers use the members
    // that are destroyed next.
    ~HttpServer() override
    {
        quit();
        wait();
    }

    QString url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path); }

    // Called from the test's thread while the server thread may write, hence the lock and the
    // returned copy.
    QByteArray lastRequest() const
    {
        const std::lock_guard lock(mutex_);
        return lastRequest_;
    }

protected:
    void run() override
    {
        // The server is created here and not as a member, so that it and its sockets belong to
        // this thread and are served by its event loop.
        QTcpServer server;
        // No port is given, so the system picks a free one.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket* socket = server.nextPendingConnection())
                serve(socket);
        });
        // Published only after listening has begun; a client using the port from here on can
        // connect.
        listening_.set_value(server.serverPort());
        exec();
    }

private:
    void serve(QTcpSocket* socket)
    {
        // The handler may run several times for one request. The shared buffer collects the pieces
        // and lives as long as the connected handler.
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            *request += socket->readAll();
            // The blank line ends the headers. Until it has arrived the request is incomplete and
            // no answer is sent.
            if (!request->contains("\r\n\r\n"))
                return;
            // Stored before the answer goes out, so a client that has its answer can rely on
            // lastRequest().
            remember(*request);
            // The second word of the request line is the path: "GET /quotes.txt HTTP/1.1" gives
            // "/quotes.txt".
            socket->write(answer(request->split(' ').value(1)));
            // Closes only after the pending bytes are written.
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    // A path that is not in the table gets a 404 with a short body. Content-Length counts bytes,
    // which matters for the Chinese texts.
    QByteArray answer(const QByteArray& path) const
    {
        const auto route = routes_.find(path);
        const Response response = route == routes_.end() ? Response{"404 Not Found", "Not Found"} : route->second;
        return "HTTP/1.1 " + response.status + "\r\nContent-Type: text/plain\r\nContent-Length: "
            + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n" + response.body;
    }

    void remember(const QByteArray& request)
    {
        const std::lock_guard lock(mutex_);
        lastRequest_ = request;
    }

    // Constant after construction, so the server thread reads it without the lock.
    const std::map<QByteArray, Response> routes_;
    std::promise<quint16> listening_;
    quint16 port_ = 0;
    mutable std::mutex mutex_;
    QByteArray lastRequest_;
};

// Contains Chinese text and CR LF line ends, both of which must come through unchanged.
const QByteArray kQuotes = "600000,浦发银行,10.25\r\n600036,招商银行,35.10\r\n";
const QByteArray kOldContents = "old contents";

// A port nothing listens on.
quint16 closedPort()
{
    // The server closes when the function returns, which frees the port it was given.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

class InetDownloadTest : public testing::Test {
protected:
    QString filePath(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder_;
    // All these routes answer 200, so an error page can be recognised only by its body.
    HttpServer server_{{
        {"/quotes.txt", {"200 OK", kQuotes}},
        {"/busy.html", {"200 OK", "<HTML><HEAD></HEAD>服务器忙</HTML>"}},
        {"/closing.txt", {"200 OK", "服务器忙</BODY>"}},
        {"/lower-case.txt", {"200 OK", "<html><body>ok</body></html>"}},
        {"/empty.txt", {"200 OK", ""}},
    }};
};

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // A missing file gives a text of its own, so it can't pass for the empty body of one of the
    // cases.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// body is what the target file should hold after the call, whether or not the download was
// accepted.
struct FileCase {
    const char* what;
    QString url;
    bool accepted;
    QByteArray body;
};

TEST_F(InetDownloadTest, GetInetFileReplacesTheFileOnlyWithAnAcceptedBody)
{
    // Upper-case page markers in the body lead to rejection, while the same kind of page in lower
    // case is accepted. An empty body is accepted too and empties the file.
    const FileCase cases[] = {
        {"plain body", server_.url("/quotes.txt"), true, kQuotes},
        {"empty body", server_.url("/empty.txt"), true, ""},
        {"markers in other letter case", server_.url("/lower-case.txt"), true, "<html><body>ok</body></html>"},
        {"error page", server_.url("/busy.html"), false, kOldContents},
        {"end of an error page", server_.url("/closing.txt"), false, kOldContents},
        {"not found", server_.url("/missing.txt"), false, kOldContents},
        {"unreachable", QStringLiteral("http://127.0.0.1:%1/quotes.txt").arg(closedPort()), false, kOldContents},
        {"not HTTP", QUrl::fromLocalFile(filePath("source.txt")).toString(), false, kOldContents},
    };
    QFile source(filePath("source.txt"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(kQuotes);
    source.close();

    const QString target = filePath("quotes.txt");
    for (const auto& [what, url, accepted, body] : cases) {
        SCOPED_TRACE(what);
        // Each case starts from the old contents, so a result can't be left over from the case
        // before.
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kOldContents);
        file.close();

        EXPECT_EQ(GetInetFile(url, target), accepted);
        EXPECT_EQ(contentsOf(target), body);
        // The temporary name is the target's with the extension replaced. It must be gone after
        // success and after failure.
        EXPECT_FALSE(QFile::exists(filePath("quotes.~tmp~")));
    }
}

TEST_F(InetDownloadTest, GetInetFileCreatesAMissingFile)
{
    const QString target = filePath("new.dat");
    EXPECT_TRUE(GetInetFile(server_.url("/quotes.txt"), target));
    EXPECT_EQ(contentsOf(target), kQuotes);
}

TEST_F(InetDownloadTest, GetInetFileRunsOnAWorkerThread)
{
    const QString target = filePath("worker.txt");
    bool accepted = false;
    // A plain std::thread runs no Qt event loop, so the download has to manage without one
    // provided by the caller. The join comes before accepted is read, which makes the unlocked
    // variable fine to share.
    std::thread worker([&] { accepted = GetInetFile(server_.url("/quotes.txt"), target); });
    worker.join();
    EXPECT_TRUE(accepted);
    EXPECT_EQ(contentsOf(target), kQuotes);
}

// The stream already holds "head:", which shows that the body is added at the current position and
// that a failed request adds nothing, not even the 404 body. Error pages pass here, unlike in
// GetInetFile.
TEST_F(InetDownloadTest, InetFileToStreamAppendsASuccessfulBody)
{
    struct StreamCase {
        const char* what;
        QString url;
        bool complete;
        QByteArray contents;
    };
    const StreamCase cases[] = {
        {"body", server_.url("/quotes.txt"), true, "head:" + kQuotes},
        {"error pages are not checked", server_.url("/busy.html"), true, "head:<HTML><HEAD></HEAD>服务器忙</HTML>"},
        {"not found", server_.url("/missing.txt"), false, "head:"},
        {"unreachable", QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()), false, "head:"},
    };
    for (const auto& [what, url, complete, contents] : cases) {
        SCOPED_TRACE(what);
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        stream.write("head:");
        EXPECT_EQ(InetFileToStream(url, stream), complete);
        EXPECT_EQ(stream.data(), contents);
    }
}

TEST_F(InetDownloadTest, BoundedTransferStopsAtItsCapOrWhenAsked)
{
    struct BoundedCase {
        const char* what;
        qint64 maxBytes;
        bool stopAsked;
        bool complete;
    };
    // The cap is inclusive: a body of exactly maxBytes completes, and a cap one byte smaller makes
    // the same body fail.
    const BoundedCase cases[] = {
        {"as large as the cap", kQuotes.size(), false, true},
        {"larger than the cap", kQuotes.size() - 1, false, false},
        {"stop asked", kQuotes.size(), true, false},
    };
    for (const auto& [what, maxBytes, stopAsked, complete] : cases) {
        SCOPED_TRACE(what);
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        QList<int> percents;
        // Returning true asks the transfer to stop; the percentages are kept to count the calls.
        const auto progress = [&](int percent) {
            percents << percent;
            return stopAsked;
        };
        EXPECT_EQ(InetFileToStream(server_.url("/quotes.txt"), stream, maxBytes, progress), complete);
        // What a stopped transfer leaves in the stream is not specified here, so contents are
        // compared only on success.
        if (complete) {
            EXPECT_EQ(stream.data(), kQuotes);
            EXPECT_EQ(percents.last(), 100);
        }
        if (stopAsked)
            EXPECT_EQ(percents.size(), 1) << "nothing is asked once the transfer stopped";
    }
}

TEST_F(InetDownloadTest, AsksForAFreshCopyAsTheProgram)
{
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    ASSERT_TRUE(InetFileToStream(server_.url("/quotes.txt"), stream));

    const QByteArray request = server_.lastRequest();
    // The expected program name comes from the running executable, so renaming the test does not
    // break this check.
    const QByteArray program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    // The leading line break ties the match to the start of a header line and the closing one to
    // the whole value.
    EXPECT_TRUE(request.contains("\r\nUser-Agent: " + program + "\r\n")) << request.constData();
    EXPECT_TRUE(request.contains("\r\nCache-Control: no-cache\r\n")) << request.constData();
}

}  // namespace
}  // namespace ZorShare100
