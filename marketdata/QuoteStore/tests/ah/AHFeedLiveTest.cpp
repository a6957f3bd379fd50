// The A+H feed against the stand-in market, its clock held on a past trading
// day after Hong Kong's close.
#include "QuoteStore/minutes/detail/HongKongSlots.h"
#include "QuoteStore/quotes/BaseData.h"

#include "LiveMarket.h"
#include "TestCodes.h"

#include "classlib/ChinaClock.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

namespace {

using namespace QuoteStore;

constexpr int IcbcHongKong = 3001398;  // the Hong Kong share of 601398, market type 30
using quotestoretest::ShanghaiIndex;

// China time held at one moment while it lives.
class HeldChinaTime {
public:
    // The lambda owns a copy of the moment and returns it at each call, so China time stands still
    // however long a test waits.
    explicit HeldChinaTime(const QDateTime& moment) { classlib::setChinaClock([moment] { return moment; }); }
    ~HeldChinaTime() { classlib::setChinaClock({}); }
    HeldChinaTime(const HeldChinaTime&) = delete;
    HeldChinaTime& operator=(const HeldChinaTime&) = delete;
};

// Runs A+H requests through a whole live market and waits for the notices that tell of the stored
// reply.
class AHFeedLiveTest : public QuoteStore::storetest::LiveMarket {
protected:
    // A replay ends at the mainland close, before Hong Kong's: the market runs
    // on China time, held.
    void AdjustServer(dataserver::ServerConfig& config) override
    {
        config.marketClock = dataserver::MarketClock(dataserver::TradingCalendar::shipped());
    }

    void SetUp() override
    {
        LiveMarket::SetUp();
        Store().AddSecurity(30, IcbcHongKong, QStringLiteral("HK01398"), QStringLiteral("工商银行"));
        Store().AddSecurity(19, ShanghaiIndex, QStringLiteral("SZZS"), QStringLiteral("上证指数"));
        // The A+H minute request text stays empty while the Shanghai index has no moment, so the
        // index needs one before a minute series is asked for.
        Store().GetIndexData(ShanghaiIndex)->SetMoment(150000);
    }

    std::shared_ptr<TStockData> Pair() const { return Store().GetStockData(IcbcHongKong); }

    // Built with the fixture, before SetUp runs, so the clock is already held at 16:30 when the
    // market starts.
    HeldChinaTime afterHongKongClose_{QDateTime(QDate(2024, 6, 14), QTime(16, 30), classlib::chinaZone())};
};

TEST_F(AHFeedLiveTest, TheHongKongSeriesKeepsItsNewestMinute)
{
    Store().ReqMinuteData(IcbcHongKong, -1);

    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockData, IcbcHongKong));
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKGridData, -1));
    const TStockMinuteItemsPtr minutes = Pair()->GetMinuteDataItems();
    ASSERT_FALSE(minutes->empty());
    // Slots count from 0, so a series that reaches the last slot holds as many items as the day
    // has slots.
    const int newestSlot = HKMomentToOffset(Pair()->GetMoment());
    EXPECT_EQ(newestSlot, HKLastSlot);
    EXPECT_EQ(minutes->size(), static_cast<std::size_t>(HKDaySlots));
    EXPECT_GT(minutes->back().Price, 0);
}

TEST_F(AHFeedLiveTest, DealsOfBothRequestsReachThePair)
{
    Store().SendAHStockDealData(IcbcHongKong, -1);
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockData, IcbcHongKong));
    const TDealDataListPtr deals = Pair()->GetDealData();
    ASSERT_FALSE(deals->empty());
    EXPECT_GT(deals->back().Price, 0);

    // The second request raises the same notice for the same pair; without this the wait below
    // could be met by the first reply.
    ForgetNotices();
    Store().SendAHStockDealExData(IcbcHongKong, -1);
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockData, IcbcHongKong));
    EXPECT_FALSE(Pair()->GetDealData()->empty());
}

TEST_F(AHFeedLiveTest, ASubscribedSnapshotUpdatesThePair)
{
    // The text is the market type followed by the six-digit code: 30 and 001398.
    Store().SendAHNowData(0, QStringLiteral("30001398"), 30, false);
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockData, IcbcHongKong));
    EXPECT_GT(Pair()->GetNowData().NowPrice, 0);
}

}  // namespace
