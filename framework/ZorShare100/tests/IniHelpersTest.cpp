/*
 * Checks the settings helpers on ini files and the registry lookups that read from an ini file in
 * the data folder. The ini tests work in a temporary folder; the registry tests write one shared
 * Registry.ini before each test and remove it afterwards. Reads take a default that comes back
 * when a value is missing or can't be understood, while a failed write throws.
 */
#include "TestFiles.h"

#include "ZorShare100/Folders.h"
#include "ZorShare100/IniHelpers.h"
#include "ZorShare100/Registry.h"

#include "classlib/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <stdexcept>

using testsupport::readFile;
using testsupport::writeFile;

using namespace ZorShare100;

namespace {



class IniHelpers : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Built from folder, so it must be declared after it. Only the name is made here; the file
    // appears with the first write.
    QString ini = folder.filePath(QStringLiteral("Settings.ini"));
};

}  // namespace

TEST_F(IniHelpers, WritesAreSavedAtOnceAndReadBack)
{
    WriteIniStr(ini, QStringLiteral("Web"), QStringLiteral("YJBG"), QStringLiteral("http://host/报告"));
    WriteIniInt(ini, QStringLiteral("Web"), QStringLiteral("Count"), -42);
    // The raw file is read right after the writes, which shows that the value is already on disk
    // and stored as UTF-8.
    EXPECT_TRUE(readFile(ini).contains(QStringLiteral("YJBG=http://host/报告").toUtf8()));

    // File name, section and key all differ in letter case from what was written, and the path
    // uses a backslash.
    const QString windowsName = folder.path() + QStringLiteral("\\SETTINGS.INI");
    EXPECT_EQ(ReadIniStr(windowsName, QStringLiteral("web"), QStringLiteral("yjbg"), QString()),
              QStringLiteral("http://host/报告"));
    EXPECT_EQ(ReadIniInt(ini, QStringLiteral("Web"), QStringLiteral("Count"), 0), -42);
}

TEST_F(IniHelpers, MissingOrUnreadableValuesGiveTheDefault)
{
    const QString missingFile = folder.filePath(QStringLiteral("none.ini"));
    EXPECT_EQ(ReadIniStr(missingFile, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("def")), "def");
    EXPECT_EQ(ReadIniInt(missingFile, QStringLiteral("S"), QStringLiteral("K"), 7), 7);

    writeFile(ini, "[S]\nText=abc\nHex=$1F\nEmpty=\n");
    EXPECT_EQ(ReadIniStr(ini, QStringLiteral("S"), QStringLiteral("Other"), QStringLiteral("def")), "def");
    EXPECT_EQ(ReadIniStr(ini, QStringLiteral("T"), QStringLiteral("Text"), QStringLiteral("def")), "def");
    // A key with nothing after the equals sign exists, so its empty value is returned and not the
    // default.
    EXPECT_EQ(ReadIniStr(ini, QStringLiteral("S"), QStringLiteral("Empty"), QStringLiteral("def")), "");
    EXPECT_EQ(ReadIniInt(ini, QStringLiteral("S"), QStringLiteral("Text"), 7), 7);
    // A leading $ marks a hexadecimal number: $1F is 1 × 16 + 15 = 31.
    EXPECT_EQ(ReadIniInt(ini, QStringLiteral("S"), QStringLiteral("Hex"), 7), 31);
}

