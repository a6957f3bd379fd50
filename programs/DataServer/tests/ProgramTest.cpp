/*
 * Runs the built server program as a child process and checks what an operator sees of it: start
 * lines, exit codes, error output, descriptor limit, replayed time and password hashing. The
 * fixture writes a configuration with both ports 0, so a test that connects first has to read the
 * real ports from the program's output. Starting, announcing and ending are waited for with a time
 * limit, so a program that hangs fails its test. The last two tests start no server: one loads the
 * shipped configuration in this process, the other asks ldd what the binary links to.
 */
#include "TestServer.h"

#include "DataServer/PasswordHash.h"

#include "TestFiles.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// DATASERVER_PROGRAM is a macro that has to expand to a string literal, since QStringLiteral works
// on literals only.
const QString Program = QStringLiteral(DATASERVER_PROGRAM);

// The demo account of the shipped configuration, as the README gives it.
constexpr const char* DemoUser = "demo";
constexpr const char* DemoPassword = "zordemo";

// Zero marks a port not yet known; ServesUntilTold also expects that the program never announces
// it.
struct Ports {
    quint16 clients = 0;
    quint16 http = 0;
};

// Reads the program's start lines.
std::optional<Ports> announcedPorts(QProcess& program)
{
    // The newline at the end of both patterns matters. Output arrives in pieces, and without it a
    // first piece ending in "listening on 54" would already match as port 54 when the port is
    // 54321.
    static const QRegularExpression listening(QStringLiteral("DataServer listening on (\\d+)\n"));
    static const QRegularExpression http(QStringLiteral("DataServer http on (\\d+)\n"));
    QString output;
    // One deadline covers all reads together: each wait gets only the time still left, so a
    // program that keeps printing other lines can't stretch the wait.
    const QDeadlineTimer deadline(Patience);
    // The wait also fails once the program has ended, so one that dies at its start is reported at
    // once and not after the full time.
    while (!deadline.hasExpired() && program.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
        output += QString::fromUtf8(program.readAllStandardOutput());
        const QRegularExpressionMatch clients = listening.match(output);
        const QRegularExpressionMatch web = http.match(output);
        if (clients.hasMatch() && web.hasMatch())
            return Ports{clients.captured(1).toUShort(), web.captured(1).toUShort()};
    }
    return std::nullopt;
}

class ProgramTest : public ::testing::Test {
protected:
    // Writes a small valid configuration with one account and one product, and returns its path.
    // The text in extra comes straight after the product's keys, so it needs its own section
    // header unless it is meant to extend [Product P].
    QString writeConfig(const QString& extra = {})
    {
        const QString path = dir.path() + QStringLiteral("/DataServer.ini");
        QDir(dir.path()).mkpath(QStringLiteral("content"));
        // The hash is made of the login digest, not of the plain password, as the login is checked
        // against that digest. The three values go into one arg call, which fills all places in a
        // single pass, so a percent sign in one value is not taken for a further place.
        testsupport::writeFile(path, QStringLiteral("[Server]\nPort=0\nHttpPort=0\n\n[Account %1]\nPasswordHash=%2\n"
                                                    "Product=P\n\n[Product P]\nFunction.100=1\n%3")
                                         .arg(QString::fromLatin1(Active),
                                              hashPassword(loginDigest(passwordOf(QString::fromLatin1(Active))), 1000),
                                              extra)
                                         .toUtf8());
        return path;
    }

    // Made anew for each test and removed with its contents when the test ends.
    QTemporaryDir dir;
};

}  // namespace

// Without handlers, either signal would kill the process, which QProcess reports as a crash and
// not as a normal exit. A client stays logged in meanwhile, so the program has to end with a
// connection still open.
TEST_F(ProgramTest, ServesUntilTold)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QProcess program;
        program.start(Program, {QStringLiteral("--config"), writeConfig()});
        ASSERT_TRUE(program.waitForStarted());
        const std::optional<Ports> ports = announcedPorts(program);
        ASSERT_TRUE(ports);
        EXPECT_NE(ports->clients, 0);
        EXPECT_NE(ports->http, 0);

        RawClient client(ports->clients);
        EXPECT_EQ(client.logIn(QString::fromLatin1(Active)).GetUInt32("ErrorCode"), 0u);

        ::kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_TRUE(client.waitForDisconnect());
    }
}

