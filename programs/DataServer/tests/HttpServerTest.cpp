/*
 * Tests the server's HTTP port from outside: each test starts a server, puts files in its content
 * folder, sends raw requests over a socket and checks the status line, head and body that come
 * back. Most requests go through httpExchange, which reads until the server closes the connection,
 * so these tests also rely on that close. Tests about stalled or flooding clients drive their own
 * sockets instead. Work on the server object itself passes through server.call, which runs it in
 * the server's thread.
 */
#include "TestServer.h"

#include "TestFiles.h"
#include "WireReads.h"

#include <QFile>

#include <stdexcept>

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// Each test gets a fresh fixture, so files, links and makers added by one test never reach
// another.
class HttpServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.content().write(QStringLiteral("pages/Index.htm"), page);
        // Lies just outside the content folder, as the target that path and link tests try to
        // reach.
        testsupport::writeFile(server.content().folder() + QStringLiteral("/../secret.txt"), "secret");
    }

    // The two Chinese characters take six bytes in UTF-8, so the page is 32 bytes but 28
    // characters, and a Content-Length counted in characters would fail.
    const QByteArray page = "<html><body>行情</body></html>";
    TestServer server;
};

}  // namespace

TEST_F(HttpServerTest, ServesContentFiles)
{
    // The same file by its exact name, in other letter case, and with an encoded dot (%2E) plus a
    // query that must not become part of the name.
    for (const QByteArray target : {"/pages/Index.htm", "/PAGES/index.htm", "/pages/Index%2Ehtm?x=1"}) {
        SCOPED_TRACE(target.constData());
        const HttpResponse response = httpGet(server.httpPort(), target);
        EXPECT_EQ(response.statusLine, "HTTP/1.1 200 OK");
        EXPECT_TRUE(response.head.contains("Content-Length: " + QByteArray::number(page.size()) + "\r\n"));
        EXPECT_TRUE(response.head.contains("Content-Type: text/html"));
        EXPECT_TRUE(response.head.contains("Connection: close\r\n"));
        EXPECT_EQ(response.body, page);
    }
}

