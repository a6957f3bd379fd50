// History requests of every period against the stand-in market, replaying
// Monday 2024-06-17 held at its close: an empty, a stale and a current local
// file, older pages from the file and then from the server, past days.
#include "QuoteStore/files/LocatDBOper.h"

#include "HistoryFeedTestSupport.h"
#include "QuoteStore/files/QuoteStoreHisFiles.h"
#include "QuoteStore/quotes/BaseData.h"

#include "../minutes/HeldReplay.h"
#include "LiveMarket.h"
#include "TestCodes.h"

#include "ZorShare100/TimeUtil.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

#include <QDate>
#include <QFileInfo>

#include <algorithm>

namespace {

using namespace QuoteStore;
using ZorCommandKey::TChangeKey;

using quotestoretest::Shanghai;
using quotestoretest::Shenzhen;
using quotestoretest::ShanghaiIndex;
const QDate ReplayedMonday(2024, 6, 17);
using quotestoretest::Monday;
using quotestoretest::Friday;

using quotestoretest::DaysEndingOn;

// Takes off the mark that the oldest bar may carry, so marked and plain dates compare alike:
// NoOlderDataMark + 20240430 gives 20240430.
int Date(const THisDataItem& item)
{
    return static_cast<int>(item.Date % NoOlderDataMark);
}

// Server and store have to agree on what today is: the server's clock replays ReplayedMonday, and
// the store's record date is set to Monday with Friday as the one before it.
class HistoryFeedLiveTest : public QuoteStore::storetest::LiveMarket {
protected:
    void AdjustServer(dataserver::ServerConfig& config) override
    {
        QString error;
        const auto clock = dataserver::MarketClock::replay(dataserver::TradingCalendar::shipped(),
                                                           ReplayedMonday.toString(Qt::ISODate), 1, &error,
                                                           QuoteStore::storetest::HeldAtClose());
        // Reports the replay's own error text. The assertion leaves the function before the clock
        // is dereferenced.
        ASSERT_TRUE(clock) << error.toStdString();
        config.marketClock = *clock;
    }

    void SetUp() override
    {
        // The base comes first, because the file store and the securities below are built on
        // Store().
        LiveMarket::SetUp();
        files_ = std::make_unique<servicefakes::Assigned<TLocatDBOper>>(
            FLocatDB, std::make_shared<TLocatDBOper>(std::make_shared<TQuoteStoreHisFiles>(Store())));
        Store().AddSecurity(10, Shanghai, QStringLiteral("PFYH"), QStringLiteral("浦发银行"));
        Store().AddSecurity(0, Shenzhen, QStringLiteral("PAYH"), QStringLiteral("平安银行"));
        Store().AddSecurity(19, ShanghaiIndex, QStringLiteral("SZZS"), QStringLiteral("上证指数"));
        Store().SetRecDate(Monday);
        Store().SetLastRecDate(Friday);
    }

    void TearDown() override
    {
        // The file store works on Store(), so it is released before the base class takes its part
        // down.
        files_.reset();
        LiveMarket::TearDown();
    }

    // Looks the security up anew on each call, so a polling lambda reads the state of that moment.
    IHisData2Ptr History(int codeNum) const { return Store().LookUp(codeNum)->GetHisData2(); }
    // Sends the request and waits for the merge its reply makes.
    void RequestAndWait(int codeNum, THistoryPeriod period, bool olderPages = false)
    {
        // Drops earlier notices, since one left from a previous request would end the wait before
        // this reply has merged.
        ForgetNotices();
        // Demands that a server request really goes out, so this helper does not fit cases that
        // the local file answers alone. A failed ASSERT leaves only the helper, and the calling
        // test carries on.
        ASSERT_TRUE(Store().SendHistoryData(codeNum, period, -1, false, olderPages));
        ASSERT_TRUE(WaitForNotice(TChangeKey::CKHisData, codeNum));
    }

