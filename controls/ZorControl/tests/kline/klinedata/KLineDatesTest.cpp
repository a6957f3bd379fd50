/*
 * Checks date arithmetic on integers of the form yyyymmdd: conversion to QDate, steps by days,
 * counts between dates, weekday numbers and texts. Input that is no accepted date becomes
 * 1900-01-01 instead of raising an error, so that result can also mean bad input.
 */
#include "ZorControl/kline/klinedata/KLineDates.h"

#include <gtest/gtest.h>

#include <limits>

namespace ZorControl {
namespace {

using namespace KLineDates;

TEST(KLineDates, DatesOutsideTheCalendarCountAsTheFirstDayOf1900)
{
    // 21000101 is a real day but lies past the accepted years; 20230230 has a good year and month
    // but no such day.
    for (std::int64_t bad : {0LL, 18991231LL, 21000101LL, 20230230LL, -5LL})
        EXPECT_EQ(TDateDate(bad), QDate(1900, 1, 1)) << bad;
    EXPECT_EQ(TDateDate(20240229), QDate(2024, 2, 29));
}

TEST(KLineDates, DayStepsCrossMonthAndYearEnds)
{
    EXPECT_EQ(NextLongwordDate(20241231), 20250101);
    EXPECT_EQ(PrevLongwordDate(20240301), 20240229);
    EXPECT_EQ(NextLongwordDates(20240228, 3), 20240302);
    EXPECT_EQ(PrevLongwordDates(20250102, 3), 20241230);
    EXPECT_EQ(DaysBetween(20250102, 20241230), 3);
}

TEST(KLineDates, StepsBeyondAnyYyyymmddGiveTheFirstDayOf1900)
{
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    // The sum cannot be written with a four-digit year. With least, a plain negation of the step
    // would overflow int.
    EXPECT_EQ(NextLongwordDates(20240101, most), 19000101);
    EXPECT_EQ(PrevLongwordDates(20240101, most), 19000101);
    EXPECT_EQ(PrevLongwordDates(20240101, least), 19000101);
    // The accepted years limit the input, not the result: year 4022 comes out as computed.
    EXPECT_EQ(NextLongwordDates(20240101, 365 * 2000), 40220903);
}

struct TValidDaysCase {
    std::int64_t a;
    std::int64_t b;
    std::int64_t days;
};

class ValidDaysCases : public testing::TestWithParam<TValidDaysCase> {};

// Both ends are left out: Monday to Friday counts Tuesday, Wednesday and Thursday, which is 3. A
// reversed or equal pair gives 0.
TEST_P(ValidDaysCases, CountsWorkingDaysStrictlyBetween)
{
    EXPECT_EQ(ValidDaysBetween(GetParam().a, GetParam().b), GetParam().days);
}

INSTANTIATE_TEST_SUITE_P(KLineDates, ValidDaysCases,
                         testing::Values(TValidDaysCase{20240105, 20240108, 0},   // Friday to Monday
                                         TValidDaysCase{20240101, 20240105, 3},   // Monday to Friday
                                         TValidDaysCase{20240101, 20240115, 9},   // two weeks
                                         TValidDaysCase{20240106, 20240120, 10},  // Saturday to Saturday
                                         TValidDaysCase{20240108, 20240101, 0},
                                         TValidDaysCase{20240101, 20240101, 0}));

// Sunday is 1 and Saturday 7, unlike QDate::dayOfWeek, where Monday is 1.
TEST(KLineDates, DayOfWeekStartsOnSunday)
{
    EXPECT_EQ(DayOfWeek(20240107), 1);
    EXPECT_EQ(DayOfWeek(20240108), 2);
    EXPECT_EQ(DayOfWeek(20240106), 7);
}

TEST(KLineDates, Texts)
{
    EXPECT_EQ(TDateStr(QStringLiteral("-"), QDate(2024, 3, 5)), QStringLiteral("2024-03-05"));
    EXPECT_EQ(MinuteDayLineTitleString(3051430), QStringLiteral("14:30"));
    // The last four digits are hhmm, and single digits are padded with a space, not a zero.
    EXPECT_EQ(MinuteDayLineTitleString(3050905), QStringLiteral(" 9: 5"));
    int year = 0, month = 0, day = 0;
    GetYearMonthDay(20241231, year, month, day);
    EXPECT_EQ(std::tuple(year, month, day), std::tuple(2024, 12, 31));
}

}  // namespace
}  // namespace ZorControl
