// The files of the information plug-ins, the shared security record and the
// field captions.
#include "NewsCommon/share/InfoClasses.h"
#include "NewsCommon/share/InfoPaths.h"

#include "../NewsCommonFixtures.h"
#include "TestFiles.h"

#include "classlib/Gbk.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace NewsCommon;
using newscommontest::WorkFolder;

// The folder paths end in a slash, so file names can be appended directly. ConfigFilesys is the
// exception in place: it lies in Config, not below the plug-in folder.
TEST(InfoPathsTest, TheFilesLieBelowTheWorkDataFolderAndTheTwoFoldersAreMade)
{
    const WorkFolder work;
    EXPECT_EQ(WeirInfoPath(), work.path(QStringLiteral("Plugin/WeirInfo/")));
    EXPECT_EQ(InfoXmlPath(), work.path(QStringLiteral("Plugin/WeirInfo/XML/")));
    EXPECT_TRUE(QFileInfo(InfoXmlPath()).isDir());
    EXPECT_EQ(ConfigFile(), work.path(QStringLiteral("Plugin/WeirInfo/WeirInfo.ini")));
    EXPECT_EQ(UserConfigFile(), work.path(QStringLiteral("Plugin/WeirInfo/UserConfig.ini")));
    EXPECT_EQ(CnFile(), work.path(QStringLiteral("Plugin/WeirInfo/CnFields.ini")));
    EXPECT_EQ(InfoXmlFile(), work.path(QStringLiteral("Plugin/WeirInfo/XML/Info.Xml")));
    EXPECT_EQ(ConfigFilesys(), work.path(QStringLiteral("Config/Config.ini")));
}

// No WorkFolder is made here, and that is the whole setup. The paths must come out empty rather
// than relative, or files would land in the current directory.
TEST(InfoPathsTest, WithoutAWorkDataFolderEveryPathIsEmpty)
{
    EXPECT_TRUE(WeirInfoPath().isEmpty());
    EXPECT_TRUE(InfoXmlFile().isEmpty());
    EXPECT_TRUE(CnFile().isEmpty());
}

TEST(StockInfoTest, OneRecordServesEveryCallerUntilThePackageFreesIt)
{
    gStockInfo().Name = QStringLiteral("浦发银行");
    // Two calls must give the same object, since callers write to it through the reference.
    EXPECT_EQ(&gStockInfo(), &gStockInfo());
    EXPECT_EQ(gStockInfo().Name, QStringLiteral("浦发银行"));
    FreeInfoClasses();
    // The next call after the freeing makes a new record with default values, so the accessor
    // stays usable. References taken earlier do not survive it.
    EXPECT_TRUE(gStockInfo().Name.isEmpty());
    EXPECT_FALSE(gStockInfo().IsJRG);
}

// CnFields.ini as the Windows terminal ships it, in GBK.
class CnFieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One entry for each bracket form: empty, whole, left open, closed without an opening, a
        // single letter and none at all.
        const QString text = QStringLiteral("[现金流量表_新_金融]\nEmpty=[]\nWhole=[净利润]\nOpened=[净利润\n"
                                            "Closed=净利润]\nShort=[a]\nPlain=营业收入\n");
        testsupport::writeFile(CnFile(), classlib::toGbk(text));
        // The captions are kept once read, so they are dropped here and the next CNFields call
        // reads the file just written.
        FreeInfoClasses();
    }
    void TearDown() override { FreeInfoClasses(); }

    WorkFolder work;
};

// Each end is stripped separately: [净利润 loses just its first character. With two characters []
// stays whole, while [a] has three and becomes a. A field without an entry answers its own name.
TEST_F(CnFieldsTest, CaptionsLoseTheirBracketsWhenLongerThanTwoCharacters)
{
    const QString section = QStringLiteral("现金流量表_新_金融");
    const struct {
        const char* field;
        QString caption;
    } cases[] = {
        {"Empty", QStringLiteral("[]")},      {"Whole", QStringLiteral("净利润")},
        {"Opened", QStringLiteral("净利润")}, {"Closed", QStringLiteral("净利润")},
        {"Short", QStringLiteral("a")},       {"Plain", QStringLiteral("营业收入")},
        {"Missing", QStringLiteral("Missing")},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(CNFields().CNFieldName(section, QString::fromLatin1(entry.field)), entry.caption) << entry.field;
    // The lookup stays within the given section, so the entry Whole of the other table is not
    // found.
    EXPECT_EQ(CNFields().CNFieldName(QStringLiteral("利润表"), QStringLiteral("Whole")), QStringLiteral("Whole"))
        << "another table's section";
}

TEST_F(CnFieldsTest, WithoutTheFileEveryFieldIsItsOwnCaption)
{
    QFile::remove(CnFile());
    // Freeing after the removal makes sure that no captions read earlier can answer.
    FreeInfoClasses();
    EXPECT_EQ(CNFields().CNFieldName(QStringLiteral("现金流量表_新_金融"), QStringLiteral("Whole")),
              QStringLiteral("Whole"));
}

}  // namespace
