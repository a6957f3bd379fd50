// The decision of a chart's history request, period by period, with the
// requests recorded instead of sent.
#include "QuoteStore/historyfeed/detail/HistoryRequests.h"

#include "HistoryFeedTestSupport.h"

#include "QuoteStore/files/LocatDBOper.h"
#include "QuoteStore/files/QuoteStoreHisFiles.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ModuleTestSupport.h"
#include "TestCodes.h"

#include "ZorShare100/TimeUtil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using namespace QuoteStore;
using ZorCommandKey::TChangeKey;
using TSent = std::pair<QString, QString>;

using quotestoretest::Shanghai;
using quotestoretest::Shenzhen;
using quotestoretest::ShanghaiIndex;
// The leading 3 is not the market type. The fixture lists these two with types 30 and 33, so
// requests name them 30000700 and 33001211.
constexpr int ShanghaiAH = 3000700;
constexpr int ShenzhenAH = 3001211;
using quotestoretest::Monday;
using quotestoretest::Friday;
// One trading day short of the fixture's previous trading day, so a file that ends here is stale.
constexpr int Thursday = 20240613;

using quotestoretest::DaysEndingOn;

// Runs THistoryRequests against a real store and day files in a temporary folder. What would be
// sent lands in sent as a role and its params, and notices are counted through the module, so a
// test can tell a request from a mere notice.
class HistoryRequestsTest : public ::testing::Test {
protected:
    HistoryRequestsTest()
    {
        // A weekend lies between the two dates, so the previous trading day cannot be had by
        // taking one from today.
        module.store->SetRecDate(Monday);
        module.store->SetLastRecDate(Friday);
    }

    const std::vector<TSent>& Sent() const { return sent; }
    // Counts from the start of the test and is not reset, so a second notice for the same code
    // reads as 2.
    int HisDataNotices(int codeNum) const
    {
        const auto notices = module.notices->notices();
        return static_cast<int>(std::count(notices.begin(), notices.end(), std::pair(TChangeKey::CKHisData, codeNum)));
    }
    void SaveDayFile(int codeNum, const THisData& items) { ASSERT_EQ(FLocatDB.get()->SaveHisDataToFile(codeNum, items, false, 0), TDaySaveResult::Saved); }
    IHisData2Ptr History(int codeNum) const { return module.store->GetStockData(codeNum)->GetHisData2(); }
    // In these tests the result is true exactly when the call recorded a request; a notice may
    // come with either result.
    bool Request(int codeNum, THistoryPeriod period, bool olderPages = false)
    {
        return requests.RequestHistoryData(codeNum, period, -1, olderPages);
    }

    // The order of the members matters, as they are built from top to bottom: paths needs folder,
    // codes and files need module, and requests needs both module and sent.
    QTemporaryDir folder;
    QuoteStore::storetest::PublishedModule module{{{10, Shanghai, "PFYH"},
                                     {0, Shenzhen, "PAYH"},
                                     {19, ShanghaiIndex, "SZZS"},
                                     {30, ShanghaiAH, "TX"},
                                     {33, ShenzhenAH, "BYD"}}};
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder.path())};
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes{ZorPlugInterface::CodeNumServices, module.store};
    servicefakes::Assigned<TLocatDBOper> files{
        FLocatDB, std::make_shared<TLocatDBOper>(std::make_shared<TQuoteStoreHisFiles>(*module.store))};
    std::vector<TSent> sent;
    THistoryRequests requests{*module.store,
                              [this](const QString& role, const QString& params) { sent.emplace_back(role, params); }};
};

