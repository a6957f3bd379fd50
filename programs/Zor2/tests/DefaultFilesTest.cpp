#include "host/DefaultFiles.h"

#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using host::InstalledFiles;
using host::installMissingFiles;

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A shipped tree of defaults and an empty target folder.
class DefaultFilesTest : public testing::Test {
protected:
    DefaultFilesTest()
    {
        testsupport::writeFile(shipped(QStringLiteral("Config/HL.Ini")), "[HL]\nUSD=7.30\n");
        testsupport::writeFile(shipped(QStringLiteral("Config/WebInfo.txt")), "[CodeCount]\ncount=200\n");
        testsupport::writeFile(shipped(QStringLiteral("F9/CJ_JYRQ/DateList.dat")), "trading days");
    }

    QString shipped(const QString& path = {}) const { return shipped_.filePath(path); }
    QString target(const QString& path = {}) const { return target_.filePath(path); }
    InstalledFiles install() const { return installMissingFiles(shipped_.path(), target_.path()); }

    QTemporaryDir shipped_;
    QTemporaryDir target_;
};

TEST_F(DefaultFilesTest, InstallsEveryShippedFileIntoAnEmptyFolder)
{
    const InstalledFiles files = install();
    EXPECT_EQ(files.installed, QStringList({"Config/HL.Ini", "Config/WebInfo.txt", "F9/CJ_JYRQ/DateList.dat"}));
    EXPECT_TRUE(files.failed.isEmpty()) << files.failed.join(u'\n').toStdString();
    for (const QString& path : files.installed)
        EXPECT_EQ(contentsOf(target(path)), contentsOf(shipped(path))) << path.toStdString();
}

TEST_F(DefaultFilesTest, KeepsWhatTheUserHasInAnySpelling)
{
    testsupport::writeFile(target(QStringLiteral("config/HL.Ini")), "[HL]\nUSD=6.90\n");
    testsupport::writeFile(target(QStringLiteral("config/webinfo.TXT")), "[CodeCount]\ncount=500\n");
    const InstalledFiles files = install();
    EXPECT_EQ(files.installed, QStringList({"F9/CJ_JYRQ/DateList.dat"}));
    EXPECT_EQ(contentsOf(target(QStringLiteral("config/HL.Ini"))), "[HL]\nUSD=6.90\n");
    EXPECT_EQ(contentsOf(target(QStringLiteral("config/webinfo.TXT"))), "[CodeCount]\ncount=500\n");
    EXPECT_EQ(QDir(target(QStringLiteral("config"))).entryList(QDir::Files), QStringList({"HL.Ini", "webinfo.TXT"}));
    EXPECT_EQ(QDir(target()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"config", "F9"}));
}

TEST_F(DefaultFilesTest, ASecondStartInstallsNothing)
{
    ASSERT_EQ(install().installed.size(), 3);
    const InstalledFiles again = install();
    EXPECT_TRUE(again.installed.isEmpty());
    EXPECT_TRUE(again.failed.isEmpty());
}

TEST_F(DefaultFilesTest, ReinstallsAFileTheUserRemoved)
{
    install();
    ASSERT_TRUE(QFile::remove(target(QStringLiteral("F9/CJ_JYRQ/DateList.dat"))));
    EXPECT_EQ(install().installed, QStringList({"F9/CJ_JYRQ/DateList.dat"}));
}

TEST_F(DefaultFilesTest, WritesNothingThroughALink)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), target(QStringLiteral("F9"))));
    const InstalledFiles files = install();
    EXPECT_EQ(files.installed, QStringList({"Config/HL.Ini", "Config/WebInfo.txt"}));
    EXPECT_EQ(files.failed, QStringList({QStringLiteral("F9/CJ_JYRQ/DateList.dat: the path leads through the link ")
                                         + target(QStringLiteral("F9"))}));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(DefaultFilesTest, ALinkInsideTheFolderIsNamedToo)
{
    ASSERT_TRUE(QDir(target()).mkpath(QStringLiteral("Config")));
    ASSERT_TRUE(QFile::link(target(QStringLiteral("Config")), target(QStringLiteral("f9"))));
    const InstalledFiles files = install();
    EXPECT_EQ(files.failed, QStringList({QStringLiteral("F9/CJ_JYRQ/DateList.dat: the path leads through the link ")
                                         + target(QStringLiteral("f9"))}));
    EXPECT_FALSE(QFileInfo::exists(target(QStringLiteral("Config/CJ_JYRQ"))));
}