// The child begins with a soft limit of 256 and the inherited hard limit; once it serves, its soft
// limit must equal the hard one.
TEST_F(ProgramTest, RaisesItsDescriptorLimitToTheHardOne)
{
    constexpr rlim_t Low = 256;
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_max <= Low)
        GTEST_SKIP() << "the hard limit leaves nothing to raise";
    QProcess program;
    // The modifier runs in the child between fork and exec, and limits survive exec, so the
    // program starts with the low limit while the test process keeps its own.
    program.setChildProcessModifier([] {
        rlimit low{};
        ::getrlimit(RLIMIT_NOFILE, &low);
        // Only the soft limit changes. An unprivileged process may raise that again up to the hard
        // limit, but could not raise a lowered hard limit.
        low.rlim_cur = Low;
        ::setrlimit(RLIMIT_NOFILE, &low);
    });
    program.start(Program, {QStringLiteral("--config"), writeConfig()});
    ASSERT_TRUE(program.waitForStarted());
    // The start lines are awaited first, since a look at the limit straight after the start could
    // come before the program has raised it.
    ASSERT_TRUE(announcedPorts(program));

    rlimit served{};
    // With a null new limit, prlimit only reads the limit of the other process.
    ASSERT_EQ(::prlimit(static_cast<pid_t>(program.processId()), RLIMIT_NOFILE, nullptr, &served), 0);
    EXPECT_EQ(served.rlim_cur, limit.rlim_max);
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(10000));
}

TEST_F(ProgramTest, RefusesBadConfigurations)
{
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {"no configuration", {}, 2},
        {"missing file", {QStringLiteral("--config"), dir.path() + QStringLiteral("/none.ini")}, 2},
        {"faulty file", {QStringLiteral("--config"), writeConfig(QStringLiteral("[Faults]\nExplode=1\n"))}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess program;
        program.start(Program, c.arguments);
        // The program has to give up by itself: had it accepted the arguments, it would go on
        // serving and this wait would run out after ten seconds.
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitCode(), c.exitCode);
        EXPECT_TRUE(program.readAllStandardError().startsWith("DataServer: "));
    }
}

TEST_F(ProgramTest, RefusesBadReplays)
{
    const QString replay = QStringLiteral("--replay");
    const QString speed = QStringLiteral("--speed");
    // A valid trading day, so that the speed cases fail for their speed alone.
    const QString tradingDay = QStringLiteral("2024-03-05");
    const struct {
        const char* name;
        QStringList arguments;
    } cases[] = {
        {"no date", {replay, QStringLiteral("yesterday")}},
        {"no such day", {replay, QStringLiteral("2024-02-30")}},
        {"a Saturday", {replay, QStringLiteral("2024-03-09")}},
        {"a holiday", {replay, QStringLiteral("2024-02-12")}},
        {"outside the calendar", {replay, QStringLiteral("2010-03-05")}},
        {"speed 0", {replay, tradingDay, speed, QStringLiteral("0")}},
        {"too fast", {replay, tradingDay, speed, QStringLiteral("100001")}},
        {"speed no number", {replay, tradingDay, speed, QStringLiteral("fast")}},
        {"speed without a replay", {speed, QStringLiteral("60")}},
    };
    // The configuration is valid in every case, which leaves the replay arguments as the reason
    // for exit code 2.
    const QString config = writeConfig();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess program;
        program.start(Program, QStringList{QStringLiteral("--config"), config} + c.arguments);
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitCode(), 2);
        const QByteArray error = program.readAllStandardError();
        EXPECT_TRUE(error.startsWith("DataServer: ")) << error.toStdString();
        // Empty output shows that the program refused before it announced a port.
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
}

