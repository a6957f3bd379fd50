// Installing a skin archive: the checks that refuse one, the install counter,
// and downloads from the data server's HTTP port.
#include "SkinFixture.h"

#include "L2MainMenu/skins/SkinInfo.h"
#include "L2MainMenu/skins/SkinInstall.h"

#include "DataServer/accounts/SkinArchives.h"
#include "DataServer/accounts/StoredZip.h"

#include "TestServer.h"

#include <QDir>

namespace skintest {
namespace {

// One entry of a test archive: a name ending in "/" is a folder, and for a link the content is its
// target.
struct Entry {
    QByteArray name;
    QByteArray content;
    bool isLink = false;
};

// Builds the archive in memory, with the entries in the order given. An empty list gives an
// archive without entries, whose checksum serves below as one that does not fit.
QByteArray zipOf(const QList<Entry>& entries)
{
    dataserver::StoredZip zip;
    for (const Entry& entry : entries) {
        if (entry.isLink)
            zip.addLink(entry.name, entry.content);
        else
            zip.add(entry.name, entry.content);
    }
    return zip.bytes();
}

// A skin of 股市经典 that "skinInfo.txt" expects.
const QList<Entry> GoodSkin{
    {"Skin/Gsjd/SkinVersion", "1.0\r\n"}, {"Skin/Gsjd/pic/", ""}, {"Skin/Gsjd/pic/a.bmp", "BM"}};

// Gives an expected version but no addresses, so the tests either hand an archive straight to
// DownOkCallBack or write a skinInfo.txt of their own.
class SkinInstallTest : public SkinFixture {
protected:
    SkinInstallTest() { writeSkinInfo("[皮肤设置]\n皮肤版本=1.0\n"); }

