// Test entry point: an application object exists for the whole run, so that
// widgets, fonts and painters work under the offscreen platform, and the data
// root is a fresh temporary folder, so no test reads or writes a user's files.
// ZOR_TEST_TIMEOUT gives the seconds any one test may run (unset: no limit).
#include "watch/TestWatch.h"

#include "firebird/LockFolder.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The data root goes last, at exit: what tests leave in static storage, such
// as the database pool's attachments, still uses it (the database engine's
// lock files among them) while it is taken down.
QTemporaryDir* dataRoot = nullptr;

void removeDataRoot()
{
    delete dataRoot;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    dataRoot = new QTemporaryDir;
    std::atexit(removeDataRoot);
    qputenv("ZOR_DATA_ROOT", dataRoot->path().toUtf8());
    // Now, in the data root that lives longest: a fixture's data root of its
    // own goes with the fixture, while the engine keeps its lock files to the
    // end of the run.
    firebird::placeLockFolder();

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testwatch::watchTests(std::chrono::seconds(qEnvironmentVariableIntValue("ZOR_TEST_TIMEOUT")));
    return RUN_ALL_TESTS();
}
