/*
 * Checks an ini file class from raw bytes on disk to typed values and back. Most tests put bytes
 * into a temporary folder, open them through IniFile, and compare either what it reads or the
 * bytes it leaves behind. By default changes stay in memory until updateFile, which reports
 * failure by returning false; in write-through mode each change is saved at once and a failed save
 * throws. Tests of value conversion use a path that does not exist and never save.
 */
#include "classlib/IniFile.h"

#include "classlib/Gbk.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <stdexcept>
#include <vector>

namespace classlib {
namespace {

// Each test gets its own fixture object and so its own empty folder, which is removed with its
// contents when the test ends. File names can therefore repeat between tests.
class IniFileTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString pathOf(const QString& name) const { return folder_.filePath(name); }

    // The file is closed when the helper returns, so an IniFile opened afterwards sees all the
    // bytes. A failed ASSERT leaves only this helper, not the calling test.
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(pathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened gives the same empty result as an empty one.
    QByteArray readFile(const QString& name) const
    {
        QFile file(pathOf(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir folder_;
};

TEST_F(IniFileTest, ReadsGbkAndWritesUtf8)
{
    writeFile("quote.ini", toGbk(u"[行情]\r\n代码=浦发银行\r\n"));
    IniFile ini(pathOf("quote.ini"));
    EXPECT_EQ(ini.readString("行情", "代码", ""), "浦发银行");

    // Nothing was changed, yet the save rewrites the file: GBK becomes UTF-8 and CRLF becomes LF.
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(readFile("quote.ini"), QString("[行情]\n代码=浦发银行\n").toUtf8());
}

// A file that decodes cleanly neither as UTF-8 nor as GBK is read as far as
// it can be and never written back, in either write mode: a save would keep
// what the reader made of the bytes it could not read.
TEST_F(IniFileTest, AFileOfNeitherEncodingReadsWhatItCanAndIsNotWrittenBack)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList values;
    };
    // In the first case each line still comes out right although the encodings are mixed. In the
    // second the byte FF starts no GBK character and is read as the replacement character U+FFFD.
    const std::vector<Case> cases{
        {"a UTF-8 file with one GBK line",
         QString("[List]\n科技=tech\n").toUtf8() + toGbk(u"旧板块=old\n") + QString("消费=food\n").toUtf8(),
         {"科技=tech", "旧板块=old", "消费=food"}},
        {"a GBK file with bytes that are no GBK", toGbk(u"[List]\n科技=tech\n") + "x=\xFF\n", {"科技=tech", "x=\uFFFD"}},
    };
    for (const Case& c : cases) {
        writeFile("list.ini", c.bytes);
        IniFile ini(pathOf("list.ini"));
        EXPECT_EQ(ini.sectionValues("List"), c.values) << c.what;
        // The change itself is accepted in memory; only the save is refused. In write-through mode
        // the save is part of the write, so the same refusal arrives as an exception.
        ini.writeString("List", "新", "new");
        EXPECT_FALSE(ini.updateFile()) << c.what;
        IniFile shared(pathOf("list.ini"), IniFile::WriteMode::WriteThrough);
        EXPECT_THROW(shared.writeString("List", "新", "new"), std::runtime_error) << c.what;
        EXPECT_EQ(readFile("list.ini"), c.bytes) << c.what;
    }
}

TEST_F(IniFileTest, ReadsUtf8WithByteOrderMark)
{
    // The first three bytes are the byte order mark. Left in the text, they would stand before the
    // bracket and hide the section header.
    writeFile("main.ini", "\xEF\xBB\xBF[Main]\nName=中国\n");
    const IniFile ini(pathOf("main.ini"));
    EXPECT_EQ(ini.sections(), QStringList{"Main"});
    EXPECT_EQ(ini.readString("Main", "Name", ""), "中国");
}

TEST_F(IniFileTest, ReadsLinesLikeTheWindowsApi)
{
    // One rule per line: a key before any section is dropped, blanks around key and value are
    // trimmed, and a line without an equals sign is skipped. Of two equal keys the first counts,
    // so the port is 8001 and not 9999. A repeated section adds its keys to the first one, whose
    // spelling is kept.
    writeFile("set.ini",
              "orphan=before any section\r\n"
              "[Server]\r\n"
              "  Host  =  quote.example.com  \r\n"
              "no separator here\r\n"
              "PORT=8001\r\n"
              "port=9999\r\n"
              "[server]\r\n"
              "Timeout=30\r\n");
    const IniFile ini(pathOf("set.ini"));
    EXPECT_EQ(ini.sections(), QStringList{"Server"});
    EXPECT_EQ(ini.sectionValues("SERVER"), (QStringList{"Host=quote.example.com", "PORT=8001", "Timeout=30"}));
    EXPECT_EQ(ini.readString("server", "host", ""), "quote.example.com");
    EXPECT_EQ(ini.readInteger("SERVER", "port", 0), 8001);
    EXPECT_FALSE(ini.valueExists("Server", "orphan"));
}

TEST_F(IniFileTest, MatchesSectionsAndKeysInAnyCaseAndKeepsTheirSpelling)
{
    writeFile("case.ini", "[Main]\nName=old\n[Other]\nx=1\n");
    IniFile ini(pathOf("case.ini"));
    EXPECT_TRUE(ini.sectionExists("MAIN"));
    EXPECT_TRUE(ini.valueExists("main", "NAME"));
    EXPECT_FALSE(ini.valueExists("main", "missing"));
    EXPECT_FALSE(ini.sectionExists("missing"));

    // Writing under another spelling replaces the value but leaves the key as Name.
    ini.writeString("MAIN", "name", "new");
    EXPECT_EQ(ini.sectionValues("Main"), QStringList{"Name=new"});

    // Removing the last key leaves an empty section behind; only eraseSection removes the section
    // itself.
    ini.deleteKey("main", "NAME");
    EXPECT_TRUE(ini.sectionExists("Main"));
    EXPECT_TRUE(ini.keys("Main").isEmpty());

    ini.eraseSection("OTHER");
    EXPECT_EQ(ini.sections(), QStringList{"Main"});
}

// Small sections are searched otherwise than large ones: keys are found, the
// first of two equal keys counts and removed keys go, whatever a section's size.
TEST_F(IniFileTest, FindsKeysInSectionsOfEverySize)
{
    for (const int keys : {2, 15, 16, 17, 18, 40}) {
        SCOPED_TRACE(keys);
        QByteArray text = "[S]\n";
        // The comment before each key makes a key's place among the lines differ from its place
        // among the keys, so mixing up the two would show.
        for (int key = 0; key < keys; ++key)
            text += "; key " + QByteArray::number(key) + "\nKey" + QByteArray::number(key) + "=" + QByteArray::number(key) + "\n";
        // This repeats the first key in another case. It must not raise the key count, nor replace
        // the value 0.
        text += "KEY0=again\n";
        writeFile("sized.ini", text);
        IniFile ini(pathOf("sized.ini"));
        ASSERT_EQ(ini.keys("s").size(), keys);
        for (int key = 0; key < keys; ++key)
            EXPECT_EQ(ini.readInteger("s", QStringLiteral("kEY%1").arg(key), -1), key);

        // The even keys go, including key 0, which is in the file twice. Its second line has to go
        // as well, or the read below would find "again" instead of nothing.
        for (int key = 0; key < keys; key += 2)
            ini.deleteKey("S", QStringLiteral("key%1").arg(key));
        ini.writeString("S", "Added", "new");
        ini.writeString("S", "key1", "changed");
        for (int key = 0; key < keys; ++key) {
            const QString expected = key % 2 == 0 ? QString() : key == 1 ? QStringLiteral("changed") : QString::number(key);
            EXPECT_EQ(ini.readString("S", QStringLiteral("Key%1").arg(key), {}), expected) << key;
        }
        EXPECT_EQ(ini.readString("s", "ADDED", {}), "new");
        // The odd keys remain and Added is new, while writing key1 only replaced a value. For 17
        // keys, 0 to 16, that is 8 odd ones plus 1, so 9.
        EXPECT_EQ(ini.keys("S").size(), keys / 2 + 1);
    }
}

TEST_F(IniFileTest, KeepsOrderAndCommentsThroughWriteAndReload)
{
    writeFile("order.ini",
              "; written by hand\n"
              "[Zeta]\n"
              "b=2\n"
              "a=1\n"
              "[alpha]\n"
              "; the only key\n"
              "k=v\n");
    IniFile ini(pathOf("order.ini"));
    // The blanks around the value are not kept: the file has new=3. A new key goes to the end of
    // its section, a new section to the end of the file.
    ini.writeString("zeta", "new", " 3 ");
    ini.writeString("Beta", "x", "y");
    ASSERT_TRUE(ini.updateFile());

    // Saving puts an empty line before each section that has something above it, here even between
    // the leading comment and its section.
    EXPECT_EQ(readFile("order.ini"),
              "; written by hand\n"
              "\n"
              "[Zeta]\n"
              "b=2\n"
              "a=1\n"
              "new=3\n"
              "\n"
              "[alpha]\n"
              "; the only key\n"
              "k=v\n"
              "\n"
              "[Beta]\n"
              "x=y\n");
    const IniFile reloaded(pathOf("order.ini"));
    EXPECT_EQ(reloaded.sections(), (QStringList{"Zeta", "alpha", "Beta"}));
    EXPECT_EQ(reloaded.keys("Zeta"), (QStringList{"b", "a", "new"}));
}

TEST_F(IniFileTest, MissingFileIsEmptyUntilSaved)
{
    IniFile ini(pathOf("new.ini"));
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_EQ(ini.readString("Main", "Name", "default"), "default");
    // Opening and reading must not create the file; only the save below does.
    EXPECT_FALSE(QFile::exists(pathOf("new.ini")));

    ini.writeBool("Main", "Enabled", true);
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(readFile("new.ini"), "[Main]\nEnabled=1\n");
}

// A huge file in an ini file's place (PcAccuracy.ini of 17 MB) is not read:
// the reader's time stays bounded.
TEST_F(IniFileTest, AFileLargerThanAnyIniFileReadsAsEmpty)
{
    QByteArray huge = "[Main]\nName=value\n";
    // The valid lines come first, so an empty result shows that the file is refused as a whole and
    // not read up to some limit.
    huge.append(17 * 1024 * 1024, ';');
    writeFile("huge.ini", huge);
    const IniFile ini(pathOf("huge.ini"));
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_EQ(ini.readString("Main", "Name", "default"), "default");
}

TEST_F(IniFileTest, SaveIntoAMissingFolderFails)
{
    IniFile ini(pathOf("missing/new.ini"));
    ini.writeString("Main", "Name", "x");
    // Saving does not create missing folders.
    EXPECT_FALSE(ini.updateFile());
}

TEST_F(IniFileTest, FindsTheFileWhateverTheLetterCaseOfAWindowsPath)
{
    writeFile("UserSet.ini", "[Main]\nName=x\n");
    // Only the file name changes its case, but all separators become backslashes. The path
    // reported afterwards is the spelling found on disk.
    const IniFile ini(pathOf("USERSET.INI").replace(u'/', u'\\'));
    EXPECT_EQ(ini.path(), pathOf("UserSet.ini"));
    EXPECT_EQ(ini.readString("Main", "Name", ""), "x");
}

TEST_F(IniFileTest, WriteThroughSavesEveryChangeIntoTheFileOnDisk)
{
    IniFile first(pathOf("shared.ini"), IniFile::WriteMode::WriteThrough);
    IniFile second(pathOf("shared.ini"), IniFile::WriteMode::WriteThrough);
    first.writeInteger("Main", "Count", 5);
    // The second object was opened before Count was written, so it must take in the file's current
    // content before it saves. Saving its own older view would lose Count.
    second.writeString("Main", "Name", "x");
    // A fresh object reads the disk, so the check does not depend on what the two writers hold in
    // memory.
    EXPECT_EQ(IniFile(pathOf("shared.ini")).sectionValues("Main"), (QStringList{"Count=5", "Name=x"}));

    first.deleteKey("Main", "Count");
    EXPECT_EQ(IniFile(pathOf("shared.ini")).sectionValues("Main"), QStringList{"Name=x"});
    first.eraseSection("Main");
    EXPECT_FALSE(IniFile(pathOf("shared.ini")).sectionExists("Main"));
}

TEST_F(IniFileTest, WriteThroughThrowsWhenTheFileCannotBeSaved)
{
    IniFile ini(pathOf("missing/new.ini"), IniFile::WriteMode::WriteThrough);
    EXPECT_THROW(ini.writeString("Main", "Name", "x"), std::runtime_error);
}

// Whoever may change the ini file may take its lock: the lock file is made
// with the permissions the ini file is made with.
TEST_F(IniFileTest, WriteThroughMakesTheLockFileAsTheIniFile)
{
    // This mask takes away only the write permission for others. New files can then be writable
    // for the group, so a lock file made with narrower permissions would differ from the ini file.
    const mode_t previousMask = ::umask(S_IWOTH);
    IniFile ini(pathOf("shared.ini"), IniFile::WriteMode::WriteThrough);
    ini.writeString("Main", "Name", "x");
    ::umask(previousMask);
    // The mask belongs to the whole process, so it is already restored by the time the files are
    // compared.
    EXPECT_EQ(QFile::permissions(pathOf("shared.ini.lock")), QFile::permissions(pathOf("shared.ini")));
}

TEST_F(IniFileTest, WriteThroughKeepsTheKeysOfTwoProcessesWritingAtOnce)
{
    constexpr int keysPerProcess = 500;
    const QString file = pathOf("shared.ini");
    QProcess writers[2];
    const QString prefixes[2] = {"a", "b"};
    // Both processes are started before either is waited for, so that their writes overlap.
    for (int i = 0; i < 2; ++i)
        writers[i].start(ZOR_TEST_INI_WRITER, {file, prefixes[i], QString::number(keysPerProcess)});
    for (QProcess& writer : writers) {
        // The wait has no time limit. It also returns false when the program could not be started,
        // and the error text then tells why.
        ASSERT_TRUE(writer.waitForFinished(-1)) << writer.errorString().toStdString();
        ASSERT_EQ(writer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    }
    const IniFile ini(file);
    // If one process saved over a key the other had just added, fewer than 2 * 500 keys would be
    // left.
    EXPECT_EQ(ini.keys("Keys").size(), 2 * keysPerProcess);
    for (const QString& prefix : prefixes) {
        for (int i = 0; i < keysPerProcess; ++i)
            ASSERT_EQ(ini.readInteger("Keys", prefix + QString::number(i), -1), i) << prefix.toStdString() << i;
    }
}

TEST(IniFileFloat, WritesFifteenSignificantDigits)
{
    IniFile ini("/nonexistent/float.ini");
    // As a double this sum is slightly more than 0.3 and needs 17 digits to be written exactly; at
    // 15 digits the excess is rounded away.
    ini.writeFloat("Main", "Rate", 0.1 + 0.2);
    EXPECT_EQ(ini.readString("Main", "Rate", ""), "0.3");
}

// Each value written, then read back through the typed reader.
class IniFileValues : public testing::Test {
protected:
    // Overwrites the same key each time and returns the object, so that a test can write and read
    // in one expression and no case sees an earlier value.
    IniFile& holding(const QString& value)
    {
        ini_.writeString("Main", "Value", value);
        return ini_;
    }

private:
    IniFile ini_{"/nonexistent/values.ini"};
};

TEST_F(IniFileValues, IntegersReadLikeStrToIntDef)
{
    // The default 7 is the result of no valid row, so a 7 means the text was refused. Hexadecimal
    // may use all 32 bits, so $FFFFFFFF is -1, but $100000000 needs a 33rd bit and is refused.
    // Decimal numbers must fit a signed int. A sign may stand before the prefix, but no blank may
    // follow it, and full-width digits do not count as digits.
    const struct {
        QString text;
        int expected;
    } cases[] = {
        {"42", 42},          {"-42", -42},       {"+5", 5},          {" 12 ", 12},
        {"$1F", 31},         {"0x1f", 31},       {"0XFF", 255},      {"-$10", -16},
        {"$FFFFFFFF", -1},   {"2147483647", INT_MAX},                {"-2147483648", INT_MIN},
        {"2147483648", 7},   {"$100000000", 7},  {"12abc", 7},       {"1.5", 7},
        {"abc", 7},          {"", 7},            {"$", 7},           {"0x", 7},
        {"--1", 7},          {"- 1", 7},         {"１２", 7},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(holding(text).readInteger("Main", "Value", 7), expected);
    }
}

TEST_F(IniFileValues, BoolsReadAsIntegersElseTheDefault)
{
    // Numeric rows have the opposite default, so the result must come from the text: nonzero is
    // true, even when negative or hexadecimal. The words true and false are not understood and
    // give the default.
    const struct {
        QString text;
        bool defaultValue;
        bool expected;
    } cases[] = {
        {"0", true, false},     {"1", false, true},    {"-1", false, true}, {"$10", false, true},
        {"true", false, false}, {"false", true, true}, {"", true, true},
    };
    for (const auto& [text, defaultValue, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(holding(text).readBool("Main", "Value", defaultValue), expected);
    }
}

TEST_F(IniFileValues, FloatsReadInCNotationElseTheDefault)
{
    // The decimal separator is a point; a comma makes the text invalid, so 1,5 gives the default
    // -1 and not 1.
    const struct {
        QString text;
        double expected;
    } cases[] = {{"1.5", 1.5}, {"-2e3", -2000}, {"1,5", -1}, {"abc", -1}, {"", -1}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_DOUBLE_EQ(holding(text).readFloat("Main", "Value", -1), expected);
    }
}

}  // namespace
}  // namespace classlib