TEST_F(IniHelpers, WriteThatCannotBeSavedThrows)
{
    // A regular file can't contain another file, so the save fails whatever rights the user has.
    writeFile(folder.filePath(QStringLiteral("plain")), "x");
    const QString impossible = folder.filePath(QStringLiteral("plain/Settings.ini"));
    EXPECT_THROW(WriteIniStr(impossible, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")),
                 std::runtime_error);
}

TEST_F(IniHelpers, ReadIniDTimeReadsChinaDatesAndTimes)
{
    writeFile(ini, "[D]\n"
                   "Full=2013-09-09 15:04:05\n"
                   "DateOnly=2013-09-09\n"
                   "Short=2013/9/9 9:05\n"
                   "Text=yesterday\n"
                   "BadDay=2013-02-30 10:00:00\n"
                   "BadHour=2013-09-09 25:00\n"
                   "Empty=\n");
    // A fixed offset of 28,800 seconds, eight hours ahead of UTC.
    const QTimeZone china(8 * 3600);
    // An unusual clock time, so the fallback can't be mistaken for the midnight that a date
    // without a time gets.
    const QDateTime fallback(QDate(2000, 1, 1), QTime(1, 2, 3), china);
    // Slashes, single digits and missing seconds are accepted. If either part is impossible the
    // whole value is dropped: 2013-02-30 10:00:00 gives the fallback, not another day at 10:00.
    const struct {
        const char* ident;
        QDateTime expected;
    } cases[] = {
        {"Full", QDateTime(QDate(2013, 9, 9), QTime(15, 4, 5), china)},
        {"DateOnly", QDateTime(QDate(2013, 9, 9), QTime(0, 0), china)},
        {"Short", QDateTime(QDate(2013, 9, 9), QTime(9, 5), china)},
        {"Text", fallback},
        {"BadDay", fallback},
        {"BadHour", fallback},
        {"Empty", fallback},
        {"Missing", fallback},
    };
    for (const auto& [ident, expected] : cases) {
        SCOPED_TRACE(ident);
        EXPECT_EQ(ReadIniDTime(ini, QStringLiteral("D"), QString::fromUtf8(ident), fallback), expected);
    }
}

namespace {

// The file lies in the data folder, where the library looks for it, and not in a temporary one, so
// each test must create it and clean up after itself.
class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(classlib::zorSoftFolder());
        // Section names are the root's name followed by the key. The second one uses lower case
        // and forward slashes on purpose, as the lookup has to match both styles.
        QByteArray contents = "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion]\n"
                              "ProgramFilesDir=/opt/programs\n"
                              "[hkey_current_user/software/ZorSoft]\n"
                              "Theme=dark\n"
                              "Empty=\n"
                              "WithNul=abc";
        // Appended as a single character, because a zero inside the literal would end the text
        // there. The value reads back as "abc", cut at the zero.
        contents += '\0';
        contents += "def\n";
        writeFile(registryFile(), contents);
    }
    void TearDown() override { QFile::remove(registryFile()); }

    static QString registryFile() { return classlib::zorSoftFolder() + QStringLiteral("/Registry.ini"); }
};

}  // namespace

TEST_F(Registry, ReadsValuesByRootAndKey)
{
    const QString def = QStringLiteral("default");
    // Slash direction, letter case and a leading backslash make no difference to the key. The root
    // does: Theme exists under CurrentUser only, and asking the parent key Software for it gives
    // the default.
    const struct {
        TRegistryRoot root;
        const char* key;
        const char* name;
        const char* expected;
    } cases[] = {
        {TRegistryRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "/opt/programs"},
        {TRegistryRoot::LocalMachine, "\\SOFTWARE\\microsoft\\Windows\\CurrentVersion", "programfilesdir", "/opt/programs"},
        {TRegistryRoot::LocalMachine, "Software/Microsoft/Windows/CurrentVersion", "ProgramFilesDir", "/opt/programs"},
        {TRegistryRoot::CurrentUser, "Software\\ZorSoft", "Theme", "dark"},
        {TRegistryRoot::CurrentUser, "Software\\ZorSoft", "Empty", ""},
        {TRegistryRoot::CurrentUser, "Software\\ZorSoft", "WithNul", "abc"},
        {TRegistryRoot::CurrentUser, "Software\\ZorSoft", "Missing", "default"},
        {TRegistryRoot::CurrentUser, "Software\\Other", "Theme", "default"},
        {TRegistryRoot::LocalMachine, "Software\\ZorSoft", "Theme", "default"},
        {TRegistryRoot::CurrentUser, "Software", "Theme", "default"},
    };
    for (const auto& [root, key, name, expected] : cases) {
        SCOPED_TRACE(std::string(key) + " | " + name);
        EXPECT_EQ(RegReadStringDef(root, QString::fromUtf8(key), QString::fromUtf8(name), def),
                  QString::fromUtf8(expected));
    }
}

TEST_F(Registry, ProgramFilesDirComesFromTheRegistry)
{
    EXPECT_EQ(GetProgramFilesDir(), QStringLiteral("/opt/programs"));
    // With the file gone the next call gives an empty text, so the answer must come from the file
    // each time and not be kept from the first call.
    QFile::remove(registryFile());
    EXPECT_EQ(GetProgramFilesDir(), QString());
}
