/*
 * Builds the data server that tests run in-process and the blocking client that talks to it.
 * TestContent makes a temporary folder and a configuration around it, and TestServer starts a
 * thread with that configuration. RawClient needs no event loop: its waits pull bytes from the
 * socket through one decoder. Frames that arrive while it waits for something else are sorted into
 * held replies and publications, so later calls still find them.
 */
#include "TestServer.h"

#include "DataServer/PasswordHash.h"

#include "TestFiles.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace dataserver::test {
namespace {

// Cheap hashes keep the tests quick; the iteration count is part of the line.
constexpr int TestIterations = 1000;

}  // namespace

Account testAccount(const QString& userName, const QString& uin, AccountState state, ProductRights rights)
{
    // The hash is made over the login digest, not the password itself, because logIn sends only
    // the digest. For alice, "alice-pw" is digested first and the digest is then hashed.
    return {userName, uin, hashPassword(loginDigest(passwordOf(userName)), TestIterations), state, std::move(rights)};
}

QString passwordOf(const QString& userName)
{
    return userName + QStringLiteral("-pw");
}

ProductRights testRights()
{
    return {QStringLiteral("Standard"),
            {{100, 1, -1, {}, QStringLiteral("Standard")},
             {120, 2, 130, QStringLiteral("600000"), QStringLiteral("Standard")},
             {140, 3, -1, {}, QStringLiteral("Standard")}},
            {{1, QStringLiteral("50")}, {2, QStringLiteral("标准版")}}};
}

TestContent::TestContent()
{
    // A constructor cannot use the ASSERT macros, which return from the function, so a failure is
    // recorded and construction goes on.
    EXPECT_TRUE(dir_.isValid());
    QDir().mkpath(folder());
}

QString TestContent::folder() const
{
    return dir_.path() + QStringLiteral("/content");
}

void TestContent::write(const QString& relative, const QByteArray& bytes) const
{
    testsupport::writeFile(path(relative), bytes);
}

ServerConfig TestContent::config() const
{
    ServerConfig config;
    // Port 0 lets the system choose a free port; tests read the real one from TestServer's port()
    // and httpPort().
    config.port = 0;
    config.httpPort = 0;
    config.contentFolder = folder();
    // Lies beside the content folder, not inside it, and is only named here, not created.
    config.dataFolder = dir_.filePath(QStringLiteral("data"));
    // Many tests fail logins on purpose: a short throttle keeps them quick.
    config.loginThrottle.firstDelay = 1ms;
    config.loginThrottle.longestDelay = 8ms;
    config.accounts = {
        testAccount(QString::fromLatin1(Active), QStringLiteral("10001")),
        testAccount(QString::fromLatin1(SecondActive), QStringLiteral("10002")),
        testAccount(QString::fromLatin1(DisabledUser), QStringLiteral("10003"), AccountState::Disabled),
        testAccount(QString::fromLatin1(NotActivatedUser), QStringLiteral("10004"), AccountState::NotActivated),
        testAccount(QString::fromLatin1(FrozenUser), QStringLiteral("10005"), AccountState::Frozen),
        testAccount(QString::fromLatin1(WithoutRights), QStringLiteral("10006"), AccountState::Active, {}),
    };
    return config;
}

TestServer::TestServer(const std::function<void(ServerConfig&)>& adjust)
{
    ServerConfig config = content_.config();
    // An empty function must be skipped, as calling it would throw. The change is made to a local
    // copy, before the server thread takes it.
    if (adjust)
        adjust(config);
    // content_ is declared before thread_, so the thread object is destroyed first and the folder
    // is removed only afterwards.
    thread_ = std::make_unique<ServerThread>(std::move(config));
    QString error;
    EXPECT_TRUE(thread_->start(&error)) << error.toStdString();
}

RawClient::RawClient(quint16 port)
{
    socket_.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(socket_.waitForConnected(std::chrono::milliseconds(Patience).count()));
}

RawClient::RawClient(quint16 port, const QHostAddress& from)
{
    // Binding must come before connecting, since it fixes the source address the server sees.
    EXPECT_TRUE(socket_.bind(from));
    socket_.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(socket_.waitForConnected(std::chrono::milliseconds(Patience).count()));
}

RawClient::RawClient(quint16 port, int receiveBuffer)
{
    // The buffer must be set before connecting to bound the window the
    // server is offered.
    const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(::setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer), 0);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(descriptor, reinterpret_cast<const sockaddr*>(&server), sizeof server), 0);
    // The socket object takes over the descriptor, already connected, and closes it later.
    EXPECT_TRUE(socket_.setSocketDescriptor(descriptor));
}

std::uint64_t RawClient::send(qpl::FrameKind kind, std::uint32_t channel, const QString& service,
                              std::uint32_t messageId, const qpl::TDFieldSet& fields, const QString& typeName)
{
    // Only requests use up a number: they get 1, 2, 3 and so on, while other kinds carry 0.
    const std::uint64_t sequence = kind == qpl::FrameKind::Request ? ++lastSequence_ : 0;
    socket_.write(qpl::encodeFrame({kind, sequence, channel, service, messageId, typeName, fields}));
    socket_.flush();
    return sequence;
}

