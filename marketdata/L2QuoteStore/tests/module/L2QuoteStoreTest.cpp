// The level-2 module over the level-1 one: its local store, the stopping of
// its roles during the servers' re-initialisation, and the initialisation
// subscription's handlers.
#include "L2QuoteStore/module/L2QuoteStore.h"

#include "../support/L2TestModule.h"
#include "L2QuoteStore/module/L2Feeds.h"

#include "L2QuoteStore/files/L2LocatDBOper.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "L2QuoteStore/wire/L2DataRoles.h"

#include "ModuleTestSupport.h"

#include "ServiceFakes.h"

#include "QuoteStore/wire/DataRoles.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace L2QuoteStore;
using ZorCommandKey::CKNoticeDown;

// Walks the level-2 role table and collects the names of the roles whose stopped flag is set. An
// empty result means all the table's roles run, and a result as long as the table means all are
// stopped, so the tests compare sizes and need no role names.
QStringList StoppedRoles(TL2QuoteStore& module)
{
    QStringList stopped;
    for (const QuoteStore::TDataRoleDef& def : L2RoleDefs())
        if (module.L2Roles().Role(QString::fromLatin1(def.name)).GetStopped())
            stopped << QString::fromLatin1(def.name);
    return stopped;
}

// Members are built from top to bottom and destroyed in reverse, so the order is part of the
// set-up: the work folder, the path service and the notice bus are in place before the module is
// constructed, and the module goes before them. A new service that the module needs must be
// declared above it.
class L2QuoteStoreTest : public ::testing::Test {
protected:
    QString CodeListFile() const { return folder.path() + QStringLiteral("/SecuCode/SecuList.dat"); }
    void WriteCodeList() const
    {
        // QFile creates a missing file but no missing folder, so the folder has to be made first.
        // The content does not matter, as the tests look only at whether the file exists.
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("SecuCode")));
        QFile file(CodeListFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("list");
    }
    // Counts the recorded notices whose key is CKNoticeDown and whose value is 0. The recording is
    // never cleared, so the count grows over a test: two requests give 1 and then 2.
    int NoticeDowns() const
    {
        int count = 0;
        for (const auto& [key, value] : notices->notices())
            count += key == CKNoticeDown && value == 0 ? 1 : 0;
        return count;
    }
    static qpl::TDMessage Publication(const char* messageType)
    {
        qpl::TDMessage publication;
        publication.AddAscii(QStringLiteral("MessageType"), QString::fromLatin1(messageType));
        return publication;
    }

    QTemporaryDir folder;
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder.path())};
    std::shared_ptr<QuoteStore::storetest::RecordingNotices> notices =
        std::make_shared<QuoteStore::storetest::RecordingNotices>();
    servicefakes::Assigned<ZorPlugInterface::INoticeItems> bus{ZorPlugInterface::DownDataNoticeServices, notices};
    std::unique_ptr<TL2QuoteStore> module = std::make_unique<TL2QuoteStore>();
};

// The constructor fills both places with one object, and destroying the module empties both. No
// level-1 store was set beforehand, so there is nothing to put back.
TEST_F(L2QuoteStoreTest, TheLevel2StoreIsTheLocalStoreWhileTheModuleLives)
{
    ASSERT_TRUE(FL2LocatDB.assigned());
    EXPECT_EQ(QuoteStore::FLocatDB.get(), FL2LocatDB.get());

    module.reset();
    EXPECT_FALSE(FL2LocatDB.assigned());
    EXPECT_FALSE(QuoteStore::FLocatDB.assigned());
}

TEST_F(L2QuoteStoreTest, TheServersReinitialisationStopsTheRolesUntilItEnds)
{
    module->Notice_CshDataChange(1);
    EXPECT_EQ(StoppedRoles(*module).size(), static_cast<qsizetype>(L2RoleDefs().size()));
    module->Notice_CshDataChange(0);
    EXPECT_TRUE(StoppedRoles(*module).isEmpty());

    // The roles are stopped once more, because releasing roles that already run would prove
    // nothing about the 7.
    module->Notice_CshDataChange(1);
    module->Notice_CshDataChange(7);
    EXPECT_TRUE(StoppedRoles(*module).isEmpty()) << "anything but 1 releases";
}

