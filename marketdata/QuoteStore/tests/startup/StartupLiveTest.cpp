// The data centre's start against the stand-in market: the login's base
// initialisation, the handshake, the registration, the rebuild of the full
// universe and a live quote.
#include "LiveMarket.h"
#include "TestCodes.h"

#include "QuoteStore/handshake/Handshake.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/startup/DataInitRolesDM.h"

#include <gtest/gtest.h>

using namespace QuoteStore;
using namespace std::chrono_literals;

namespace {

using quotestoretest::Pufa;

class StartupLiveTest : public QuoteStore::storetest::LiveMarket {
protected:
    void SetUp() override
    {
        LiveMarket::SetUp();
        InitDataInitRolesDM();
        ConnectHandshake(Store());
    }
    void TearDown() override
    {
        FreeDataInitRolesDM();
        LiveMarket::TearDown();
    }

    static int Count(const char* table)
    {
        return ZorPlugInterface::UserDataServices->GetSQLIntegerValue(
            QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table)));
    }
};

TEST_F(StartupLiveTest, TheLoginsStartBuildsTheFullUniverseAndItsQuotesGoLive)
{
    // The login: the base initialisation over the still empty tables, then
    // the subscription to the servers' initialisation.
    RunLoginBaseInit();
    QuoteStore5->RequestQplInit();
    ASSERT_TRUE(DataInitRolesDM->BaseDone());
    EXPECT_EQ(Store().StockList.GetCount(), 0);

    // The finish publication's notice asks for the tables (the notices are
    // recorded here, not delivered).
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKNoticeDown, 0));
    Store().RegistData();

    // The registration asks for the full check, which finds the server's
    // trading day newer than the tables the objects were built from.
    ASSERT_TRUE(WaitUntil([&] { return Store().StockList.GetCount() > 4500; }, 60s));
    EXPECT_EQ(Store().StockList.GetCount() + Store().IndexList.GetCount(), Count("SECURITIESCODETABLE"));
    EXPECT_EQ(Store().GetRecDate(), Store().Handshake().ServerTradeDate());
    EXPECT_EQ(Store().GetStockData(Pufa)->CodeName, QStringLiteral("浦发银行"));
    EXPECT_GT(Store().GetStockData(Pufa)->PrevClose, 0);
    EXPECT_GT(Store().IndexList.GetCount(), 0);
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKCSH, 0)) << "the check ends";

    Store().SendNowData(0, QStringLiteral("10600000"), -1, false);
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockData, Pufa));
    EXPECT_GT(Store().GetStockData(Pufa)->GetNowData().NowPrice, 0);
    EXPECT_TRUE(DebugLines().filter(QStringLiteral("RunBaseCsh 发生错误")).isEmpty());
}

}  // namespace
