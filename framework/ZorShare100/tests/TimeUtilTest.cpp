/*
 * Checks date and clock helpers that work on dates packed as yyyymmdd and times packed as hhmmss,
 * and the minute slots of a trading day derived from them. Tests that depend on the present moment
 * replace the China clock through a guard object, so results depend neither on the day of the run
 * nor on the machine's time zone. Slots are checked in both directions, with the morning and
 * afternoon sessions and the break between them.
 */
#include "ZorShare100/TimeUtil.h"

#include "classlib/ChinaClock.h"
#include "classlib/DelphiFormat.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using ZorShare100::TTimeUtil;

namespace {

// Fixes China time for one test.
class FixedChinaClock {
public:
    // The lambda holds its own copy of the moment, so the clock does not depend on the constructor
    // argument staying alive.
    explicit FixedChinaClock(QDateTime moment)
    {
        classlib::setChinaClock([moment] { return moment; });
    }
    ~FixedChinaClock() { classlib::setChinaClock({}); }
};

// A fixed offset of eight hours, so the machine's zone plays no part.
QDateTime chinaTime(int y, int m, int d, int hh, int mm, int ss = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss), QTimeZone(8 * 3600));
}

}  // namespace

// 0 and a date in 2100 give 1900-01-01, which TDateCStr shows as "-". A number such as 20130231
// that names no real day throws instead. TDateStr pads the year to four digits and month and day
// to two; the Chinese form does not pad.
TEST(TimeUtil, LongwordDates)
{
    EXPECT_EQ(TTimeUtil::LongwordDate(QDate(2013, 9, 9)), 20130909);
    EXPECT_EQ(TTimeUtil::TDateDate(20130909), QDate(2013, 9, 9));
    EXPECT_EQ(TTimeUtil::TDateDate(0), QDate(1900, 1, 1));
    EXPECT_EQ(TTimeUtil::TDateDate(21000101), QDate(1900, 1, 1));
    EXPECT_THROW(TTimeUtil::TDateDate(20130231), classlib::ConvertError);
    EXPECT_EQ(TTimeUtil::TDateCStr(TTimeUtil::TDateDate(0)), "-");
    EXPECT_EQ(TTimeUtil::TDateCStr(QDate(2013, 9, 9)), QStringLiteral("2013年9月9日"));
    EXPECT_EQ(TTimeUtil::TDateStr(QDate(2013, 9, 9), u'-'), "2013-09-09");
    EXPECT_EQ(TTimeUtil::TDateStr(QDate(812, 12, 1), u'/'), "0812/12/01");
}

// Valid days are the weekdays strictly between the two dates. From Monday 2 to Monday 16 September
// 2013 there are four left in the first week and five in the next, so 9. ValidDaysBetween gives 0
// when the dates are swapped, while the absolute form counts either way.
TEST(TimeUtil, DayCounts)
{
    struct Case {
        int first, second, valid, absValid;
    };
    const Case cases[] = {
        {20130906, 20130909, 0, 0},  // Friday to Monday
        {20130905, 20130910, 2, 2},  // Friday and Monday between
        {20130910, 20130905, 0, 2},  // swapped
        {120130905, 20130910, 0, 2}, // leading 1 stripped by the absolute form
        {20130902, 20130916, 9, 9},  // two weeks
        {20130909, 20130909, 0, 0},
    };
    for (const Case& c : cases) {
        // The date with the leading 1 is tried with the absolute form alone, the one expected to
        // strip it.
        if (c.first < 100000000) {
            EXPECT_EQ(TTimeUtil::ValidDaysBetween(c.first, c.second), c.valid) << c.first << " " << c.second;
        }
        EXPECT_EQ(TTimeUtil::AbsValidDaysBetween(c.first, c.second), c.absValid) << c.first << " " << c.second;
    }
    EXPECT_EQ(TTimeUtil::ValidDaysBetween(QDate(2013, 9, 5), QDate(2013, 9, 10)), 2);
    EXPECT_EQ(TTimeUtil::DaysBetween(20130910, 20130905), 5);
    // From 18:00 to 12:00 two days later is 42 hours, which holds one full day.
    EXPECT_EQ(TTimeUtil::DaysBetween(QDateTime(QDate(2013, 9, 5), QTime(18, 0)),
                                     QDateTime(QDate(2013, 9, 7), QTime(12, 0))),
              1);
    EXPECT_EQ(TTimeUtil::SecondsBetween(QDateTime(QDate(2013, 9, 5), QTime(9, 30)),
                                        QDateTime(QDate(2013, 9, 5), QTime(9, 31, 30))),
              90);
}