    // The folders under the data root's "Skin", which the install leaves alone but for the skin's own.
    QStringList skinFolders() const
    {
        // Hidden entries and plain files are listed too, so a temporary folder left by the
        // unpacking would show up next to the skin's own.
        return QDir(dataRoot_.filePath(QStringLiteral("ZorSoft/Skin")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    TSkinInstaller installer;
};

// Follows one good archive all the way: the checksum is compared, the old folder replaced, then
// 皮肤设置 entered with the skin's index. That address sets the theme, which asks SkinChanged first,
// so the index reaches 0 only if the new files are already in place.
TEST_F(SkinInstallTest, ArchiveReplacesTheInstalledSkinAndAppliesIt)
{
    writeInstalled(0, QStringLiteral("SkinVersion"), "0.9");
    // A file the archive does not contain, to show that the folder is replaced as a whole and not
    // merged.
    writeInstalled(0, QStringLiteral("old.bmp"), "old");
    theme->colorIndex = 1;
    const QByteArray archive = zipOf(GoodSkin);

    // The checksum is passed in capitals, while toHex gives small letters: letter case must not
    // matter.
    installer.DownOkCallBack(writeArchive(archive), QString::fromLatin1(sha256Hex(archive).toUpper()), skin(0));
    EXPECT_EQ(installed(0, QStringLiteral("SkinVersion")), "1.0\r\n");
    EXPECT_EQ(installed(0, QStringLiteral("pic/a.bmp")), "BM");
    EXPECT_FALSE(QFile::exists(InstalledSkinFolder(skin(0)) + QStringLiteral("old.bmp")));
    EXPECT_EQ(skinFolders(), QStringList{QStringLiteral("Gsjd")}) << "nothing of the unpacking is left";
    EXPECT_EQ(GetSkinPath(0), InstalledSkinFolder(skin(0)));
    EXPECT_EQ(addresses->entered, QStringList{QStringLiteral("皮肤设置|0")});
    EXPECT_EQ(theme->colorIndex, 0) << "the theme's own check now passes";
    EXPECT_TRUE(debug->lines().isEmpty()) << debug->lines().join(u'\n').toStdString();
}

// Each refusal must leave version 0.9, no leftover folder, no entered address and exactly one new
// log line.
TEST_F(SkinInstallTest, RefusedArchivesLeaveTheInstalledSkinAlone)
{
    struct Case {
        const char* what;
        QList<Entry> entries;
        bool wrongChecksum = false;
    };
    // The loop includes 2000, so the archive has 2001 entries, each of them acceptable by its
    // name.
    QList<Entry> tooMany;
    for (int index = 0; index <= 2000; ++index)
        tooMany.append({"Skin/Gsjd/" + QByteArray::number(index), ""});
    // Most cases add one bad entry to the good skin, so the good entries before it must not be
    // installed either: an archive is taken whole or not at all.
    const Case cases[] = {
        {"checksum of another archive", GoodSkin, true},
        {"parent folder", GoodSkin + QList<Entry>{{"Skin/Gsjd/../../Config/evil.ini", "x"}}},
        {"parent folder with backslashes", GoodSkin + QList<Entry>{{"Skin\\Gsjd\\..\\..\\evil.ini", "x"}}},
        {"absolute path", GoodSkin + QList<Entry>{{"/tmp/evil.ini", "x"}}},
        {"link", GoodSkin + QList<Entry>{{"Skin/Gsjd/link", "/etc", true}}},
        {"another skin's folder", GoodSkin + QList<Entry>{{"Skin/hsjq/SkinVersion", "1.0"}}},
        {"outside the skin folders", GoodSkin + QList<Entry>{{"Config/skinInfo.txt", "x"}}},
        {"another letter case", {{"skin/gsjd/SkinVersion", "1.0"}}},
        {"no skin folder", {{"Skin/", ""}}},
        {"too many entries", tooMany},
    };
    writeInstalled(0, QStringLiteral("SkinVersion"), "0.9");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray archive = zipOf(c.entries);
        const QByteArray sha256 = sha256Hex(c.wrongChecksum ? zipOf({}) : archive);
        // The log grows over the cases, so each one compares with the size before it.
        const qsizetype logged = debug->lines().size();

        installer.DownOkCallBack(writeArchive(archive), QString::fromLatin1(sha256), skin(0));
        EXPECT_EQ(installed(0, QStringLiteral("SkinVersion")), "0.9");
        EXPECT_EQ(skinFolders(), QStringList{QStringLiteral("Gsjd")});
        // "Skin/Gsjd/../../Config" would come out beside the Skin folder, which is the place
        // looked at here.
        EXPECT_FALSE(QFile::exists(dataRoot_.filePath(QStringLiteral("ZorSoft/Config"))));
        EXPECT_TRUE(addresses->entered.isEmpty());
        // An assertion that stops the test, because last() on an empty list is not allowed.
        ASSERT_EQ(debug->lines().size(), logged + 1);
        const QString line = debug->lines().last();
        EXPECT_TRUE(line.startsWith(QStringLiteral("L2MainMenu.bpl->InstallSkin->皮肤“股市经典”未安装：")))
            << line.toStdString();
    }
}

// The address and checksum are judged before anything is fetched: the progress window stays closed
// and each case logs one line.
TEST_F(SkinInstallTest, AddressesWithoutChecksumOrOfAnotherSchemeDownloadNothing)
{
    const QByteArray address = "股市经典=http://127.0.0.1:1/Gsjd.zip\n";
    // Begins with the key's suffix, so a skin's name put in front of it makes the whole key, as in
    // "股市经典" + checksum.
    const QByteArray checksum = "_sha256=" + QByteArray(64, '0') + "\n";
    struct Case {
        const char* what;
        QByteArray skinInfo;
    };
    // Each case spoils one thing: the checksum is absent, has 64 characters that are not
    // hexadecimal, has 63 digits or stands under another skin's key, or the address is not HTTP.
    const Case cases[] = {
        {"no checksum", address},
        {"checksum not hexadecimal", address + "股市经典_sha256=" + QByteArray(64, 'x') + "\n"},
        {"checksum too short", address + "股市经典_sha256=" + QByteArray(63, '0') + "\n"},
        {"checksum of another skin", address + "夏日激情" + checksum},
        {"local file", "股市经典=file:///tmp/Gsjd.zip\n股市经典" + checksum},
        {"ftp", "股市经典=ftp://127.0.0.1/Gsjd.zip\n股市经典" + checksum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeSkinInfo(QByteArray("[皮肤设置]\n皮肤版本=1.0\n") + c.skinInfo);
        const qsizetype logged = debug->lines().size();
        installer.ProcInstallSkin(skin(0));
        EXPECT_TRUE(wait->calls.isEmpty());
        EXPECT_EQ(debug->lines().size(), logged + 1);
    }
    EXPECT_TRUE(skinFolders().isEmpty());
}

// The archive holds version 0.5 where 1.0 is expected, so the skin still counts as missing after
// every install. Applying it each time could go round without end; the counter stops that after
// two, so three installs enter the address twice.
TEST_F(SkinInstallTest, ThirdInstallOfASkinInARowIsNotApplied)
{
    // Without a theme behind it the address only records its calls, so the theme's own check does
    // not start further installs.
    addresses->theme = nullptr;
    const QByteArray archive = zipOf({{"Skin/hsjq/SkinVersion", "0.5"}});
    const QString file = writeArchive(archive);
    const QString sha256 = QString::fromLatin1(sha256Hex(archive));
    for (int install = 0; install < 3; ++install)
        installer.DownOkCallBack(file, sha256, skin(1));
    EXPECT_EQ(addresses->entered, (QStringList{QStringLiteral("皮肤设置|1"), QStringLiteral("皮肤设置|1")}));
    EXPECT_EQ(menu->caption(1), QStringLiteral("夏日激情(未安装)")) << "the archive brought another version";
}

// The data server's HTTP port serves the archives and "skinInfo.txt" naming them.
class SkinDownloadTest : public SkinInstallTest {
protected:
    // The base class has already written a skinInfo.txt; this replaces it with the server's, its
    // fixed address changed to the port the test server really got. The quiet refresh then marks
    // the missing skins without downloading one.
    SkinDownloadTest()
    {
        const QByteArray base = "http://127.0.0.1:" + QByteArray::number(server.httpPort()) + "/";
        writeSkinInfo(dataserver::skinInfoFile().replace("http://127.0.0.1:9101/", base));
        theme->colorIndex = 1;
        RefreshSkinMenu(true);
    }

    dataserver::test::TestServer server;
};

// Choosing theme 0 is refused at first and starts the download; the install then enters 皮肤设置,
// which chooses it again, now with success. All this happens inside SetCurColorIndex, so the
// results can be checked right after it.
TEST_F(SkinDownloadTest, ChosenThemeWaitsForItsSkinToBeDownloadedCheckedAndInstalled)
{
    ASSERT_EQ(menu->caption(0), QStringLiteral("股市经典(未安装)"));
    theme->SetCurColorIndex(0);
    EXPECT_EQ(theme->colorIndex, 0);
    EXPECT_EQ(installed(0, QStringLiteral("SkinVersion")), dataserver::skinVersion().toLatin1() + "\r\n");
    EXPECT_EQ(menu->caption(0), QStringLiteral("股市经典"));
    EXPECT_EQ(addresses->entered, QStringList{QStringLiteral("皮肤设置|0")});
    // At least the opening, one progress step and the end; it also guards first() and last()
    // below.
    ASSERT_GE(wait->calls.size(), 3);
    EXPECT_EQ(wait->calls.first(), QStringLiteral("正在下载皮肤.../100"));
    EXPECT_EQ(wait->calls.last(), QStringLiteral("end"));
    EXPECT_FALSE(wait->onCancel) << "the progress window keeps no handler of the package once closed";
    EXPECT_TRUE(debug->lines().isEmpty()) << debug->lines().join(u'\n').toStdString();
}

TEST_F(SkinDownloadTest, CancelDuringTheDownloadInstallsNothing)
{
    // The window calls the cancel handler from inside its first SetWait, while the download is
    // still running.
    wait->cancelOnProgress = true;
    theme->SetCurColorIndex(0);
    EXPECT_EQ(theme->colorIndex, 1);
    EXPECT_TRUE(skinFolders().isEmpty());
    EXPECT_TRUE(addresses->entered.isEmpty());
    // Opening, one progress step, end: no progress is reported after the cancel, and the window is
    // still closed.
    EXPECT_EQ(wait->calls.size(), 3) << wait->calls.join(u',').toStdString();
    EXPECT_EQ(wait->calls.last(), QStringLiteral("end"));
    EXPECT_FALSE(wait->onCancel);
    EXPECT_EQ(menu->caption(0), QStringLiteral("股市经典(未安装)"));
}

}  // namespace
}  // namespace skintest
