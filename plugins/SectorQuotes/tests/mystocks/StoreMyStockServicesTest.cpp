// The my-stock commands on the quote store's group files.

#include "SectorQuotes/boardlist/BoardListEdits.h"
#include "SectorQuotes/mystocks/MyStockCommands.h"
#include "SectorQuotes/mystocks/MyStockServices.h"
#include "SectorQuotes/tabs/BoardFinder.h"

#include "DataCentreFixture.h"

#include "ZorPlugInterface/login/UserBehaviorProc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using graphkittest::PingAn;
using graphkittest::Pufa;

// Members are built in the order they are declared and destroyed in reverse: the folder must exist
// before paths takes its name, behaviour before it is installed, and services before commands
// refers to it.
class StoreMyStockServicesTest : public ::testing::Test {
protected:
    // This body runs after the members are built, so it names the user on the object already
    // installed as UserBehaviorProc. GroupFile spells the same "alice" in its path, so the two
    // must change together.
    StoreMyStockServicesTest() { behaviour->SetLoginUserName(QStringLiteral("alice")); }

    QString GroupFile(const QString& group) const
    {
        return dir.filePath(QStringLiteral("SecuCode/Def/alice/") + group + QStringLiteral(".lst"));
    }
    // A missing file and an empty one both give an empty array here, so a test that must tell them
    // apart also asks QFile::exists.
    QByteArray Read(const QString& group) const
    {
        QFile file(GroupFile(group));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A failed ASSERT in this helper leaves the helper but not the test that called it.
    void Write(const QString& group, const QByteArray& bytes) const
    {
        // QFile does not create folders, so the user's group folder has to be made before the file
        // is opened.
        QDir().mkpath(QFileInfo(GroupFile(group)).path());
        QFile file(GroupFile(group));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
    graphkittest::DataCentre centre{false};
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(dir.path())};
    std::shared_ptr<ZorPlugInterface::TUserBehaviorProc> behaviour = std::make_shared<ZorPlugInterface::TUserBehaviorProc>();
    servicefakes::Assigned<ZorPlugInterface::TUserBehaviorProc> assignedBehaviour{ZorPlugInterface::UserBehaviorProc,
                                                                                 behaviour};
    TStoreMyStockServices services;
    TMyStockCommands commands{services};
};

TEST_F(StoreMyStockServicesTest, AddDeleteAndReorderRewriteTheGroupFiles)
{
    // This previous close comes back below as the "10.50" written behind the code.
    EXPECT_EQ(services.PrevClose(QString::number(Pufa)), 10.5);
    EXPECT_EQ(services.MarketType(QString::number(PingAn)), 0);
    EXPECT_EQ(services.LoginUserName(), "alice");

    ASSERT_TRUE(commands.AddCodeNumToUserSelect(QString::number(PingAn), MyHoldingsGroup));
    ASSERT_TRUE(commands.AddCodeNumToUserSelect(QString::number(Pufa), MyHoldingsGroup));
    // The code added last stands first: Pufa was added after PingAn and is written ahead of it. A
    // line holds the code number, the previous close with two decimals and a CRLF ending.
    EXPECT_EQ(Read(MyHoldingsGroup), "600000;10.50;\r\n1000001;12.00;\r\n");

    EXPECT_TRUE(commands.RemoveOneFromUserSelect(MyHoldingsGroup, QString::number(Pufa)));
    EXPECT_EQ(Read(MyHoldingsGroup), "1000001;12.00;\r\n");

    // The prices differ from the previous closes 10.50 and 12.00, and one line ends in an extra x,
    // so the comparison after the drag shows that whole lines move with their text unchanged.
    Write(QStringLiteral("tech"), "600000;1.00;x\r\n1000001;2.00;\r\n");
    QTemporaryDir config;
    QFile ini(config.filePath(QStringLiteral("DefineModule_New.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[DefineModuleList]\n科技=tech\n");
    // Closing flushes the buffered text, which must be on disk before the command opens the file
    // by name.
    ini.close();
    // The board is given by its display name, and the list file leads from 科技 to the group file
    // tech. With 1 and -1 the second line ends up ahead of the first.
    EXPECT_TRUE(commands.ReorderByDrag({1100, QStringLiteral("科技"), ini.fileName()}, 1, -1));
    EXPECT_EQ(Read(QStringLiteral("tech")), "1000001;2.00;\r\n600000;1.00;x\r\n");
}

TEST_F(StoreMyStockServicesTest, DeletingAGroupRemovesItsFileWhenPresent)
{
    Write(QStringLiteral("tech"), "600000;1.00;\r\n");
    EXPECT_TRUE(services.DeleteGroup(QStringLiteral("tech")));
    EXPECT_FALSE(QFile::exists(GroupFile(QStringLiteral("tech"))));
    // With the file already gone the deletion still counts as done, so false is left for refused
    // names.
    EXPECT_TRUE(services.DeleteGroup(QStringLiteral("tech")));
    Write(QStringLiteral("kept"), "600000;1.00;\r\n");
    // This path resolves to the existing kept.lst, and a missing file would have returned true, so
    // the false result comes from the name itself.
    EXPECT_FALSE(services.DeleteGroup(QStringLiteral("../alice/kept")));
    EXPECT_FALSE(services.DeleteGroup(QString()));
    EXPECT_TRUE(QFile::exists(GroupFile(QStringLiteral("kept"))));
}

// A board listed without its group file (a deletion stopped between its two
// steps) reads as empty and gets an empty file; the other boards keep theirs.
TEST_F(StoreMyStockServicesTest, AListedBoardWithoutItsGroupFileIsRepairedAsEmpty)
{
    // tech gets a file and health none, although the list written below names both.
    Write(QStringLiteral("tech"), "600000;1.00;\r\n");
    QTemporaryDir config;
    const QString listFile = config.filePath(QStringLiteral("DefineModule_New.ini"));
    const TDefineModuleList boards{{QStringLiteral("科技"), QStringLiteral("tech")},
                                   {QStringLiteral("医药"), QStringLiteral("health")}};
    ASSERT_TRUE(WriteDefineModuleList(listFile, boards));
    TBoardListEdits edits(listFile, services);
    // Loading the list is the step that creates the missing file; the checks below depend on it.
    edits.GetDefineModuleList();
    EXPECT_EQ(edits.List(), boards);
    EXPECT_TRUE(services.GroupLines(QStringLiteral("health")).isEmpty());
    // Existence is asserted first because Read would return the same empty array for a file that
    // was never created.
    ASSERT_TRUE(QFile::exists(GroupFile(QStringLiteral("health"))));
    EXPECT_EQ(Read(QStringLiteral("health")), QByteArray());
    EXPECT_EQ(Read(QStringLiteral("tech")), "600000;1.00;\r\n");
}

TEST_F(StoreMyStockServicesTest, OnlyAShenzhenFundNarrowsTheBoardSearch)
{
    for (const auto& [code, fund] : std::vector<std::pair<int, bool>>{
             {graphkittest::ShenzhenFund, true}, {PingAn, false}, {Pufa, false}}) {
        // CurrentCodeIsShenzhenFund takes no argument: it works on the current code set here,
        // which stays set for later calls until it is replaced.
        ZorPlugInterface::CodeNumServices->SetCurCodeNum(QString::number(code));
        EXPECT_EQ(CurrentCodeIsShenzhenFund(), fund) << code;
    }
}

}  // namespace
