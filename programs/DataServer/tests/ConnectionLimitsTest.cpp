#include "QuoteService.h"
#include "TestServer.h"

#include "LogCapture.h"

#include "DataServer/LineBudget.h"
#include "DataServer/Session.h"

#include <QTcpSocket>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

#include <thread>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// A subscription command of one code, "Code".
qpl::TDFieldSet subscribeHandler(Session&, Request& request)
{
    request.nameItems({request.fields().GetAscii(QStringLiteral("Code"))});
    return {};
}

qpl::TDFieldSet subscription(const QString& code)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("CommandType"), 0);
    fields.AddAscii(QStringLiteral("Code"), code);
    return fields;
}

// The length word of a frame body, with no body after it.
QByteArray frameHead(quint32 bodyLength)
{
    QByteArray head(4, '\0');
    qToLittleEndian(bodyLength, head.data());
    return head;
}

// While it lives, the next descriptor this process opens is its last: the
// soft limit lies just above the lowest free descriptor number.
// The sanitizers' own checks open files: with no descriptor to spare they
// report faults of their own.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

class DescriptorShortage {
public:
    DescriptorShortage()
    {
        EXPECT_EQ(::getrlimit(RLIMIT_NOFILE, &previous_), 0);
        const int lowestFree = ::dup(STDIN_FILENO);
        ::close(lowestFree);
        rlimit limited = previous_;
        limited.rlim_cur = static_cast<rlim_t>(lowestFree) + 1;
        EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &limited), 0);
    }
    ~DescriptorShortage() { ::setrlimit(RLIMIT_NOFILE, &previous_); }
    DescriptorShortage(const DescriptorShortage&) = delete;
    DescriptorShortage& operator=(const DescriptorShortage&) = delete;

private:
    rlimit previous_{};
};

class ConnectionLimitsTest : public ::testing::Test {
protected:
    explicit ConnectionLimitsTest(const std::function<void(ConnectionLimits&)>& adjust = {})
        : server([&](ServerConfig& config) {
              if (adjust)
                  adjust(config.limits);
          })
    {
        server.call([](DataServer& s) { s.registerHandler(Quotes, Level1, subscribeHandler); });
    }

    int connections()
    {
        int count = 0;
        server.call([&](DataServer& s) { count = s.connectionCount(); });
        return count;
    }

    // Whether the server holds count connections within patience.
    bool waitForConnections(int count)
    {
        const QDeadlineTimer deadline(Patience);
        while (connections() != count) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(5);
        }
        return true;
    }

    testsupport::LogCapture log{"dataserver"};
    TestServer server;
};

}  // namespace

TEST_F(ConnectionLimitsTest, FramesBeyondTheLargestReplyCloseALoggedInConnection)
{
    RawClient member(server.port());
    RawClient other(server.port());
    member.logIn(QString::fromLatin1(Active));
    other.logIn(QString::fromLatin1(SecondActive));

    // Larger than any real frame (a full-market list is about 7 MiB), well
    // within what once was allowed.
    member.sendRaw(frameHead(24 * 1024 * 1024));
    EXPECT_TRUE(member.waitForDisconnect());
    EXPECT_EQ(other.ask(Quotes, Level1, subscription(QStringLiteral("600000"))).GetUInt32("ErrCode"), 0u);
}

// Many small rows: the slowest kind of frame to decode for its size.
qpl::TDFieldSet largestRequest()
{
    std::vector<qpl::TDFieldSet> rows((qpl::MaxFrameBody - 4096) / 8);
    for (qpl::TDFieldSet& row : rows)
        row.AddUInt32(QStringLiteral("N"), 1);
    qpl::TDFieldSet fields;
    fields.AddSequence(QStringLiteral("Rows"), qpl::TDSequence(std::move(rows)));
    return fields;
}

