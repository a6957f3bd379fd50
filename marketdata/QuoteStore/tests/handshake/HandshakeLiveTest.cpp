// The handshake against the stand-in market: subscription, table requests and registration.
#include "QuoteStore/handshake/Handshake.h"

#include "LiveMarket.h"

#include "DataServer/DataServer.h"
#include "DataServer/services/MarketServices.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include <QDate>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

using namespace QuoteStore;
using namespace std::chrono_literals;

// Drives the handshake end to end against a live market and then inspects the user database it
// filled. A run subscribes, waits for the down notice, requests the tables and waits until they
// are registered; the tests then compare row counts, the stored RECDATE, debug lines and module
// messages. The hooks set in SetUp feed a counter and a message list that the waits and checks
// read. Because the debug lines and messages pile up during a test, each wait compares with a
// baseline or forgets the earlier notices first.
class HandshakeLiveTest : public QuoteStore::storetest::LiveMarket {
protected:
    void SetUp() override
    {
        LiveMarket::SetUp();
        THandshakeHooks hooks;
        // RequestTables takes a rise of this counter as the sign that a registration has ended, so
        // the hook must be in place before the first request.
        hooks.InitCheck = [this] { ++checks; };
        hooks.ModuleMessage = [this](int message) {
            std::lock_guard lock(mutex);
            messages.push_back(message);
        };
        Store().Handshake().SetHooks(hooks);
    }

    static int Count(const char* table)
    {
        // A bound parameter cannot stand for a table name in SQL, so the name is put into the text
        // itself; pass only fixed names from the tests.
        return ZorPlugInterface::UserDataServices->GetSQLIntegerValue(
            QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table)));
    }
    static int RecDate()
    {
        return ZorPlugInterface::UserDataServices->GetSQLIntegerValue(QStringLiteral("select RECDATE from CODEINFOTABLE"));
    }

    // What the login and the notice of the finish publication do: subscribe,
    // then request the tables once the servers say they are ready.
    void Start()
    {
        // A down notice left from earlier would satisfy the wait below at once, before this
        // subscription has been answered.
        ForgetNotices();
        Store().RequestQplInit();
        ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKNoticeDown, 0));
        // A failed ASSERT in here only returns from the helper. Callers wrap Start and
        // RequestTables in ASSERT_NO_FATAL_FAILURE so that the test itself stops too.
        RequestTables();
    }
    // Requests the tables and waits for the registration and for the
    // membership reply, the last one on the tables' reply thread.
    void RequestTables()
    {
        // Both baselines are taken before RegistData, because the replies may arrive before the
        // first wait begins; read later, they could already include them and the waits would run
        // out.
        const int before = checks;
        const qsizetype membershipReplies = MembershipReplies();
        Store().RegistData();
        ASSERT_TRUE(WaitUntil([&] { return checks > before; }, 60s));
        ASSERT_TRUE(WaitUntil([&] { return MembershipReplies() > membershipReplies; }, 60s));
    }
    qsizetype MembershipReplies() const
    {
        // Counts replies by the text of their debug line, so a change of that wording makes
        // RequestTables time out.
        return DebugLines().filter(QStringLiteral("板块成份表更新：")).size();
    }
    std::vector<int> Messages()
    {
        // Returns a copy made under the lock, so a test can walk it while the hook goes on adding
        // messages.
        std::lock_guard lock(mutex);
        return messages;
    }

    // Atomic because the hook may count on another thread while WaitUntil polls the value.
    std::atomic<int> checks = 0;
    std::mutex mutex;
    std::vector<int> messages;
};

TEST_F(HandshakeLiveTest, AFullRegistrationBuildsTheUniverseInTheTables)
{
    ASSERT_NO_FATAL_FAILURE(Start());

    // The counts are lower bounds and not exact figures, so the size of the market's list may vary
    // without breaking the test.
    EXPECT_GT(Count("SECURITIESCODETABLE"), 4500);
    EXPECT_GT(Count("SECURITIESDATATABLE"), 4500);
    EXPECT_GT(Count("MAINCODETYPELIST"), 10);
    // More memberships than securities with data means that, on average, a security belongs to
    // more than one board.
    EXPECT_GT(Count("CODETYPEDETAILLIST"), Count("SECURITIESDATATABLE"));
    const int tradeDate = Store().Handshake().ServerTradeDate();
    EXPECT_TRUE(QDate::fromString(QString::number(tradeDate), QStringLiteral("yyyyMMdd")).isValid()) << tradeDate;
    EXPECT_EQ(RecDate(), tradeDate);
    EXPECT_FALSE(Store().Handshake().IsCsh());
    // Shenzhen securities and their memberships carry their code numbers.
    EXPECT_GT(ZorPlugInterface::UserDataServices->GetSQLIntegerValue(
                  QStringLiteral("select count(*) from SECURITIESCODETABLE where MARKETTYPE < 10 and CODENUM > 1000000")),
              1000);
    // Counts memberships whose code number matches no security; one such orphan fails the test.
    // The cast makes both sides of the comparison integers.
    EXPECT_EQ(ZorPlugInterface::UserDataServices->GetSQLIntegerValue(
                  QStringLiteral("select count(*) from CODETYPEDETAILLIST d where not exists "
                                 "(select 1 from SECURITIESCODETABLE s where s.CODENUM = cast(d.CCODENUM as integer))")),
              0);
    // Flag 1 is a full list; the second start below logs 2, a list of changes.
    EXPECT_TRUE(WaitForDebugLine(QStringLiteral("代码登帐,更新标志：1")));
}

