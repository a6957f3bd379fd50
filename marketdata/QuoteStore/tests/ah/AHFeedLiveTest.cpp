// The A+H feed against the stand-in market, replaying a past trading day.
#include "QuoteStore/minutes/HongKongSlots.h"
#include "QuoteStore/quotes/BaseData.h"

#include "../support/LiveMarket.h"

#include "dataserver/market/MarketClock.h"
#include "dataserver/market/TradingCalendar.h"

namespace {

using namespace QuoteStore;

constexpr int IcbcHongKong = 3001398;  // the Hong Kong share of 601398, market type 30
constexpr int ShanghaiIndex = 1;

class AHFeedLiveTest : public QuoteStore::testing::LiveMarket {
protected:
    void AdjustServer(dataserver::ServerConfig& config) override
    {
        QString error;
        const auto clock = dataserver::MarketClock::replay(dataserver::TradingCalendar::shipped(),
                                                           QStringLiteral("2024-06-14"),
                                                           dataserver::MarketClock::fastestReplay, &error);
        ASSERT_TRUE(clock) << error.toStdString();
        config.marketClock = *clock;
    }

    void SetUp() override
    {
        LiveMarket::SetUp();
        Store().AddSecurity(30, IcbcHongKong, QStringLiteral("HK01398"), QStringLiteral("工商银行"));
        Store().AddSecurity(19, ShanghaiIndex, QStringLiteral("SZZS"), QStringLiteral("上证指数"));
        Store().GetIndexData(ShanghaiIndex)->SetMoment(150000);
    }

    std::shared_ptr<TStockData> Pair() const { return Store().GetStockData(IcbcHongKong); }
};

TEST_F(AHFeedLiveTest, TheHongKongSeriesKeepsItsNewestMinute)
{
    Store().ReqMinuteData(IcbcHongKong, -1);

    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockData, IcbcHongKong));
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKGridData, -1));
    const TStockMinuteItemsPtr minutes = Pair()->GetMinuteDataItems();
    ASSERT_FALSE(minutes->empty());
    const int newestSlot = HKMomentToOffset(Pair()->GetMoment());
    ASSERT_GT(newestSlot, 150);
    EXPECT_EQ(static_cast<int>(minutes->size()), newestSlot + 1);
    EXPECT_GT(minutes->back().Price, 0);
}

TEST_F(AHFeedLiveTest, DealsOfBothRequestsReachThePair)
{
    Store().SendAHStockDealData(IcbcHongKong, -1);
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockData, IcbcHongKong));
    const TDealDataListPtr deals = Pair()->GetDealData();
    ASSERT_FALSE(deals->empty());
    EXPECT_GT(deals->back().Price, 0);

    ForgetNotices();
    Store().SendAHStockDealExData(IcbcHongKong, -1);
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockData, IcbcHongKong));
    EXPECT_FALSE(Pair()->GetDealData()->empty());
}

TEST_F(AHFeedLiveTest, ASubscribedSnapshotUpdatesThePair)
{
    Store().SendAHNowData(0, QStringLiteral("30001398"), 30, false);
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockData, IcbcHongKong));
    EXPECT_GT(Pair()->GetNowData().NowPrice, 0);
}

}  // namespace