    std::unique_ptr<servicefakes::Assigned<TLocatDBOper>> files_;
};

TEST_F(HistoryFeedLiveTest, AnEmptyDayFileGetsDaysUpToThePreviousTradingDay)
{
    RequestAndWait(Shanghai, THistoryPeriod::Day);

    const THisData days = History(Shanghai)->GetDayHisData();
    ASSERT_EQ(days.size(), 450U);
    // The newest bar is Friday's although the market replays Monday: with no file to go by, the
    // reply stops at the previous trading day.
    EXPECT_EQ(Date(days.back()), Friday);
    EXPECT_GT(days.back().Close, 0);
    const THisDataInfo state = History(Shanghai)->GetDayHisInfo();
    EXPECT_FALSE(state.NoOlderData);
    // LoadYear is the year before the oldest bar. A first bar dated 20220801 gives 20220801 /
    // 10000 = 2022, so 2021 is expected. The unary plus hands the macro a plain value instead of a
    // reference to the field.
    EXPECT_EQ(+state.LoadYear, Date(days.front()) / 10000 - 1) << "stop bit 2 on the oldest bar";
    // Only receives the position found. The test cares that there is an entry, not where it
    // stands.
    int saveEntry = -1;
    EXPECT_TRUE(Store().Getindex(Shanghai, saveEntry)) << "queued for the saver";
}

TEST_F(HistoryFeedLiveTest, AStaleDayFileGetsTheMissingDaysUpToToday)
{
    // The file ends on 7 June, so the days of the following week and today's bar are what the
    // server has to supply.
    ASSERT_EQ(FLocatDB.get()->SaveHisDataToFile(Shenzhen, DaysEndingOn(20240607, 30), false, 0), TDaySaveResult::Saved);

    RequestAndWait(Shenzhen, THistoryPeriod::Day);

    const THisData days = History(Shenzhen)->GetDayHisData();
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(Date(days.back()), Monday);
    EXPECT_TRUE(History(Shenzhen)->GetDayHisInfo().UpToDate) << "stop bit 4 on today's bar";
    // Friday lies between the file's last day and today. Finding it shows that the gap was filled
    // and not just today's bar added.
    EXPECT_TRUE(std::any_of(days.begin(), days.end(), [](const THisDataItem& day) { return Date(day) == Friday; }));
    EXPECT_FLOAT_EQ(days.front().Close, 10.5F) << "the file's days kept";
}

TEST_F(HistoryFeedLiveTest, ACurrentDayFileAsksNothing)
{
    ASSERT_EQ(FLocatDB.get()->SaveHisDataToFile(Shanghai, DaysEndingOn(Friday, 30), false, 0), TDaySaveResult::Saved);

    // False means that no server request was sent. The 30 days of the file are still loaded, and
    // one notice announces them.
    EXPECT_FALSE(Store().SendHistoryData(Shanghai, THistoryPeriod::Day, -1, false, false));
    EXPECT_EQ(NoticeCount(TChangeKey::CKHisData, Shanghai), 1);
    EXPECT_EQ(History(Shanghai)->GetDayHisData().size(), 30U);
}

TEST_F(HistoryFeedLiveTest, OlderPagesComeFromTheFileAndThenFromTheServer)
{
    const THisData file = DaysEndingOn(Friday, 600);
    ASSERT_EQ(FLocatDB.get()->SaveHisDataToFile(Shanghai, file, false, 0), TDaySaveResult::Saved);
    EXPECT_FALSE(Store().SendHistoryData(Shanghai, THistoryPeriod::Day, -1, false, false));
    // The first request and this older page both come from the file, which is why both return
    // false. Together they have brought in 500 of its 600 days.
    EXPECT_FALSE(Store().SendHistoryData(Shanghai, THistoryPeriod::Day, -1, false, true));
    EXPECT_EQ(History(Shanghai)->GetDayHisData().size(), 500U);

    // The last page merges at once; the server's older days follow.
    EXPECT_TRUE(Store().SendHistoryData(Shanghai, THistoryPeriod::Day, -1, false, true));
    EXPECT_EQ(History(Shanghai)->GetDayHisData().size(), 600U);
    // Polls the size and not a notice, because the file page merged just before may have posted
    // one of its own.
    ASSERT_TRUE(WaitUntil([&] { return History(Shanghai)->GetDayHisData().size() > 600U; }));
    const THisData days = History(Shanghai)->GetDayHisData();
    EXPECT_GT(days.size(), 600U + 400U) << "the file's 600 and older days of the server";
    // Compares with the oldest day of the file, which shows that the server's days went in front
    // of it.
    EXPECT_LT(Date(days.front()), Date(file.front()));
    EXPECT_EQ(Date(days.back()), Friday);
}

TEST_F(HistoryFeedLiveTest, WeeksAndMonthsMergeIntoTheirBuckets)
{
    // Both periods run on the same security, and each has its own array, so the second pass is not
    // helped by the bars of the first.
    for (const THistoryPeriod period : {THistoryPeriod::Week, THistoryPeriod::Month}) {
        RequestAndWait(Shanghai, period);
        const IHisData2Ptr his = History(Shanghai);
        const THisData bars = period == THistoryPeriod::Week ? his->GetWeekHisData() : his->GetMonthHisData();
        ASSERT_GT(bars.size(), 20U) << static_cast<int>(period);
        EXPECT_EQ(Date(bars.back()), Monday) << "the running bucket dated today";
        // Compares through Date, because a mark on the oldest bar would make its raw number larger
        // than the later ones. Equal neighbours would pass, so this checks order and not
        // uniqueness.
        EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end(),
                                   [](const THisDataItem& a, const THisDataItem& b) { return Date(a) < Date(b); }));
    }
}

