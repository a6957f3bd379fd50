/*
 * Checks that saving, appending and creating private files either succeed completely or leave the
 * folder as it was. Failures are provoked by a file size limit that the data exceeds, or by a
 * folder that does not exist. The fixture gives each test a temporary folder holding one file with
 * known contents, and the tests compare contents and folder listing afterwards.
 */
#include "FileSizeLimit.h"
#include "TestFiles.h"

#include "classlib/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include <sys/stat.h>

using classlib::appendFileSafely;
using classlib::createPrivateFile;
using classlib::PrivateFileCreation;
using classlib::SafeFile;
using classlib::saveFileSafely;
using testsupport::FileSizeLimit;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// In bytes. The 17 bytes of kOld fit, while kTooLarge has 400 times 9, that is 3600.
constexpr rlim_t kLimit = 1024;
const QByteArray kOld = "the old contents\n";
// Small enough for one buffered write, too large for the limit.
const QByteArray kTooLarge = QByteArray("new line\n").repeated(400);

class SafeFileTest : public testing::Test {
protected:
    void SetUp() override { writeFile(path, kOld); }

    // Includes hidden files, so that a leftover temporary file whose name starts with a dot is
    // seen too.
    QStringList folderEntries() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    // Must stay ahead of path, whose initializer uses it; members are initialized in the order of
    // declaration.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("table.dat"));
};

TEST_F(SafeFileTest, SaveReplacesTheWholeFile)
{
    QString error;
    ASSERT_TRUE(saveFileSafely(path, "new", &error)) << error.toStdString();
    EXPECT_EQ(readFile(path), "new");
    // Empty data is a valid save and still creates the file.
    EXPECT_TRUE(saveFileSafely(folder.filePath(QStringLiteral("fresh.dat")), {}));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("fresh.dat"))));
}

// Each case returns whether anything claimed success, so false is the expected answer, together
// with an error text.
TEST_F(SafeFileTest, FailedSavesKeepTheOldFileAndSaySo)
{
    struct Case {
        const char* what;
        std::function<bool(QString&)> save;
    };
    const Case cases[] = {
        {"one write past the limit",
         [&](QString& error) {
             // Lives only inside the lambda, so the comparisons after it run without the limit.
             const FileSizeLimit limit(kLimit);
             return saveFileSafely(path, kTooLarge, &error);
         }},
        {"small writes, the last past the limit",
         [&](QString& error) {
             const FileSizeLimit limit(kLimit);
             SafeFile file(path);
             bool written = file.open();
             // write stands before written in the condition, so all 400 lines are tried even after
             // one has failed. The case passes only if some write fell short and commit failed as
             // well.
             for (int line = 0; line < 400; ++line)
                 written = file.write("new line\n") == 9 && written;
             const bool committed = file.commit();
             error = file.errorString();
             return written || committed;
         }},
        {"writes after a failed one",
         [&](QString& error) {
             const FileSizeLimit limit(kLimit);
             SafeFile file(path);
             file.open();
             file.write(kTooLarge);
             // One byte would fit under the limit by itself; it must fail because an earlier write
             // did.
             const bool later = file.write("x") == 1;
             error = file.errorString();
             return later;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(c.save(error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(readFile(path), kOld);
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("table.dat")}) << "no temporary file is left";
    }
    EXPECT_FALSE(saveFileSafely(folder.filePath(QStringLiteral("missing/table.dat")), "new"));
    EXPECT_FALSE(saveFileSafely(folder.path(), "new")) << "a folder is no file";
}

TEST_F(SafeFileTest, UncommittedWritesNeverReachTheFile)
{
    {
        // The block ends the object's life without a commit before the file and the folder are
        // looked at.
        SafeFile file(path);
        ASSERT_TRUE(file.open());
        EXPECT_EQ(file.write("abandoned"), 9);
    }
    EXPECT_EQ(readFile(path), kOld);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("table.dat")});
}

