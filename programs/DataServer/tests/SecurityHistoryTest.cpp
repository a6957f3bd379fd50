/*
 * Checks the daily, weekly, monthly and five-minute bars of a security's history against figures
 * worked out separately. Each test builds a SecurityHistory for a chosen moment of one fixed day
 * and compares its bars with those that pathBar and expectPeriodsAggregateDays derive from DayPath
 * minutes or from the daily bars. The expected paths must be made with the same market seed as the
 * history, or the two would not match.
 */
#include "DataServer/market/SecurityHistory.h"

#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"

#include "FullMarket.h"
#include "MarketMoments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace dataserver;

namespace {

const QDate today(2024, 3, 5);

// The market's moment today at time.
MarketMoment todayAt(QTime time)
{
    return test::momentAt(today, time);
}

// Defined after today because todayAt reads it, and objects in one file are initialised in order.
const MarketMoment afterClose = todayAt(QTime(15, 30));

const Security& share()
{
    return *test::fullMarket().find(10, u"600000");
}

const Security& compositeIndex()
{
    return *test::fullMarket().find(19, u"000001");
}

// Splits a stamp by its decimal digits: 20240305 gives 2024, then 202403 % 100 = 3, then 5. Stamps
// that carry a time must be divided by 10000 first.
QDate dateOf(qint64 yyyymmdd)
{
    return QDate(int(yyyymmdd / 10000), int(yyyymmdd / 100 % 100), int(yyyymmdd % 100));
}

// The bar of the minutes [0, count) of a path.
Bar pathBar(const DayPath& path, int count, qint64 stamp)
{
    // Needs a count of at least 1, since the close is the price of minute count - 1. High and low
    // start from the open, which therefore counts even if no minute's price equals it.
    Bar bar{stamp, path.open(), path.open(), path.open(), path.minutes()[count - 1].price};
    for (int slot = 0; slot < count; ++slot) {
        bar.high = std::max(bar.high, path.minutes()[slot].price);
        bar.low = std::min(bar.low, path.minutes()[slot].price);
    }
    // A minute's volume and amount are running totals since the open, so the last minute alone
    // gives the bar's sums. That holds only because the bar starts at slot 0.
    bar.volume = double(path.minutes()[count - 1].volume);
    bar.amount = path.minutes()[count - 1].amount;
    return bar;
}

// Days grouped by a period's key, summed up the plain way.
template <typename Key>
void expectPeriodsAggregateDays(const std::vector<Bar>& days, const std::vector<Bar>& periods, Key key)
{
    // The map walks its keys in ascending order, so a key must grow with the date for the groups
    // to line up with the periods. Within a group the days keep their order, which makes front the
    // first day and back the last.
    std::map<int, std::vector<Bar>> groups;
    for (const Bar& day : days)
        groups[key(dateOf(day.stamp))].push_back(day);
    // Stops here on a mismatch, because the loop below indexes periods once per group.
    ASSERT_EQ(periods.size(), groups.size());
    std::size_t i = 0;
    for (const auto& [group, members] : groups) {
        const Bar& period = periods[i++];
        SCOPED_TRACE(period.stamp);
        const QDate lastOfPeriod = dateOf(members.back().stamp);
        EXPECT_EQ(key(dateOf(period.stamp)), group);
        EXPECT_GE(dateOf(period.stamp), lastOfPeriod);
        EXPECT_LE(dateOf(period.stamp), today);
        EXPECT_EQ(period.open, members.front().open);
        EXPECT_EQ(period.close, members.back().close);
        // Zero is a low enough start for the high as prices are positive, but the low has to start
        // from a real day.
        double high = 0, low = members.front().low, volume = 0, amount = 0;
        for (const Bar& day : members) {
            high = std::max(high, day.high);
            low = std::min(low, day.low);
            volume += day.volume;
            amount += day.amount;
        }
        EXPECT_EQ(period.high, high);
        EXPECT_EQ(period.low, low);
        EXPECT_EQ(period.volume, volume);
        // Adding doubles in another order can round differently, so the amount gets a tolerance of
        // a few units in the last place.
        EXPECT_DOUBLE_EQ(period.amount, amount);
    }
}

}  // namespace