TEST_F(HttpServerTest, HeadsWithLinesEndedByLineFeedsAloneAreRead)
{
    const HttpResponse response = httpExchange(server.httpPort(), "GET /pages/Index.htm HTTP/1.1\nHost: x\n\n");
    EXPECT_EQ(response.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(response.body, page);
}

TEST_F(HttpServerTest, MissingAndOutsideFilesGetTheErrorPage)
{
    // %2E%2E decodes to ".." and %5C to a backslash, so a check made before decoding would miss
    // both. "//etc/passwd" leaves an absolute path once one slash is taken off.
    for (const QByteArray target : {"/pages/missing.htm", "/", "/../secret.txt", "/pages/../../secret.txt",
                                    "/%2E%2E/secret.txt", "/..%5Csecret.txt", "//etc/passwd", "/C:/secret.txt"}) {
        SCOPED_TRACE(target.constData());
        const HttpResponse response = httpGet(server.httpPort(), target);
        EXPECT_EQ(response.statusLine, "HTTP/1.1 404 Not Found");
        EXPECT_TRUE(response.body.contains("<HTML>"));
        EXPECT_TRUE(response.body.contains("</BODY>"));
        // Several targets contain this word themselves, so the error page may not repeat the
        // requested path either.
        EXPECT_FALSE(response.body.contains("secret"));
        EXPECT_TRUE(response.head.contains("Content-Length: " + QByteArray::number(response.body.size())));
    }
}

TEST_F(HttpServerTest, AFileWhoseMakerFailsGetsAServerErrorAndTheServerGoesOn)
{
    // The return type is spelled out because a body that only throws would be deduced as void.
    const auto failing = [](QStringView) -> std::optional<QByteArray> { throw std::runtime_error("no figures"); };
    server.call([&](DataServer& dataServer) {
        dataServer.contentFiles().addFile(QStringLiteral("Made/Failing.dat"), failing);
    });
    EXPECT_EQ(httpGet(server.httpPort(), "/Made/Failing.dat").statusLine, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(httpGet(server.httpPort(), "/pages/Index.htm").body, page);
}

TEST_F(HttpServerTest, OnlyGetIsServed)
{
    const HttpResponse post =
        httpExchange(server.httpPort(), "POST /pages/Index.htm HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(post.statusLine, "HTTP/1.1 405 Method Not Allowed");
    EXPECT_TRUE(post.head.contains("Allow: GET\r\n"));

    const HttpResponse garbage = httpExchange(server.httpPort(), "HELLO\r\n\r\n");
    EXPECT_EQ(garbage.statusLine, "HTTP/1.1 400 Bad Request");

    // The whole head is 20018 bytes, and its size has to be reported rather than a missing file.
    const HttpResponse huge = httpExchange(server.httpPort(), "GET /" + QByteArray(20000, 'a') + " HTTP/1.1\r\n\r\n");
    EXPECT_EQ(huge.statusLine, "HTTP/1.1 431 Request Header Fields Too Large");
}

TEST_F(HttpServerTest, LinksAreFollowedOnlyInsideTheContentFolder)
{
    const QString beside = server.content().path(QStringLiteral("../DataServer.ini"));
    testsupport::writeFile(beside, "[Account demo]\nPasswordHash=secret");
    // The first argument is what the link points to, the second the link itself. Relative targets
    // resolve from the link's own folder, so "up" leads to the content folder's parent and "alias"
    // to its pages folder.
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), server.content().path(QStringLiteral("passwd"))));
    ASSERT_TRUE(QFile::link(beside, server.content().path(QStringLiteral("pages/server.ini"))));
    ASSERT_TRUE(QFile::link(QStringLiteral(".."), server.content().path(QStringLiteral("up"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("pages"), server.content().path(QStringLiteral("alias"))));
    // "/up/secret.txt" has no ".." in the request, so only following the link shows that it leaves
    // the folder. "/alias/Index.htm" ends up inside and must still be served.
    const struct {
        const char* target;
        const char* statusLine;
    } cases[] = {
        {"/passwd", "HTTP/1.1 404 Not Found"},
        {"/pages/server.ini", "HTTP/1.1 404 Not Found"},
        {"/up/DataServer.ini", "HTTP/1.1 404 Not Found"},
        {"/up/secret.txt", "HTTP/1.1 404 Not Found"},
        {"/alias/Index.htm", "HTTP/1.1 200 OK"},
    };
    for (const auto& [target, statusLine] : cases) {
        SCOPED_TRACE(target);
        const HttpResponse response = httpGet(server.httpPort(), target);
        EXPECT_EQ(response.statusLine, statusLine);
        EXPECT_FALSE(response.body.contains("PasswordHash"));
        EXPECT_FALSE(response.body.contains("root:"));
    }
}

TEST_F(HttpServerTest, ALargeFileHoldsUpNoOtherClient)
{
    const QByteArray large(64 * 1024 * 1024, 'x');
    server.content().write(QStringLiteral("large.bin"), large);
    QTcpSocket first;
    first.connectToHost(QHostAddress::LocalHost, server.httpPort());
    ASSERT_TRUE(first.waitForConnected(10000));
    first.write("GET /large.bin HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(first.waitForBytesWritten(10000));
    // By the second trip through the server's thread it has read that request.
    server.call([](DataServer&) {});
    server.call([](DataServer&) {});

    EXPECT_EQ(httpGet(server.httpPort(), "/pages/Index.htm").body, page);
    // Even with a zero timeout this lets the socket take in bytes that have already arrived;
    // without it the count below could be 0 merely because nothing had been read.
    first.waitForReadyRead(0);
    EXPECT_EQ(first.bytesAvailable(), 0) << "the small page waited for the large file";

    QByteArray received;
    while (first.state() == QAbstractSocket::ConnectedState && first.waitForReadyRead(10000))
        received += first.readAll();
    received += first.readAll();
    EXPECT_TRUE(received.startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(received.endsWith(large.right(100)));
    // The body starts four bytes after the blank line's index: with that index at 100, the total
    // must be 104 plus 67108864.
    EXPECT_EQ(received.size() - received.indexOf("\r\n\r\n") - 4, large.size());
}

TEST_F(HttpServerTest, WhatAClientSendsAfterItsHeadIsNotTakenIn)
{
    // A response larger than the systems' buffers, so that it is still being
    // sent to the client, which does not read, while the client sends on.
    server.content().write(QStringLiteral("large.bin"), QByteArray(32 * 1024 * 1024, 'x'));
    QTcpSocket client;
    // Once these 4096 bytes are full the socket stops reading, so the system buffers fill and the
    // server's sending stalls.
    client.setReadBufferSize(4096);
    client.connectToHost(QHostAddress::LocalHost, server.httpPort());
    ASSERT_TRUE(client.waitForConnected(10000));
    client.write("GET /large.bin HTTP/1.1\r\n\r\n");
    constexpr qint64 Flood = 128 * 1024 * 1024;
    client.write(QByteArray(Flood, 'y'));
    // Until the server no longer reads: a server that took in everything
    // would let all of it go.
    while (client.bytesToWrite() > 0 && client.waitForBytesWritten(1000)) {
    }
    // The loop ends when a second passes without progress. System buffers may swallow part of the
    // 128 MiB, so the check asks only that more than 64 MiB remain unsent.
    EXPECT_GT(client.bytesToWrite(), Flood / 2) << "the server stops reading once it has the head";
    EXPECT_EQ(httpGet(server.httpPort(), "/pages/Index.htm").body, page);
}

TEST(HttpHeadTimeout, AConnectionWithoutACompleteHeadIsClosed)
{
    TestServer server([](ServerConfig& config) { config.httpHeadTimeout = std::chrono::milliseconds(100); });
    server.content().write(QStringLiteral("pages/Index.htm"), "page");
    // One client sends nothing, the other a request line and a header without the closing blank
    // line.
    for (const QByteArray& partial : {QByteArray(), QByteArray("GET /pages/Index.htm HTTP/1.1\r\nHost: x\r\n")}) {
        SCOPED_TRACE(partial.constData());
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.httpPort());
        ASSERT_TRUE(socket.waitForConnected(10000));
        socket.write(partial);
        socket.waitForBytesWritten(10000);
        // The server may have closed already during the wait above, and waitForDisconnected
        // returns false on an unconnected socket, so the state is checked first.
        EXPECT_TRUE(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(10000));
        // The connection closes without any response, not even an error status.
        EXPECT_EQ(socket.readAll(), QByteArray());
    }
    EXPECT_EQ(httpGet(server.httpPort(), "/pages/Index.htm").body, "page") << "a whole head in time is answered";
}