void RawClient::sendRaw(const QByteArray& bytes)
{
    socket_.write(bytes);
    socket_.flush();
}

std::optional<qpl::Frame> RawClient::request(std::uint32_t channel, const QString& service, std::uint32_t messageId,
                                             const qpl::TDFieldSet& fields, std::chrono::milliseconds patience)
{
    return reply(send(qpl::FrameKind::Request, channel, service, messageId, fields), patience);
}

std::optional<qpl::Frame> RawClient::reply(std::uint64_t sequence, std::chrono::milliseconds patience)
{
    const QDeadlineTimer deadline(patience);
    while (true) {
        // Replies may come in another order than they are asked for. If 1 and 2 were sent and
        // reply(2) reads frame 1 first, that frame is held here, and a later reply(1) returns it
        // without touching the socket.
        const auto held = std::ranges::find(replies_, sequence, &qpl::Frame::sequence);
        if (held != replies_.end()) {
            qpl::Frame reply = *held;
            replies_.erase(held);
            return reply;
        }
        // One deadline covers the whole wait, so a stream of unrelated frames cannot prolong it.
        std::optional<qpl::Frame> frame = nextFrame(std::chrono::milliseconds(deadline.remainingTime()));
        if (!frame)
            return std::nullopt;
        // Whatever is not a publication is held by its sequence alone; ask() is what checks the
        // kind.
        if (frame->kind == qpl::FrameKind::Publish)
            publications_.push_back(*frame);
        else
            replies_.push_back(*frame);
    }
}

qpl::TDFieldSet RawClient::ask(const QString& service, std::uint32_t messageId, const qpl::TDFieldSet& fields,
                               std::uint32_t channel)
{
    const std::optional<qpl::Frame> reply = request(channel, service, messageId, fields);
    EXPECT_TRUE(reply) << "no reply to " << service.toStdString() << "/" << messageId;
    // The failure is already recorded, so the caller gets an empty field set and goes on.
    if (!reply)
        return {};
    EXPECT_EQ(reply->kind, qpl::FrameKind::Reply);
    EXPECT_EQ(reply->channel, channel);
    EXPECT_EQ(reply->service, service);
    EXPECT_EQ(reply->messageId, messageId);
    return reply->fields;
}

qpl::TDFieldSet RawClient::logIn(const QString& userName, const QString& password)
{
    return ask(QStringLiteral("LOGIN"), 10012, loginRequest(userName, QString::fromLatin1(loginDigest(password))), 0);
}

std::vector<qpl::Frame> RawClient::takePublications()
{
    // Leaves the list empty, so the next waitForPublications counts from zero.
    return std::exchange(publications_, {});
}

bool RawClient::waitForPublications(std::size_t count, std::chrono::milliseconds patience)
{
    const QDeadlineTimer deadline(patience);
    // Publications already held count too: with two held and a count of 3, one more is enough.
    while (publications_.size() < count) {
        std::optional<qpl::Frame> frame = nextFrame(std::chrono::milliseconds(deadline.remainingTime()));
        if (!frame)
            return false;
        if (frame->kind == qpl::FrameKind::Publish)
            publications_.push_back(*frame);
        else
            replies_.push_back(*frame);
    }
    return true;
}

bool RawClient::waitForDisconnect(std::chrono::milliseconds patience)
{
    const QDeadlineTimer deadline(patience);
    while (socket_.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired()) {
        // False means either time ran out or the connection closed; the loop's condition tells
        // which.
        if (!socket_.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            continue;
        // These bytes are thrown away without decoding, so wanted frames must be taken before this
        // wait.
        socket_.readAll();
    }
    return socket_.state() == QAbstractSocket::UnconnectedState;
}

bool RawClient::hasUnreadBytes()
{
    // A zero wait only moves what the system already has into the socket's buffer. Bytes already
    // fed to the decoder are not counted.
    socket_.waitForReadyRead(0);
    return socket_.bytesAvailable() > 0;
}

std::optional<qpl::Frame> RawClient::nextFrame(std::chrono::milliseconds patience)
{
    const QDeadlineTimer deadline(patience);
    while (true) {
        // The decoder comes first, since an earlier read may have brought several frames.
        if (std::optional<qpl::Frame> frame = decoder_.next())
            return frame;
        // Buffered bytes are checked before waiting, because waitForReadyRead reports only new
        // data and would sit out the patience over bytes already there. They are decoded even
        // after the deadline.
        if (socket_.bytesAvailable() == 0
            && (deadline.hasExpired() || !socket_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))))
            return std::nullopt;
        decoder_.feed(socket_.readAll());
    }
}

qpl::TDFieldSet loginRequest(const QString& userName, const QString& password)
{
    // The password goes in as given, so callers pass the digest text, as logIn does.
    qpl::TDFieldSet request;
    request.AddUtf8(QStringLiteral("UserName"), userName);
    request.AddAscii(QStringLiteral("Password"), password);
    request.AddUInt32(QStringLiteral("IsFreeUser"), 0);
    request.AddAscii(QStringLiteral("InstallVer"), QStringLiteral("5.0"));
    request.AddAscii(QStringLiteral("Version"), QStringLiteral("5.2"));
    request.AddAscii(QStringLiteral("MachineDigest"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    return request;
}

}  // namespace dataserver::test
