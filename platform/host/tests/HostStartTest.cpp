// Starts the real terminal with a fixture package named in its system list.
#include "TemplateDatabases.h"
#include "TestFiles.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int startTimeoutMs = 60000;
constexpr int closeTimeoutMs = 10000;

// Reads the program's standard error until it holds text or time is up.
bool waitForOutput(QProcess& program, QByteArray& output, const QByteArray& text, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!output.contains(text)) {
        if (deadline.hasExpired() || program.state() == QProcess::NotRunning)
            return false;
        program.waitForReadyRead(200);
        output += program.readAllStandardError();
    }
    return true;
}

}  // namespace

TEST(HostStart, LogsInShowsThePageOfASystemPackageAndClosesCleanlyOnSigterm)
{
    QTemporaryDir dataRoot;
    testsupport::writeFile(dataRoot.filePath(QStringLiteral("ZorSoft/SysPlugIn.ini")),
                           "HostFixtureLogin\nHostFixturePage\n");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZOR_DEBUG_STDERR"), QStringLiteral("1"));
    environment.insert(QStringLiteral("ZOR_DATA_ROOT"), dataRoot.path());
    environment.insert(QStringLiteral("ZOR_PACKAGE_PATH"), QStringLiteral(FIXTURE_PACKAGE_FOLDER));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZOR2_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());

    QByteArray output;
    ASSERT_TRUE(waitForOutput(program, output, "HostFixturePage page shown", startTimeoutMs)) << output.constData();
    EXPECT_TRUE(output.contains("HostFixturePage entered"));
    EXPECT_TRUE(output.contains("Started the local data server")) << "no server is configured";
    EXPECT_TRUE(output.contains("Logged in")) << output.constData();

    program.terminate();  // SIGTERM
    ASSERT_TRUE(program.waitForFinished(closeTimeoutMs)) << output.constData();
    output += program.readAllStandardError();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(output.contains("HostFixturePage exited")) << output.constData();
}

TEST(HostStart, ClosesOnSigtermWhileTheLoginWindowWaits)
{
    QTemporaryDir dataRoot;
    // Databases of an earlier start: this one need not create them.
    const QString workData = dataRoot.filePath(QStringLiteral("ZorSoft/"));
    testsupport::copyTemplateDatabase(testsupport::TemplateDatabase::UserData, workData + QStringLiteral("UserData.Suc2"));
    testsupport::copyTemplateDatabase(testsupport::TemplateDatabase::ParamStore, workData + QStringLiteral("UserParam.Suc2"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZOR_DEBUG_STDERR"), QStringLiteral("1"));
    environment.insert(QStringLiteral("ZOR_DATA_ROOT"), dataRoot.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZOR2_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());

    QByteArray output;
    ASSERT_TRUE(waitForOutput(program, output, "Login window shown", startTimeoutMs)) << output.constData();
    EXPECT_TRUE(output.contains("Started the local data server")) << output.constData();
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(closeTimeoutMs)) << output.constData();
    output += program.readAllStandardError();
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(output.contains("Not logged in")) << output.constData();
}

TEST(HostStart, SaysSoWithoutADisplay)
{
    QProcess program;
    program.setProcessEnvironment(QProcessEnvironment());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(ZOR2_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(closeTimeoutMs));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(program.readAll(), "Zor2: no display found (set DISPLAY, or QT_QPA_PLATFORM=offscreen)\n");
}