// A refused open leaves nothing to commit, so commit fails too and the file keeps its contents.
TEST_F(SafeFileTest, OnlyWritingIsAllowed)
{
    SafeFile file(path);
    EXPECT_FALSE(file.open(QIODevice::ReadWrite));
    EXPECT_FALSE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(readFile(path), kOld);
}

// A missing file is created by the append, but a missing folder is not, as the next test shows.
TEST_F(SafeFileTest, AppendAddsAtTheEnd)
{
    ASSERT_TRUE(appendFileSafely(path, "more\n"));
    EXPECT_EQ(readFile(path), kOld + "more\n");
    const QString fresh = folder.filePath(QStringLiteral("fresh.log"));
    ASSERT_TRUE(appendFileSafely(fresh, "first\n"));
    EXPECT_EQ(readFile(fresh), "first\n");
}

TEST_F(SafeFileTest, FailedAppendLeavesTheOldContents)
{
    QString error;
    const QString fresh = folder.filePath(QStringLiteral("fresh.log"));
    {
        // The block ends the limit before the contents are checked. One append has an old file to
        // restore, the other a new file to take away again.
        const FileSizeLimit limit(kLimit);
        EXPECT_FALSE(appendFileSafely(path, kTooLarge, &error));
        EXPECT_FALSE(appendFileSafely(fresh, kTooLarge));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(path), kOld) << "no part of the failed append stays";
    EXPECT_FALSE(QFile::exists(fresh)) << "a file the failed append created goes";
    EXPECT_FALSE(appendFileSafely(folder.filePath(QStringLiteral("missing/x.log")), "x"));
}

mode_t accessBits(const QString& path)
{
    // The mask drops the file type bits. When stat fails the result is 0, which cannot pass for
    // the expected 0600.
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

TEST_F(SafeFileTest, APrivateFileIsMadeForItsOwnerOnlyAndNeverOverAnother)
{
    const QString key = folder.filePath(QStringLiteral("secret.key"));
    ASSERT_EQ(createPrivateFile(key, "first"), PrivateFileCreation::Created);
    EXPECT_EQ(accessBits(key), 0600u);
    EXPECT_EQ(createPrivateFile(key, "second"), PrivateFileCreation::AlreadyExists);
    // The existing file need not come from createPrivateFile: the fixture's own file is refused
    // and left unchanged as well.
    EXPECT_EQ(createPrivateFile(path, "second"), PrivateFileCreation::AlreadyExists);
    EXPECT_EQ(readFile(key), "first");
    EXPECT_EQ(readFile(path), kOld);
    EXPECT_EQ(folderEntries(), (QStringList{"secret.key", "table.dat"})) << "no temporary file stays";

    QString error;
    EXPECT_EQ(createPrivateFile(folder.filePath(QStringLiteral("missing/x.key")), "x", &error), PrivateFileCreation::Failed);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(SafeFileTest, OfWritersRacingToMakeAPrivateFileOneWinsAndTheRestFindItsWholeFile)
{
    // Each writer fills 4096 bytes with a letter of its own, so a mixed or cut-off file would show
    // in the final comparison.
    const QString key = folder.filePath(QStringLiteral("raced.key"));
    constexpr int writers = 8;
    // Each thread writes only its own element, and the joins come before any reading, so no lock
    // is needed.
    std::vector<PrivateFileCreation> outcomes(writers);
    std::vector<std::thread> threads;
    for (int i = 0; i < writers; ++i)
        threads.emplace_back([&, i] { outcomes[i] = createPrivateFile(key, QByteArray(4096, char('a' + i))); });
    for (std::thread& thread : threads)
        thread.join();
    const auto winner = std::find(outcomes.begin(), outcomes.end(), PrivateFileCreation::Created);
    ASSERT_NE(winner, outcomes.end());
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), PrivateFileCreation::AlreadyExists), writers - 1);
    // The winner's index gives the letter: if outcomes[2] is Created, the file must hold 4096
    // times 'c'.
    EXPECT_EQ(readFile(key), QByteArray(4096, char('a' + (winner - outcomes.begin()))));
}

}  // namespace
