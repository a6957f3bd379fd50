// What the embedded engine leaves behind in the program that uses it.
#include "firebird/Connection.h"
#include "firebird/CreateDatabase.h"

#include "classlib/Paths.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include <fcntl.h>

namespace {

const QString user = QStringLiteral("SYSDBA");
const QString password = QStringLiteral("footprint");

void programHandler(int) {}

class EngineFootprint : public testing::Test {
protected:
    // The program's own handler is in place before the engine's first use.
    static void SetUpTestSuite()
    {
        struct sigaction action {};
        action.sa_handler = &programHandler;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGTERM, &action, nullptr);
        ::sigaction(SIGINT, &action, nullptr);
        folder = std::make_unique<QTemporaryDir>();
        firebird::createDatabase(databaseFile(), user, password);
    }

    static void TearDownTestSuite()
    {
        folder.reset();
        ::signal(SIGTERM, SIG_DFL);
        ::signal(SIGINT, SIG_DFL);
    }

    static QString databaseFile() { return folder->filePath(QStringLiteral("footprint.fdb")); }

    static std::unique_ptr<QTemporaryDir> folder;
};

std::unique_ptr<QTemporaryDir> EngineFootprint::folder;

// Descriptors above standard error without close-on-exec.
QStringList inheritableDescriptors()
{
    QStringList inheritable;
    for (const QString& name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::Files)) {
        const int fd = name.toInt();
        const int flags = ::fcntl(fd, F_GETFD);
        if (fd > 2 && flags >= 0 && (flags & FD_CLOEXEC) == 0)
            inheritable << name + u' ' + QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + name);
    }
    return inheritable;
}

// The files of the engine's lock tables and shared memory the program has
// has open: their names start with "fb_" or "fb<version>_".
QStringList engineLockFiles()
{
    QStringList files;
    for (const QFileInfo& entry : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
        const QString target = entry.symLinkTarget();
        static const QRegularExpression engineFile(QStringLiteral("^fb\\d*_"));
        if (engineFile.match(QFileInfo(target).fileName()).hasMatch())
            files << target;
    }
    return files;
}

}  // namespace

TEST_F(EngineFootprint, LeavesTheProgramsTerminationHandlersInPlace)
{
    const firebird::Connection connection(databaseFile(), user, password);
    for (const int signal : {SIGTERM, SIGINT}) {
        struct sigaction current {};
        ::sigaction(signal, nullptr, &current);
        EXPECT_EQ(current.sa_handler, &programHandler) << "signal " << signal;
    }
}

TEST_F(EngineFootprint, LeavesNoDescriptorThatAStartedProgramWouldInherit)
{
    const firebird::Connection connection(databaseFile(), user, password);
    EXPECT_EQ(inheritableDescriptors().join(u'\n').toStdString(), "");
}

// Programs of other data roots, other test runs among them, share no lock
// state with this one, so none of them can stall it.
TEST_F(EngineFootprint, KeepsItsLockFilesInAFolderOfItsDataRoot)
{
    const firebird::Connection connection(databaseFile(), user, password);
    const QStringList files = engineLockFiles();
    ASSERT_FALSE(files.isEmpty());
    const QString folder = QDir(classlib::dataRoot()).canonicalPath() + u'/';
    for (const QString& file : files)
        EXPECT_TRUE(file.startsWith(folder)) << file.toStdString();
}