TEST_F(HistoryRequestsTest, NoHistoryAnywhereAsksForDaysUpToThePreviousTradingDay)
{
    struct TCase {
        int codeNum;
        TSent expected;
    };
    // The params are a base date, a count backwards and the security, written as market type and
    // six-digit code. Shenzhen has type 0, hence 0000001. The base date is Friday, the previous
    // trading day, and not Monday.
    const TCase cases[] = {
        {Shanghai, {QStringLiteral("QPL_HQ_His_DAYCOUNT"), QStringLiteral("20240614|-450|10600000")}},
        {Shenzhen, {QStringLiteral("QPL_HQ_His_DAYCOUNT"), QStringLiteral("20240614|-450|0000001")}},
        {ShanghaiAH, {QStringLiteral("QPL_HQ_AHHIS_DAYCOUNT"), QStringLiteral("20240614|-450|30000700")}},
        {ShenzhenAH, {QStringLiteral("QPL_HQ_SZAHHIS_DAYCOUNT"), QStringLiteral("20240614|-450|33001211")}},
    };
    for (const TCase& c : cases) {
        // The cases share one fixture, so what the last one sent has to go first.
        sent.clear();
        EXPECT_TRUE(Request(c.codeNum, THistoryPeriod::Day)) << c.codeNum;
        EXPECT_EQ(Sent(), std::vector<TSent>{c.expected}) << c.codeNum;
        EXPECT_EQ(HisDataNotices(c.codeNum), 0) << c.codeNum;
    }
}

TEST_F(HistoryRequestsTest, AFileUpToThePreviousTradingDayIsCurrentAndStaysSo)
{
    SaveDayFile(Shanghai, DaysEndingOn(Friday, 20));

    EXPECT_FALSE(Request(Shanghai, THistoryPeriod::Day));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(HisDataNotices(Shanghai), 1);
    EXPECT_TRUE(History(Shanghai)->GetDayHisInfo().UpToDate);

    // Being current does not silence the request: asking again sends nothing but still gives a
    // notice, the second in total.
    EXPECT_FALSE(Request(Shanghai, THistoryPeriod::Day));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(HisDataNotices(Shanghai), 2);
}

TEST_F(HistoryRequestsTest, AStaleFileAsksForTheMissingDaysByRange)
{
    SaveDayFile(Shanghai, DaysEndingOn(Thursday, 20));

    EXPECT_TRUE(Request(Shanghai, THistoryPeriod::Day));
    // The range starts on the last held day, Thursday, and runs to today, and the role changes
    // from the count one to the range one. No notice is given while the days are still missing.
    EXPECT_EQ(Sent(), (std::vector<TSent>{{QStringLiteral("QPL_HQ_His"), QStringLiteral("20240613|20240617|10600000")}}));
    EXPECT_EQ(HisDataNotices(Shanghai), 0);
}

TEST_F(HistoryRequestsTest, TodaysBarIsNotTheNewestHeldDay)
{
    THisData held = DaysEndingOn(Thursday, 5);
    held.push_back({static_cast<std::uint32_t>(Monday), 10, 11, 9, 10.5F, 1e6F, 1e5F});
    EXPECT_EQ(NewestDateBefore(held, Monday), Thursday);
    // With only today's bar held there is no earlier day, and the result is 0.
    EXPECT_EQ(NewestDateBefore({held.back()}, Monday), 0);
    // The mark has to be taken off the date before it is returned.
    held.front().Date = held.front().Date + NoOlderDataMark;
    EXPECT_EQ(NewestDateBefore({held.front()}, Monday), +held.front().Date - static_cast<int>(NoOlderDataMark));
}

TEST_F(HistoryRequestsTest, OlderPagesComeFromTheFileBeforeTheServer)
{
    const THisData file = DaysEndingOn(Friday, 600);
    SaveDayFile(Shanghai, file);
    ASSERT_FALSE(Request(Shanghai, THistoryPeriod::Day));
    // Bars come from the file in pages of 250, newest first. Of 600 bars the first request loads
    // 250, the next brings 500, and the third finds only 100 more.
    ASSERT_EQ(History(Shanghai)->GetDayHisData().size(), 250U);

    EXPECT_FALSE(Request(Shanghai, THistoryPeriod::Day, true));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(History(Shanghai)->GetDayHisData().size(), 500U);

    EXPECT_TRUE(Request(Shanghai, THistoryPeriod::Day, true));
    EXPECT_EQ(History(Shanghai)->GetDayHisData().size(), 600U);
    // The last page fell short, so the server is asked to go on backwards from the oldest bar in
    // the file.
    const QString oldest = QString::number(+file.front().Date);
    EXPECT_EQ(Sent(), (std::vector<TSent>{{QStringLiteral("QPL_HQ_His_DAYCOUNT"), oldest + QStringLiteral("|-450|10600000")}}));

    // The getter returns a copy, so the changed state has to be set back to take effect.
    THisDataInfo state = History(Shanghai)->GetDayHisInfo();
    state.NoOlderData = true;
    History(Shanghai)->SetDayHisInfo(state);
    EXPECT_FALSE(Request(Shanghai, THistoryPeriod::Day, true));
    EXPECT_EQ(Sent().size(), 1U) << "nothing older anywhere";
}

