// Starts the real terminal with a fixture package named in its system list.
#include "TemplateDatabases.h"
#include "TerminalProgram.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using hosttest::TerminalProgram;

TEST(HostStart, LogsInShowsThePageOfASystemPackageAndClosesCleanlyOnSigterm)
{
    QTemporaryDir dataRoot;
    testsupport::writeFile(dataRoot.filePath(QStringLiteral("ZorSoft/SysPlugIn.ini")),
                           "HostFixtureLogin\nHostFixturePage\n");

    TerminalProgram terminal(dataRoot.path(), QStringLiteral(FIXTURE_PACKAGE_FOLDER));
    ASSERT_TRUE(terminal.process.waitForStarted());

    ASSERT_TRUE(terminal.waitForOutput("HostFixturePage page shown")) << terminal.output.constData();
    EXPECT_TRUE(terminal.output.contains("HostFixturePage entered"));
    EXPECT_TRUE(terminal.output.contains("Started the local data server")) << "no server is configured";
    EXPECT_TRUE(terminal.output.contains("Logged in")) << terminal.output.constData();

    terminal.process.terminate();  // SIGTERM
    ASSERT_TRUE(terminal.waitForFinished()) << terminal.output.constData();
    EXPECT_EQ(terminal.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(terminal.process.exitCode(), 0);
    EXPECT_TRUE(terminal.output.contains("HostFixturePage exited")) << terminal.output.constData();
}

TEST(HostStart, ClosesOnSigtermWhileTheLoginWindowWaits)
{
    QTemporaryDir dataRoot;
    // Databases of an earlier start: this one need not create them.
    const QString workData = dataRoot.filePath(QStringLiteral("ZorSoft/"));
    testsupport::copyTemplateDatabase(testsupport::TemplateDatabase::UserData, workData + QStringLiteral("UserData.Suc2"));
    testsupport::copyTemplateDatabase(testsupport::TemplateDatabase::ParamStore, workData + QStringLiteral("UserParam.Suc2"));
    TerminalProgram terminal(dataRoot.path());
    ASSERT_TRUE(terminal.process.waitForStarted());

    ASSERT_TRUE(terminal.waitForOutput("Login window shown")) << terminal.output.constData();
    EXPECT_TRUE(terminal.output.contains("Started the local data server")) << terminal.output.constData();
    terminal.process.terminate();
    ASSERT_TRUE(terminal.waitForFinished()) << terminal.output.constData();
    EXPECT_EQ(terminal.process.exitCode(), 0);
    EXPECT_TRUE(terminal.output.contains("Not logged in")) << terminal.output.constData();
}

TEST(HostStart, SaysSoWithoutADisplay)
{
    QProcess program;
    program.setProcessEnvironment(QProcessEnvironment());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(ZOR2_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(hosttest::closeTimeoutMs));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(program.readAll(), "Zor2: no display found (set DISPLAY, or QT_QPA_PLATFORM=offscreen)\n");
}
