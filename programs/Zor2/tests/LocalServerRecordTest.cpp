/*
 * Checks when a recorded process may be stopped at the next start. A single parameterised test
 * starts a "sleep", writes a record of it, spoils the record or the process as its case asks, and
 * then lets stopStaleServer decide. The process is stopped only if its number, start moment and
 * program all fit; whatever the outcome, the record is gone afterwards.
 */
#include "host/LocalServerRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using host::LocalServerRecord;
using Found = LocalServerRecord::Found;

// What the record names when the next start reads it; a running "sleep"
// stands for the local server.
enum class Recorded { TheServer, AnotherProgram, TheServerStartedAtAnotherMoment, AnEndedServer, Garbage, Nothing };

// One row of the table below; stillRuns says whether the "sleep" must be alive after
// stopStaleServer.
struct StaleCase {
    const char* name;
    Recorded recorded;
    Found expected;
    bool stillRuns;
};

// GoogleTest finds this by its name and prints the case with it, instead of the raw bytes of the
// struct.
void PrintTo(const StaleCase& test, std::ostream* out)
{
    *out << test.name;
}

QString sleepProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("sleep"));
}

// The record as written, with the start moment moved on by one tick.
void moveStartTime(const QString& fileName)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The simplified text has no line end left, so the split gives just the process number and the
    // start moment: "4711 900" becomes "4711 901".
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    file.close();
    ASSERT_EQ(fields.size(), 2);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(fields[0] + ' ' + QByteArray::number(fields[1].toULongLong() + 1) + '\n');
}

class StaleServer : public testing::TestWithParam<StaleCase> {};

TEST_P(StaleServer, IsStoppedOnlyWhenTheRecordedProcessRunsTheServerProgram)
{
    const StaleCase& test = GetParam();
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("DataServer.pid"));
    // The process is a "sleep" in each case; for AnotherProgram it is the expected program that
    // differs.
    const QString serverProgram
        = test.recorded == Recorded::AnotherProgram ? QStringLiteral(ZOR2_PROGRAM) : sleepProgram();
    const LocalServerRecord record(fileName, serverProgram);
    QProcess server;
    server.start(sleepProgram(), {QStringLiteral("600")});
    ASSERT_TRUE(server.waitForStarted());

    // AnEndedServer is written here too, while its process still runs; it is killed only further
    // down.
    if (test.recorded != Recorded::Nothing && test.recorded != Recorded::Garbage) {
        ASSERT_TRUE(record.write(server.processId()));
    }
    if (test.recorded == Recorded::Garbage) {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The number is right but no start moment follows, so the running process must not be
        // touched.
        file.write(QByteArray::number(server.processId()) + " no moment\n");
    }
    if (test.recorded == Recorded::TheServerStartedAtAnotherMoment) {
        ASSERT_NO_FATAL_FAILURE(moveStartTime(fileName));
    }
    if (test.recorded == Recorded::AnEndedServer) {
        server.kill();
        // Waiting also reaps the child; until then its number would still be taken.
        ASSERT_TRUE(server.waitForFinished());
    }

    const LocalServerRecord::Outcome outcome = record.stopStaleServer();
    EXPECT_EQ(outcome.found, test.expected);
    if (test.expected != Found::Nothing) {
        // Compared before the wait below, since processId() gives 0 once QProcess has noticed the
        // end.
        EXPECT_EQ(outcome.pid, server.processId());
    }
    // Without an event loop, state() may still say running after the process has ended;
    // waitForFinished(0) takes notice of it. For a process already seen to end it returns false,
    // hence the check of the state first.
    EXPECT_EQ(server.state() != QProcess::NotRunning && !server.waitForFinished(0), test.stillRuns);
    EXPECT_FALSE(QFileInfo::exists(fileName)) << "a record is read once";
    server.kill();
    server.waitForFinished();
}

// Only the first row ends in a stop. The function at the end makes the case's name part of the
// test's name, so names must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    LocalServerRecord, StaleServer,
    testing::Values(StaleCase{"TheServer", Recorded::TheServer, Found::Stopped, false},
                    StaleCase{"AnotherProgram", Recorded::AnotherProgram, Found::LeftAlone, true},
                    StaleCase{"TheServerStartedAtAnotherMoment", Recorded::TheServerStartedAtAnotherMoment,
                              Found::LeftAlone, true},
                    StaleCase{"AnEndedServer", Recorded::AnEndedServer, Found::Nothing, false},
                    StaleCase{"Garbage", Recorded::Garbage, Found::Nothing, true},
                    StaleCase{"NoRecord", Recorded::Nothing, Found::Nothing, true}),
    [](const testing::TestParamInfo<StaleCase>& info) { return std::string(info.param.name); });

}  // namespace