// NextValidDate skips the weekend, so Friday and Saturday both lead to Monday. The other steps
// count calendar days across month and year ends and the leap day of 2012.
TEST(TimeUtil, DateSteps)
{
    EXPECT_EQ(TTimeUtil::NextValidDate(20130906), 20130909);
    EXPECT_EQ(TTimeUtil::NextValidDate(20130907), 20130909);
    EXPECT_EQ(TTimeUtil::NextValidDate(20130909), 20130910);
    EXPECT_EQ(TTimeUtil::NextLongwordDate(20131231), 20140101);
    EXPECT_EQ(TTimeUtil::PrevLongwordDate(20120301), 20120229);
    EXPECT_EQ(TTimeUtil::NextLongwordDates(20130909, 30), 20131009);
    EXPECT_EQ(TTimeUtil::PrevLongwordDates(20130909, 9), 20130831);
}

// A moment is hour * 10000 + minute * 100 + second, so 9:30:05 is 93005. MinuteOfDay drops the
// seconds, 9 * 60 + 30 = 570, and takes an invalid time as 0.
TEST(TimeUtil, MomentsAndClockTexts)
{
    EXPECT_EQ(TTimeUtil::GetMoment(QTime(9, 30, 5)), 93005);
    EXPECT_EQ(TTimeUtil::MomentStr(93000), "09:30:00");
    EXPECT_EQ(TTimeUtil::MomentStr(1151500), "15:15:00") << "taken modulo 1000000";
    EXPECT_EQ(TTimeUtil::LongTimeStr(QTime(9, 5, 7)), "09:05:07");
    EXPECT_EQ(TTimeUtil::TimeStr(QTime(9, 5, 7)), "09:05");
    EXPECT_EQ(TTimeUtil::MinuteOfDay(QTime(9, 30, 59)), 570);
    EXPECT_EQ(TTimeUtil::MinuteOfDay(QTime(23, 59)), 1439);
    EXPECT_EQ(TTimeUtil::MinuteOfDay(QTime()), 0);
}

// The argument supplies the time of day and the China clock the date, so a moment within trading
// hours is still refused on a Saturday. 15:15:00 belongs to the init time; the close time starts
// one second later.
TEST(TimeUtil, MarketClockTestsLookAtToday)
{
    {
        FixedChinaClock weekday(chinaTime(2013, 9, 9, 10, 0));  // Monday
        EXPECT_FALSE(TTimeUtil::IsWeekend());
        EXPECT_EQ(TTimeUtil::NowMoment(), 100000);
        EXPECT_TRUE(TTimeUtil::IsTradeTime(93000));
        EXPECT_FALSE(TTimeUtil::IsTradeTime(120000));
        EXPECT_TRUE(TTimeUtil::IsOpenTime(125500));
        EXPECT_TRUE(TTimeUtil::IsInitTime(151500));
        EXPECT_FALSE(TTimeUtil::IsCloseTime(151500));
        EXPECT_TRUE(TTimeUtil::IsCloseTime(151501));

        ZorShare100::TMarketState state;
        EXPECT_TRUE(state.GetIsOpenTime());
        EXPECT_FALSE(state.GetIsCloseTime());
        // Nothing has set an offset on this new object, and -1 stands for none.
        EXPECT_EQ(state.GetCurrentOffset(), -1);
        EXPECT_EQ(state.GetTodayDateLongword(), 20130909);
        EXPECT_EQ(state.GetTodayDateStr(), "2013-09-09");
        EXPECT_EQ(state.GetCurrentTimeStr(), "10:00");
    }
    FixedChinaClock saturday(chinaTime(2013, 9, 7, 10, 0));
    EXPECT_TRUE(TTimeUtil::IsWeekend());
    EXPECT_FALSE(TTimeUtil::IsTradeTime(100000));
    EXPECT_FALSE(ZorShare100::TMarketState().GetIsOpenTime());
}

TEST(TimeUtil, MachineZoneDoesNotMoveChinaTime)
{
    // 23:30 UTC on a Sunday is 07:30 on Monday in China.
    FixedChinaClock clock(QDateTime(QDate(2013, 9, 8), QTime(23, 30), QTimeZone::utc()));
    // Read as UTC, the clock would give a Sunday and 233000.
    EXPECT_FALSE(TTimeUtil::IsWeekend());
    EXPECT_EQ(TTimeUtil::NowMoment(), 73000);
}

