// Today's minute series, the call auction and the multi-day cache against the
// stand-in market, replaying a past trading day held at its close.
#include "QuoteStore/quotes/BaseData.h"

#include "LiveMarket.h"
#include "TestCodes.h"
#include "HeldReplay.h"

#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

#include <QDate>
#include <QFileInfo>

namespace {

using namespace QuoteStore;

using quotestoretest::Shanghai;
using quotestoretest::Shenzhen;
using quotestoretest::ShanghaiIndex;

class MinuteFeedLiveTest : public QuoteStore::storetest::LiveMarket {
protected:
    void AdjustServer(dataserver::ServerConfig& config) override
    {
        QString error;
        // The time source gives 0 once and a full day from then on, so the replayed day is already
        // over for the requests and the series can be expected whole.
        const auto clock = dataserver::MarketClock::replay(dataserver::TradingCalendar::shipped(),
                                                           storetest::ReplayedFriday.toString(Qt::ISODate),
                                                           1, &error, QuoteStore::storetest::HeldAtClose());
        // Leaves the function before the empty clock would be dereferenced.
        ASSERT_TRUE(clock) << error.toStdString();
        config.marketClock = *clock;
    }

    void SetUp() override
    {
        LiveMarket::SetUp();
        Store().AddSecurity(10, Shanghai, QStringLiteral("PFYH"), QStringLiteral("浦发银行"));
        Store().AddSecurity(0, Shenzhen, QStringLiteral("PAYH"), QStringLiteral("平安银行"));
        Store().AddSecurity(19, ShanghaiIndex, QStringLiteral("SZZS"), QStringLiteral("上证指数"));
    }
};

TEST_F(MinuteFeedLiveTest, TodaysSeriesOfAStockAndAnIndexComeWhole)
{
    // The stock is asked for through ReqMinuteData and the index through SendMinuteData, so both
    // ways in are covered.
    Store().ReqMinuteData(Shanghai, -1);
    Store().SendMinuteData(ShanghaiIndex, -1);

    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockData, Shanghai));
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKIndexData, ShanghaiIndex));
    const TStockMinuteItemsPtr stock = Store().GetStockData(Shanghai)->GetMinuteDataItems();
    ASSERT_EQ(stock->size(), 242U);
    // A price in the last slot shows that the series was filled to its end and not merely given
    // its full length.
    EXPECT_GT(stock->back().Price, 0);
    EXPECT_GE(stock->back().Volume, stock->front().Volume);
    const TIndexMinuteItemsPtr index = Store().GetIndexData(ShanghaiIndex)->GetMinuteDataItems();
    ASSERT_EQ(index->size(), 242U);
    EXPECT_GT(index->back().UpCount + index->back().DownCount, 0);
}

TEST_F(MinuteFeedLiveTest, TheSeriesUpToTheClockStopsAtTheCompositeIndexsMoment)
{
    // The index's moment has to be set before the request, as it limits the series. The server's
    // clock stands at the close, so without this limit more than the 31 minutes would be on offer.
    Store().GetIndexData(ShanghaiIndex)->SetMoment(100000);
    Store().SendMultStockMinuteData(Shenzhen, -1);

    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockData, Shenzhen));
    EXPECT_EQ(Store().GetStockData(Shenzhen)->GetMinuteDataItems()->size(), 31U);  // 09:30 to 10:00
}

TEST_F(MinuteFeedLiveTest, TheCurrentSecuritysCallAuctionFillsItsHundredSteps)
{
    // The stock is made the current one before the request; the auction of another security is not
    // covered here.
    Store().SetCurCodeNum(QString::number(Shanghai));
    Store().SendJHJJData(Shanghai, -1);

    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CK_CALLAUCTION, Shanghai));
    const TStockJHJJDataPtr auction = Store().GetStockData(Shanghai)->GetMinuteData()->GetJHJJDataItems();
    ASSERT_EQ(auction->size(), 100U);
    EXPECT_GT(auction->back().Price, 0);
    EXPECT_GT(auction->back().Volume, 0);
}

TEST_F(MinuteFeedLiveTest, TheMultiDayCacheTakesTheCalendarsDaysAndKeepsThemInItsFile)
{
    // A fatal failure inside a helper returns from the helper alone, so this macro is needed to
    // end the test as well.
    ASSERT_NO_FATAL_FAILURE(WriteTradingDays(storetest::ReplayedFriday));
    const auto days = dataserver::TradingCalendar::shipped().tradingDays(storetest::ReplayedFriday.addMonths(-1), storetest::ReplayedFriday);
    ASSERT_TRUE(days);
    // Dates are kept as yyyymmdd numbers: 14 June 2024 is 2024 * 10000 + 6 * 100 + 14 = 20240614.
    Store().SetRecDate(storetest::ReplayedFriday.year() * 10000 + storetest::ReplayedFriday.month() * 100 + storetest::ReplayedFriday.day());

    Store().AddMultStockMinuteDate(Shanghai);
    const TMultDayStockData cached = Store().MultStockMinuteData();
    ASSERT_EQ(cached.size(), 9U);
    // Entry 0 from the end is the replayed Friday itself, so entry 1 is the trading day before it.
    // The cache starts there and runs back in time, leaving out the record date.
    const QDate newest = days->rbegin()[1];
    EXPECT_EQ(cached.front().Date, newest.year() * 10000 + newest.month() * 100 + newest.day());
    EXPECT_LT(cached.back().Date, cached.front().Date);

    Store().SaveMultMinuteStockData(Shanghai);
    // The file holds 6528 bytes for each cached day, 58752 for the nine. Saving has to come before
    // the load below, which reads this file.
    EXPECT_EQ(QFileInfo(WorkFolder() + QStringLiteral("SecuData/Old/MultDay/Sh/600000.Dat")).size(), 9 * 6528);
    EXPECT_TRUE(Store().LoadMultstockMinuteDate(Shanghai));
}

}  // namespace
