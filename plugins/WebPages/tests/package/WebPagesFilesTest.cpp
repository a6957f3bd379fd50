// What the web pages read from the configuration folder.
#include "WebPages/package/WebPagesFiles.h"

#include "ServiceFakes.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace WebPages {
namespace {

class WebPagesFilesTest : public ::testing::Test {
protected:
    void writeConfig(const char* name, const QByteArray& contents)
    {
        testsupport::writeFile(folder_.filePath(QStringLiteral("Config/") + QString::fromUtf8(name)), contents);
    }

    QTemporaryDir folder_;
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder_.path())};
};

TEST_F(WebPagesFilesTest, ContestPagesComeFromTheContestSectionOfWebInfo)
{
    EXPECT_EQ(ReadIni(WebInfoFile, QStringLiteral("炒股大赛"), ikContestPage), QString()) << "no file";
    writeConfig("WebInfo.txt", "[炒股大赛]\n炒股大赛=http://127.0.0.1:9101/Site/Contest/Main\n[其他]\n三人行=http://x/\n");
    EXPECT_EQ(ReadIni(WebInfoFile, QStringLiteral("炒股大赛"), ikContestPage),
              QStringLiteral("http://127.0.0.1:9101/Site/Contest/Main"));
    EXPECT_EQ(ReadIni(WebInfoFile, QStringLiteral("三人行"), ikContestPage), QString()) << "another section";
    EXPECT_EQ(ReadIni(QStringLiteral("Missing.txt"), QStringLiteral("炒股大赛"), ikContestPage), QString());
}

TEST_F(WebPagesFilesTest, TheVersionIsTheOneTheLoginReports)
{
    EXPECT_EQ(ReadIni(UpgradeFile, QString(), ikReportedVersion), QString()) << "no file";
    const std::pair<const char*, const char*> cases[] = {
        {"2024-06-14(V5.3.12)", "5.3"}, {"2013-01-01(V6.1)", "6."}, {"2013-01-01", ""}};
    for (const auto& [lastDate, version] : cases) {
        writeConfig("Upgrade.ini", QByteArray("[Upgrade]\nLastDate=") + lastDate + '\n');
        EXPECT_EQ(ReadIni(UpgradeFile, QString(), ikReportedVersion), QString::fromUtf8(version)) << lastDate;
    }
}

}  // namespace
}  // namespace WebPages
