// A test program names the test that hangs or crashes, and the run fails.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct ProbeRun {
    int exitCode = 0;
    bool crashed = false;
    QString output;
};

// Runs the probe as a child process, so that its hang or death is a result to check and not the
// end of this program.
ProbeRun runProbe(const QString& request, const QString& filter, const QString& timeoutSeconds)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZOR_PROBE"), request);
    environment.insert(QStringLiteral("ZOR_TEST_TIMEOUT"), timeoutSeconds);
    QProcess probe;
    probe.setProcessEnvironment(environment);
    // The watch reports on standard error; merging the channels puts that text into output.
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(TEST_WATCH_PROBE), {QStringLiteral("--gtest_brief=1"), QStringLiteral("--gtest_filter=") + filter});
    if (!probe.waitForFinished(60'000))
        probe.kill();
    // After a kill this waits for the process to end, so that the exit status is final.
    probe.waitForFinished();
    return {probe.exitCode(), probe.exitStatus() == QProcess::CrashExit, QString::fromUtf8(probe.readAll())};
}

TEST(TestWatch, AnOverrunningTestIsNamedAndFailsItsProgram)
{
    // The hanging test sleeps 60 s, well past this limit of 1 s.
    const ProbeRun run = runProbe(QStringLiteral("hang"), QStringLiteral("Probe.*"), QStringLiteral("1"));
    EXPECT_TRUE(run.crashed || run.exitCode != 0);
    EXPECT_TRUE(run.output.contains(QStringLiteral("[  TIMEOUT ] still running after 1 s: Probe.Hangs")))
        << run.output.toStdString();
}

TEST(TestWatch, ACrashingTestIsNamedAndFailsItsProgram)
{
    // A limit of zero leaves the clock off, so only the crash report can name the test.
    const ProbeRun run = runProbe(QStringLiteral("crash"), QStringLiteral("Probe.*"), QStringLiteral("0"));
    EXPECT_TRUE(run.crashed || run.exitCode != 0);
    EXPECT_TRUE(run.output.contains(QStringLiteral("[  CRASHED ] Probe.Crashes"))) << run.output.toStdString();
}

TEST(TestWatch, TestsWithinTheirLimitPass)
{
    // An empty request matches neither "hang" nor "crash": both tests skip, which still exits with
    // 0.
    const ProbeRun run = runProbe(QString(), QStringLiteral("Probe.*"), QStringLiteral("30"));
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

}  // namespace