TEST_F(HistoryFeedLiveTest, StaleWeeksGetTheRecentAndTheOlderWeeks)
{
    // Both dates are Fridays. Up to the replayed Monday the weeks of 7, 14 and 17 June are
    // missing.
    const THisData stale{{20240524, 1, 1, 1, 1, 1, 1}, {20240531, 1, 1, 1, 1, 1, 1}};
    ASSERT_TRUE(FLocatDB.get()->SaveWeekHisDataFile(Shenzhen, stale));

    RequestAndWait(Shenzhen, THistoryPeriod::Week);
    // The first notice proves only that something merged. The 2 weeks of the file and the 3 newer
    // ones make 5, so a count above 20 is reached only when the older weeks have arrived too.
    ASSERT_TRUE(WaitUntil([&] { return History(Shenzhen)->GetWeekHisData().size() > 20U; }));
    const THisData weeks = History(Shenzhen)->GetWeekHisData();
    EXPECT_EQ(Date(weeks.back()), Monday);
    EXPECT_TRUE(std::any_of(weeks.begin(), weeks.end(), [](const THisDataItem& week) { return Date(week) == Friday; }));
}

TEST_F(HistoryFeedLiveTest, ACurrentMonthFileWithNothingOlderAsksNothing)
{
    // The mark on April says that nothing older exists, which leaves no reason to ask for older
    // months.
    const THisData months{{NoOlderDataMark + 20240430, 1, 1, 1, 1, 1, 1}, {20240531, 1, 1, 1, 1, 1, 1}};
    ASSERT_TRUE(FLocatDB.get()->SaveMonthHisDataFile(Shanghai, months));
    // Moves today back to 3 June before the request, so that the May bar, the last in the file,
    // counts as current.
    Store().SetRecDate(20240603);

    EXPECT_FALSE(Store().SendHistoryData(Shanghai, THistoryPeriod::Month, -1, false, false));
    EXPECT_EQ(NoticeCount(TChangeKey::CKHisData, Shanghai), 1);
}

TEST_F(HistoryFeedLiveTest, MinuteBarsReplaceTheHeldOnes)
{
    // Puts the index at 15:00:00, the close, before its minute bars are requested.
    Store().GetIndexData(ShanghaiIndex)->SetMoment(150000);
    ASSERT_TRUE(Store().SendHistoryData(ShanghaiIndex, THistoryPeriod::Min5, -1, false, false));
    ASSERT_TRUE(WaitUntil([&] { return History(ShanghaiIndex)->GetMinHisData().size() > 1000U; }));
    const THisData bars = History(ShanghaiIndex)->GetMinHisData();
    // 6171500 reads as 17 June, 15:00. The month has no leading zero because the date is a number.
    EXPECT_EQ(+bars.back().Date, 6171500U) << "mmddhhmm of the close";
}