TEST(SecurityHistoryTest, TodaysBarIsItsMinutePathUpToTheMoment)
{
    const DayPath path = DayPath::make(share(), today, test::MarketSeed);
    // The counts include the slot that is running: 10:31:40 is in the 62nd minute from 09:30. The
    // morning has 121 slots, 09:30 to 11:30 inclusive, so noon stays at 121; 13:00 to 14:59 adds
    // 120, and 15:00 is the 242nd.
    const struct {
        QTime time;
        int minutes;  // traded so far
    } moments[] = {{QTime(9, 30), 1}, {QTime(10, 31, 40), 62}, {QTime(12, 0), 121}, {QTime(14, 59), 241},
                   {QTime(15, 0), 242}, {QTime(18, 0), 242}};
    for (const auto& m : moments) {
        SCOPED_TRACE(m.time.toString().toStdString());
        const std::vector<Bar> days = SecurityHistory(share(), test::MarketSeed, TradingCalendar::shipped(), todayAt(m.time)).days();
        EXPECT_EQ(days.back(), pathBar(path, m.minutes, 20240305));
    }
    // The path's own high and low are a second source here, independent of the loop in pathBar.
    const Bar closed = SecurityHistory(share(), test::MarketSeed, TradingCalendar::shipped(), afterClose).days().back();
    EXPECT_EQ(closed.open, path.open());
    EXPECT_EQ(closed.high, path.high());
    EXPECT_EQ(closed.low, path.low());
    EXPECT_EQ(closed.close, path.close());
    EXPECT_EQ(closed.volume, double(path.minutes().back().volume));
}

TEST(SecurityHistoryTest, BeforeTheOpenTodayHasNoBar)
{
    for (const QTime time : {QTime(8, 0), QTime(9, 20)}) {
        const std::vector<Bar> days = SecurityHistory(share(), test::MarketSeed, TradingCalendar::shipped(), todayAt(time)).days();
        // The newest bar is then that of Monday, the trading day before.
        EXPECT_EQ(days.back().stamp, 20240304);
    }
}

TEST(SecurityHistoryTest, PastDaysAreTheirPathsWhole)
{
    const std::vector<Bar> days = SecurityHistory(share(), test::MarketSeed, TradingCalendar::shipped(), afterClose).days();
    // The last five bars include today, which is whole as well after the close and so also has all
    // 242 minutes.
    for (std::size_t i = days.size() - 5; i < days.size(); ++i)
        EXPECT_EQ(days[i], pathBar(DayPath::make(share(), dateOf(days[i].stamp), test::MarketSeed), 242, days[i].stamp));
}

TEST(SecurityHistoryTest, WeeksAndMonthsAggregateTheirDays)
{
    // At 10:00 today's bar is still partial, so the running week and month have to be built from
    // the unfinished day.
    for (const MarketMoment& moment : {afterClose, todayAt(QTime(10, 0))}) {
        const SecurityHistory history(share(), test::MarketSeed, TradingCalendar::shipped(), moment);
        const std::vector<Bar> days = history.days();
        // weekNumber sets year to the year the ISO week belongs to, which keeps a week across New
        // Year in one group: 1 January 2021 gives 202053, the same as 31 December 2020.
        expectPeriodsAggregateDays(days, history.weeks(), [](QDate day) {
            int year = 0;
            const int week = day.weekNumber(&year);
            return year * 100 + week;
        });
        expectPeriodsAggregateDays(days, history.months(), [](QDate day) { return day.year() * 100 + day.month(); });
    }
}