// Slot 1 covers 9:25 to 9:30 and each trading minute adds one, so 11:30 is 1 + 120 = 121. The
// afternoon starts at 121 again: 13:00 shares that slot, and 15:00 is 121 + 120 = 241. Impossible
// times such as 9:60 give -1.
TEST(TimeUtil, LevelOneSlots)
{
    const std::pair<int, int> momentToOffset[] = {
        {92400, 0},   {92500, 1},   {93000, 1},   {93100, 2},    {113000, 121}, {120000, 120},
        {125600, 121}, {130000, 121}, {130100, 122}, {150000, 241}, {150500, 241}, {246000, -1},
        {96000, -1},
    };
    for (auto [moment, offset] : momentToOffset)
        EXPECT_EQ(TTimeUtil::MomentToOffset(moment), offset) << moment;

    // Results are hhmm without seconds. This is not the inverse of the table above: 11:30 falls
    // into slot 121, but slot 121 gives 13:00. Slot 242 still gives 15:00, and slots outside the
    // range give 0.
    const std::pair<int, int> offsetToMoment[] = {
        {0, 930}, {30, 1000}, {120, 1130}, {121, 1300}, {241, 1500}, {242, 1500}, {-1, 0}, {243, 0}};
    for (auto [offset, moment] : offsetToMoment)
        EXPECT_EQ(TTimeUtil::OffsetToMoment(offset), moment) << offset;

    // The text form clamps instead of giving 0: a negative slot shows the opening time and one
    // past the end shows 15:00. Slot 180 is 59 minutes after slot 121, so 13:59.
    EXPECT_EQ(TTimeUtil::OffsetStr(-5, false), "09:30");
    EXPECT_EQ(TTimeUtil::OffsetStr(30, false), "10:00");
    EXPECT_EQ(TTimeUtil::OffsetStr(121, false), "13:00");
    EXPECT_EQ(TTimeUtil::OffsetStr(180, false), "13:59");
    EXPECT_EQ(TTimeUtil::OffsetStr(300, true), QStringLiteral("15点00分"));
}

// Slots start at 9:15 and run by the minute to 10 at 9:25. The gap from 9:26 to 9:31 shares slot
// 11, so 11:30 is 11 + 119 = 130. The afternoon has its own first slot, 131, which lasts until
// 13:01, and 15:00 is 131 + 119 = 250. Times shortly after a session keep its last slot; 9:14,
// noon and 15:16 give -1.
TEST(TimeUtil, LevelTwoSlots)
{
    const std::pair<QTime, int> timeToOffset[] = {
        {QTime(9, 14), -1}, {QTime(9, 15), 0},   {QTime(9, 20), 5},   {QTime(9, 25), 10},
        {QTime(9, 26), 11}, {QTime(9, 31), 11},  {QTime(9, 32), 12},  {QTime(11, 30), 130},
        {QTime(11, 35), 130}, {QTime(12, 0), -1}, {QTime(12, 55), 131}, {QTime(13, 1), 131},
        {QTime(13, 2), 132}, {QTime(15, 0), 250}, {QTime(15, 10), 250}, {QTime(15, 16), -1},
    };
    for (auto [time, offset] : timeToOffset)
        EXPECT_EQ(TTimeUtil::L2TimeToOffset(time), offset) << time.toString().toStdString();
    EXPECT_EQ(TTimeUtil::L2MomentToOffset(92000), 5);
    EXPECT_EQ(TTimeUtil::L2MomentToOffset(-1), -1);

    // A shared slot maps back to its last minute, 11 to 9:31 and 131 to 13:01. Slot 251 is still
    // accepted as 15:00, but 252 gives 0.
    const std::pair<int, int> offsetToMoment[] = {
        {0, 915}, {10, 925}, {11, 931}, {130, 1130}, {131, 1301}, {250, 1500}, {251, 1500}, {252, 0}};
    for (auto [offset, moment] : offsetToMoment)
        EXPECT_EQ(TTimeUtil::L2OffsetToMoment(offset), moment) << offset;

    EXPECT_EQ(TTimeUtil::L2OffsetStr(0, false), "09:15");
    EXPECT_EQ(TTimeUtil::L2OffsetStr(11, false), "09:31");
    EXPECT_EQ(TTimeUtil::L2OffsetStr(131, false), "13:01");
    EXPECT_EQ(TTimeUtil::L2OffsetStr(999, true), QStringLiteral("15点00分"));
}

// Month and day may lack the leading zero, the separator may be a slash, and a time after a blank
// is ignored. A "T" before the time, a fourth part, or a day that does not exist throws rather
// than giving a default date.
TEST(TimeUtil, StrToDateEx)
{
    EXPECT_EQ(ZorShare100::StrToDateEx("2013-09-09"), QDate(2013, 9, 9));
    EXPECT_EQ(ZorShare100::StrToDateEx("2013-9-9"), QDate(2013, 9, 9));
    EXPECT_EQ(ZorShare100::StrToDateEx("2013/09/09"), QDate(2013, 9, 9));
    EXPECT_EQ(ZorShare100::StrToDateEx("2013-09-09 15:00:00"), QDate(2013, 9, 9));
    const char* unreadable[] = {"2013-09-09T15:00", "2013-02-30", "yesterday", "", "2013-09-09-01"};
    for (const char* text : unreadable)
        EXPECT_THROW(ZorShare100::StrToDateEx(QString::fromLatin1(text)), classlib::ConvertError) << text;
}
