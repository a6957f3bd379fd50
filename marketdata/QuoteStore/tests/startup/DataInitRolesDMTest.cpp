/*
 * Runs TDataInitRolesDM against a recording module, login and notice list placed in the global
 * service slots. Requests are either queued, through PushNoticeToList or Notice_InitDataChange,
 * and served later, or the full check is run within the call by RunCshFun. The check compares the
 * module's record date with the trading day from the handshake's finish publication. A newer day
 * leads to a rebuild with the login suspended around it, and the recorders let the tests compare
 * the exact order of those steps.
 */
#include "QuoteStore/startup/DataInitRolesDM.h"

#include "ServeUntil.h"

#include "ModuleTestSupport.h"

#include "ServiceFakes.h"

#include "QuoteStore/handshake/Handshake.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace QuoteStore;
using namespace ZorPlugInterface;
using ZorCommandKey::CKCSH;

namespace {

// Records what the initialisation does to the login.
class RecordingLogin : public ILoginUserInfo {
public:
    QString GetLoginUserName() override { return QStringLiteral("alice"); }
    QString GetPassword() override { return {}; }
    bool CheckPower(const QString&) override { return true; }
    QString GetUserInfoStr() override { return {}; }
    QString GetUserInfoValue(const QString&) override { return {}; }
    bool GetIsOnline() override { return online; }
    // The state and the log are updated before the hook runs, so code in onSuspension already
    // finds the login offline.
    void Suspension() override
    {
        online = false;
        calls << QStringLiteral("Suspension");
        if (onSuspension)
            onSuspension();
    }
    void Restoration() override
    {
        online = true;
        calls << QStringLiteral("Restoration");
    }
    bool GetCsh() override { return csh; }
    // The flag is logged as a number: SetCsh(true) adds "SetCsh 1" and SetCsh(false) adds "SetCsh
    // 0".
    void SetCsh(bool value) override
    {
        csh = value;
        calls << QStringLiteral("SetCsh %1").arg(value);
    }
    bool Login(bool) override { return true; }
    bool TestLogin() override { return true; }
    void UnLogin() override {}
    void ProxySet() override {}

    bool online = true;
    // RunCshFun treats a set flag as a check already under way, so a test can raise it beforehand
    // to play that case.
    bool csh = false;
    QStringList calls;
    // What the host does meanwhile, in a nested event loop of its own.
    std::function<void()> onSuspension;
};

// A module that records the rebuilds, the level-2 switch around them and
// the closes of the initialisation.
class RecordingModule : public TQuoteStore {
public:
    // Counts before it throws, so a failed rebuild still shows in rebuilds.
    void ReInitData() override
    {
        ++rebuilds;
        if (failRebuild)
            throw std::runtime_error("the code table is damaged");
    }
    void ReSetQPLEnabled(bool value, int flag) override { switches.emplace_back(value, flag); }
    void ChkAndCloseCshForm() override { ++closes; }

    // The servers finished their initialisation of that trading day.
    void ServerFinishedDay(std::uint32_t tradeDate)
    {
        // Builds the finish publication by hand and passes it straight to this module's handshake,
        // so no server is needed. The day is a number such as 20240105, the same form SetRecDate
        // takes.
        qpl::TDMessage publication;
        publication.AddAscii(QStringLiteral("MessageType"), QByteArrayLiteral("PUB_HQINIT_FINISH_V1"));
        qpl::TDFieldSet market;
        market.AddUInt32(QStringLiteral("MarketType"), 0x10000);
        market.AddUInt32(QStringLiteral("TradeDate"), tradeDate);
        publication.AddSequence(QStringLiteral("MarketList"), qpl::TDSequence({market}));
        Handshake().OnInitPublication(publication);
    }

    int rebuilds = 0;
    int closes = 0;
    bool failRebuild = false;
    std::vector<std::pair<bool, int>> switches;
};

using quotestoretest::ServeUntil;

// One module object serves both as QuoteStore5 and as the code number service. The slots are
// filled per test, so no test sees the recorders of another.
class DataInitRolesDMTest : public ::testing::Test {
protected:
    DataInitRolesDMTest()
        : module(std::make_shared<RecordingModule>()),
          notices(std::make_shared<QuoteStore::storetest::RecordingNotices>()),
          login(std::make_shared<RecordingLogin>()),
          noticeBus_(DownDataNoticeServices, notices),
          loginInfo_(LoginUserInfo, login),
          codeNums_(CodeNumServices, module)
    {
        QuoteStore5.set(module);
    }
    // The global module slot is emptied first. The service guards go next, since they are declared
    // last, and requests is destroyed only after them.
    ~DataInitRolesDMTest() override { QuoteStore5.reset(); }

