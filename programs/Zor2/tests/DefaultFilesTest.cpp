/*
 * Checks how default files are copied into a user's folder without touching what is already there,
 * and that the shipped defaults suit the code that reads them. The fixture tests use a small
 * made-up tree and two temporary folders, and compare the installed and failed lists and the
 * contents on disk. The tests on the real shipped trees install into a fresh folder, edit files as
 * a user would and install again to imitate a second start. The remaining ones load the menu
 * template and the keyboard lists and compare them with the menu loader, the theme sets and the
 * field limits.
 */
#include "host/AddressLists.h"
#include "host/DefaultFiles.h"
#include "host/LocalAddresses.h"

#include "TestFiles.h"

#include "ZorPlugInterface/ui/ZorMenuInterface.h"
#include "ZorShare100/Folders.h"

#include "classlib/ClientDataSet.h"
#include "classlib/Gbk.h"
#include "classlib/IniFile.h"

#include "palettehub/ColorThemeEx.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using host::InstalledFiles;
using host::installMissingFiles;

namespace {

// A file that cannot be opened gives a marker text instead of nothing, so that a missing file is
// not mistaken for an empty one.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A shipped tree of defaults and an empty target folder.
class DefaultFilesTest : public testing::Test {
protected:
    // Three files in two folders, one of them two levels deep. The tests rely on this number and
    // on these relative paths.
    DefaultFilesTest()
    {
        testsupport::writeFile(shipped(QStringLiteral("Config/HL.Ini")), "[HL]\nUSD=7.30\n");
        testsupport::writeFile(shipped(QStringLiteral("Config/WebInfo.txt")), "[CodeCount]\ncount=200\n");
        testsupport::writeFile(shipped(QStringLiteral("F9/CJ_JYRQ/DateList.dat")), "trading days");
    }

    // Without an argument, this and the next method give the folder itself.
    QString shipped(const QString& path = {}) const { return shipped_.filePath(path); }
    QString target(const QString& path = {}) const { return target_.filePath(path); }
    InstalledFiles install() const { return installMissingFiles(shipped_.path(), target_.path()); }

    QTemporaryDir shipped_;
    QTemporaryDir target_;
};

TEST_F(DefaultFilesTest, InstallsEveryShippedFileIntoAnEmptyFolder)
{
    const InstalledFiles files = install();
    // The lists hold paths relative to the tree, with forward slashes, and the order is compared
    // too.
    EXPECT_EQ(files.installed, QStringList({"Config/HL.Ini", "Config/WebInfo.txt", "F9/CJ_JYRQ/DateList.dat"}));
    EXPECT_TRUE(files.failed.isEmpty()) << files.failed.join(u'\n').toStdString();
    for (const QString& path : files.installed)
        EXPECT_EQ(contentsOf(target(path)), contentsOf(shipped(path))) << path.toStdString();
}

// Names are matched without regard to case, for folders as well as files: "config/webinfo.TXT"
// counts as the shipped "Config/WebInfo.txt". On a case-sensitive file system an exact match would
// put a second copy beside the user's file, and the program could then read the wrong one.
TEST_F(DefaultFilesTest, KeepsWhatTheUserHasInAnySpelling)
{
    testsupport::writeFile(target(QStringLiteral("config/HL.Ini")), "[HL]\nUSD=6.90\n");
    testsupport::writeFile(target(QStringLiteral("config/webinfo.TXT")), "[CodeCount]\ncount=500\n");
    const InstalledFiles files = install();
    EXPECT_EQ(files.installed, QStringList({"F9/CJ_JYRQ/DateList.dat"}));
    EXPECT_EQ(contentsOf(target(QStringLiteral("config/HL.Ini"))), "[HL]\nUSD=6.90\n");
    EXPECT_EQ(contentsOf(target(QStringLiteral("config/webinfo.TXT"))), "[CodeCount]\ncount=500\n");
    // Shows that no second spelling of a file was added beside the user's.
    EXPECT_EQ(QDir(target(QStringLiteral("config"))).entryList(QDir::Files), QStringList({"HL.Ini", "webinfo.TXT"}));
    // The same for the folder: "Config" was not created next to "config". QDir sorts names without
    // regard to case by default, which puts "config" before "F9".
    EXPECT_EQ(QDir(target()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"config", "F9"}));
}

