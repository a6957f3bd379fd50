/*
 * Checks how folders and path texts are worked out: the program's own folder, the data folders
 * below ZOR_DATA_ROOT, system and temporary folders, and the rules for joining and resolving
 * names. The data root must be set in the environment before the tests run. The tests of real
 * folders compare with what Qt or the file system reports, while the path rules are tables of
 * input and expected text that need no such files.
 */
#include "ZorShare100/Folders.h"

#include "classlib/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ZorShare100;

namespace {

// One row of a path table, both texts in UTF-8.
struct PathCase {
    const char* input;
    const char* expected;
};

}  // namespace

TEST(Folders, ProgramFolderAndName)
{
    // On Linux this link leads to the running executable. Its canonical path gives the expected
    // folder independently of AppPath.
    const QFileInfo program(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    EXPECT_EQ(AppPath(), program.path() + u'/');
    // The name of the test program is fixed here, so renaming the build target breaks this check.
    EXPECT_EQ(ExtractFileNameEx(), AppPath() + QStringLiteral("ZorShare100_tests"));
}

TEST(Folders, DataFoldersLieUnderTheDataRootAndAreCreated)
{
    // cleanPath drops a trailing slash, so the expected texts don't get a double one.
    const QString root = QDir::cleanPath(qEnvironmentVariable("ZOR_DATA_ROOT"));
    EXPECT_EQ(SysDataPath(), root + QStringLiteral("/ZorSoft/"));
    EXPECT_EQ(ConfigPath(), root + QStringLiteral("/ZorSoft/Config/"));
    EXPECT_EQ(LogPath(), root + QStringLiteral("/ZorSoft/Log/"));
    // Asking for the path is what creates the folder; nothing else in this test does.
    EXPECT_TRUE(QFileInfo(ConfigPath()).isDir());
    EXPECT_TRUE(QFileInfo(LogPath()).isDir());
}

// A file is looked up in the data folder and then beside the program, while the save path is in
// the data folder even before the file exists there.
TEST(Folders, ProgramFilesAreReadFromTheDataFolderFirstAndWrittenThere)
{
    const QString name = QStringLiteral("FoldersProgramFile.txt");
    const QString inData = SysDataPath() + name;
    const QString beside = AppPath() + name;
    // A leftover from an aborted run would spoil the "not found" step, so the test stops here.
    ASSERT_FALSE(QFileInfo::exists(beside));
    EXPECT_FALSE(FindProgramFile(name));
    EXPECT_EQ(ProgramFileSavePath(name), inData);

    QFile shipped(beside);
    ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
    shipped.close();
    // The lookup ignores letter case and returns the name as stored on disk.
    EXPECT_EQ(FindProgramFile(QStringLiteral("foldersprogramfile.TXT")), beside);

    QDir().mkpath(SysDataPath());
    QFile saved(inData);
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.close();
    // Both copies exist now, and the one in the data folder wins.
    EXPECT_EQ(FindProgramFile(name), inData);

    // Both files lie outside any temporary folder and have to be removed by hand, or the next run
    // would stop at its first assertion.
    EXPECT_TRUE(QFile::remove(beside));
    EXPECT_TRUE(QFile::remove(inData));
}

TEST(Folders, SpecialFoldersOfKnownIdsOnly)
{
    EXPECT_EQ(GetSpecialFolderLocation(CSIDL_COMMON_APPDATA), QDir::cleanPath(classlib::dataRoot()));
    EXPECT_EQ(GetSpecialFolderLocation(CSIDL_PROFILE), QDir::homePath());
    // Where the documents folder lies depends on the user's system, so only a non-empty answer is
    // required.
    EXPECT_FALSE(GetSpecialFolderLocation(CSIDL_PERSONAL).isEmpty());
    EXPECT_EQ(GetSpecialFolderLocation(0x0024), QString()) << "the Windows folder has no place here";
    EXPECT_EQ(GetSpecialFolderLocation(-1), QString());
}

TEST(Folders, SystemFoldersExistWithoutTrailingSlash)
{
    for (const QString& folder : {GetSystemDir(), GetWindowsDir()}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_FALSE(folder.endsWith(u'/'));
    }
    EXPECT_EQ(GetWindowsTempPath(), QDir::tempPath() + u'/');
}

// The name is the temp folder, a number and the given extension. The file itself is not created.
TEST(Folders, TempFileNameIsAFreeNumberedName)
{
    const QString name = GetTempFileName(QStringLiteral(".tmp"));
    ASSERT_TRUE(name.startsWith(GetWindowsTempPath()));
    ASSERT_TRUE(name.endsWith(QStringLiteral(".tmp")));
    const QString number = name.mid(GetWindowsTempPath().size()).chopped(4);
    bool ok = false;
    // toLongLong returns 0 for a text that is not a number, which would pass this check, so ok is
    // tested as well.
    EXPECT_LT(number.toLongLong(&ok), 2147483647);
    EXPECT_TRUE(ok) << number.toStdString();
    EXPECT_FALSE(QFileInfo::exists(name));
}

// Blank input stays empty, because a lone slash would name the root folder. A closing backslash
// counts as a separator and gets no slash after it.
TEST(Folders, MakePathTrimsAndAppendsOneSlash)
{
    const PathCase cases[] = {
        {"  /data/zor  ", "/data/zor/"}, {"", ""},         {"   ", ""},
        {"/data/zor/", "/data/zor/"},    {"dir", "dir/"}, {"C:\\Zor\\", "C:\\Zor\\"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(MakePath(QString::fromUtf8(input)), QString::fromUtf8(expected));
    }
}

// Unlike in MakePath, only a forward slash counts as the end here, so a text ending in a backslash
// still gets one.
TEST(Folders, MakeURLPathAppendsOneSlash)
{
    const PathCase cases[] = {
        {" http://host/news ", "http://host/news/"},
        {"http://host/", "http://host/"},
        {"", ""},
        {"http://host\\a\\", "http://host\\a\\/"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(MakeURLPath(QString::fromUtf8(input)), QString::fromUtf8(expected));
    }
}

TEST(Folders, CheckCreatePathCreatesParentsOfWindowsStyleNames)
{
    QTemporaryDir temp;
    // On Linux a backslash is an ordinary name character. The later check with forward slashes
    // shows that three nested folders were made and not one with an odd name.
    const QString folder = temp.path() + QStringLiteral("\\a\\b\\c");
    EXPECT_TRUE(CheckCreatePath(folder));
    EXPECT_TRUE(QFileInfo(temp.path() + QStringLiteral("/a/b/c")).isDir());
    EXPECT_TRUE(CheckCreatePath(folder)) << "an existing folder is fine";
}

TEST(Folders, AbsoluteExePathIsRelativeToTheProgramFolder)
{
    const QString app = AppPath();
    // Relative names are joined to the program folder and ".." is resolved in the text, so
    // Data\..\y.ini becomes y.ini beside the program. A closing separator is kept, and a drive
    // letter marks a path as absolute.
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("Data/x.ini"), app + QStringLiteral("Data/x.ini")},
        {QStringLiteral("Data\\..\\y.ini"), app + QStringLiteral("y.ini")},
        {QStringLiteral("Sub\\"), app + QStringLiteral("Sub/")},
        {QStringLiteral("/srv/zor/../feed.txt"), QStringLiteral("/srv/feed.txt")},
        {QStringLiteral("C:\\Zor\\..\\feed.txt"), QStringLiteral("C:/feed.txt")},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(AbsoluteExePath(path), expected);
    }
}

TEST(Folders, GetAbsolutePathFollowsTheBaseFile)
{
    // An empty or relative base returns the path untouched, backslashes and dots included.
    // Otherwise the base's file name is dropped and the rest joined: /srv/zor/main.ini with
    // ../b.txt gives /srv/b.txt. An absolute path ignores the base's folder.
    const struct {
        const char* base;
        const char* path;
        const char* expected;
    } cases[] = {
        {"conf/main.ini", "x\\..\\y.txt", "x\\..\\y.txt"},
        {"", "y.txt", "y.txt"},
        {"/srv/zor/main.ini", "data\\a.txt", "/srv/zor/data/a.txt"},
        {"/srv/zor/main.ini", "../b.txt", "/srv/b.txt"},
        {"/srv/zor/main.ini", "/var/c.txt", "/var/c.txt"},
        {"C:\\Zor\\main.ini", "b.txt", "C:/Zor/b.txt"},
        {"C:\\Zor\\main.ini", "D:\\other\\.\\c.txt", "D:/other/c.txt"},
    };
    for (const auto& [base, path, expected] : cases) {
        SCOPED_TRACE(std::string(base) + " | " + path);
        EXPECT_EQ(GetAbsolutePath(QString::fromUtf8(base), QString::fromUtf8(path)), QString::fromUtf8(expected));
    }
}