// Takes the way through a real notice bus where the fixture's test calls the handler directly. It
// uses no fixture, since that one's recording bus would take the same service place. The bus is
// assigned before the module is constructed.
TEST(L2QuoteStoreNoticeTest, TheServersReinitialisationNoticeStopsTheRolesUntilItEnds)
{
    using namespace ZorPlugInterface;
    const auto bus = std::make_shared<TCtrlItemsSrv>(std::make_shared<TNoticeItemsSrv>());
    const servicefakes::Assigned<INoticeItems> assigned{DownDataNoticeServices, bus};
    TL2QuoteStore module;
    // No event loop runs in the test, so what the publishing posts to the thread is delivered here
    // by hand; without it a queued notice would not have arrived when the roles are checked.
    const auto deliver = [&](qint32 value) {
        bus->ExeNoticePublic({value, ZorCommandKey::CKCSH});
        QCoreApplication::sendPostedEvents();
    };

    deliver(1);
    EXPECT_EQ(StoppedRoles(module).size(), static_cast<qsizetype>(L2RoleDefs().size()));
    deliver(0);
    EXPECT_TRUE(StoppedRoles(module).isEmpty());
}

// The getters answer an unknown code with an object of the level-2 type, so callers get no null,
// while the Find functions answer null. The cast tells a level-2 object from a level-1 one, which
// a plain null check could not.
TEST_F(L2QuoteStoreTest, ACodeWithoutAQuoteObjectGetsTheLevel2EmptyObjects)
{
    constexpr int Unknown = 999999;
    EXPECT_NE(std::dynamic_pointer_cast<TL2StockData>(module->GetStockData(Unknown)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TL2IndexData>(module->GetIndexData(Unknown)), nullptr);
    EXPECT_EQ(FindL2Stock(*module, Unknown), nullptr) << "replies for unknown codes are still dropped";
    EXPECT_EQ(FindL2Index(*module, Unknown), nullptr);
}

TEST_F(L2QuoteStoreTest, TheInitialisationSubscriptionCarriesTheCommandAndTheRecordDate)
{
    module->SetRecDate(20240614);
    // The parameter text becomes the command number: "1" gives 1, and "x", which is no number,
    // gives 0 without failing. The record date is written in both cases.
    for (const auto& [params, command] : {std::pair{"1", 1U}, std::pair{"x", 0U}}) {
        qpl::TDMessage msg;
        module->InitSubscriptionParams(msg, QString::fromLatin1(params));
        EXPECT_EQ(msg.GetUInt32(QStringLiteral("CommandType")), command) << params;
        EXPECT_EQ(msg.GetUInt32(QStringLiteral("RecDate")), 20240614U);
    }
}

TEST_F(L2QuoteStoreTest, TheEndOfTheServersInitialisationDropsTheCodeListAndAsksTheTablesAgain)
{
    WriteCodeList();
    module->InitSubscriptionReply(Publication("PUB_HQINIT_FINISH"));
    EXPECT_FALSE(QFile::exists(CodeListFile()));
    EXPECT_EQ(NoticeDowns(), 1);

    // The file went with the first publication, so this one has nothing to delete and must still
    // ask for the tables, which takes the count from 1 to 2.
    module->InitSubscriptionReply(Publication("PUB_HQINIT_FINISH"));
    EXPECT_EQ(NoticeDowns(), 2) << "also without the file";
}

// The code list is written first so that its survival can be seen: a start publication neither
// deletes it nor asks for the tables.
TEST_F(L2QuoteStoreTest, AnotherInitialisationPublicationIsOnlyLogged)
{
    WriteCodeList();
    module->InitSubscriptionReply(Publication("PUB_HQINIT_START"));
    EXPECT_TRUE(QFile::exists(CodeListFile()));
    EXPECT_EQ(NoticeDowns(), 0);
}

TEST_F(L2QuoteStoreTest, EveryRoleButTheIgnoredShortLineOneHasAReplyHandler)
{
    for (const QuoteStore::TDataRoleDef& def : L2RoleDefs()) {
        const bool ignored = QLatin1String(def.name) == QLatin1String("QPL_HQ_SHORTTRVL2EX");
        // Comparing with the negated flag checks both directions: a role without its handler
        // fails, and so does the ignored role if it gets one.
        EXPECT_EQ(module->L2Roles().Role(QLatin1String(def.name)).HasOnEndDataUpdate(), !ignored) << def.name;
    }
}

TEST_F(L2QuoteStoreTest, InitialisingTheDataAgainEmptiesTheCancelledOrders)
{
    TL2LeaveOrderItems& cancelled = module->Feeds().LeaveOrders();
    cancelled.Replace(TL2LeaveOrderItems::ReadOrders(l2testsupport::LeaveOrderReply(0), false, *module));
    // One order has to be held before the data is initialised again, otherwise the empty list at
    // the end would show nothing.
    ASSERT_EQ(cancelled.GetList().size(), 1u);
    module->ReInitData();
    EXPECT_TRUE(cancelled.GetList().empty());
}

}  // namespace