TEST(SecurityHistoryTest, PeriodsAreDatedByTheirLastTradingDay)
{
    const SecurityHistory history(compositeIndex(), test::MarketSeed, TradingCalendar::shipped(), afterClose);
    const std::vector<Bar> weeks = history.weeks();
    EXPECT_EQ(weeks.back().stamp, 20240305);  // the running week
    EXPECT_EQ(weeks[weeks.size() - 2].stamp, 20240301);
    // The next older week ends on 8 February: the week between the two had no trading day and so
    // gets no bar.
    EXPECT_EQ(weeks[weeks.size() - 3].stamp, 20240223);
    EXPECT_EQ(weeks[weeks.size() - 4].stamp, 20240208);  // the spring festival closed the week early
    const std::vector<Bar> months = history.months();
    EXPECT_EQ(months.back().stamp, 20240305);
    EXPECT_EQ(months[months.size() - 2].stamp, 20240229);
    EXPECT_EQ(months[months.size() - 3].stamp, 20240131);
    // The history's first month is January 2016, dated the 29th, a Friday, as the 30th and 31st
    // were a weekend.
    EXPECT_EQ(months.front().stamp, 20160129);
}

TEST(SecurityHistoryTest, FiveMinuteBarsComeFromTheMinutePaths)
{
    const SecurityHistory history(share(), test::MarketSeed, TradingCalendar::shipped(), todayAt(QTime(10, 2)));
    const std::vector<Bar> bars = history.fiveMinutes();
    EXPECT_GE(bars.size(), 2000u);
    EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.stamp < b.stamp; }));

    // Yesterday whole: 48 bars that add up to its day.
    const DayPath yesterday = DayPath::make(share(), QDate(2024, 3, 4), test::MarketSeed);
    std::vector<Bar> ofYesterday;
    // Dividing by 10000 drops the hour and minute: 202403040935 becomes 20240304.
    std::copy_if(bars.begin(), bars.end(), std::back_inserter(ofYesterday),
                 [](const Bar& bar) { return bar.stamp / 10000 == 20240304; });
    ASSERT_EQ(ofYesterday.size(), 48u);
    // Bars are stamped with the end of their five minutes. The morning's 24 run from 09:35 to
    // 11:30, so index 24 is the first after noon, 13:05.
    EXPECT_EQ(ofYesterday.front().stamp, 202403040935);
    EXPECT_EQ(ofYesterday[23].stamp, 202403041130);
    EXPECT_EQ(ofYesterday[24].stamp, 202403041305);
    EXPECT_EQ(ofYesterday.back().stamp, 202403041500);
    // The wire date is the stamp without its year, and March's leading zero is lost in the number.
    EXPECT_EQ(ofYesterday.front().wireDate(), 3040935u);
    // The first bar covers six slots, 09:30 to 09:35, because the opening minute is counted in it.
    EXPECT_EQ(ofYesterday.front(), pathBar(yesterday, 6, 202403040935));
    double volume = 0;
    for (const Bar& bar : ofYesterday)
        volume += bar.volume;
    EXPECT_EQ(volume, double(yesterday.minutes().back().volume));

    // Today up to 10:02: the bars up to 10:00 and the running one.
    EXPECT_EQ(bars.back().stamp, 202403051005);
    // At 10:02 the running bar already bears its end, 10:05, so the finished 10:00 bar is second
    // to last.
    EXPECT_EQ(bars[bars.size() - 2].stamp, 202403051000);
}

TEST(SecurityHistoryTest, TheLastTenTradingDaysKeepTheirMinutes)
{
    const SecurityHistory history(compositeIndex(), test::MarketSeed, TradingCalendar::shipped(), todayAt(QTime(11, 0)));
    const std::vector<QDate> days = history.pastDays();
    // Today is not counted although it is trading: the ten run from 20 February to 4 March, oldest
    // first.
    ASSERT_EQ(days.size(), 10u);
    EXPECT_EQ(days.back(), QDate(2024, 3, 4));
    EXPECT_EQ(days.front(), QDate(2024, 2, 20));
    for (const QDate& day : days)
        EXPECT_EQ(history.pastDay(day), DayPath::make(compositeIndex(), day, test::MarketSeed));
    // Days outside the window give an empty result: today at one end, and at the other 19
    // February, the day just before the oldest kept.
    EXPECT_FALSE(history.pastDay(today));
    EXPECT_FALSE(history.pastDay(QDate(2024, 2, 19)));
}