TEST_F(ConnectionLimitsTest, LargeFramesAreAnsweredInTheirOrderWhileOthersAreServed)
{
    const QString counted = QStringLiteral("COUNTED");
    int handled = 0;  // on the server's thread
    server.call([&](DataServer& s) {
        s.registerHandler(counted, 1, [&](Session&, Request& request) {
            qpl::TDFieldSet reply;
            reply.AddUInt32(QStringLiteral("Order"), ++handled);
            const QString rows = QStringLiteral("Rows");
            if (request.fields().IsHasField(rows))
                reply.AddUInt32(rows, std::uint32_t(request.fields().GetSequence(rows).Size()));
            return reply;
        });
    });
    constexpr int LargeFrames = 3;
    const qpl::TDFieldSet large = largestRequest();
    std::vector<std::optional<qpl::Frame>> replies;
    std::optional<qpl::Frame> smallReply;
    std::thread sender([&] {
        RawClient client(server.port());
        client.logIn(QString::fromLatin1(Active));
        std::vector<std::uint64_t> sequences;
        for (int i = 0; i < LargeFrames; ++i)
            sequences.push_back(client.send(qpl::FrameKind::Request, 1, counted, 1, large));
        const std::uint64_t small = client.send(qpl::FrameKind::Request, 1, counted, 1);
        for (const std::uint64_t sequence : sequences)
            replies.push_back(client.reply(sequence));
        smallReply = client.reply(small);
    });
    RawClient other(server.port());
    other.logIn(QString::fromLatin1(SecondActive));
    // The server's thread runs this while a large frame is being decoded.
    bool decoding = false;
    for (const QDeadlineTimer patience(Patience); !decoding && !patience.hasExpired();)
        server.call([&](DataServer& s) { decoding = s.framesInDecoding() > 0; });
    EXPECT_TRUE(decoding);
    EXPECT_EQ(other.ask(Quotes, Level1, subscription(QStringLiteral("600000"))).GetUInt32("ErrCode"), 0u);
    sender.join();

    ASSERT_EQ(replies.size(), std::size_t(LargeFrames));
    for (int i = 0; i < LargeFrames; ++i) {
        ASSERT_TRUE(replies[i]) << "large frame " << i;
        EXPECT_EQ(replies[i]->fields.GetUInt32("Order"), std::uint32_t(i + 1));
        EXPECT_EQ(replies[i]->fields.GetUInt32("Rows"), std::uint32_t(large.GetSequence(QStringLiteral("Rows")).Size()));
    }
    ASSERT_TRUE(smallReply);
    EXPECT_EQ(smallReply->fields.GetUInt32("Order"), std::uint32_t(LargeFrames + 1)) << "after the large ones";
}

class ShortLoginTimeout : public ConnectionLimitsTest {
protected:
    ShortLoginTimeout() : ConnectionLimitsTest([](ConnectionLimits& limits) { limits.loginTimeout = 1s; }) {}
};

TEST_F(ShortLoginTimeout, ClosesConnectionsThatDoNotLogIn)
{
    RawClient member(server.port());
    member.logIn(QString::fromLatin1(Active));
    RawClient stranger(server.port());
    EXPECT_EQ(stranger.ask(Quotes, Level1).GetUInt32("ErrCode"), 401u) << "a request is no login";

    EXPECT_TRUE(stranger.waitForDisconnect());
    EXPECT_EQ(log.count(QStringLiteral("not logged in within 1000 ms")), 1);
    EXPECT_EQ(member.ask(Quotes, Level1, subscription(QStringLiteral("600000"))).GetUInt32("ErrCode"), 0u)
        << "a logged-in client stays";

    qpl::TDFieldSet logout;
    logout.AddUInt32(QStringLiteral("Logout"), 1);
    member.ask(QStringLiteral("LOGIN"), 10012, logout, 0);
    EXPECT_TRUE(member.waitForDisconnect()) << "logging out starts the time-out again";
}

class FewConnections : public ConnectionLimitsTest {
protected:
    FewConnections() : ConnectionLimitsTest([](ConnectionLimits& limits) { limits.connections = 2; }) {}
};

