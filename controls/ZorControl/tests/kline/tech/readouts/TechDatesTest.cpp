/*
 * Covers the arithmetic on packed dates and minute stamps: splitting them, converting to and from
 * QDate, counting weekdays and making the cursor's text. Day bars carry yyyymmdd and minute bars
 * mmdd x 10000 + hhmm, and nothing in the number says which it is, so CursorTipText has to go by
 * the period.
 */
#include "ZorControl/kline/tech/readouts/TechDates.h"

#include <gtest/gtest.h>

namespace ZorControl::TechReadouts {
namespace {

TEST(TechDates, SplittingADateIsPlainArithmetic)
{
    struct Case {
        std::int64_t date;
        int year, month, day;
    } const cases[] = {
        {20240305, 2024, 3, 5},
        {19991231, 1999, 12, 31},
        {20230230, 2023, 2, 30},  // no calendar check
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that all three outputs are written even for date 0, which expects
        // zeros.
        int year = -1, month = -1, day = -1;
        GetYearMonthDay(c.date, year, month, day);
        EXPECT_EQ(year, c.year) << c.date;
        EXPECT_EQ(month, c.month) << c.date;
        EXPECT_EQ(day, c.day) << c.date;
    }
}

TEST(TechDates, CalendarHelpers)
{
    EXPECT_EQ(TDateDate(20240229), QDate(2024, 2, 29));
    // Years 2100 and 1899 both fall back to January 1, 1900, so that result can also mean a date
    // out of range.
    EXPECT_EQ(TDateDate(21000101), QDate(1900, 1, 1));
    EXPECT_EQ(TDateDate(18991231), QDate(1900, 1, 1));
    EXPECT_EQ(LongwordDate(QDate(2024, 3, 5)), 20240305);
    EXPECT_EQ(NextLongwordDate(20231231), 20240101);
    EXPECT_EQ(NextLongwordDate(20240228), 20240229);
    EXPECT_EQ(ValidDaysBetween(20240105, 20240108), 0);  // Friday to Monday
    // Both ends are left out: Monday to Friday counts Tuesday, Wednesday and Thursday. A reversed
    // range gives 0, not a negative count.
    EXPECT_EQ(ValidDaysBetween(20240101, 20240105), 3);
    EXPECT_EQ(ValidDaysBetween(20240108, 20240101), 0);
}

TEST(TechDates, MinuteStampsGiveAZeroPaddedClockAndTheirDay)
{
    // For 3050930 the last four digits, 0930, are the clock, and the 305 before them splits into
    // month 3 and day 5. Leading zeros lost in the number have to come back in the clock, as in
    // 00:05.
    struct Case {
        std::int64_t stamp;
        const char* clock;
        int month, day;
    } const cases[] = {
        {3050930, "09:30", 3, 5},         // mmdd x 10000 + hhmm
        {12311500, "15:00", 12, 31},
        {202403051305LL, "13:05", 3, 5},  // digits above the last eight are ignored
        {1010005, "00:05", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MinuteDayLineTitleString(c.stamp), QString::fromLatin1(c.clock)) << c.stamp;
        EXPECT_EQ(StampMonth(c.stamp), c.month) << c.stamp;
        EXPECT_EQ(StampDay(c.stamp), c.day) << c.stamp;
    }
}

TEST(TechDates, CursorTipShowsTheDateOrTheMinuteBarsClock)
{
    // Periods 4 and 7 read the number as a minute stamp; 1, 2, 3 and 8 read it as a date.
    struct Case {
        std::int64_t date;
        int period;
        const char* text;
    } const cases[] = {
        {20240305, 1, "2024-03-05"}, {20240305, 2, "2024-03-05"}, {20241231, 3, "2024-12-31"},
        {3051030, 4, "10:30"},       {3051445, 7, "14:45"},       {20240305, 8, "2024-03-05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CursorTipText(c.date, c.period), QString::fromLatin1(c.text)) << c.date << " " << c.period;
}

}  // namespace
}  // namespace ZorControl::TechReadouts