TEST_F(HistoryFeedLiveTest, PastDaysOfAnIndexLandInTheMultiDayCache)
{
    // The macro is needed because a fatal failure inside the helper would otherwise not stop this
    // test.
    ASSERT_NO_FATAL_FAILURE(WriteTradingDays(ReplayedMonday));
    // Lays out the cache's past days before the request, so the replies have entries to fill.
    Store().AddMultIndexMinuteDate(ShanghaiIndex);

    Store().SendHQ_HisReal(ShanghaiIndex, 0, false, QStringLiteral("20240613,20240614"), -1);
    // The bus drops a notice while an equal one still waits, so a slow
    // reader may see one notice for both days: wait for the days themselves.
    const QString file = WorkFolder() + QStringLiteral("SecuData/Old/MultDay/Sh/000001.Dat2");
    ASSERT_TRUE(WaitUntil([&] {
        // Takes the cache into a local first, so that begin and end in the count belong to the
        // same list. The wait needs both the file on disk and the two loaded days.
        const TMultDayIndexData cached = Store().MultIndexMinuteData();
        return QFileInfo::exists(file) && std::count_if(cached.begin(), cached.end(), [](const auto& d) {
                   return d.Loaded != 0 && (d.Date == 20240613 || d.Date == Friday);
               }) == 2;
    }));
    EXPECT_GE(NoticeCount(TChangeKey::CKHisReal, ShanghaiIndex), 1);

    const TMultDayIndexData cached = Store().MultIndexMinuteData();
    for (const int date : {20240613, Friday}) {
        const auto day = std::find_if(cached.begin(), cached.end(), [&](const auto& d) { return d.Date == date; });
        ASSERT_NE(day, cached.end()) << date;
        EXPECT_NE(day->Loaded, 0) << date;
        // Slot 241 is the last minute of a 242-minute day counted from 0, so a price there shows
        // that the day came through to its close.
        EXPECT_GT(day->Items[241].Price, 0) << date;
        EXPECT_GT(day->Items[241].UpCount + day->Items[241].DownCount, 0) << date;
    }
}

// The multi-day chart of a stock: today and the nine trading days before it,
// each past day asked for by itself.
TEST_F(HistoryFeedLiveTest, PastDaysOfAStockFillTheMultiDayCache)
{
    constexpr int Moutai = 600519;
    Store().AddSecurity(10, Moutai, QStringLiteral("GZMT"), QStringLiteral("贵州茅台"));
    ASSERT_NO_FATAL_FAILURE(WriteTradingDays(ReplayedMonday));
    Store().AddMultStockMinuteDate(Moutai);
    QStringList dates;
    // The dates to request are read from the cache itself, so request and entries cannot differ.
    // The code check is needed because the cache is shared between stocks.
    for (const auto& day : Store().MultStockMinuteData())
        if (day.CodeNum == Moutai)
            dates.append(QString::number(day.Date));
    // Nine and not ten: today is not among the past days.
    ASSERT_EQ(dates.size(), 9);

    Store().SendHQ_HisReal(Moutai, 0, false, dates.join(u','), -1);
    const QString file = WorkFolder() + QStringLiteral("SecuData/Old/MultDay/Sh/600519.Dat");
    ASSERT_TRUE(WaitUntil([&] {
        const auto cached = Store().MultStockMinuteData();
        return QFileInfo::exists(file) && std::count_if(cached.begin(), cached.end(), [](const auto& d) {
                   // Counts entries of this stock only. All nine have to be loaded, so a single
                   // missing reply lets the wait run out.
                   return d.CodeNum == Moutai && d.Loaded != 0;
               }) == 9;
    }));
    EXPECT_GE(NoticeCount(TChangeKey::CKHisReal, Moutai), 1);

    for (const auto& day : Store().MultStockMinuteData()) {
        if (day.CodeNum != Moutai)
            continue;
        // Adds the day's date to failures in this pass, which would otherwise look the same for
        // all nine days.
        SCOPED_TRACE(day.Date);
        EXPECT_NE(day.Loaded, 0);
        EXPECT_GT(day.Items[0].Price, 0);
        EXPECT_GT(day.Items[241].Price, 0);
        EXPECT_GT(day.Items[241].Volume, 0);
    }
}

}  // namespace
