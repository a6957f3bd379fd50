/*
 * Checks how the local addresses in a settings text follow a new base. The old base is read from
 * the text itself, from HttpBase under [LocalServer], and the values that start with it get the
 * new base instead. Most tests pass bytes through movedLocalAddresses and compare the whole
 * result, so a changed line end, space or comment shows up too. The fixture at the end runs
 * moveLocalAddresses on a file in a temporary folder, where the result and the error text count as
 * well.
 */
#include "host/LocalAddresses.h"

#include "TestFiles.h"

#include "classlib/Gbk.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using host::movedLocalAddresses;
using host::moveLocalAddresses;

namespace {

// Ends in a slash, as an accepted base must; the port has one digit more than the recorded 9101,
// so a moved text changes its length.
const QByteArray newBase = "http://127.0.0.1:40123/";

TEST(LocalAddresses, EveryValueBelowTheRecordedBaseMovesAndNothingElseChanges)
{
    // Three values move. Port 91010 only shares its first digits with 9101 and stays, because the
    // slash after the port belongs to the base; the comment line and the Note, where the address
    // is not at the start of the value, stay too. The key 1 occurs twice and the last line has no
    // line end, which a rewrite by key and value could lose.
    const QByteArray shipped = "[LocalServer]\n"
                               "HttpBase=http://127.0.0.1:9101/\n"
                               "\n"
                               "; http://127.0.0.1:9101/ is where the pages were\n"
                               "[QWGG]\n"
                               "WebAddr = http://127.0.0.1:9101/QWGG/\n"
                               "Other=http://127.0.0.1:91010/QWGG/\n"
                               "Note=see http://127.0.0.1:9101/\n"
                               "[找回密码]\n"
                               "找回密码=http://127.0.0.1:9101/account/findpwd.html,504,744\n"
                               "[StateCFG]\n"
                               "1=上证,000001,19\n"
                               "1=深证,399001,9";
    const QByteArray moved = "[LocalServer]\n"
                             "HttpBase=http://127.0.0.1:40123/\n"
                             "\n"
                             "; http://127.0.0.1:9101/ is where the pages were\n"
                             "[QWGG]\n"
                             "WebAddr = http://127.0.0.1:40123/QWGG/\n"
                             "Other=http://127.0.0.1:91010/QWGG/\n"
                             "Note=see http://127.0.0.1:9101/\n"
                             "[找回密码]\n"
                             "找回密码=http://127.0.0.1:40123/account/findpwd.html,504,744\n"
                             "[StateCFG]\n"
                             "1=上证,000001,19\n"
                             "1=深证,399001,9";
    EXPECT_EQ(movedLocalAddresses(shipped, newBase), moved);
    EXPECT_EQ(movedLocalAddresses(moved, newBase), moved) << "a second move to the same base changes nothing";
    // The recorded base moves along with the others, so the moved text now names 40123 as its old
    // base and the way back gives the shipped bytes exactly.
    EXPECT_EQ(movedLocalAddresses(moved, "http://127.0.0.1:9101/"), shipped);
}

TEST(LocalAddresses, AnAddressTheUserPointedElsewhereStays)
{
    // The value decides, not the section: Page moves although its section is the user's own, while
    // WebAddr does not start with the recorded base and stays. The CRLF line ends must survive.
    const QByteArray edited = "[LocalServer]\r\n"
                              "HttpBase=http://127.0.0.1:9101/\r\n"
                              "[QWGG]\r\n"
                              "WebAddr=http://docs.example.com/QWGG/\r\n"
                              "[Mine]\r\n"
                              "Page=http://127.0.0.1:9101/mine.html\r\n";
    EXPECT_EQ(movedLocalAddresses(edited, newBase), "[LocalServer]\r\n"
                                                    "HttpBase=http://127.0.0.1:40123/\r\n"
                                                    "[QWGG]\r\n"
                                                    "WebAddr=http://docs.example.com/QWGG/\r\n"
                                                    "[Mine]\r\n"
                                                    "Page=http://127.0.0.1:40123/mine.html\r\n");
}

TEST(LocalAddresses, AGbkFileWithAByteOrderMarkOrOtherLetterCaseMovesAsWell)
{
    const QByteArray gbkCaption = classlib::toGbk(QStringLiteral("找回密码"));
    // The GBK caption is not valid UTF-8, so the text has to be handled as bytes. The section and
    // key are in lower case, and two spaces stand before the recorded base.
    const QByteArray text = "\xEF\xBB\xBF[localserver]\nhttpbase =  http://127.0.0.1:9101/\n[" + gbkCaption + "]\n"
                            + gbkCaption + "=http://127.0.0.1:9101/a.html,504,744\n";
    QByteArray expected = text;
    // Both addresses in this text are values to be moved, so a plain replacement gives the
    // expected bytes.
    expected.replace("http://127.0.0.1:9101/", newBase);
    EXPECT_EQ(movedLocalAddresses(text, newBase), expected);
}

TEST(LocalAddresses, WithoutAPlainRecordedBaseNothingMoves)
{
    // Starts with a line end, which closes the record put before it, and holds an address that
    // would move if that record were accepted.
    const QByteArray page = "\n[QWGG]\nWebAddr=http://127.0.0.1:9101/QWGG/\n";
    // A base counts only as plain http in lower case with a port and a closing slash, without
    // path, user or query. A commented key or one in another section is no record.
    for (const char* record :
         {"", "[LocalServer]\n", "[LocalServer]\nHttpBase=\n", "[LocalServer]\nHttpBase=h\n",
          "[LocalServer]\nHttpBase=http://127.0.0.1:9101\n", "[LocalServer]\nHttpBase=http://127.0.0.1:9101/QWGG/\n",
          "[LocalServer]\nHttpBase=https://127.0.0.1:9101/\n", "[LocalServer]\nHttpBase=http://me@127.0.0.1:9101/\n",
          "[LocalServer]\nHttpBase=http://127.0.0.1:9101/?a\n", "[LocalServer]\nHttpBase=HTTP://127.0.0.1:9101/\n",
          "[LocalServer]\n;HttpBase=http://127.0.0.1:9101/\n", "[Other]\nHttpBase=http://127.0.0.1:9101/\n"}) {
        const QByteArray text = record + page;
        EXPECT_EQ(movedLocalAddresses(text, newBase), text) << record;
    }
    const QByteArray recorded = "[LocalServer]\nHttpBase=http://127.0.0.1:9101/" + page;
    // The record is good here, so it is the new base that is turned down: empty, without the
    // closing slash, of another scheme, or with a path.
    for (const char* base : {"", "http://127.0.0.1:40123", "ftp://127.0.0.1:40123/", "http://127.0.0.1:40123/x/"})
        EXPECT_EQ(movedLocalAddresses(recorded, base), recorded) << base;
}

class LocalAddressesFile : public testing::Test {
protected:
    // Only names the path; each test decides what lies there, be it a file, a folder or nothing.
    QString file() const { return folder_.filePath(QStringLiteral("Config/WebInfo.txt")); }