TEST_F(ProgramTest, ServesTheTimeOfAReplayedDay)
{
    QProcess program;
    program.start(Program, {QStringLiteral("--config"), writeConfig(), QStringLiteral("--replay"),
                            QStringLiteral("2024-03-05"), QStringLiteral("--speed"), QStringLiteral("60")});
    ASSERT_TRUE(program.waitForStarted());
    const std::optional<Ports> ports = announcedPorts(program);
    ASSERT_TRUE(ports);

    RawClient client(ports->clients);
    client.logIn(QString::fromLatin1(Active));
    const std::uint64_t stamp = client.ask(QStringLiteral("HQINIT_DIST"), 72006).GetUInt64("ServerDateTimeStamp");
    // The stamp holds date and time as decimal digits, so comparing numbers compares moments:
    // 20240305091500 is 09:15:00 on 5 March 2024. A range is checked because the replay runs on
    // while the client logs in, a market minute for each real second.
    EXPECT_GE(stamp, 20240305091500u);
    EXPECT_LE(stamp, 20240305150000u);
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(10000));
}

TEST_F(ProgramTest, HashesPasswordsForTheConfiguration)
{
    QProcess program;
    program.start(Program, {QStringLiteral("--hash-password")});
    program.write("s3cret pass\n");
    // Closing the channel gives the program the end of its input. The newline written before it is
    // not part of the password, as the check below shows.
    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 0);
    const QString output = QString::fromUtf8(program.readAllStandardOutput()).trimmed();
    ASSERT_TRUE(output.startsWith(QStringLiteral("PasswordHash=")));
    const QString line = output.sliced(QStringLiteral("PasswordHash=").size());
    // Checked by verification against the login digest, the same form writeConfig hashes, so the
    // printed line can serve as an account's PasswordHash.
    EXPECT_TRUE(verifyPassword(line, loginDigest(QStringLiteral("s3cret pass"))));
    EXPECT_FALSE(output.contains(QStringLiteral("s3cret")));
}

TEST(ShippedConfiguration, HoldsTheDocumentedDemoAccount)
{
    QString error;
    const std::optional<ServerConfig> loaded = loadServerConfig(QStringLiteral(SHIPPED_CONFIG), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const ServerConfig& config = *loaded;
    EXPECT_EQ(config.listenAddress, QHostAddress(QHostAddress::LocalHost));
    const Account* demo = config.account(QString::fromLatin1(DemoUser));
    ASSERT_TRUE(demo);
    EXPECT_TRUE(verifyPassword(demo->passwordHash, loginDigest(QString::fromLatin1(DemoPassword))));
    EXPECT_EQ(demo->state, AccountState::Active);
    EXPECT_FALSE(demo->rights.functions.empty());
    EXPECT_EQ(config.accountSite.freeRights.name, QStringLiteral("Preview")) << "free users get a preview";
    EXPECT_EQ(config.accountSite.externalRights.name, QStringLiteral("Standard"));
}

// The server runs headless: what it loads, directly or through its libraries,
// holds no graphics or windowing library.
TEST(ProgramLinks, NoGraphicsLibrary)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {Program});
    ASSERT_TRUE(ldd.waitForFinished(10000));
    ASSERT_EQ(ldd.exitCode(), 0) << ldd.readAllStandardError().toStdString();
    const QStringList loaded = QString::fromLocal8Bit(ldd.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Guards the loop below, which would pass without checking anything if ldd listed no
    // libraries.
    ASSERT_FALSE(loaded.filter(QStringLiteral("libQt6Core.so")).isEmpty()) << "ldd lists no Qt Core";
    // The closing dot or dash ends the library's name: libGL.so.1 and libxcb-shm.so.0 match, while
    // libGLU.so.1 does not.
    static const QRegularExpression graphics(
        QStringLiteral("lib(Qt6(Gui|Widgets|OpenGL|XcbQpa)|X11|xcb|EGL|GL|GLX|GLdispatch|OpenGL|xkbcommon)[.-]"));
    for (const QString& line : loaded)
        EXPECT_FALSE(graphics.match(line).hasMatch()) << line.trimmed().toStdString();
}