TEST_F(FewConnections, RefusesClientsBeyondTheLimitUntilOneLeaves)
{
    auto first = std::make_unique<RawClient>(server.port());
    RawClient second(server.port());
    first->logIn(QString::fromLatin1(Active));
    second.logIn(QString::fromLatin1(SecondActive));

    RawClient third(server.port());
    EXPECT_TRUE(third.waitForDisconnect());
    RawClient fourth(server.port());
    EXPECT_TRUE(fourth.waitForDisconnect());
    EXPECT_EQ(log.count(QStringLiteral("refused a client")), 1) << "one line for a run of refusals";

    first.reset();
    ASSERT_TRUE(waitForConnections(1));
    EXPECT_EQ(log.count(QStringLiteral("2 clients were refused")), 1);
    RawClient fifth(server.port());
    EXPECT_EQ(fifth.logIn(QString::fromLatin1(Active)).GetUInt32("ErrorCode"), 0u);
    EXPECT_EQ(second.ask(Quotes, Level1, subscription(QStringLiteral("600000"))).GetUInt32("ErrCode"), 0u);
}

class FewConnectionsPerAddress : public ConnectionLimitsTest {
protected:
    FewConnectionsPerAddress()
        : ConnectionLimitsTest([](ConnectionLimits& limits) { limits.connectionsPerAddress = 2; })
    {
    }
};

TEST_F(FewConnectionsPerAddress, RefusesAnAddressBeyondItsLimitWhileOthersAreServed)
{
    auto first = std::make_unique<RawClient>(server.port());
    RawClient second(server.port());
    first->logIn(QString::fromLatin1(Active));
    RawClient third(server.port());
    EXPECT_TRUE(third.waitForDisconnect());
    EXPECT_EQ(log.count(QStringLiteral("refused a client from 127.0.0.1: 2 connections from there")), 1);

    RawClient elsewhere(server.port(), QHostAddress(QStringLiteral("127.0.0.2")));
    EXPECT_EQ(elsewhere.logIn(QString::fromLatin1(SecondActive)).GetUInt32("ErrorCode"), 0u);

    first.reset();
    ASSERT_TRUE(waitForConnections(2));
    RawClient fourth(server.port());
    EXPECT_EQ(fourth.logIn(QString::fromLatin1(Active)).GetUInt32("ErrorCode"), 0u) << "a place of its own came free";
}

class CrowdedPort : public ConnectionLimitsTest {
protected:
    // Three quarters of the places, 6, are for any address; the last 2 for
    // addresses that hold at most one.
    CrowdedPort()
        : ConnectionLimitsTest([](ConnectionLimits& limits) {
              limits.connections = 8;
              limits.connectionsPerAddress = 4;
          })
    {
    }

    bool served(const char* address)
    {
        auto client = std::make_unique<RawClient>(server.port(), QHostAddress(QString::fromLatin1(address)));
        if (client->logIn(QString::fromLatin1(Active)).GetUInt32("ErrorCode") != 0)
            return false;
        clients.push_back(std::move(client));
        return true;
    }
    bool refused(const char* address)
    {
        return RawClient(server.port(), QHostAddress(QString::fromLatin1(address))).waitForDisconnect();
    }

    std::vector<std::unique_ptr<RawClient>> clients;
};

TEST_F(CrowdedPort, AddressesAtTheirLimitLeaveTheLastPlacesToAddressesThatHoldFew)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(served("127.0.0.1"));
    ASSERT_TRUE(served("127.0.0.2"));
    ASSERT_TRUE(served("127.0.0.2"));
    EXPECT_TRUE(refused("127.0.0.2")) << "below its limit, but the places for any address are taken";
    EXPECT_TRUE(served("127.0.0.3"));
    EXPECT_TRUE(refused("127.0.0.3")) << "one place each in the last quarter";
    EXPECT_TRUE(served("127.0.0.4"));
    EXPECT_TRUE(refused("127.0.0.5")) << "every place taken";
    EXPECT_EQ(log.count(QStringLiteral("refused a client from 127.0.0.2: 2 connections from there")), 1);
}

std::unique_ptr<QTcpSocket> httpClient(quint16 port, const QHostAddress& from = {})
{
    auto socket = std::make_unique<QTcpSocket>();
    if (!from.isNull()) {
        EXPECT_TRUE(socket->bind(from));
    }
    socket->connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(socket->waitForConnected(10000));
    return socket;
}