TEST_F(DefaultFilesTest, ASecondStartInstallsNothing)
{
    // Makes sure that the first run really installed the three files; otherwise an empty second
    // result would prove nothing.
    ASSERT_EQ(install().installed.size(), 3);
    const InstalledFiles again = install();
    EXPECT_TRUE(again.installed.isEmpty());
    // A file that is already there is skipped silently and does not count as a failure.
    EXPECT_TRUE(again.failed.isEmpty());
}

// What counts is whether the file is there now, not whether it was installed before.
TEST_F(DefaultFilesTest, ReinstallsAFileTheUserRemoved)
{
    install();
    ASSERT_TRUE(QFile::remove(target(QStringLiteral("F9/CJ_JYRQ/DateList.dat"))));
    EXPECT_EQ(install().installed, QStringList({"F9/CJ_JYRQ/DateList.dat"}));
}

TEST_F(DefaultFilesTest, WritesNothingThroughALink)
{
    QTemporaryDir elsewhere;
    // The folder that the shipped file needs is a link to a place outside the target. Following it
    // would write into a folder that does not belong to the data root.
    ASSERT_TRUE(QFile::link(elsewhere.path(), target(QStringLiteral("F9"))));
    const InstalledFiles files = install();
    EXPECT_EQ(files.installed, QStringList({"Config/HL.Ini", "Config/WebInfo.txt"}));
    // The message starts with the shipped path and ends with the full path of the link, so the
    // user can find what is in the way. The two files in the other folder are still installed.
    EXPECT_EQ(files.failed, QStringList({QStringLiteral("F9/CJ_JYRQ/DateList.dat: the path leads through the link ")
                                         + target(QStringLiteral("F9"))}));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

// A link is refused even when it leads to a folder inside the target. Here "f9" matches the
// shipped "F9" without regard to case, and the message names the link as it is spelled on disk.
TEST_F(DefaultFilesTest, ALinkInsideTheFolderIsNamedToo)
{
    ASSERT_TRUE(QDir(target()).mkpath(QStringLiteral("Config")));
    ASSERT_TRUE(QFile::link(target(QStringLiteral("Config")), target(QStringLiteral("f9"))));
    const InstalledFiles files = install();
    EXPECT_EQ(files.failed, QStringList({QStringLiteral("F9/CJ_JYRQ/DateList.dat: the path leads through the link ")
                                         + target(QStringLiteral("f9"))}));
    // Following the link would have created this folder inside "Config".
    EXPECT_FALSE(QFileInfo::exists(target(QStringLiteral("Config/CJ_JYRQ"))));
}

TEST_F(DefaultFilesTest, AFileThatCannotBeWrittenIsReportedAndTheRestInstalled)
{
    // A plain file now has the name of the folder that is needed, so the folder cannot be made.
    testsupport::writeFile(target(QStringLiteral("F9")), "a file where a folder belongs");
    const InstalledFiles files = install();
    EXPECT_EQ(files.installed, QStringList({"Config/HL.Ini", "Config/WebInfo.txt"}));
    ASSERT_EQ(files.failed.size(), 1);
    // Only the path at the front is compared; the wording of the reason after it is left open.
    EXPECT_TRUE(files.failed.front().startsWith(QStringLiteral("F9/CJ_JYRQ/DateList.dat")));
}

// The files of the build's shipped tree, by relative path.
QStringList shippedFiles(const QString& tree)
{
    QStringList files;
    // Hidden files are not listed with these filters, so a shipped file whose name starts with a
    // dot would not be counted here.
    QDirIterator found(tree, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        files << QDir(tree).relativeFilePath(found.next());
    // The iterator returns files in no promised order, so the list is sorted before it is
    // compared.
    files.sort();
    return files;
}

// Installs the "system" and the "work" tree, each into a root of its own, and compares both the
// list of paths and the contents.
TEST(ShippedDefaults, AFreshDataRootGetsEveryShippedFile)
{
    for (const char* tree : {"system", "work"}) {
        SCOPED_TRACE(tree);
        const QString shipped = host::shippedDefaultsFolder() + u'/' + QLatin1String(tree);
        QTemporaryDir root;
        const InstalledFiles files = installMissingFiles(shipped, root.path());
        EXPECT_TRUE(files.failed.isEmpty()) << files.failed.join(u'\n').toStdString();
        QStringList installed = files.installed;
        installed.sort();
        EXPECT_EQ(installed, shippedFiles(shipped));
        for (const QString& path : installed)
            EXPECT_EQ(contentsOf(root.filePath(path)), contentsOf(shipped + u'/' + path)) << path.toStdString();
    }
    // The comparison above takes both sides from the same tree and would still pass if a file were
    // missing from it. These names are therefore checked one by one.
    const QStringList work = shippedFiles(host::shippedDefaultsFolder() + QStringLiteral("/work"));
    for (const char* local : {"Config/DefineModule_New.ini", "Config/MyStockInfo.txt", "Config/PcAccuracy.ini",
                              "Config/SystemCfg.ini", "Config/PreName.ini", "Notes/mainhold.rtf", "Notes/retailLine.rtf",
                              "Notes/DDX.rtf", "Notes/DDY.rtf", "Notes/DDZ.rtf", "SecuCode/Fina.CDS",
                              "SecuCode/cdtStat.CDS", "SecuCode/MHT.CDS", "SecuCode/Predict.CDS", "Config/WebInfo.txt",
                              "Config/Upgrade.ini", "Config/CustomButton.cfg", "Config/ShowMore.ini",
                              "Config/QmxConfig.ini", "Config/Hint.ini"})
        EXPECT_TRUE(work.contains(QLatin1String(local))) << local;
    EXPECT_TRUE(shippedFiles(host::shippedDefaultsFolder() + QStringLiteral("/system"))
                    .contains(QStringLiteral("Config/MenuTemplate.dat")));
}

TEST(ShippedDefaults, ASecondStartLeavesTheUsersBoardListAsEdited)
{
    const QString shipped = host::shippedDefaultsFolder() + QStringLiteral("/work");
    QTemporaryDir root;
    ASSERT_TRUE(installMissingFiles(shipped, root.path()).failed.isEmpty());
    const QString boards = root.filePath(QStringLiteral("Config/DefineModule_New.ini"));
    QByteArray edited = contentsOf(boards);
    const QByteArray focus = QStringLiteral("最新关注=ZXGZ\n").toUtf8();
    // If the line were not in the shipped file, the replacement below would change nothing and the
    // test would pass without an edit.
    ASSERT_TRUE(edited.contains(focus));
    // Adds one entry directly after the existing line, as a user adding a board of their own
    // would.
    edited.replace(focus, focus + QStringLiteral("银行股=银行股\n").toUtf8());
    testsupport::writeFile(boards, edited);

    const InstalledFiles again = installMissingFiles(shipped, root.path());
    EXPECT_TRUE(again.installed.isEmpty());
    EXPECT_TRUE(again.failed.isEmpty());
    EXPECT_EQ(contentsOf(boards), edited);
}

// The information pages' settings: the show-more windows' columns, the
// statement texts and the macro pages' explanations stay as the user edited them.
TEST(ShippedDefaults, ASecondStartLeavesTheUsersInformationPageSettingsAsEdited)
{
    const QString shipped = host::shippedDefaultsFolder() + QStringLiteral("/work");
    QTemporaryDir root;
    ASSERT_TRUE(installMissingFiles(shipped, root.path()).failed.isEmpty());
    // One edit for each file. The first changes a value; the other two keep the section line and
    // add an entry below it.
    const struct {
        const char* file;
        const char16_t* shippedLine;
        const char16_t* usersLine;
    } edits[] = {
        {"Config/ShowMore.ini", u"Width1=540", u"Width1=400"},
        {"Config/QmxConfig.ini", u"[Config]", u"[Config]\nFMZ1=我的声明"},
        {"Config/Hint.ini", u"[指标解释]", u"[指标解释]\n我的页面=第一行;第二行"},
    };
    // The edited text by full path, kept to be compared after the second install.
    QHash<QString, QByteArray> edited;
    for (const auto& edit : edits) {
        const QString path = root.filePath(QLatin1String(edit.file));
        QByteArray text = contentsOf(path);
        const QByteArray shippedLine = QString::fromUtf16(edit.shippedLine).toUtf8();
        // Guards against an edit that silently does nothing because the shipped text has changed.
        ASSERT_TRUE(text.contains(shippedLine)) << edit.file;
        text.replace(shippedLine, QString::fromUtf16(edit.usersLine).toUtf8());
        testsupport::writeFile(path, text);
        edited.insert(path, text);
    }

    const InstalledFiles again = installMissingFiles(shipped, root.path());
    EXPECT_TRUE(again.installed.isEmpty());
    EXPECT_TRUE(again.failed.isEmpty());
    for (auto file = edited.cbegin(); file != edited.cend(); ++file)
        EXPECT_EQ(contentsOf(file.key()), file.value()) << file.key().toStdString();
    // Reads the user's entry back through the settings reader: the semicolon belongs to the value
    // and must not cut it off after "第一行".
    const classlib::IniFile hints(root.filePath(QStringLiteral("Config/Hint.ini")));
    EXPECT_EQ(hints.readString(QStringLiteral("指标解释"), QStringLiteral("我的页面"), {}), QStringLiteral("第一行;第二行"));
}

// The login window's skin pictures lie in the system folder's "Skin"; a picture
// the user put there in place of the shipped one stays his.
TEST(ShippedDefaults, TheUsersOwnSkinPictureIsNeverReplaced)
{
    const QString shipped = host::shippedDefaultsFolder() + QStringLiteral("/system");
    QTemporaryDir root;
    const QString own = root.filePath(QStringLiteral("Skin/LoginTop.jpg"));
    // Written before the first install, so the folder "Skin" already exists with one picture in
    // it.
    testsupport::writeFile(own, "the user's own banner");

    const InstalledFiles files = installMissingFiles(shipped, root.path());

    EXPECT_TRUE(files.failed.isEmpty()) << files.failed.join(u'\n').toStdString();
    EXPECT_EQ(contentsOf(own), "the user's own banner");
    EXPECT_FALSE(files.installed.contains(QStringLiteral("Skin/LoginTop.jpg")));
    // Presence is decided file by file: the user's folder with one picture does not keep the other
    // shipped pictures out.
    EXPECT_TRUE(files.installed.contains(QStringLiteral("Skin/LoginBtm.jpg")));
}

// The web addresses of a settings file: every value that names an http address.
QStringList webAddresses(const QString& file)
{
    // A value counts if "http" occurs anywhere in it, so https addresses and addresses inside a
    // longer text are included.
    const classlib::IniFile ini(file);
    QStringList addresses;
    for (const QString& section : ini.sections())
        for (const QString& key : ini.keys(section))
            if (const QString value = ini.readString(section, key, {}); value.contains(QStringLiteral("http")))
                addresses << value;
    return addresses;
}

// Follows the addresses through two starts on different ports: the first start turns the shipped
// ones into addresses of the local server, and the second moves those to the new port while
// leaving the user's own alone.
TEST(ShippedDefaults, EveryWebAddressLeadsToTheLocalServerAndTheUsersOwnStay)
{
    const QString shipped = host::shippedDefaultsFolder() + QStringLiteral("/work");
    QTemporaryDir root;
    ASSERT_TRUE(installMissingFiles(shipped, root.path()).failed.isEmpty());
    const QString webInfo = root.filePath(QStringLiteral("Config/WebInfo.txt"));
    QString error;
    ASSERT_TRUE(host::moveLocalAddresses(webInfo, QStringLiteral("http://127.0.0.1:40001/"), &error))
        << error.toStdString();
    const QStringList first = webAddresses(webInfo);
    // The lower bound keeps the loop below from passing on an empty or nearly empty list.
    EXPECT_GE(first.size(), 11);
    for (const QString& address : first)
        EXPECT_TRUE(address.startsWith(QStringLiteral("http://127.0.0.1:40001/"))) << address.toStdString();

    // The user sends the documents elsewhere and adds a page of their own.
    QByteArray edited = contentsOf(webInfo);
    // The search text has the port 40001 because the first move has already rewritten the file.
    edited.replace("WebAddr=http://127.0.0.1:40001/QWGG/", "WebAddr=http://docs.example.com/QWGG/");
    edited += "\n[Mine]\nHome=http://example.com/\n";
    testsupport::writeFile(webInfo, edited);

    // The next start: nothing is installed again, the local server has another port.
    EXPECT_TRUE(installMissingFiles(shipped, root.path()).installed.isEmpty());
    ASSERT_TRUE(host::moveLocalAddresses(webInfo, QStringLiteral("http://127.0.0.1:40002/"), &error))
        << error.toStdString();
    // The expected text is the edited file with the old local prefix exchanged for the new one.
    // The two example.com addresses do not contain that prefix and stay. Comparing the whole file
    // also shows that the move leaves its other bytes alone.
    QByteArray expected = edited;
    expected.replace("http://127.0.0.1:40001/", "http://127.0.0.1:40002/");
    EXPECT_EQ(contentsOf(webInfo), expected);
    const classlib::IniFile ini(webInfo);
    EXPECT_EQ(ini.readString(QStringLiteral("QWGG"), QStringLiteral("WebAddr"), {}),
              QStringLiteral("http://docs.example.com/QWGG/"));
    EXPECT_EQ(ini.readString(QStringLiteral("Mine"), QStringLiteral("Home"), {}), QStringLiteral("http://example.com/"));
}

// Menu items as actions, each remembering the group it was made under.
class MenuItems : public ZorPlugInterface::IMenuItemProc {
public:
    // The actions all lie flat in one menu, which owns them; the nesting is kept in the groups
    // table alone. A new item is stored with the parent it was given, and an item at the top level
    // ends the chain.
    QAction* CreateMenuItem(QAction* parent, int, const QString& caption) override
    {
        QAction* item = top.addAction(caption);
        groups.insert(item, parent);
        return item;
    }
    void DeleteMenuItem(QAction* item) override { delete item; }

    // The captions from the top down to the item, joined by "|".
    QString path(const QAction* item) const
    {
        // Walks from the item up to its outermost group and puts each caption in front, so "股市经典"
        // under "配色方案" under "系统" gives "系统|配色方案|股市经典". The walk ends when the table gives no
        // parent.
        QStringList captions;
        for (; item; item = groups.value(item))
            captions.prepend(item->text());
        return captions.join(u'|');
    }

    QMenu top;
    QHash<const QAction*, QAction*> groups;
};

// The framework's loader places every record of the shipped template under its group.
TEST(ShippedDefaults, TheMenuLoaderPlacesEveryEntryOfTheMenuTemplate)
{
    const QByteArray packet =
        contentsOf(host::shippedDefaultsFolder() + QStringLiteral("/system/Config/MenuTemplate.dat"));
    const auto items = std::make_shared<MenuItems>();
    ZorPlugInterface::TMenuTaskItems menu;
    menu.SetMenuItemProc(items);
    menu.SetData(packet);
    // The same packet is read a second time as a plain table, which gives a count that does not
    // depend on the loader.
    classlib::ClientDataSet records;
    records.loadFromPacket(packet);
    EXPECT_EQ(menu.GetCount(), records.recordCount() - 1) << "every record but the root";
    QStringList paths;
    for (int i = 0; i < menu.GetCount(); ++i)
        paths << items->path(menu.GetItems(i)->MenuItem());
    // The last path has an ideographic space, U+3000, at the end of its group. It tells this group
    // from the "我的股票" under "股票", and a comparison without it would fail.
    for (const char16_t* path : {u"资讯|个股资讯", u"资讯|机构大参考", u"系统|配色方案|股市经典", u"股票|我的股票|我的自选",
                                 u"我的专区|我的股票\u3000|最新关注"})
        EXPECT_TRUE(paths.contains(QString::fromUtf16(path))) << QString::fromUtf16(path).toStdString();
}

// The template's theme entries are the shipped sets, by the names the sets
// give themselves: the colour schemes by file in one radio group, the font
// sets by index.
TEST(ShippedDefaults, TheMenuTemplateOffersTheShippedThemeSets)
{
    classlib::ClientDataSet menu;
    menu.loadFromPacket(
        contentsOf(host::shippedDefaultsFolder() + QStringLiteral("/system/Config/MenuTemplate.dat")));
    QMap<QString, QStringList> offered;  // group: caption, address, parameter, radio flag
    for (menu.first(); !menu.eof(); menu.next()) {
        QStringList entry;
        // The four fields are joined in this order, and the expected lines below must be built in
        // the same one.
        for (const char* name : {"MenuName", "AddressName", "ParamValue", "IsRadioMenu"})
            entry << menu.fieldByName(QLatin1String(name)).asString();
        // Entries are collected under the name of their group in record order, so the comparisons
        // below check the order as well.
        offered[menu.fieldByName(QStringLiteral("ParentMenuName")).asString()] << entry.join(u',');
    }

    palettehub::TColorTheme theme;
    theme.Clear();
    QStringList colours;
    for (const QString& file : palettehub::ShippedColorSets()) {
        ASSERT_TRUE(theme.AddColorSet(file)) << file.toStdString();
        // The set just added is the last one, so its index is the count less one.
        const QString name = theme.GetColorSet2(theme.GetColorSetCount() - 1)->GetColorSetName();
        // The parameter of a colour entry is its file. The radio flag is worked out before the
        // line is appended, so the list is still empty for the first set, which gets "1", and the
        // later ones get "0".
        colours << QStringList({name, QStringLiteral("皮肤设置"), file, colours.isEmpty() ? "1" : "0"}).join(u',');
    }
    EXPECT_EQ(offered.value(QStringLiteral("配色方案")), colours);
    QStringList fonts;
    for (const QString& file : palettehub::ShippedFontSets()) {
        ASSERT_TRUE(theme.AddFontSet(file)) << file.toStdString();
        const int index = theme.GetFontSetCount() - 1;
        // A font entry carries the position of the set as its parameter, so the order of the
        // shipped sets must agree with the template.
        fonts << QStringList({theme.GetFontSet(index)->GetFontSetName(), QStringLiteral("字体设置"),
                              QString::number(index), fonts.isEmpty() ? "1" : "0"})
                     .join(u',');
    }
    EXPECT_EQ(offered.value(QStringLiteral("字体调节")), fonts);
}

// The keyboard wizard's lists beside the program, in the host's list form.
TEST(ShippedLists, TheKeyWizardListsNameTheirAddressesInTheFieldsTheyFit)
{
    // The list is read from the program's folder, not from the data root, so a user's edits there
    // play no part.
    const QStringList pages =
        host::ListEntries(host::ReadListFile(ZorShare100::AppPath() + QStringLiteral("KeyWizardPages.txt")));
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(pages.front(), QStringLiteral("分时走势"));
    for (const char16_t* page : {u"K线走势", u"个股资讯", u"基金资讯"})
        EXPECT_TRUE(pages.contains(QString::fromUtf16(page))) << QString::fromUtf16(page).toStdString();

    const QStringList commands =
        host::ListEntries(host::ReadListFile(ZorShare100::AppPath() + QStringLiteral("DefaultKeyPilot.txt")));
    QMap<QString, QStringList> byCode;
    for (const QString& command : commands) {
        const QStringList fields = host::EntryFields(command);
        // Stops the test on any other count, because the five fields are read by index below.
        ASSERT_EQ(fields.size(), 5) << command.toStdString();
        // The code stands in brackets, and the limit of 20 characters includes them.
        EXPECT_TRUE(fields[0].startsWith(u'(') && fields[0].endsWith(u')') && fields[0].size() <= 20)
            << command.toStdString();
        // This limit is in GBK bytes, where a Chinese character takes two: "我的自选" uses 8 of the
        // 20. The next field is limited in characters instead.
        EXPECT_LE(classlib::toGbk(fields[1]).size(), 20) << command.toStdString();
        EXPECT_LE(fields[2].size(), 10) << command.toStdString();
        EXPECT_FALSE(fields[3].isEmpty()) << command.toStdString();
        EXPECT_LE(classlib::toGbk(fields[4]).size(), 50) << command.toStdString();
        // Has to come before the insert, which would silently replace an earlier command with the
        // same code.
        EXPECT_FALSE(byCode.contains(fields[0])) << command.toStdString();
        byCode.insert(fields[0], fields);
    }
    EXPECT_EQ(byCode.value(QStringLiteral("(06)")),
              QStringList({"(06)", "我的自选", "WDZX", "分类报价", "我的自选"}));
    // Skips the first three fields and compares the last two. An empty last field must still be
    // counted, or the check for five fields would fail for this command.
    EXPECT_EQ(byCode.value(QStringLiteral("(94)")).mid(3), QStringList({"机构大参考", ""}));
    for (const char* code : {"(03)", "(05)", "(61)", "(69)", "(K0)", "(RX)", "(MA1)", "(MACD)", "(934)", "(911)"})
        EXPECT_TRUE(byCode.contains(QLatin1String(code))) << code;
}

// A source folder that does not exist is treated like an empty one: no file is installed, no
// failure is reported and nothing is created in the target.
TEST(DefaultFiles, AMissingShippedFolderInstallsNothing)
{
    QTemporaryDir target;
    const InstalledFiles files = installMissingFiles(target.filePath(QStringLiteral("no such folder")), target.path());
    EXPECT_TRUE(files.installed.isEmpty());
    EXPECT_TRUE(files.failed.isEmpty());
    EXPECT_TRUE(QDir(target.path()).isEmpty());
}

}  // namespace