TEST_F(HandshakeLiveTest, ASecondStartRegistersOnlyTheChanges)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const int securities = Count("SECURITIESCODETABLE");
    const int memberships = Count("CODETYPEDETAILLIST");
    const int recDate = RecDate();

    // Only the tables are requested again, without a new subscription. The tables now hold a date,
    // so the reply carries changes, and as the market's list stays the same, the counts and the
    // date must not move.
    ASSERT_NO_FATAL_FAILURE(RequestTables());

    EXPECT_TRUE(WaitForDebugLine(QStringLiteral("代码登帐,更新标志：2")));
    EXPECT_EQ(Count("SECURITIESCODETABLE"), securities);
    EXPECT_EQ(Count("CODETYPEDETAILLIST"), memberships);
    EXPECT_EQ(RecDate(), recDate);
}

TEST_F(HandshakeLiveTest, AStartAndFinishCycleInitialisesAgain)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const int checksBefore = checks;
    // The notice of the first start must be gone, or the wait after the cycle would accept it.
    ForgetNotices();

    CallServer([](dataserver::DataServer& server) { server.marketServices().initialisation().runCycle(); });

    ASSERT_TRUE(WaitForDebugLine(QStringLiteral("开始初始化，切断服务器连接")));
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKNoticeDown, 0));
    const std::vector<int> sent = Messages();
    // The list also holds messages from before the cycle, so only its last two are compared. This
    // check must stay an ASSERT: stepping back two from the end of a shorter vector is undefined.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(std::vector<int>(sent.end() - 2, sent.end()), (std::vector<int>{MsgInitStarted, MsgInitFinished}));
    EXPECT_FALSE(Store().Handshake().IsCsh());

    ASSERT_NO_FATAL_FAILURE(RequestTables());
    EXPECT_GT(checks, checksBefore);
    EXPECT_GT(Count("SECURITIESCODETABLE"), 4500);
}

TEST_F(HandshakeLiveTest, TablesOfAnotherDayAreRetriedAndMatchingOnesCloseTheSplash)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The module has not read its tables yet: their date is not the server's.
    Store().ChkAndCloseCshForm();
    EXPECT_TRUE(WaitUntil([&] { return Store().Handshake().RetryPending(); }));

    // Hands the module the date stored in the table, which the registration took from the server.
    // With both dates equal, the next check sends the close message instead of planning a retry.
    Store().SetRecDate(RecDate());
    Store().ChkAndCloseCshForm();
    const std::vector<int> sent = Messages();
    // Searches the whole list, since other messages may come before or after this one.
    EXPECT_NE(std::find(sent.begin(), sent.end(), MsgCloseSplash), sent.end());
}

// The framework sends every subscription again to a restarted server: the
// initialisation's (the new server tells its state at once) and the quotes'.
TEST_F(HandshakeLiveTest, AfterAServerRestartEverySubscriptionComesBack)
{
    constexpr int Pufa = 600000;
    // This test never requests the tables, so the security is added by hand before its quote is
    // subscribed.
    Store().AddSecurity(10, Pufa, QStringLiteral("600000"), QStringLiteral("浦发银行"));
    Store().RequestQplInit();
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKNoticeDown, 0));
    // The key is the market type 10 followed by the code 600000.
    Store().SendNowData(0, QStringLiteral("10600000"), -1, false);
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockData, Pufa));

    // Both notices have already come once. After forgetting them and making no new request, the
    // waits below can only be met by subscriptions that were sent again.
    ForgetNotices();
    ASSERT_TRUE(RestartServer());

    EXPECT_TRUE(WaitForNotice(ZorCommandKey::CKNoticeDown, 0));
    EXPECT_TRUE(WaitForNotice(ZorCommandKey::CKStockData, Pufa));
}

}  // namespace