// What a GET of target receives once the server has a place for it: clients
// are refused until it has seen another leave.
QByteArray getOnceServed(quint16 port, const QByteArray& target)
{
    QByteArray received;
    const QDeadlineTimer deadline(Patience);
    while (received.isEmpty() && !deadline.hasExpired()) {
        const std::unique_ptr<QTcpSocket> client = httpClient(port);
        client->write("GET " + target + " HTTP/1.1\r\n\r\n");
        while (client->state() == QAbstractSocket::ConnectedState && client->waitForReadyRead(10000))
            received += client->readAll();
        received += client->readAll();
    }
    return received;
}

TEST(HttpConnectionLimit, RefusesClientsBeyondTheLimitUntilOneLeaves)
{
    // Heads that never come are not cut off while the test runs.
    TestServer server([](ServerConfig& config) {
        config.limits.connections = 2;
        config.httpHeadTimeout = std::chrono::minutes(10);
    });
    server.content().write(QStringLiteral("pages/Index.htm"), "page");
    std::unique_ptr<QTcpSocket> first = httpClient(server.httpPort());
    const std::unique_ptr<QTcpSocket> second = httpClient(server.httpPort());
    const std::unique_ptr<QTcpSocket> third = httpClient(server.httpPort());
    EXPECT_TRUE(third->state() == QAbstractSocket::UnconnectedState || third->waitForDisconnected(10000))
        << "a client beyond the limit is closed at once";

    first.reset();
    EXPECT_TRUE(getOnceServed(server.httpPort(), "/pages/Index.htm").startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_EQ(second->state(), QAbstractSocket::ConnectedState);
}

TEST(HttpConnectionLimit, OneAddressTakesNoMoreThanItsPlacesWhileOthersAreServed)
{
    TestServer server([](ServerConfig& config) {
        config.limits.connectionsPerAddress = 2;
        config.httpHeadTimeout = std::chrono::minutes(10);
    });
    server.content().write(QStringLiteral("pages/Index.htm"), "page");
    const std::unique_ptr<QTcpSocket> first = httpClient(server.httpPort());
    const std::unique_ptr<QTcpSocket> second = httpClient(server.httpPort());
    const std::unique_ptr<QTcpSocket> third = httpClient(server.httpPort());
    EXPECT_TRUE(third->state() == QAbstractSocket::UnconnectedState || third->waitForDisconnected(10000))
        << "a third client from the address is closed at once";

    const std::unique_ptr<QTcpSocket> elsewhere = httpClient(server.httpPort(), QHostAddress(QStringLiteral("127.0.0.2")));
    elsewhere->write("GET /pages/Index.htm HTTP/1.1\r\n\r\n");
    QByteArray received;
    while (elsewhere->state() == QAbstractSocket::ConnectedState && elsewhere->waitForReadyRead(10000))
        received += elsewhere->readAll();
    received += elsewhere->readAll();
    EXPECT_TRUE(received.startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_EQ(first->state(), QAbstractSocket::ConnectedState);
}

TEST(HttpConnectionLimit, AClientThatStopsReadingItsResponseLosesItsPlace)
{
    TestServer server([](ServerConfig& config) {
        config.limits.connections = 1;
        config.httpHeadTimeout = std::chrono::milliseconds(300);
    });
    // Larger than the systems' buffers hold.
    server.content().write(QStringLiteral("large.bin"), QByteArray(32 * 1024 * 1024, 'x'));
    server.content().write(QStringLiteral("pages/Index.htm"), "page");
    QTcpSocket stalled;
    stalled.setReadBufferSize(4096);
    stalled.connectToHost(QHostAddress::LocalHost, server.httpPort());
    ASSERT_TRUE(stalled.waitForConnected(10000));
    stalled.write("GET /large.bin HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(stalled.waitForBytesWritten(10000));

    EXPECT_TRUE(getOnceServed(server.httpPort(), "/pages/Index.htm").startsWith("HTTP/1.1 200 OK\r\n"))
        << "served once the stalled client has been cut off";
}

class SmallUnsentLimit : public ConnectionLimitsTest {
protected:
    static constexpr qint64 Limit = 256 * 1024;
    SmallUnsentLimit() : ConnectionLimitsTest([](ConnectionLimits& limits) { limits.unsentBytes = Limit; }) {}
};

TEST_F(SmallUnsentLimit, CutsOffAClientThatDoesNotReadWhileOthersKeepTheirPace)
{
    RawClient stalled(server.port(), 4096);
    RawClient reader(server.port());
    stalled.logIn(QString::fromLatin1(Active));
    reader.logIn(QString::fromLatin1(SecondActive));
    for (RawClient* client : {&stalled, &reader})
        client->ask(Quotes, Level1, subscription(QStringLiteral("600000")));

    qpl::TDFieldSet bulky;
    bulky.AddBytes(QStringLiteral("Blob"), QByteArray(32 * 1024, 'x'));
    // Far more than the systems' buffers and the limit together hold.
    constexpr int MostPushes = 2000;
    int pushes = 0;
    while (pushes < MostPushes && connections() == 2) {
        server.call([&](DataServer& s) { s.publish(Quotes, Level1, QStringLiteral("600000"), bulky); });
        ++pushes;
        ASSERT_TRUE(reader.waitForPublications(1));
        reader.takePublications();
    }
    EXPECT_LT(pushes, MostPushes);
    EXPECT_GE(pushes * 32 * 1024, Limit) << "not before the limit";
    EXPECT_TRUE(stalled.waitForDisconnect());
    EXPECT_EQ(log.count(QStringLiteral("more than the limit of 262144")), 1);
    EXPECT_TRUE(reader.isConnected());
    EXPECT_EQ(reader.ask(Quotes, Level1, subscription(QStringLiteral("600001"))).GetUInt32("ErrCode"), 0u);
}

TEST_F(SmallUnsentLimit, AClientThatAsksFasterThanItReadsIsSlowedNotCutOff)
{
    const QString bulk = QStringLiteral("BULK");
    server.call([&](DataServer& s) {
        s.registerHandler(bulk, 1, [](Session&, Request&) {
            qpl::TDFieldSet reply;
            reply.AddBytes(QStringLiteral("Blob"), QByteArray(32 * 1024, 'x'));
            return reply;
        });
    });
    RawClient slow(server.port(), 4096);
    RawClient other(server.port());
    slow.logIn(QString::fromLatin1(Active));
    other.logIn(QString::fromLatin1(SecondActive));

    // Replies of many times the limit, asked for at once.
    std::vector<std::uint64_t> sequences;
    for (int i = 0; i < 200; ++i)
        sequences.push_back(slow.send(qpl::FrameKind::Request, 1, bulk, 1));
    EXPECT_EQ(other.ask(Quotes, Level1, subscription(QStringLiteral("600000"))).GetUInt32("ErrCode"), 0u);
    for (const std::uint64_t sequence : sequences)
        ASSERT_TRUE(slow.reply(sequence)) << "request " << sequence;
    EXPECT_TRUE(slow.isConnected());
    EXPECT_EQ(log.count(QStringLiteral("more than the limit")), 0);
}

TEST_F(ConnectionLimitsTest, PausesAcceptingWhileDescriptorsLackAndGoesOnAfter)
{
    if (Sanitized)
        GTEST_SKIP() << "the sanitizer needs descriptors of its own";
    RawClient member(server.port());
    member.logIn(QString::fromLatin1(Active));
    std::optional<RawClient> late;
    {
        const DescriptorShortage shortage;
        late.emplace(server.port(), 4096);
        ASSERT_TRUE(log.waitFor(QStringLiteral("accepting clients paused")));
    }
    EXPECT_EQ(member.ask(Quotes, Level1, subscription(QStringLiteral("600000"))).GetUInt32("ErrCode"), 0u);
    EXPECT_EQ(late->ask(Quotes, Level1).GetUInt32("ErrCode"), 401u) << "accepted once descriptors are free";
    EXPECT_EQ(log.count(QStringLiteral("accepting clients paused")), 1);
    EXPECT_EQ(log.count(QStringLiteral("accepting clients again")), 1);
}

TEST_F(ConnectionLimitsTest, TheHttpPortPausesAcceptingWhileDescriptorsLackAndGoesOnAfter)
{
    if (Sanitized)
        GTEST_SKIP() << "the sanitizer needs descriptors of its own";
    server.content().write(QStringLiteral("pages/Index.htm"), "page");
    QTcpSocket late;
    {
        const DescriptorShortage shortage;
        late.connectToHost(QHostAddress::LocalHost, server.httpPort());
        ASSERT_TRUE(log.waitFor(QStringLiteral("accepting clients paused")));
    }
    ASSERT_TRUE(late.waitForConnected(10000));
    late.write("GET /pages/Index.htm HTTP/1.1\r\n\r\n");
    QByteArray received;
    while (late.state() == QAbstractSocket::ConnectedState && late.waitForReadyRead(10000))
        received += late.readAll();
    received += late.readAll();
    EXPECT_TRUE(received.startsWith("HTTP/1.1 200 OK\r\n")) << "accepted once descriptors are free";
    EXPECT_TRUE(received.endsWith("\r\n\r\npage"));
    EXPECT_EQ(log.count(QStringLiteral("accepting clients again")), 1);
}

TEST_F(ConnectionLimitsTest, BoundsTheLogLinesOneClientCauses)
{
    auto noisy = std::make_unique<RawClient>(server.port());
    noisy->logIn(QString::fromLatin1(Active));
    constexpr int Bogus = 500;
    for (int i = 0; i < Bogus; ++i)
        noisy->send(qpl::FrameKind::Publish, 1, Quotes, Level1);
    noisy->ask(Quotes, Level1, subscription(QStringLiteral("600000")));
    noisy.reset();
    ASSERT_TRUE(waitForConnections(0));

    EXPECT_EQ(log.count(QStringLiteral("only servers send")), 20);
    EXPECT_EQ(log.count(QStringLiteral("caused 480 more log lines")), 1) << "the rest are counted";
}

TEST_F(ConnectionLimitsTest, BoundsTheLogLinesOfRefusedFileRequestsPerSession)
{
    auto noisy = std::make_unique<RawClient>(server.port());
    noisy->logIn(QString::fromLatin1(Active));
    qpl::TDFieldSet outside;
    outside.AddUtf8(QStringLiteral("Path"), QStringLiteral("../") + QString(900, u'x'));
    constexpr int Refused = 100;
    for (int i = 1; i < Refused; ++i)
        noisy->send(qpl::FrameKind::Request, 3, QStringLiteral("FILE"), 1, outside);
    EXPECT_EQ(noisy->ask(QStringLiteral("FILE"), 1, outside, 3).GetUInt32("ErrCode"), 2u) << "no file";
    noisy.reset();
    ASSERT_TRUE(waitForConnections(0));

    EXPECT_EQ(log.count(QStringLiteral("asked for a file: refused the path")), 20);
    EXPECT_EQ(log.count(QStringLiteral("caused 80 more log lines")), 1) << "the rest are counted";
}

TEST_F(ConnectionLimitsTest, BoundsTheLogLinesOfRefusedHttpRequestsPerAddress)
{
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(getOnceServed(server.httpPort(), "/../" + QByteArray(900, 'x')).startsWith("HTTP/1.1 404"));
    EXPECT_EQ(log.count(QStringLiteral("refused the path")), 20);
}

TEST(LineBudget, WritesTheFirstLinesOfEachIntervalAndCountsTheRest)
{
    auto now = std::chrono::steady_clock::time_point();
    LineBudget budget(3, std::chrono::seconds(60), [&] { return now; });
    const auto take = [&](int lines) {
        int written = 0;
        for (int i = 0; i < lines; ++i)
            written += budget.take() ? 1 : 0;
        return written;
    };

    const struct {
        const char* name;
        std::chrono::seconds later;
        int lines;
        int written;
        std::uint64_t suppressed;
    } steps[] = {
        {"within the budget", 0s, 2, 2, 0},
        {"past it", 10s, 5, 1, 4},
        {"a new interval", 60s, 4, 3, 1},
        {"the interval counts from its first line", 50s, 1, 0, 1},
        {"many intervals later", 3600s, 2, 2, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        now += step.later;
        EXPECT_EQ(take(step.lines), step.written);
        EXPECT_EQ(budget.takeSuppressed(), step.suppressed);
    }
}
