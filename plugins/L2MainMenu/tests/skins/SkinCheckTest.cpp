// The skin check, the menu marks and the before-change answer, with skins
// installed by hand.
#include "SkinFixture.h"

#include "L2MainMenu/skins/SkinInfo.h"
#include "L2MainMenu/skins/SkinInstall.h"

#include <QTcpServer>

namespace skintest {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own and is the base of
// SkinMenuTest below.
class SkinCheckTest : public SkinFixture {};

TEST_F(SkinCheckTest, InstalledVersionMustEqualTheExpectedOneExactly)
{
    struct Case {
        const char* what;
        const char* skinVersion;  // null: no file
        const char* skinInfo;     // null: no file
        bool installed;
    };
    // Equality is exact up to the line end: "1.0\r\n" matches 1.0, while "1.0 " and "V1.0" against
    // "v1.0" do not. Two empty versions are equal as text and still count as not installed, so a
    // missing value on either side cannot pass for a match.
    const Case cases[] = {
        {"same version", "1.0\r\n", "[皮肤设置]\r\n皮肤版本=1.0\r\n", true},
        {"only the first line counts", "1.0\rold\r\n", "[皮肤设置]\n皮肤版本=1.0", true},
        {"letter case", "V1.0\r\n", "[皮肤设置]\n皮肤版本=v1.0", false},
        {"trailing blank", "1.0 \r\n", "[皮肤设置]\n皮肤版本=1.0", false},
        {"no SkinVersion", nullptr, "[皮肤设置]\n皮肤版本=1.0", false},
        {"both empty", "", "[皮肤设置]\n皮肤版本=", false},
        {"no 皮肤版本", "1.0", "[皮肤设置]\n股市经典=http://127.0.0.1/Gsjd.zip", false},
        {"no skinInfo.txt", "1.0", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that no SkinVersion of an earlier case is found when
        // skinVersion is null.
        QTemporaryDir folder;
        if (c.skinVersion)
            testsupport::writeFile(folder.filePath(QStringLiteral("SkinVersion")), c.skinVersion);
        // The work folder lives as long as the test, unlike the case's own folder, so the file of
        // the case before has to go first.
        QFile::remove(work_.filePath(QStringLiteral("Config/skinInfo.txt")));
        if (c.skinInfo)
            writeSkinInfo(c.skinInfo);
        // QTemporaryDir::path() has no trailing slash; the check gets the folder with one, the
        // form in which the fixture appends file names to InstalledSkinFolder.
        EXPECT_EQ(CheckSkinVer(folder.path() + u'/'), c.installed);
    }
}

TEST_F(SkinCheckTest, LocalNamesKeepOnlyDotsDigitsAndLettersOfTheFirst255Characters)
{
    struct Case {
        QString url;
        QString localName;
        QString archiveName;
    };
    const QString longPath = QString(300, u'a');
    const Case cases[] = {
        {QStringLiteral("http://h/a/b-c.zip"), QStringLiteral("httphabc.zip"), QStringLiteral("httphabc.zip")},
        {QStringLiteral("https://127.0.0.1:9101/Skin/Gsjd.zip"), QStringLiteral("https127.0.0.19101SkinGsjd.zip"),
         QStringLiteral("https127.0.0.19101SkinGsjd.zip")},
        {QStringLiteral("http://h/Setup.EXE"), QStringLiteral("httphSetup.EXE"), QStringLiteral("httphSetup.zip")},
        {QStringLiteral("http://h/皮肤?v=2"), QStringLiteral("httphv2"), QStringLiteral("httphv2.zip")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("....etcpasswd"), QStringLiteral("....zip")},
        {QStringLiteral("http://h/") + longPath + QStringLiteral(".zip"), QStringLiteral("httph") + longPath.left(246),
         QStringLiteral("httph") + longPath.left(246) + QStringLiteral(".zip")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        EXPECT_EQ(FromURLLocalFile(c.url), c.localName);
        EXPECT_EQ(SkinArchiveFileName(c.url), c.archiveName);
    }
}

// Marks the skins installed (a matching "SkinVersion" in their folders under
// the data root) or not.
class SkinMenuTest : public SkinCheckTest {
protected:
    // The text is written without a line end, which matches as well as one with it.
    void install(int themeIndex, const char* version)
    {
        writeInstalled(themeIndex, QStringLiteral("SkinVersion"), version);
    }

    // Every skin's address leads to a port nothing listens on.
    void writeUnreachableAddresses()
    {
        // Listening without a port number takes a free one. The server closes when this function
        // returns, so a download from that port is refused at once instead of waiting for a
        // timeout.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        QByteArray text = "[皮肤设置]\n皮肤版本=1.0\n";
        // The checksum is 64 hexadecimal digits, well formed though it fits no archive. Without it
        // the address would be turned down before the progress window opens, and the tests could
        // not see that a download was tried.
        for (const TInstallableSkin& skin : InstallableSkins())
            text += skin.name.toUtf8() + "=http://127.0.0.1:" + QByteArray::number(closed.serverPort()) + "/"
                    + skin.subFolder.toUtf8() + ".zip\n" + skin.name.toUtf8() + "_sha256=" + QByteArray(64, 'a')
                    + "\n";
        writeSkinInfo(text);
    }
};

// Skin 1 has the wrong version and gains the mark; skin 2 starts with the mark and, being current
// and installed, loses it. The paths asked show the second search: 金秋清凉 is not found under its
// plain caption, so it is looked up again with the mark.
TEST_F(SkinMenuTest, MissingSkinsAreMarkedAndTheCurrentOneUnmarkedOnceInstalled)
{
    writeSkinInfo("[皮肤设置]\n皮肤版本=1.0\n");
    install(0, "1.0");
    install(1, "0.9");
    install(2, "1.0");
    menu->items[2]->setText(QStringLiteral("金秋清凉(未安装)"));
    theme->colorIndex = 2;

    RefreshSkinMenu(false);
    EXPECT_EQ(menu->caption(0), QStringLiteral("股市经典"));
    EXPECT_EQ(menu->caption(1), QStringLiteral("夏日激情(未安装)"));
    EXPECT_EQ(menu->caption(2), QStringLiteral("金秋清凉"));
    EXPECT_EQ(menu->asked, (QStringList{QStringLiteral("系统|配色方案|夏日激情"), QStringLiteral("系统|配色方案|股市经典"),
                                        QStringLiteral("系统|配色方案|金秋清凉"),
                                        QStringLiteral("系统|配色方案|金秋清凉(未安装)")}))
        << "in the order 1, 0, 2";
    EXPECT_TRUE(wait->calls.isEmpty()) << "no address: nothing is downloaded";

    // Skin 1 now matches but keeps its mark, since a refresh takes the mark off the current
    // theme's item only.
    theme->colorIndex = 0;
    install(1, "1.0");
    RefreshSkinMenu(false);
    EXPECT_EQ(menu->caption(1), QStringLiteral("夏日激情(未安装)")) << "installed, but another theme is current";
}

// All three folders hold "1.0", but with no 皮肤版本 to compare with, none counts as installed.
TEST_F(SkinMenuTest, WithoutVersionEverySkinIsMissing)
{
    writeSkinInfo("[皮肤设置]\n股市经典=\n");
    for (int themeIndex = 0; themeIndex < 3; ++themeIndex)
        install(themeIndex, "1.0");
    RefreshSkinMenu(true);
    for (int themeIndex = 0; themeIndex < 3; ++themeIndex)
        EXPECT_EQ(menu->caption(themeIndex), skin(themeIndex).name + QStringLiteral("(未安装)"));
}

// The argument true is the quiet refresh: it marks the items and downloads nothing. With false the
// current skin, if missing, is fetched, seen here as the progress window opening and closing with
// no progress between, because the port refuses the connection.
TEST_F(SkinMenuTest, OnlyALoudRefreshInstallsTheCurrentMissingSkin)
{
    writeUnreachableAddresses();
    theme->colorIndex = 1;
    RefreshSkinMenu(true);
    EXPECT_TRUE(wait->calls.isEmpty());
    // A menu loaded afresh, as when the menu window finishes loading.
    menu->items[1]->setText(skin(1).name);
    RefreshSkinMenu(false);
    EXPECT_EQ(wait->calls, (QStringList{QStringLiteral("正在下载皮肤.../100"), QStringLiteral("end")}));
    EXPECT_TRUE(addresses->entered.isEmpty());
}

TEST_F(SkinMenuTest, ThemeChangeWaitsForAMissingSkinOnly)
{
    writeUnreachableAddresses();
    install(2, "1.0");
    struct Case {
        int newIndex;
        bool answer;
        bool downloads;
    };
    // Indexes 3, 7 and -1 belong to no installable skin and 2 is installed, so the change may go
    // ahead at once. Index 0 is missing: the answer is false and a download is tried.
    const Case cases[] = {{3, true, false}, {7, true, false}, {-1, true, false}, {2, true, false}, {0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newIndex);
        // The recorder keeps adding to its list, so it is emptied before each case to tell whether
        // this one opened the window.
        wait->calls.clear();
        EXPECT_EQ(SkinChanged(1, c.newIndex), c.answer);
        EXPECT_EQ(!wait->calls.isEmpty(), c.downloads);
    }
    EXPECT_TRUE(debug->lines().isEmpty()) << debug->lines().join(u'\n').toStdString();
    EXPECT_TRUE(addresses->entered.isEmpty());
}

// Counts run 1, 2, 3, 4 for the four installs of skin 1, and only the first two may be applied.
// Skin 2 starts again at 1, and so does skin 1 after it, which gives true, true, false, false,
// true, true.
TEST(InstallCounter, AppliesTheFirstTwoInstallsOfASkinInARow)
{
    TInstallCounter counter;
    QList<bool> applied;
    for (const int themeIndex : {1, 1, 1, 1, 2, 1}) {
        counter.Count(themeIndex);
        applied << counter.MayApply(themeIndex);
    }
    EXPECT_EQ(applied, (QList<bool>{true, true, false, false, true, true}));
    // Skin 0 is now the last one counted, so skin 1 is refused although its own count was only 1.
    counter.Count(0);
    EXPECT_FALSE(counter.MayApply(1)) << "another install began meanwhile";
}

}  // namespace
}  // namespace skintest