TEST_F(HistoryRequestsTest, AnEmptyWeekOrMonthArrayAsksForAYearAndAHalfWithoutANotice)
{
    struct TCase {
        int codeNum;
        THistoryPeriod period;
        const char* role;
        const char* params;
    };
    // Unlike the request for days, the base date here is today, Monday, and not the previous
    // trading day.
    const TCase cases[] = {
        {Shanghai, THistoryPeriod::Week, "QPL_HQ_HIS_WEEK_DAYCOUNT", "20240617|-450|10600000"},
        {Shenzhen, THistoryPeriod::Week, "QPL_HQ_SZHIS_WEEK_DAYCOUNT", "20240617|-450|0000001"},
        {ShanghaiAH, THistoryPeriod::Week, "QPL_HQ_SHAHHis_WEEK_DAYCOUNT", "20240617|-450|30000700"},
        {Shanghai, THistoryPeriod::Month, "QPL_HQ_HIS_MONTH_DAYCOUNT", "20240617|-450|10600000"},
        {ShenzhenAH, THistoryPeriod::Month, "QPL_HQ_SZAHHis_Month_DAYCOUNT", "20240617|-450|33001211"},
    };
    for (const TCase& c : cases) {
        sent.clear();
        EXPECT_TRUE(Request(c.codeNum, c.period)) << c.role;
        EXPECT_EQ(Sent(), (std::vector<TSent>{{QString::fromLatin1(c.role), QString::fromLatin1(c.params)}}));
        EXPECT_EQ(HisDataNotices(c.codeNum), 0) << c.role;
    }
}

TEST_F(HistoryRequestsTest, StaleWeeksAskForTheRangeAndForOlderWeeks)
{
    const THisData weeks{{20240524, 1, 1, 1, 1, 1, 1}, {20240531, 1, 1, 1, 1, 1, 1}};
    ASSERT_TRUE(FLocatDB.get()->SaveWeekHisDataFile(Shanghai, weeks));

    EXPECT_TRUE(Request(Shanghai, THistoryPeriod::Week));
    // One call sends two requests: a range from the newest held week up to today, then a count
    // backwards from the oldest held week. Stale days send only the range.
    EXPECT_EQ(Sent(), (std::vector<TSent>{{QStringLiteral("QPL_HQ_HIS_WEEK"), QStringLiteral("20240531|20240617|10600000")},
                                          {QStringLiteral("QPL_HQ_HIS_WEEK_DAYCOUNT"), QStringLiteral("20240524|-450|10600000")}}));
    EXPECT_EQ(HisDataNotices(Shanghai), 0);
}

TEST_F(HistoryRequestsTest, CurrentMonthsWithNothingOlderOnlyNotify)
{
    // The mark on the April bar says nothing older exists, which rules out the count request. The
    // May bar is the month end just before the record date of 3 June, which rules out the range.
    const THisData months{{NoOlderDataMark + 20240430, 1, 1, 1, 1, 1, 1}, {20240531, 1, 1, 1, 1, 1, 1}};
    ASSERT_TRUE(FLocatDB.get()->SaveMonthHisDataFile(Shanghai, months));
    module.store->SetRecDate(20240603);

    EXPECT_FALSE(Request(Shanghai, THistoryPeriod::Month));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(HisDataNotices(Shanghai), 1);
}