    std::shared_ptr<RecordingModule> module;
    std::shared_ptr<QuoteStore::storetest::RecordingNotices> notices;
    std::shared_ptr<RecordingLogin> login;
    TDataInitRolesDM requests;

private:
    servicefakes::Assigned<INoticeItems> noticeBus_;
    servicefakes::Assigned<ILoginUserInfo> loginInfo_;
    servicefakes::Assigned<ICodeNumServices> codeNums_;
};

TEST_F(DataInitRolesDMTest, TheWaitEndsOnceTheBaseInitialisationHasRun)
{
    EXPECT_FALSE(requests.BaseDone());
    requests.PushNoticeToList(BaseInitRequest);
    EXPECT_TRUE(requests.WaitBaseCshFinished(10000));
    EXPECT_TRUE(requests.BaseDone());
    // A later wait returns at once.
    EXPECT_TRUE(requests.WaitBaseCshFinished(0));
}

// An error in the base initialisation is logged and ends the login's wait;
// the requests behind it are still served.
TEST_F(DataInitRolesDMTest, TheWaitEndsWhenTheBaseInitialisationFailed)
{
    // Only this test reads the log, so it installs its own debug recorder. The guard is local and
    // ends before the fixture does.
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<IDebugServers> debugServers(DebugServers, debug);
    module->failRebuild = true;
    requests.PushNoticeToList(BaseInitRequest);
    // The second request shows that the queue survives the first failure.
    requests.PushNoticeToList(BaseInitRequest);
    EXPECT_TRUE(requests.WaitBaseCshFinished(10000));
    EXPECT_TRUE(requests.BaseDone());
    // The wait may return after the first failure, so the second rebuild is awaited separately.
    ASSERT_TRUE(ServeUntil([&] { return module->rebuilds == 2; }));
    EXPECT_EQ(debug->lines().filter(QStringLiteral("RunBaseCsh 发生错误!错误信息:the code table is damaged")).size(), 2);
}

TEST_F(DataInitRolesDMTest, TheWaitEndsAfterItsTimeWhenNoBaseInitialisationRuns)
{
    // The wait returns true when its 30 milliseconds run out as well, so only BaseDone tells a
    // finished initialisation from an expired wait.
    EXPECT_TRUE(requests.WaitBaseCshFinished(30));
    EXPECT_FALSE(requests.BaseDone());
}

TEST_F(DataInitRolesDMTest, ACheckWhileAnotherRunsChangesNothing)
{
    // The raised flag alone stops the check. The server's day is set too, yet not even the closing
    // call is made, unlike in a check that finds equal dates.
    login->csh = true;
    module->ServerFinishedDay(20240105);
    requests.RunCshFun();
    EXPECT_TRUE(login->calls.isEmpty());
    EXPECT_EQ(module->rebuilds, 0);
    EXPECT_EQ(module->closes, 0);
    EXPECT_TRUE(module->switches.empty());
}

TEST_F(DataInitRolesDMTest, ACheckOnTheLocalTradingDateRebuildsNothing)
{
    // Both dates are 20240105, so the login and the level-2 switch stay untouched, but the check
    // still closes the initialisation once.
    module->SetRecDate(20240105);
    module->ServerFinishedDay(20240105);
    requests.RunCshFun();
    EXPECT_TRUE(login->calls.isEmpty());
    EXPECT_EQ(module->rebuilds, 0);
    EXPECT_EQ(module->closes, 1);
    EXPECT_TRUE(module->switches.empty());
}

TEST_F(DataInitRolesDMTest, ACheckOnANewTradingDateRebuildsWithTheLoginSuspended)
{
    module->SetRecDate(20240104);
    module->ServerFinishedDay(20240105);
    requests.RunCshFun();
    EXPECT_EQ(module->rebuilds, 1);
    EXPECT_EQ(module->closes, 1);
    // The csh flag encloses the suspension: it is raised before the login goes offline and lowered
    // only after it is back.
    EXPECT_EQ(login->calls, (QStringList{"SetCsh 1", "Suspension", "Restoration", "SetCsh 0"}));
    const auto posted = notices->notices();
    const std::vector<std::pair<ZorCommandKey::TChangeKey, qint32>> csh{{CKCSH, 1}, {CKCSH, 0}};
    std::vector<std::pair<ZorCommandKey::TChangeKey, qint32>> cshPosted;
    // Only the CKCSH notices are compared, so notices with other keys do not disturb the expected
    // pair of 1 at the start and 0 at the end.
    std::ranges::copy_if(posted, std::back_inserter(cshPosted), [](const auto& notice) { return notice.first == CKCSH; });
    EXPECT_EQ(cshPosted, csh);
    EXPECT_EQ(module->switches, (std::vector<std::pair<bool, int>>{{true, 0}, {false, 0}}));
    EXPECT_FALSE(login->csh);
}

// The host may leave a package, putting another module in, while a step of
// its own runs inside the rebuild.
TEST_F(DataInitRolesDMTest, AModuleLetGoDuringTheRebuildGoesThenAndTheRebuildEndsOnTheNextOne)
{
    auto leaving = std::make_shared<RecordingModule>();
    // The outgoing module holds the older record date and the newer server day, so it is the one
    // that makes the check decide on a rebuild.
    leaving->SetRecDate(20240104);
    leaving->ServerFinishedDay(20240105);
    const std::weak_ptr<RecordingModule> left = leaving;
    // Moving the pointer leaves the slot as the only owner the test knows of. A copy kept here
    // would stop the weak pointer from expiring.
    QuoteStore5.set(std::move(leaving));
    bool goneWhenLetGo = false;
    // Runs inside Suspension, in the middle of the rebuild. The old module expires at the
    // replacement only if the running check holds no shared pointer to it across the suspension.
    login->onSuspension = [&] {
        QuoteStore5.set(module);
        goneWhenLetGo = left.expired();
    };

    requests.RunCshFun();

    EXPECT_TRUE(goneWhenLetGo);
    // These counts belong to the replacement: the rebuild, the close and both switch calls reach
    // it, so the module has to be looked up again after the suspension.
    EXPECT_EQ(module->rebuilds, 1);
    EXPECT_EQ(module->closes, 1);
    EXPECT_EQ(module->switches, (std::vector<std::pair<bool, int>>{{true, 0}, {false, 0}}));
}

TEST_F(DataInitRolesDMTest, AFailedRebuildStillRestoresTheLoginAndClosesTheInitialisation)
{
    module->failRebuild = true;
    module->SetRecDate(20240104);
    module->ServerFinishedDay(20240105);
    requests.RunCshFun();
    // A failure lowers the flag before the login is restored and once more at the end. That is why
    // "SetCsh 0" appears twice here and once after a successful rebuild.
    EXPECT_EQ(login->calls, (QStringList{"SetCsh 1", "Suspension", "SetCsh 0", "Restoration", "SetCsh 0"}));
    EXPECT_EQ(module->closes, 1);
    EXPECT_EQ(module->switches.back(), std::make_pair(false, 0));
}

TEST_F(DataInitRolesDMTest, TheInitialisationNoticeWithValueZeroQueuesACheck)
{
    module->SetRecDate(20240104);
    module->ServerFinishedDay(20240105);
    requests.Notice_InitDataChange(0);
    // In a successful run "SetCsh 0" is the last call on the login, so waiting for it as the last
    // entry means the whole check has gone through.
    ASSERT_TRUE(ServeUntil([&] { return login->calls.endsWith(QStringLiteral("SetCsh 0")); }));
    EXPECT_TRUE(login->calls.contains(QStringLiteral("Suspension")));
}

TEST_F(DataInitRolesDMTest, OtherInitialisationNoticesQueueNothing)
{
    for (int value : {1, 5}) {
        requests.Notice_InitDataChange(value);
        EXPECT_TRUE(requests.WaitingRequests().isEmpty()) << value;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(module->rebuilds, 0);
    // Value 0 queues a check while a module is present. With the slot empty the same value must
    // queue nothing.
    QuoteStore5.reset();
    requests.Notice_InitDataChange(0);
    EXPECT_TRUE(requests.WaitingRequests().isEmpty()) << "nothing without a module";
    EXPECT_FALSE(requests.BaseDone());
}

}  // namespace
