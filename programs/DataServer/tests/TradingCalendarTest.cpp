/*
 * Checks the shipped trading calendar against known holidays, weekends and yearly counts, and the
 * parser of holiday lists against good and broken texts. Dates are written as ISO text and turned
 * into a QDate by isoDate. Throughout, an empty optional means that the calendar cannot answer
 * because the question reaches outside its coverage, while an empty range means that it can and no
 * day was a trading day. The parameterized tests take their cases from the tables below them.
 */
#include "DataServer/market/TradingCalendar.h"

#include "IsoDates.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

using namespace dataserver;

namespace {

using test::isoDate;

const TradingCalendar& calendar()
{
    return TradingCalendar::shipped();
}

struct DayCase {
    const char* date;
    bool trading;
};

class TradingDayTest : public ::testing::TestWithParam<DayCase> {};

// This query has no way to refuse: a date outside the coverage is simply no trading day.
TEST_P(TradingDayTest, IsTradingDay)
{
    EXPECT_EQ(calendar().isTradingDay(isoDate(GetParam().date)), GetParam().trading) << GetParam().date;
}

// A weekend day worked to make up for a holiday is still without trading, as on Sunday 2024-02-18.
// The last two dates are a Thursday and a Monday, so they are false because of the coverage and
// not because of a weekend.
INSTANTIATE_TEST_SUITE_P(Days, TradingDayTest, ::testing::Values(
    // Spring Festival 2024, from its eve to the Friday before the make-up Sunday.
    DayCase{"2024-02-08", true}, DayCase{"2024-02-09", false}, DayCase{"2024-02-12", false},
    DayCase{"2024-02-16", false}, DayCase{"2024-02-19", true},
    // National Day 2024.
    DayCase{"2024-09-30", true}, DayCase{"2024-10-01", false}, DayCase{"2024-10-04", false},
    DayCase{"2024-10-07", false}, DayCase{"2024-10-08", true},
    // Weekends, and the weekend days made working days around holidays.
    DayCase{"2024-03-09", false}, DayCase{"2024-03-10", false},
    DayCase{"2024-02-04", false}, DayCase{"2024-02-18", false}, DayCase{"2024-09-29", false},
    DayCase{"2024-10-12", false}, DayCase{"2023-10-07", false}, DayCase{"2023-10-08", false},
    // A single-day holiday and a holiday spanning two years.
    DayCase{"2023-04-05", false}, DayCase{"2023-04-06", true},
    DayCase{"2018-12-31", false}, DayCase{"2019-01-01", false}, DayCase{"2019-01-02", true},
    // The extended Spring Festival of 2020.
    DayCase{"2020-01-31", false}, DayCase{"2020-02-03", true},
    // The ends of the coverage, and beyond.
    DayCase{"2016-01-01", false}, DayCase{"2016-01-04", true}, DayCase{"2027-12-31", true},
    DayCase{"2015-12-31", false}, DayCase{"2028-01-03", false}));

// Both ends belong to the coverage, and a null date is never covered.
TEST(TradingCalendarTest, CoverageIsTenYearsBackAndTheComingYear)
{
    EXPECT_EQ(calendar().firstCovered(), isoDate("2016-01-01"));
    EXPECT_EQ(calendar().lastCovered(), isoDate("2027-12-31"));
    EXPECT_TRUE(calendar().covers(isoDate("2016-01-01")));
    EXPECT_FALSE(calendar().covers(isoDate("2015-12-31")));
    EXPECT_FALSE(calendar().covers(QDate()));
}

TEST(TradingCalendarTest, TradingDaysOfEachYear)
{
    // The exchanges' published yearly counts, then the years still to come.
    const std::vector<std::pair<int, std::size_t>> counts{
        {2016, 244}, {2017, 244}, {2018, 243}, {2019, 244}, {2020, 243}, {2021, 243},
        {2022, 242}, {2023, 242}, {2024, 242}, {2025, 243}, {2026, 242}, {2027, 243}};
    for (const auto& [year, count] : counts) {
        // Both ends of the range count, so the first of January and the last of December give the
        // whole year.
        const auto days = calendar().tradingDays(QDate(year, 1, 1), QDate(year, 12, 31));
        // Must stop the test here, as the next line dereferences the result.
        ASSERT_TRUE(days) << year;
        EXPECT_EQ(days->size(), count) << year;
    }
}

// The nearest trading days strictly before and after a date, which need not be a trading day
// itself.
struct NeighbourCase {
    const char* date;
    const char* previous;  // "" when refused
    const char* next;
};

class NeighbourTest : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(NeighbourTest, PreviousAndNextTradingDay)
{
    const NeighbourCase& c = GetParam();
    // Turns the "" of the table into an empty optional, so refusals and dates go through the same
    // comparison.
    const auto expected = [](const char* text) { return *text ? std::optional(isoDate(text)) : std::nullopt; };
    EXPECT_EQ(calendar().previousTradingDay(isoDate(c.date)), expected(c.previous)) << c.date;
    EXPECT_EQ(calendar().nextTradingDay(isoDate(c.date)), expected(c.next)) << c.date;
}

// On the trading day 2024-02-08 the previous one is the 7th, not the day itself. The first trading
// day of the coverage has no previous one and the last has no next one. Dates wholly outside are
// refused both ways, even where a covered day lies on one side, as for 2015-06-01.
INSTANTIATE_TEST_SUITE_P(Days, NeighbourTest, ::testing::Values(
    NeighbourCase{"2024-02-13", "2024-02-08", "2024-02-19"},
    NeighbourCase{"2024-02-08", "2024-02-07", "2024-02-19"},
    NeighbourCase{"2024-02-19", "2024-02-08", "2024-02-20"},
    NeighbourCase{"2024-10-03", "2024-09-30", "2024-10-08"},
    NeighbourCase{"2020-01-23", "2020-01-22", "2020-02-03"},
    NeighbourCase{"2024-03-09", "2024-03-08", "2024-03-11"},
    NeighbourCase{"2016-01-04", "", "2016-01-05"},
    NeighbourCase{"2027-12-31", "2027-12-30", ""},
    NeighbourCase{"2015-06-01", "", ""},
    NeighbourCase{"2100-06-01", "", ""}));

// Counting back from 2024-02-19, the days are 8, 7, 6, 5, 2 and 1 February: the holiday and the
// weekend of the 3rd and 4th take no number, so the sixth is the 1st.
TEST(TradingCalendarTest, NthTradingDayBefore)
{
    const QDate after = isoDate("2024-02-19");
    EXPECT_EQ(calendar().tradingDayBefore(after, 1), isoDate("2024-02-08"));
    EXPECT_EQ(calendar().tradingDayBefore(after, 2), isoDate("2024-02-07"));
    EXPECT_EQ(calendar().tradingDayBefore(after, 6), isoDate("2024-02-01"));
    EXPECT_EQ(calendar().tradingDayBefore(isoDate("2016-01-06"), 2), isoDate("2016-01-04"));
}

// Ties the counting to the listing. 2026-12-12 is a Saturday just after the range, so counting 1
// back gives the last day listed, and counting back as many days as were listed gives the first.
TEST(TradingCalendarTest, NthTradingDayBeforeMatchesTheDaysInTheRange)
{
    const auto days = calendar().tradingDays(calendar().firstCovered(), isoDate("2026-12-11"));
    ASSERT_TRUE(days);
    const qint64 count = static_cast<qint64>(days->size());
    // The coverage starts on Friday 2016-01-01, a holiday, so the first trading day is Monday the
    // 4th, three days on.
    EXPECT_EQ(calendar().tradingDayBefore(isoDate("2026-12-12"), count), calendar().firstCovered().addDays(3));
    EXPECT_EQ(calendar().tradingDayBefore(isoDate("2026-12-12"), count), days->front());
    EXPECT_EQ(calendar().tradingDayBefore(isoDate("2026-12-12"), 1), days->back());
}

TEST(TradingCalendarTest, NthTradingDayAfterMirrorsTheDayBefore)
{
    const QDate before = isoDate("2024-02-07");
    EXPECT_EQ(calendar().tradingDayAfter(before, 1), isoDate("2024-02-08"));
    EXPECT_EQ(calendar().tradingDayAfter(before, 2), isoDate("2024-02-19"));
    EXPECT_EQ(calendar().tradingDayAfter(isoDate("2024-02-10"), 1), isoDate("2024-02-19"));
    // Going n days forward and n back returns to the start only because 2024-02-07 is itself a
    // trading day; from a closed day the way back would end elsewhere.
    for (const qint64 n : {qint64{1}, qint64{5}, qint64{250}})
        EXPECT_EQ(calendar().tradingDayBefore(*calendar().tradingDayAfter(before, n), n), before) << n;
    // Counts start at 1. The extreme values must be refused without overflowing in the arithmetic
    // on the way.
    for (const qint64 n : {qint64{0}, qint64{-1}, qint64{100000}, std::numeric_limits<qint64>::max(),
                           std::numeric_limits<qint64>::min()})
        EXPECT_EQ(calendar().tradingDayAfter(before, n), std::nullopt) << n;
    EXPECT_EQ(calendar().tradingDayAfter(calendar().lastCovered(), 1), std::nullopt);
}

// The mirror of the refusals for tradingDayAfter, and the case of a start beyond the coverage.
TEST(TradingCalendarTest, RefusesCountsThatLeaveTheCoverage)
{
    const QDate date = isoDate("2024-06-03");
    for (const qint64 n : {qint64{0}, qint64{-1}, qint64{100000}, std::numeric_limits<qint64>::max(),
                           std::numeric_limits<qint64>::min()})
        EXPECT_EQ(calendar().tradingDayBefore(date, n), std::nullopt) << n;
    EXPECT_EQ(calendar().tradingDayBefore(isoDate("2016-01-04"), 1), std::nullopt);
    // Refused although covered trading days do lie before 2030: the start itself must be covered,
    // since the days between are unknown.
    EXPECT_EQ(calendar().tradingDayBefore(isoDate("2030-01-04"), 1), std::nullopt);
}

// The range begins on a Saturday and ends on a trading day, which is included. A range of holidays
// only and a range whose ends are swapped both give an empty result, not a refusal.
TEST(TradingCalendarTest, TradingDaysInARange)
{
    const auto days = calendar().tradingDays(isoDate("2024-09-28"), isoDate("2024-10-09"));
    ASSERT_TRUE(days);
    EXPECT_EQ(std::vector<QDate>(days->begin(), days->end()),
              (std::vector<QDate>{isoDate("2024-09-30"), isoDate("2024-10-08"), isoDate("2024-10-09")}));

    const auto holiday = calendar().tradingDays(isoDate("2024-10-01"), isoDate("2024-10-07"));
    ASSERT_TRUE(holiday);
    EXPECT_TRUE(holiday->empty());
    const auto reversed = calendar().tradingDays(isoDate("2024-10-09"), isoDate("2024-09-28"));
    ASSERT_TRUE(reversed);
    EXPECT_TRUE(reversed->empty());
}

// A range that is only partly covered is refused as a whole rather than cut, so a caller never
// takes an incomplete count for a full one. The range of two million years must be turned down
// rather than walked day by day.
TEST(TradingCalendarTest, RefusesRangesOutsideTheCoverage)
{
    EXPECT_EQ(calendar().tradingDays(isoDate("2015-12-01"), isoDate("2016-02-01")), std::nullopt);
    EXPECT_EQ(calendar().tradingDays(isoDate("2027-12-01"), isoDate("2028-01-31")), std::nullopt);
    EXPECT_EQ(calendar().tradingDays(QDate(-1000000, 1, 1), QDate(1000000, 1, 1)), std::nullopt);
    EXPECT_EQ(calendar().tradingDays(QDate(), isoDate("2024-01-02")), std::nullopt);
}

struct ListCase {
    const char* text;
    const char* error;  // "" when the list is good
};

class HolidayListTest : public ::testing::TestWithParam<ListCase> {};

// The message is compared in full, and after a good list it must be empty.
TEST_P(HolidayListTest, Parse)
{
    QString error;
    const auto parsed = TradingCalendar::parse(QString::fromUtf8(GetParam().text), &error);
    EXPECT_EQ(parsed.has_value(), !*GetParam().error) << GetParam().text;
    EXPECT_EQ(error, QString::fromUtf8(GetParam().error));
}

// The first case shows that comment lines and Windows line ends are accepted. The line number in a
// message counts from 1. 2024-02-30 does not exist, so it fails in the same way as a first day
// after the last. The limit of a hundred years keeps a mistyped coverage from asking for an
// enormous calendar.
INSTANTIATE_TEST_SUITE_P(Lists, HolidayListTest, ::testing::Values(
    ListCase{"# days\r\ncoverage 2024-01-01 2024-12-31\r\n2024-01-01 2024-01-01 New Year\r\n", ""},
    ListCase{"2024-01-01 2024-01-01 New Year\n", "no coverage line"},
    ListCase{"coverage 2024-01-01\n", "line 1: expected \"coverage FIRST LAST\""},
    ListCase{"coverage 2024-12-31 2024-01-01\n", "line 1: expected \"coverage FIRST LAST\""},
    ListCase{"coverage 2024-01-01 2024-12-31\ncoverage 2024-01-01 2024-12-31\n", "line 2: a second coverage"},
    ListCase{"coverage 2024-01-01 2024-12-31\n2024-02-30 2024-03-01 x\n",
             "line 2: expected \"FIRST LAST name\" with FIRST <= LAST"},
    ListCase{"coverage 2024-01-01 2024-12-31\n2024-03-02 2024-03-01 x\n",
             "line 2: expected \"FIRST LAST name\" with FIRST <= LAST"},
    ListCase{"coverage 0001-01-01 9999-12-31\n", "line 1: a coverage longer than a hundred years"}));

// January 2024 has 23 weekdays. The closures take away the 1st and the 31st, which leaves 21 from
// the 2nd to the 30th; their parts before and after the month are ignored. The null pointer shows
// that a caller may do without the message.
TEST(TradingCalendarTest, ClosuresReachingOutsideTheCoverageCountOnlyInside)
{
    const auto parsed = TradingCalendar::parse(
        u"coverage 2024-01-01 2024-01-31\n2023-12-30 2024-01-01 New Year\n2024-01-31 9999-12-31 x\n", nullptr);
    ASSERT_TRUE(parsed);
    const auto days = parsed->tradingDays(isoDate("2024-01-01"), isoDate("2024-01-31"));
    ASSERT_TRUE(days);
    EXPECT_EQ(days->front(), isoDate("2024-01-02"));
    EXPECT_EQ(days->back(), isoDate("2024-01-30"));
    EXPECT_EQ(days->size(), 21u);
}

}  // namespace
