/*
 * Checks that day bars fold into weeks and months and five-minute bars into longer ones. A table
 * of cases runs each fold through one parameterised test that compares only the dates of the
 * resulting bars. Two tests with distinct prices then check what goes into a merged bar, and the
 * last one checks the names, units and fold factors of the periods.
 */
#include "ZorControl/kline/klinedata/PeriodFold.h"

#include "KLineBars.h"

#include <gtest/gtest.h>

#include <functional>

namespace ZorControl {
namespace {

using namespace KLineBars;
using TFold = std::function<THisData(std::span<const THisDataItem>)>;

struct TFoldCase {
    const char* name;
    TFold fold;
    std::vector<std::uint32_t> days;
    std::vector<std::uint32_t> folded;  // dates of the folded bars: each group's last day
};

THisData Week(std::span<const THisDataItem> bars) { return PeriodFold::ChangeDayToWeek(bars); }
THisData Month(std::span<const THisDataItem> bars) { return PeriodFold::ChangeDayToMonth(bars); }
// Binds the period, so that the minute fold has the same signature as Week and Month.
TFold Minutes(THistoryPeriod period)
{
    return [period](std::span<const THisDataItem> bars) { return PeriodFold::Change5MinToMin(period, bars); };
}

class PeriodFoldCases : public testing::TestWithParam<TFoldCase> {};

TEST_P(PeriodFoldCases, GroupsBars)
{
    THisData bars;
    // Flat bars do, since only dates are compared; in the minute cases the dates are plain
    // counters.
    for (auto day : GetParam().days)
        bars.push_back(Flat(day, 10));
    EXPECT_EQ(Dates(GetParam().fold(bars)), GetParam().folded);
}

// The week cases need two signs of a new week: Saturday 20240106 to Monday 20240108 is two days
// apart but the weekday falls, while from Monday 20240101 to Saturday 20240106 the weekday rises
// but five days pass. A minute group left short at the end still gives a bar, so seven bars in
// threes end at 3, 6 and 7. The case names become gtest names, so they must be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    PeriodFold, PeriodFoldCases,
    testing::Values(
        TFoldCase{"WeekAcrossYearEnd", Week, {20241230, 20241231, 20250102, 20250103, 20250106}, {20250103, 20250106}},
        TFoldCase{"WeekFromWednesdayToNextMonday", Week, {20240103, 20240108}, {20240103, 20240108}},
        TFoldCase{"FridayToNextThursday", Week, {20240105, 20240111}, {20240105, 20240111}},
        TFoldCase{"SaturdayToMondayTwoDaysApart", Week, {20240106, 20240108}, {20240106, 20240108}},
        TFoldCase{"MondayToFridayOneWeek", Week, {20240101, 20240103, 20240105}, {20240105}},
        TFoldCase{"MondayToSaturdayFiveDaysApart", Week, {20240101, 20240106}, {20240101, 20240106}},
        // Saturday is two days after Thursday but five after the week's Monday.
        TFoldCase{"DaysCountFromTheWeeksFirstDay", Week, {20240101, 20240104, 20240106}, {20240104, 20240106}},
        TFoldCase{"WeekOfNoBars", Week, {}, {}},
        TFoldCase{"WeekOfOneBar", Week, {20240103}, {20240103}},
        TFoldCase{"MonthAcrossYearEnd", Month, {20241202, 20241231, 20250102, 20250131, 20250203}, {20241231, 20250131, 20250203}},
        TFoldCase{"MaysOfConsecutiveYearsStayApart", Month, {20230531, 20240502}, {20230531, 20240502}},
        TFoldCase{"MonthOfNoBars", Month, {}, {}},
        TFoldCase{"FifteenMinutesBySevenBars", Minutes(hpMin15), {1, 2, 3, 4, 5, 6, 7}, {3, 6, 7}},
        TFoldCase{"ThirtyMinutes", Minutes(hpMin30), {1, 2, 3, 4, 5, 6, 7}, {6, 7}},
        TFoldCase{"SixtyMinutes", Minutes(hpMin60), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {12, 13}},
        TFoldCase{"FiveMinutesUnchanged", Minutes(hpMin5), {1, 2, 3}, {1, 2, 3}},
        TFoldCase{"DayUnchanged", Minutes(hpDay), {1, 2}, {1, 2}}),
    [](const testing::TestParamInfo<TFoldCase>& info) { return info.param.name; });

TEST(PeriodFold, MergedBarKeepsFirstOpenAndLastCloseAndSums)
{
    // The high 15 comes from the middle bar and the low 8 from the last, so taking either from one
    // end of the group would show.
    const THisData days{Bar(20241230, 10, 12, 9, 11, 100, 1000), Bar(20241231, 11, 15, 10, 14, 200, 2000),
                        Bar(20250102, 14, 14, 8, 9, 300, 3000)};
    const THisData weeks = PeriodFold::ChangeDayToWeek(days);
    ASSERT_EQ(weeks.size(), 1u);
    const THisDataItem& week = weeks[0];
    EXPECT_EQ(week.Date, 20250102u);
    EXPECT_EQ(week.Open, 10);
    EXPECT_EQ(week.High, 15);
    EXPECT_EQ(week.Low, 8);
    EXPECT_EQ(week.Close, 9);
    EXPECT_EQ(week.Volume, 600);
    EXPECT_EQ(week.Amount, 6000);
}

TEST(PeriodFold, FifteenMinuteLastBarOpensAtItsOwnFirstBar)
{
    THisData bars;
    // Every price rises by one per bar, so each value names its bar: group 1 holds bars 3 to 5,
    // with open 10 + 3 = 13, high 20 + 5 = 25 and low 5 + 3 = 8.
    for (int i = 0; i < 7; ++i)
        bars.push_back(Bar(1 + i, 10 + i, 20 + i, 5 + i, 11 + i));
    const THisData folded = PeriodFold::Change5MinToMin(hpMin15, bars);
    ASSERT_EQ(folded.size(), 3u);
    EXPECT_EQ(folded[1].Open, 13);
    EXPECT_EQ(folded[1].High, 25);
    EXPECT_EQ(folded[1].Low, 8);
    EXPECT_EQ(folded[2].Open, 16) << "bar 6 alone";
    EXPECT_EQ(folded[2].Close, 17);
}

TEST(PeriodFold, PeriodTexts)
{
    EXPECT_EQ(KLinePeriodName(hpMin15), QStringLiteral("15分钟K线"));
    EXPECT_EQ(KLinePeriodUnit(hpMin60), QStringLiteral("分钟"));
    EXPECT_EQ(KLinePeriodName(hpCustom), QStringLiteral("自定义"));
    EXPECT_EQ(KLinePeriodUnit(hpCustom), QString());
    // 9 and -1 have no period name and must still return, with an empty text.
    EXPECT_EQ(KLinePeriodName(9), QString());
    EXPECT_EQ(KLinePeriodName(-1), QString());
    // Thirty minutes hold 6 five-minute bars; 0 goes with a period that Change5MinToMin hands back
    // unfolded.
    EXPECT_EQ(KLineFoldFactor(hpMin30), 6);
    EXPECT_EQ(KLineFoldFactor(hpMin5), 0);
}

}  // namespace
}  // namespace ZorControl
