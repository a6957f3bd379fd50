// The other markets' files against the stand-in market, replaying a past
// trading day held at its close.
#include "QuoteStore/quotes/BaseData.h"

#include "../minutes/HeldReplay.h"
#include "LiveMarket.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataFields.h"
#include "classlib/DataPacket.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

#include "ZorShare100/TradeTime.h"

#include <QDate>

namespace {

using namespace QuoteStore;
using ZorCommandKey::CKHisData;
using ZorCommandKey::CKIndexData;
using ZorCommandKey::CKStockData;

// The request texts further down name the same securities as two digits of market and six of code;
// these numbers keep the first digit and the last six, so 31000700 is 3000700 and 61001003 is
// 6001003.
constexpr int HongKongStock = 3000700;  // HK00700
constexpr int HongKongIndex = 3800000;  // HSI
constexpr int Future = 5000001;         // IF2412
constexpr int Europe = 6001003;         // FTSE, whose files carry the prefix "60_"
const QString HongKongMinutes = QStringLiteral(R"(KTLV\GG\Minute\Latest\31_00700.Dat)");

class MultiMarketLiveTest : public QuoteStore::storetest::LiveMarket {
protected:
    void AdjustServer(dataserver::ServerConfig& config) override
    {
        QString error;
        // HeldAtClose answers 0 at the first reading and 24 hours at every later one, so the clock
        // has run past the replayed day as soon as it has started. Files then cover the whole day,
        // and no test depends on how long it takes.
        const auto clock = dataserver::MarketClock::replay(dataserver::TradingCalendar::shipped(),
                                                           storetest::ReplayedFriday.toString(Qt::ISODate), 1, &error,
                                                           QuoteStore::storetest::HeldAtClose());
        // Returns from this function before the empty clock would be dereferenced.
        ASSERT_TRUE(clock) << error.toStdString();
        config.marketClock = *clock;
    }

    void SetUp() override
    {
        LiveMarket::SetUp();
        // Files are matched to securities by market and code, so a security has to be added before
        // its file can have an effect. FTSE is added under its own market 61, although its files
        // say 60.
        Store().AddSecurity(31, HongKongStock, QStringLiteral("HK00700"), QStringLiteral("腾讯控股"));
        Store().AddSecurity(32, HongKongIndex, QStringLiteral("HSI"), QStringLiteral("恒生指数"));
        Store().AddSecurity(51, Future, QStringLiteral("IF2412"), QStringLiteral("沪深300指数期货2412"));
        Store().AddSecurity(61, Europe, QStringLiteral("FTSE"), QStringLiteral("英国富时100指数"));
        Store().SetRecDate(20240614);
        Store().SetLastRecDate(20240613);
    }

