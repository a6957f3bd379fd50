// A terminal killed outright must not leave its data server holding the user
// databases, so that the next start opens them and logs in.
#include "host/LocalServerRecord.h"

#include "TerminalProgram.h"
#include "TestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <poll.h>
#include <unistd.h>
extern "C" {
#include <sys/pidfd.h>
}

using hosttest::TerminalProgram;

namespace {

// A process that is not the test's child, named by a descriptor that stays
// with it whatever becomes of its number. Killed at the end, so that a failed
// test leaves nothing running.
class ProcessHandle {
public:
    explicit ProcessHandle(qint64 pid) : pidfd_(::pidfd_open(static_cast<pid_t>(pid), 0)) {}
    ~ProcessHandle()
    {
        if (pidfd_ < 0)
            return;
        signal(SIGKILL);
        ::close(pidfd_);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    bool valid() const { return pidfd_ >= 0; }
    void signal(int number) const { ::pidfd_send_signal(pidfd_, number, nullptr, 0); }
    bool waitForEnd(int timeoutMs) const
    {
        pollfd ended{pidfd_, POLLIN, 0};
        return ::poll(&ended, 1, timeoutMs) > 0;
    }

private:
    int pidfd_;
};

class KilledTerminal : public testing::Test {
protected:
    void SetUp() override
    {
        testsupport::writeFile(dataRoot.filePath(QStringLiteral("ZorSoft/SysPlugIn.ini")),
                               "HostFixtureLogin\nHostFixturePage\n");
    }

    std::unique_ptr<TerminalProgram> startTerminal() const
    {
        return std::make_unique<TerminalProgram>(dataRoot.path(), QStringLiteral(FIXTURE_PACKAGE_FOLDER));
    }

    // Starts a terminal, waits until it has logged in and kills it; the
    // handle names the data server it had started.
    std::unique_ptr<ProcessHandle> killLoggedInTerminal(int serverSignal = 0) const
    {
        const auto terminal = startTerminal();
        if (!terminal->waitForOutput("Logged in")) {
            ADD_FAILURE() << terminal->output.constData();
            return nullptr;
        }
        static const QRegularExpression started(QStringLiteral("Started the local data server \\(process (\\d+)\\)"));
        const QRegularExpressionMatch match = started.match(QString::fromUtf8(terminal->output));
        if (!match.hasMatch()) {
            ADD_FAILURE() << "no local data server named: " << terminal->output.constData();
            return nullptr;
        }
        auto server = std::make_unique<ProcessHandle>(match.captured(1).toLongLong());
        EXPECT_TRUE(server->valid());
        if (serverSignal != 0)
            server->signal(serverSignal);
        terminal->process.kill();  // SIGKILL
        EXPECT_TRUE(terminal->waitForFinished());
        return server;
    }

    // Starts the terminal again and expects it to log in; answers its output.
    QByteArray logInAgain() const
    {
        const auto terminal = startTerminal();
        EXPECT_TRUE(terminal->waitForOutput("Logged in")) << terminal->output.constData();
        terminal->process.terminate();
        EXPECT_TRUE(terminal->waitForFinished()) << terminal->output.constData();
        return terminal->output;
    }

    QTemporaryDir dataRoot;
};

}  // namespace

TEST_F(KilledTerminal, LeavesNoDataServerBehindAndTheNextStartLogsIn)
{
    const std::unique_ptr<ProcessHandle> server = killLoggedInTerminal();
    ASSERT_TRUE(server);
    EXPECT_TRUE(server->waitForEnd(hosttest::closeTimeoutMs)) << "the data server outlived the terminal";
    logInAgain();
}

TEST_F(KilledTerminal, TheNextStartStopsADataServerThatOutlivedIt)
{
    // Stopped, the server cannot act on the SIGTERM that the terminal's end sends it.
    const std::unique_ptr<ProcessHandle> server = killLoggedInTerminal(SIGSTOP);
    ASSERT_TRUE(server);
    ASSERT_FALSE(server->waitForEnd(0));

    const QByteArray output = logInAgain();
    EXPECT_TRUE(output.contains("Stopped the local data server")) << output.constData();
    EXPECT_TRUE(server->waitForEnd(0));
}

TEST_F(KilledTerminal, TheNextStartLeavesAnUnrelatedProcessUnderTheRecordedNumberAlone)
{
    QProcess unrelated;
    unrelated.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(unrelated.waitForStarted());
    const host::LocalServerRecord record(dataRoot.filePath(QStringLiteral("ZorSoft/DataServer.pid")), {});
    ASSERT_TRUE(record.write(unrelated.processId()));

    const QByteArray output = logInAgain();
    EXPECT_TRUE(output.contains("left alone")) << output.constData();
    EXPECT_FALSE(unrelated.waitForFinished(0));
    unrelated.kill();
    unrelated.waitForFinished();
}