    QTemporaryDir folder_;
};

TEST_F(LocalAddressesFile, TheFileIsSavedWithItsAddressesMoved)
{
    testsupport::writeFile(file(),
                           "[LocalServer]\nHttpBase=http://127.0.0.1:9101/\n[Web]\nYJBG=http://127.0.0.1:9101/YJBG/\n");
    QString error;
    ASSERT_TRUE(moveLocalAddresses(file(), QString::fromLatin1(newBase), &error)) << error.toStdString();
    EXPECT_EQ(testsupport::readFile(file()),
              "[LocalServer]\nHttpBase=http://127.0.0.1:40123/\n[Web]\nYJBG=http://127.0.0.1:40123/YJBG/\n");
    // No temporary or backup file may remain beside the saved one.
    EXPECT_EQ(QDir(QFileInfo(file()).path()).entryList(QDir::Files), QStringList({"WebInfo.txt"}));
}

TEST_F(LocalAddressesFile, AMissingFileIsLeftMissing)
{
    QString error;
    // A missing file counts as success, with nothing to move and nothing created.
    EXPECT_TRUE(moveLocalAddresses(file(), QString::fromLatin1(newBase), &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file()));
}

TEST_F(LocalAddressesFile, AFileThatIsNoSettingsFileOrABadBaseIsRefused)
{
    // A folder under the file's name cannot be read as a file. It is removed again below so that a
    // real file can take its place.
    ASSERT_TRUE(QDir().mkpath(file()));
    QString error;
    EXPECT_FALSE(moveLocalAddresses(file(), QString::fromLatin1(newBase), &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(QDir().rmdir(file()));

    // The record is well formed and the semicolons make one long comment, so only the size is
    // wrong: 46 bytes more than 1 MiB.
    testsupport::writeFile(file(), "[LocalServer]\nHttpBase=http://127.0.0.1:9101/\n" + QByteArray(1024 * 1024, ';'));
    EXPECT_FALSE(moveLocalAddresses(file(), QString::fromLatin1(newBase), &error));

    testsupport::writeFile(file(), "[LocalServer]\nHttpBase=http://127.0.0.1:9101/\n");
    // Cleared, so that the message checked below comes from this call and not from an earlier
    // refusal.
    error.clear();
    EXPECT_FALSE(moveLocalAddresses(file(), QStringLiteral("http://本机:1/"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(testsupport::readFile(file()), "[LocalServer]\nHttpBase=http://127.0.0.1:9101/\n");
}

}  // namespace