    IHisData2Ptr History(int codeNum) const { return Store().LookUp(codeNum)->GetHisData2(); }
    TStockMinuteItemsPtr Minutes(int codeNum) const { return Store().GetStockData(codeNum)->GetMinuteDataItems(); }
};

TEST_F(MultiMarketLiveTest, EachMarketsDayHistoryComesByItsFile)
{
    for (const int codeNum : {HongKongStock, HongKongIndex, Future, Europe}) {
        SCOPED_TRACE(codeNum);
        EXPECT_TRUE(Store().ReqDscHistoryData(codeNum, THistoryPeriod::Day, -1, false));
        // The request only starts the transfer; the history may be read once the notice has come.
        // A failed ASSERT ends the whole test, so the markets later in the list are then not
        // tried.
        ASSERT_TRUE(WaitForNotice(CKHisData, codeNum));
        const THisData days = History(codeNum)->GetDayHisData();
        ASSERT_FALSE(days.empty());
        // Matches the 250-day file, which ChooseDscDayFile picks while no history is held.
        EXPECT_LE(days.size(), 250u);
        EXPECT_EQ(days.back().Date, 20240614u);
        // The oldest bar may arrive with the mark added to its date; a smaller date here shows
        // that it was taken off before the history was stored.
        EXPECT_LT(days.front().Date, NoOlderDataMark);
        EXPECT_GT(days.back().Close, 0);
    }
}

TEST_F(MultiMarketLiveTest, FiveMinuteBarsReplaceTheMinutePeriodHistory)
{
    // A 15-minute period is served from the five-minute file too, and its bars land in the minute
    // history.
    EXPECT_TRUE(Store().ReqDscHistoryData(HongKongStock, THistoryPeriod::Min15, 31, false));
    ASSERT_TRUE(WaitForNotice(CKHisData, HongKongStock));
    const THisData bars = History(HongKongStock)->GetMinHisData();
    ASSERT_FALSE(bars.empty());
    // The key is month, day, hour and minute, so 6141500 / 10000 gives 614, the 14th of June.
    EXPECT_EQ(bars.back().Date / 10000, 614u);
    // Held up to the calendar day before the record date, the file has nothing newer.
    Store().SetRecDate(20240615);
    EXPECT_FALSE(Store().ReqDscHistoryData(HongKongStock, THistoryPeriod::Min5, 31, false));
    EXPECT_FALSE(Store().ReqDscHistoryData(HongKongStock, THistoryPeriod::Custom, 31, false));
}

TEST_F(MultiMarketLiveTest, TodaysMinutesOfAHongKongStock)
{
    Store().SendMinuteData(HongKongStock, -1);
    ASSERT_TRUE(WaitForNotice(CKStockData, HongKongStock));
    const TStockMinuteItemsPtr minutes = Minutes(HongKongStock);
    // The expected length is asked from the active trade time rather than written as a number,
    // since the slot count depends on the market's trading hours.
    const int slotCount = ZorShare100::GTradeTimeFactory().GetActiveTradeTime()->GetTimeCount();
    ASSERT_EQ(minutes->size(), size_t(slotCount));
    EXPECT_GT(minutes->front().Price, 0);
    EXPECT_TRUE(Store().GetStockData(HongKongStock)->GetHaveData());
}

TEST_F(MultiMarketLiveTest, SnapshotsOfAFutureAndAnInternationalIndex)
{
    Store().SendNowData(0, QStringLiteral("51000001"), 51, false);
    Store().SendNowData(0, QStringLiteral("61001003"), 61, false);
    ASSERT_TRUE(WaitForNotice(CKStockData, Future));
    // The future reports as a stock and the international index as an index, so each has its own
    // notice and its own record to read.
    ASSERT_TRUE(WaitForNotice(CKIndexData, Europe));
    EXPECT_GT(Store().GetStockData(Future)->GetNowData().NowPrice, 0);
    EXPECT_GT(Store().GetIndexData(Europe)->GetNowData().NowPrice, 0);
    EXPECT_GT(Store().GetIndexData(Europe)->GetNowData().PrevClose, 0);
}

// Hong Kong codes in a request text find their securities, whose snapshots
// come by file.
TEST_F(MultiMarketLiveTest, SnapshotsOfHongKongCodesComeByTheirFiles)
{
    // The market argument is -1 here, so the market has to come from the leading 31 or 32 of the
    // text.
    Store().SendNowData(0, QStringLiteral("31000700"), -1, false);
    Store().SendNowData(0, QStringLiteral("32800000"), -1, false);
    ASSERT_TRUE(WaitForNotice(CKStockData, HongKongStock));
    ASSERT_TRUE(WaitForNotice(CKIndexData, HongKongIndex));
    EXPECT_GT(Store().GetStockData(HongKongStock)->GetNowData().NowPrice, 0);
    EXPECT_GT(Store().GetIndexData(HongKongIndex)->GetNowData().NowPrice, 0);
}

// A minute file of a stock whose prices are all price, up to the time last.
QByteArray MinuteFile(QTime last, double price)
{
    // These are the four columns that ReadDscStockMinutes is given in its own tests; price fills
    // both Price and AvePrice.
    classlib::DataPacket packet;
    packet.fields = {{QStringLiteral("Date"), classlib::FieldType::DateTime},
                     {QStringLiteral("Price"), classlib::FieldType::Float},
                     {QStringLiteral("AvePrice"), classlib::FieldType::Float},
                     {QStringLiteral("Volume"), classlib::FieldType::Float}};
    // Both ends are included, so a last of 10:00 gives 31 rows. It must lie before 23:59, because
    // QTime wraps at midnight and the loop would start over.
    for (QTime time(9, 30); time <= last; time = time.addSecs(60))
        packet.rows.push_back({classlib::toDelphiDateTime(QDateTime(storetest::ReplayedFriday, time, classlib::chinaZone())), price, price, 100.0});
    return classlib::writeDataPacket(packet);
}

// Every newer file is applied, so the chart follows the market; a file no
// newer than the one applied only tells the windows again.
TEST_F(MultiMarketLiveTest, EveryNewerMinuteFileIsApplied)
{
    // The file is handed straight to the receiving method, so the result can be checked without
    // waiting. 10:00 is 30 minutes after 09:30 and thus slot 30, and the moment is kept as hhmmss.
    Store().ReciveDscMinuteData(HongKongMinutes, {}, MinuteFile(QTime(10, 0), 300), true);
    EXPECT_FLOAT_EQ(Minutes(HongKongStock)->at(30).Price, 300.0F);
    EXPECT_EQ(Store().GetStockData(HongKongStock)->GetMoment(), 100000);

    Store().ReciveDscMinuteData(HongKongMinutes, {}, MinuteFile(QTime(10, 5), 301), true);
    EXPECT_FLOAT_EQ(Minutes(HongKongStock)->at(35).Price, 301.0F);
    EXPECT_EQ(Store().GetStockData(HongKongStock)->GetMoment(), 100500);

    // This file ends at 10:01, before the 10:05 already applied, so its 302 must not replace the
    // 301 held in slot 30. It still raises the third notice counted below.
    Store().ReciveDscMinuteData(HongKongMinutes, {}, MinuteFile(QTime(10, 1), 302), true);
    EXPECT_FLOAT_EQ(Minutes(HongKongStock)->at(30).Price, 301.0F);
    EXPECT_EQ(NoticeCount(CKStockData, HongKongStock), 3);
}

TEST_F(MultiMarketLiveTest, ADamagedOrStrayFileChangesNothing)
{
    THisDataItem held{};
    held.Date = 6131500;
    // One bar is held beforehand, so a damaged file that cleared the history would show as a size
    // of 0.
    History(HongKongStock)->SetMinHisData({held});
    Store().ReciveDscKLine5MinData(QStringLiteral(R"(KTLV\GG\KLine\20D5M\31_00700.Dat)"), {}, "damaged", true);
    EXPECT_EQ(History(HongKongStock)->GetMinHisData().size(), 1u);
    // Matches the fixed opening of the log line; the error text that follows it is left open.
    EXPECT_EQ(DebugLines()
                  .filter(QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->ReciveDscKLine5MinData 多市场5分钟历史数据错误!错误信息:"))
                  .size(),
              1);

    // A well-formed file for a code that was not added, then a damaged one for an unknown code,
    // then a damaged one for a known stock: none may raise a stock notice or mark data as held.
    Store().ReciveDscMinuteData(QStringLiteral(R"(KTLV\GG\Minute\Latest\31_09999.Dat)"), {},
                                MinuteFile(QTime(10, 0), 1), true);
    Store().ZX_DscNowRecv(QStringLiteral("60_NOSUCH.Dat"), {}, "damaged", true);
    Store().ReciveDscMinuteData(HongKongMinutes, {}, "damaged", true);
    EXPECT_EQ(NoticeCount(CKStockData), 0);
    EXPECT_FALSE(Store().GetStockData(HongKongStock)->GetHaveData());
}

}  // namespace