TEST_F(DefaultFilesTest, AFileThatCannotBeWrittenIsReportedAndTheRestInstalled)
{
    testsupport::writeFile(target(QStringLiteral("F9")), "a file where a folder belongs");
    const InstalledFiles files = install();
    EXPECT_EQ(files.installed, QStringList({"Config/HL.Ini", "Config/WebInfo.txt"}));
    ASSERT_EQ(files.failed.size(), 1);
    EXPECT_TRUE(files.failed.front().startsWith(QStringLiteral("F9/CJ_JYRQ/DateList.dat")));
}

// The files of the build's shipped tree, by relative path.
QStringList shippedFiles(const QString& tree)
{
    QStringList files;
    QDirIterator found(tree, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        files << QDir(tree).relativeFilePath(found.next());
    files.sort();
    return files;
}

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
    const QStringList work = shippedFiles(host::shippedDefaultsFolder() + QStringLiteral("/work"));
    for (const char* local : {"Config/DefineModule_New.ini", "Config/MyStockInfo.txt", "Config/PcAccuracy.ini",
                              "Config/SystemCfg.ini", "Config/PreName.ini", "Notes/mainhold.rtf", "Notes/retailLine.rtf",
                              "Notes/DDX.rtf", "Notes/DDY.rtf", "Notes/DDZ.rtf", "SecuCode/Fina.CDS",
                              "SecuCode/cdtStat.CDS", "SecuCode/MHT.CDS", "SecuCode/Predict.CDS"})
        EXPECT_TRUE(work.contains(QLatin1String(local))) << local;
}

TEST(ShippedDefaults, ASecondStartLeavesTheUsersBoardListAsEdited)
{
    const QString shipped = host::shippedDefaultsFolder() + QStringLiteral("/work");
    QTemporaryDir root;
    ASSERT_TRUE(installMissingFiles(shipped, root.path()).failed.isEmpty());
    const QString boards = root.filePath(QStringLiteral("Config/DefineModule_New.ini"));
    QByteArray edited = contentsOf(boards);
    const QByteArray focus = QStringLiteral("最新关注=ZXGZ\n").toUtf8();
    ASSERT_TRUE(edited.contains(focus));
    edited.replace(focus, focus + QStringLiteral("银行股=银行股\n").toUtf8());
    testsupport::writeFile(boards, edited);

    const InstalledFiles again = installMissingFiles(shipped, root.path());
    EXPECT_TRUE(again.installed.isEmpty());
    EXPECT_TRUE(again.failed.isEmpty());
    EXPECT_EQ(contentsOf(boards), edited);
}

// The login window's skin pictures lie in the system folder's "Skin"; a picture
// the user put there in place of the shipped one stays his.
TEST(ShippedDefaults, TheUsersOwnSkinPictureIsNeverReplaced)
{
    const QString shipped = host::shippedDefaultsFolder() + QStringLiteral("/system");
    QTemporaryDir root;
    const QString own = root.filePath(QStringLiteral("Skin/LoginTop.jpg"));
    testsupport::writeFile(own, "the user's own banner");

    const InstalledFiles files = installMissingFiles(shipped, root.path());

    EXPECT_TRUE(files.failed.isEmpty()) << files.failed.join(u'\n').toStdString();
    EXPECT_EQ(contentsOf(own), "the user's own banner");
    EXPECT_FALSE(files.installed.contains(QStringLiteral("Skin/LoginTop.jpg")));
    EXPECT_TRUE(files.installed.contains(QStringLiteral("Skin/LoginBtm.jpg")));
}

TEST(DefaultFiles, AMissingShippedFolderInstallsNothing)
{
    QTemporaryDir target;
    const InstalledFiles files = installMissingFiles(target.filePath(QStringLiteral("no such folder")), target.path());
    EXPECT_TRUE(files.installed.isEmpty());
    EXPECT_TRUE(files.failed.isEmpty());
    EXPECT_TRUE(QDir(target.path()).isEmpty());
}

}  // namespace
