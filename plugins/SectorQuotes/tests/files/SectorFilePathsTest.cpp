// Where the quote tables' files lie, and which event paths name one of them.
#include "SectorQuotes/files/SectorFilePaths.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

// The folder is passed once as QTemporaryDir gives it, without a final slash, and once with it.
// Both must give the same paths, so a slash is added only when it is absent.
TEST(SectorFilePaths, TheLocalFolderLiesUnderTheWorkDataFolder)
{
    QTemporaryDir root;
    const QString work = root.path() + u'/';
    for (const QString& given : {root.path(), work}) {
        const TSectorFilePaths paths(given);
        EXPECT_EQ(paths.LocalFolder(), work + u"QMX/SectorQuotes/"_qs);
        EXPECT_EQ(paths.LocalFile(u"QQZS.Dat"_qs), work + u"QMX/SectorQuotes/QQZS.Dat"_qs);
        EXPECT_EQ(paths.MainTraceFile(), work + u"KTLV/MyStock/MainTrace/MainTrace.dat"_qs);
    }
}

// The folder is made in lower case and comes back in that spelling. The mixed-case name is used
// when no folder exists yet, as in the test before.
TEST(SectorFilePaths, AnExistingFolderIsFoundWhateverItsLetterCase)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(u"qmx/sectorquotes"_qs));
    const TSectorFilePaths paths(root.path());
    EXPECT_EQ(paths.LocalFolder(), root.path() + u"/qmx/sectorquotes/"_qs);
}

TEST(SectorFilePaths, NoNameLeavesTheLocalFolder)
{
    const TSectorFilePaths paths(u"/data/work/"_qs);
    // A refused name gives an empty path. Backslashes are tried as well as slashes, because they
    // also count as separators here.
    for (const QString& name : {u"../QQZS.Dat"_qs, u"..\\..\\QQZS.Dat"_qs, u"/etc/passwd"_qs, u"sub/QQZS.Dat"_qs, u""_qs, u".."_qs})
        EXPECT_TRUE(paths.LocalFile(name).isEmpty()) << name.toStdString();

    struct TCase {
        QString localFile;
        std::optional<QString> name;
    };
    // Separators may be mixed and "./" drops out, but the file must lie directly in the folder.
    // SectorQuotesX shares the folder's leading letters and still has to fail.
    const TCase cases[] = {
        {u"/data/work/QMX/SectorQuotes/SYGG.Dat"_qs, u"SYGG.Dat"_qs},
        {u"/data/work/QMX\\SectorQuotes\\ggzs.dat"_qs, u"ggzs.dat"_qs},
        {u"/data/work/QMX/SectorQuotes/./HCG.Dat"_qs, u"HCG.Dat"_qs},
        {u"/data/work/QMX/SectorQuotes/../SYGG.Dat"_qs, std::nullopt},
        {u"/data/work/QMX/SectorQuotes/sub/SYGG.Dat"_qs, std::nullopt},
        {u"/data/work/QMX/SectorQuotesX/SYGG.Dat"_qs, std::nullopt},
        {u"/data/other/QMX/SectorQuotes/SYGG.Dat"_qs, std::nullopt},
        {u"SYGG.Dat"_qs, std::nullopt},
        {u""_qs, std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(paths.NameInLocalFolder(c.localFile), c.name) << c.localFile.toStdString();
}

}  // namespace
