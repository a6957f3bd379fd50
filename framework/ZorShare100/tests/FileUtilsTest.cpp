/*
 * Runs the file helpers against real files in a temporary folder that each fixture test gets
 * afresh. Tests write small inputs with writeFile, call one helper and then check both the result
 * and what is left on disk, because a refused or failed call must leave existing files as they
 * were. Several calls spell a path with backslashes or other letter case and expect the existing
 * file to be found. Time conversions, counted strings and version texts are compared with exact
 * values.
 */
#include "FileSizeLimit.h"
#include "TestFiles.h"

#include "ZorShare100/FileUtils.h"
#include "ZorShare100/FileVersion.h"

#include "classlib/ChinaClock.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using testsupport::readFile;
using testsupport::writeFile;

using namespace ZorShare100;

namespace {

// A file time counts 100 ns ticks from 1601-01-01 UTC. The 11,644,473,600 seconds from there to
// 1970 times 10,000,000 give this number.
constexpr TFileTime kUnixEpochFileTime = 116444736000000000;

// Takes away the write permission of owner, group and others, so a later overwrite has to deal
// with the protection first.
void makeReadOnly(const QString& path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

// Bytes that span several copy buffers and differ from buffer to buffer.
QByteArray sampleContents()
{
    // The pattern repeats every 251 bytes, a prime, so it never lines up with a power-of-two
    // buffer. The byte at 4096 is 58 and the one at 0 is 0, so a lost, repeated or swapped block
    // shows up in a comparison.
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += static_cast<char>(i * 7 % 251);
    return bytes;
}

// Every test has its own folder, deleted with its contents when the fixture goes, so the tests can
// reuse file names such as a.txt.
class FileUtils : public ::testing::Test {
protected:
    QString path(const char* relative) const { return dir.filePath(QString::fromUtf8(relative)); }

    QTemporaryDir dir;
    // 15:00 in China is 07:00 UTC. A whole second is used, so the date survives file systems that
    // store no fractions.
    const QDateTime sourceDate{QDate(2013, 9, 9), QTime(15, 0, 0), classlib::chinaZone()};
};

// Runs the action and returns the text of the EFileError it throws, or "no error" if it returns
// normally. Other exception types are not caught here and fail the test.
template <typename Action>
QString fileErrorOf(Action&& action)
{
    try {
        action();
    } catch (const EFileError& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("no error");
}

}  // namespace

// A folder counts as size 0 and a missing name as -1, which lets a caller tell them apart from
// each other but not a folder from an empty file.
TEST_F(FileUtils, SizesAndInfo)
{
    writeFile(path("Data/Quote.dat"), "12345");
    EXPECT_EQ(GetFileSize(path("Data/Quote.dat")), 5);
    // Backslashes and the wrong letter case must still lead to Data/Quote.dat, even where the file
    // system itself is case-sensitive.
    EXPECT_EQ(GetFileSize(dir.path() + QStringLiteral("\\data\\QUOTE.DAT")), 5);
    EXPECT_EQ(GetFileSize(path("Data")), 0);
    EXPECT_EQ(GetFileSize(path("missing.dat")), -1);

    ASSERT_TRUE(SetFileDate(path("Data/Quote.dat"), sourceDate));
    qint64 size = 0;
    QDateTime modified;
    ASSERT_TRUE(GetFileInfo(path("Data/Quote.dat"), size, modified));
    EXPECT_EQ(size, 5);
    EXPECT_EQ(modified, sourceDate);
    // Comparing two QDateTime values only compares the moment, so the clock time is checked as
    // well to pin the zone of the result.
    EXPECT_EQ(modified.time(), QTime(15, 0, 0)) << "shown in China time";
    // Unlike GetFileSize, which answers 0 for a folder, GetFileInfo reports failure for it.
    EXPECT_FALSE(GetFileInfo(path("Data"), size, modified));
    EXPECT_FALSE(GetFileInfo(path("missing.dat"), size, modified));
    EXPECT_EQ(GetFileDateTime(path("Data/Quote.dat")), sourceDate);
    EXPECT_TRUE(GetFileDateTime(path("missing.dat")).isNull());
}

// SetFileDate takes one date and puts it on both the write and the access time, which GetFileDate
// returns as ticks.
TEST_F(FileUtils, FileDatesAreSetAndReadAsFileTimes)
{
    writeFile(path("a.txt"), "contents");
    ASSERT_TRUE(SetFileDate(path("a.txt"), sourceDate));

    TFileTime created = 0, written = 0, accessed = 0;
    ASSERT_TRUE(GetFileDate(path("a.txt"), created, written, accessed));
    EXPECT_EQ(written, DateTimeToFileTime(sourceDate));
    EXPECT_EQ(accessed, DateTimeToFileTime(sourceDate));
    // The creation time is only required to be present, since its value depends on when the test
    // runs.
    EXPECT_NE(created, 0u);
    // Read last: reading may move the access time.
    EXPECT_EQ(readFile(path("a.txt")), "contents") << "setting the date keeps the contents";

    EXPECT_FALSE(GetFileDate(path("missing.txt"), created, written, accessed));
    EXPECT_FALSE(SetFileDate(path("missing.txt"), sourceDate));
    // A failed SetFileDate must not leave a new empty file behind.
    EXPECT_FALSE(QFileInfo::exists(path("missing.txt")));
}

TEST(FileUtilsTimes, ConversionsUseChinaTime)
{
    // China is eight hours ahead of UTC, so 08:00 there is the Unix epoch. The next two checks
    // give the same moment in two zones and expect the same tick count.
    const QDateTime unixEpochInChina(QDate(1970, 1, 1), QTime(8, 0), classlib::chinaZone());
    EXPECT_EQ(DateTimeToFileTime(unixEpochInChina), kUnixEpochFileTime);
    EXPECT_EQ(DateTimeToFileTime(QDateTime(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc())), kUnixEpochFileTime);
    // 12,345,678 ticks are 1.2345678 seconds. The result keeps whole milliseconds, so 1234 remain
    // and the last 5,678 ticks are dropped.
    const QDateTime local = FileTimeToDateTime(kUnixEpochFileTime + 12'345'678);
    EXPECT_EQ(local, unixEpochInChina.addMSecs(1234));
    EXPECT_EQ(local.time(), QTime(8, 0, 1, 234));

    // The third field is the day of the week counted from Sunday as 0, so 4 is Thursday; the day
    // of the month follows it.
    const TSystemTime thursday{1970, 1, 4, 1, 8, 0, 1, 234};
    // 12,340,000 ticks are exactly 1234 ms, so nothing is cut and the conversion can be checked in
    // both directions.
    EXPECT_EQ(FileTimeToLocalSystemTime(kUnixEpochFileTime + 12'340'000), thursday);
    EXPECT_EQ(LocalSystemTimeToFileTime(thursday), kUnixEpochFileTime + 12'340'000);
    EXPECT_EQ(FileTimeToDateTime(0), QDateTime(QDate(1601, 1, 1), QTime(0, 0), QTimeZone::utc()));
}

// Zero stands for failure here, but it is also the valid tick count of 1601-01-01 00:00 UTC, so a
// caller can't tell the two apart from the number alone. The inputs are a null date, a moment
// before 1601, month 13 and 29 February in 2013, which is not a leap year.
TEST(FileUtilsTimes, UnrepresentableMomentsGiveZero)
{
    EXPECT_EQ(DateTimeToFileTime(QDateTime()), 0u);
    EXPECT_EQ(DateTimeToFileTime(QDateTime(QDate(1600, 12, 31), QTime(0, 0), QTimeZone::utc())), 0u);
    EXPECT_EQ(LocalSystemTimeToFileTime(TSystemTime{2013, 13, 0, 1, 0, 0, 0, 0}), 0u);
    EXPECT_EQ(LocalSystemTimeToFileTime(TSystemTime{2013, 2, 0, 29, 0, 0, 0, 0}), 0u);
}

TEST_F(FileUtils, CopyKeepsContentsAndDateAndCreatesFolders)
{
    writeFile(path("src/Quote.dat"), sampleContents());
    ASSERT_TRUE(SetFileDate(path("src/Quote.dat"), sourceDate));

    // Neither new nor new/deeper exists yet, so the copy has to create both levels. The source is
    // given in Windows spelling.
    CopyFileEx(dir.path() + QStringLiteral("\\SRC\\quote.dat"), path("new/deeper/Copy.dat"), false);
    EXPECT_EQ(readFile(path("new/deeper/Copy.dat")), sampleContents());
    EXPECT_EQ(GetFileDateTime(path("new/deeper/Copy.dat")), sourceDate);

    QDir().mkpath(path("folder"));
    CopyFileEx(path("src/Quote.dat"), path("folder"), false);
    EXPECT_EQ(readFile(path("folder/Quote.dat")), sampleContents()) << "a folder as destination keeps the name";
}

// The last argument of CopyFileEx decides whether a write-protected destination may be replaced.
TEST_F(FileUtils, ReadOnlyDestinationIsOverwrittenOnlyWhenAsked)
{
    writeFile(path("src.txt"), "new");
    writeFile(path("dest.txt"), "old");
    makeReadOnly(path("dest.txt"));

    EXPECT_EQ(fileErrorOf([&] { CopyFileEx(path("src.txt"), path("dest.txt"), false); }),
              QStringLiteral("不能创建文件") + path("dest.txt"));
    // The refusal has to come before the destination is touched.
    EXPECT_EQ(readFile(path("dest.txt")), "old");

    CopyFileEx(path("src.txt"), path("dest.txt"), true);
    EXPECT_EQ(readFile(path("dest.txt")), "new");
    // After a forced overwrite the owner can write the file again; the old protection does not
    // carry over.
    EXPECT_TRUE(QFileInfo(path("dest.txt")).permissions().testFlag(QFileDevice::WriteOwner));
}

TEST_F(FileUtils, CopyErrorsCarryTheSystemTexts)
{
    EXPECT_EQ(fileErrorOf([&] { CopyFileEx(path("missing.txt"), path("dest.txt"), false); }),
              QStringLiteral("不能打开文件") + path("missing.txt"));
    // The source must be opened before the destination is created, or a missing source would leave
    // an empty dest.txt.
    EXPECT_FALSE(QFileInfo::exists(path("dest.txt")));

    // SELF.TXT finds the same file as self.txt, so the destination is the source under another
    // spelling. Truncating it for writing would destroy the data about to be read. The overwrite
    // flag is true to show that it does not lift this refusal, and the message carries the name as
    // it stands on disk.
    writeFile(path("self.txt"), "keep me");
    EXPECT_EQ(fileErrorOf([&] { CopyFileEx(path("self.txt"), path("SELF.TXT"), true); }),
              QStringLiteral("不能创建文件") + path("self.txt"));
    EXPECT_EQ(readFile(path("self.txt")), "keep me") << "copying a file onto itself must not empty it";
}

TEST_F(FileUtils, FailedCopyKeepsTheOldDestination)
{
    writeFile(path("src.dat"), sampleContents());
    writeFile(path("dest.dat"), "old");
    {
        // The 20,000 source bytes go well past 1024, so writing fails partway. The sources are
        // written before the limit exists, and the inner block ends it before the result is read
        // back.
        const testsupport::FileSizeLimit fullDisk(1024);
        EXPECT_EQ(fileErrorOf([&] { CopyFileEx(path("src.dat"), path("dest.dat"), false); }),
                  QStringLiteral("文件谢错误"));
    }
    EXPECT_EQ(readFile(path("dest.dat")), "old");
}

// MoveFile returns false for a missing source and replaces an existing target without being asked.
TEST_F(FileUtils, MoveRenamesOrCopiesOverExistingTargets)
{
    writeFile(path("a.txt"), "a");
    EXPECT_TRUE(MoveFile(path("a.txt"), path("b.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("a.txt")));
    EXPECT_EQ(readFile(path("b.txt")), "a");

    writeFile(path("c.txt"), "c");
    ASSERT_TRUE(SetFileDate(path("c.txt"), sourceDate));
    // Write protection does not stop a move, unlike a CopyFileEx whose last argument is false. The
    // target also takes over the date of the moved file.
    makeReadOnly(path("b.txt"));
    EXPECT_TRUE(MoveFile(path("c.txt"), path("b.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("c.txt")));
    EXPECT_EQ(readFile(path("b.txt")), "c");
    EXPECT_EQ(GetFileDateTime(path("b.txt")), sourceDate);

    QDir().mkpath(path("folder"));
    // With a folder as target the file goes inside it under its own name.
    EXPECT_TRUE(MoveFile(path("b.txt"), path("folder")));
    EXPECT_EQ(readFile(path("folder/b.txt")), "c");

    EXPECT_FALSE(MoveFile(path("missing.txt"), path("d.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("d.txt")));
}

// A move onto itself throws instead of returning false. If it went on, removing the target or the
// source would lose the only copy.
TEST_F(FileUtils, MoveOntoItselfKeepsTheFile)
{
    writeFile(path("a.txt"), "a");
    EXPECT_THROW(MoveFile(path("a.txt"), path("a.txt")), EFileError);
    EXPECT_EQ(readFile(path("a.txt")), "a");
}

// An empty file gives empty bytes while a missing one throws, so callers can tell the two cases
// apart.
TEST_F(FileUtils, LoadFileShareDenyNone)
{
    writeFile(path("a.bin"), sampleContents());
    EXPECT_EQ(LoadFileShareDenyNone(path("a.bin")), sampleContents());
    EXPECT_EQ(LoadFileShareDenyNone(dir.path() + QStringLiteral("\\A.BIN")), sampleContents());
    writeFile(path("empty.bin"), QByteArray());
    EXPECT_EQ(LoadFileShareDenyNone(path("empty.bin")), QByteArray());
    EXPECT_THROW(LoadFileShareDenyNone(path("missing.bin")), EFileError);
}

TEST_F(FileUtils, DoSearchFileListsAcceptedFilesDepthFirst)
{
    for (const char* file : {"a.txt", "b.log", "sub/c.txt", "sub/deeper/d.txt", "sub/deeper/e.log", "sub/f.txt",
                             "other/g.txt", ".hidden.txt"})
        writeFile(path(file), "x");
    // The link leads from sub back to the top folder. Following it would search the same tree
    // without end and list files again under sub/loop.
    ASSERT_TRUE(QFile::link(dir.path(), path("sub/loop")));

    // The condition records every name it is asked about, which shows that rejected files such as
    // e.log were offered too.
    QStringList offered;
    QStringList found;
    bool procCalled = false;
    bool eventHandled = false;
    // A zero timer fires only when events are processed, so the flag can be set only if the search
    // itself does so.
    QTimer::singleShot(0, [&] { eventHandled = true; });
    // The start folder ends in a backslash, yet the names found must be joined with a single
    // forward slash.
    DoSearchFile(
        dir.path() + QStringLiteral("\\"), found,
        [&](const QString& name) {
            offered << name;
            return name.endsWith(QStringLiteral(".txt"));
        },
        [&] { procCalled = true; });

    QStringList expected;
    for (const char* file : {"a.txt", "sub/c.txt", "sub/deeper/d.txt", "sub/f.txt", "other/g.txt", ".hidden.txt"})
        expected << path(file);
    // The order of entries within one folder is not part of the contract, so both lists are sorted
    // for the comparison. The unsorted one is kept for the depth-first check.
    QStringList sorted = found;
    sorted.sort();
    expected.sort();
    EXPECT_EQ(sorted, expected);
    EXPECT_TRUE(offered.contains(path("sub/deeper/e.log")));

    // Depth first: the files of a folder's subtree come as one block.
    for (const char* folder : {"sub/", "sub/deeper/", "other/"}) {
        SCOPED_TRACE(folder);
        const QString prefix = path(folder);
        // first is the first name under the folder and last is one past the final one. With
        // sub/c.txt, a.txt, sub/f.txt the range would include a.txt and the check would fail.
        const auto first = std::ranges::find_if(found, [&](const QString& f) { return f.startsWith(prefix); });
        const auto last = std::find_if(found.rbegin(), found.rend(), [&](const QString& f) {
                              return f.startsWith(prefix);
                          }).base();
        EXPECT_TRUE(std::all_of(first, last, [&](const QString& f) { return f.startsWith(prefix); }));
    }
    EXPECT_TRUE(procCalled);
    EXPECT_TRUE(eventHandled) << "pending events are processed during the search";
}

// An empty condition is refused with an exception, not taken as "accept everything".
TEST_F(FileUtils, DoSearchFileNeedsACondition)
{
    QStringList found;
    EXPECT_THROW(DoSearchFile(dir.path(), found, {}), std::invalid_argument);
}

TEST(FileUtilsCountedStrings, LengthPrefixAndCutAtCharacters)
{
    // The one-byte prefix allows 255 bytes. 'a' plus 84 characters of 3 bytes make 253, or 0xFD,
    // and one more would make 256, so the cut falls after 85 characters and not inside one.
    const QString chinese100 = QStringLiteral("a") + QString(100, QChar(0x4E2D));  // 'a' and 100 x 中: 301 bytes
    // The prefix counts UTF-8 bytes, not characters: 中文 gives 6. The two-byte form stores the low
    // byte first, so 3 becomes 03 00, and QByteArray needs an explicit length there because of the
    // zero byte. "\x03" and "abc" are separate literals since a, b and c would otherwise be read
    // as hex digits.
    const struct {
        QString text;
        bool word;
        QByteArray expected;
    } cases[] = {
        {QStringLiteral("abc"), false, QByteArray("\x03" "abc")},
        {QStringLiteral("abc"), true, QByteArray("\x03\x00" "abc", 5)},
        {QString(), false, QByteArray(1, '\0')},
        {QStringLiteral("中文"), false, QByteArray("\x06") + QStringLiteral("中文").toUtf8()},
        {QString(300, u'x'), false, QByteArray(1, '\xFF') + QByteArray(255, 'x')},
        {chinese100, false, QByteArray(1, '\xFD') + chinese100.left(85).toUtf8()},
        {QString(70000, u'x'), true, QByteArray("\xFF\xFF") + QByteArray(65535, 'x')},
    };
    for (const auto& [text, word, expected] : cases) {
        SCOPED_TRACE(text.left(10).toStdString());
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // Cutting an overlong text still counts as success; only a failed write gives false.
        EXPECT_TRUE(word ? WriteStringWord(buffer, text) : WriteStringByte(buffer, text));
        EXPECT_EQ(buffer.data(), expected);
    }
    // This buffer was never opened, so the device refuses the write.
    QBuffer closed;
    EXPECT_FALSE(WriteStringByte(closed, QStringLiteral("abc")));
}

TEST_F(FileUtils, VersionComesFromTheTextFileBesideTheProgram)
{
    writeFile(path("bin/Zor2"), "program");
    // The line end after the number must not make the version unreadable.
    writeFile(path("bin/Zor2.version"), "2.1.0.15\n");
    EXPECT_EQ(GetFileVersionNumber(path("bin/Zor2")), (TFileVersionNumber{2, 1, 0, 15}));
    EXPECT_EQ(GetFileVersionStr(dir.path() + QStringLiteral("\\BIN\\zor2")), "2.1.0.15");

    // Each program exists, but its version text is absent (null), too short, not numeric, above
    // the 16-bit range or negative. One bad part voids the whole version: 70000.1.0.0 gives four
    // zeros, not a partial result.
    const struct {
        const char* program;
        const char* versionText;
    } unreadable[] = {
        {"bin/NoVersion", nullptr},
        {"bin/Short", "2.1"},
        {"bin/Words", "two.one.zero.fifteen"},
        {"bin/Large", "70000.1.0.0"},
        {"bin/Negative", "-1.1.0.0"},
    };
    for (const auto& [program, versionText] : unreadable) {
        SCOPED_TRACE(program);
        writeFile(path(program), "program");
        if (versionText)
            writeFile(path(program) + QStringLiteral(".version"), versionText);
        EXPECT_EQ(GetFileVersionNumber(path(program)), TFileVersionNumber{});
        EXPECT_EQ(GetFileVersionStr(path(program)), "0.0.0.0");
    }

    // The version file alone is not enough; the program must exist too.
    writeFile(path("bin/Gone.version"), "1.2.3.4");
    EXPECT_EQ(GetFileVersionStr(path("bin/Gone")), "0.0.0.0") << "no version without the program";
}

TEST_F(FileUtils, DllGetVersionNeedsTheLibraryAndItsRoutine)
{
    TDLLVERSIONINFO2 info{};
    EXPECT_FALSE(DllGetVersion(path("missing.so"), info));
    // The C math library can be loaded but exports no DllGetVersion, so this fails at the lookup,
    // while the call before it fails at loading.
    EXPECT_FALSE(DllGetVersion(QStringLiteral("libm.so.6"), info)) << "a library without the routine";
}