TEST_F(HistoryRequestsTest, MinuteBarsAreAskedBackFromTheCompositeIndexsMoment)
{
    module.store->SetRecDate(20240117);
    module.store->GetIndexData(ShanghaiIndex)->SetMoment(93500);

    EXPECT_TRUE(Request(Shanghai, THistoryPeriod::Min15));
    EXPECT_TRUE(Request(ShenzhenAH, THistoryPeriod::Min60));
    // The base is month and day followed by hour and minute: 17 January with moment 93500 gives
    // 1170935, the seconds dropped. The AH security does not follow the index's moment and asks
    // from 16:00.
    EXPECT_EQ(Sent(), (std::vector<TSent>{{QStringLiteral("QPL_HQ_MINHIS_DAYCOUNT"), QStringLiteral("1170935|-2000|10600000")},
                                          {QStringLiteral("QPL_HQ_SZAHMINHIS_DAYCOUNT"), QStringLiteral("1171600|-2000|33001211")}}));
    // Unlike days and weeks, minute bars give a notice along with the request.
    EXPECT_EQ(HisDataNotices(Shanghai), 1);
    EXPECT_EQ(MinuteBaseDate(150000, 20241231), 12311500);
}

TEST_F(HistoryRequestsTest, OtherPeriodsOnlyNotify)
{
    EXPECT_FALSE(Request(Shanghai, THistoryPeriod::Custom));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(HisDataNotices(Shanghai), 1);
}

TEST_F(HistoryRequestsTest, TheRefreshAsksForTheLast250DaysAndSuppliesAHeldHistoryThatFallsShort)
{
    requests.SendHistoryData_special(Shanghai);
    requests.SendHistoryData_special(ShenzhenAH);
    // The refresh counts from today, and it uses QPL_HQ_AHHIS_DAYCOUNT for the Shenzhen AH
    // security too, where a chart's day request goes on QPL_HQ_SZAHHIS_DAYCOUNT.
    EXPECT_EQ(Sent(), (std::vector<TSent>{{QStringLiteral("QPL_HQ_His_DAYCOUNT"), QStringLiteral("20240617|-250|10600000")},
                                          {QStringLiteral("QPL_HQ_AHHIS_DAYCOUNT"), QStringLiteral("20240617|-250|33001211")}}));

    EXPECT_FALSE(requests.NeedsSupply(Shanghai, 20240603, 20240614)) << "nothing held";
    // Ten weekdays ending on Friday 14 June begin on Monday 3 June, so the first range is covered
    // exactly. An end on 17 June or a start on 31 May reaches past what is held and needs supply.
    History(Shanghai)->SetDayHisData(DaysEndingOn(Friday, 10));
    EXPECT_FALSE(requests.NeedsSupply(Shanghai, 20240603, 20240614));
    EXPECT_TRUE(requests.NeedsSupply(Shanghai, 20240603, Monday));
    EXPECT_TRUE(requests.NeedsSupply(Shanghai, 20240531, 20240614));
}

TEST_F(HistoryRequestsTest, PastDaysAreAskedOneByOne)
{
    // A list of dates is split into one request per date. The security's kind picks the role, and
    // the market type stands as a part of its own before the code.
    requests.SendHQ_HisReal(ShanghaiIndex, QStringLiteral("20240613,20240614"), -1);
    requests.SendHQ_HisReal(Shenzhen, QStringLiteral("20240614"), -1);
    // An empty date text sends nothing, so the list below has no entry for this call.
    requests.SendHQ_HisReal(Shenzhen, QString(), -1);
    requests.SendHQ_AhHisReal(ShanghaiAH, QStringLiteral("20240614"), -1);
    EXPECT_EQ(Sent(), (std::vector<TSent>{
                          {QStringLiteral("tdQPL_HQ_INDEXHISTMINUTEREAL"), QStringLiteral("19|000001|20240613")},
                          {QStringLiteral("tdQPL_HQ_INDEXHISTMINUTEREAL"), QStringLiteral("19|000001|20240614")},
                          {QStringLiteral("tdQPL_HQ_HISTMINUTEREAL"), QStringLiteral("0|000001|20240614")},
                          {QStringLiteral("tdQPL_HQ_AHHISTMINUTEREAL"), QStringLiteral("30|000700|20240614")},
                      }));
}

}  // namespace
