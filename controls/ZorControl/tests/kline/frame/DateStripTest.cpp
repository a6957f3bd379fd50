/*
 * Checks which date labels DateStripLabels gives for a window of bars, where they stand and which
 * of them carry text. The helpers build bars that differ only in their dates, and window() wraps
 * them in an input with a simple linear bar position; a test then changes single fields such as
 * Density, RightLimit or MinuteBars before the call. Labels come back latest first, so expected
 * lists read from right to left on the strip. A boundary without room for its text keeps its label
 * with an empty text.
 */
#include "ZorControl/kline/frame/KLineDateStrip.h"

#include "TestFont.h"

#include <QDate>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ZorControl::KLineFrame {

// GoogleTest finds this printer by argument-dependent lookup, which does not see into the unnamed
// namespace below, so it has to stand outside it.
void PrintTo(const TDateLabel& label, std::ostream* out)
{
    *out << "{bar " << label.Bar << ", x " << label.X << ", \"" << label.Text.toStdString() << "\", kind "
         << int(label.Kind) << "}";
}

namespace {

THisDataItem dated(std::uint32_t date)
{
    return THisDataItem{date, 10, 10, 10, 10, 1, 1};
}

std::uint32_t yyyymmdd(const QDate& day)
{
    return std::uint32_t(day.year() * 10000 + day.month() * 100 + day.day());
}

// Monday-to-Friday bars from first to last.
std::vector<THisDataItem> tradingDays(const QDate& first, const QDate& last)
{
    std::vector<THisDataItem> bars;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        // Qt counts Monday as 1 and Sunday as 7. Holidays are not left out: 2014-01-01, a
        // Wednesday, gets a bar that a test below looks up.
        if (day.dayOfWeek() <= 5)
            bars.push_back(dated(yyyymmdd(day)));
    }
    return bars;
}

std::vector<THisDataItem> monthBars(const QDate& first, int count)
{
    std::vector<THisDataItem> bars;
    // Counted from the first date each time. The callers use days 1 and 5, which exist in every
    // month, so addMonths never has to shorten a date.
    for (int i = 0; i < count; ++i)
        bars.push_back(dated(yyyymmdd(first.addMonths(i))));
    return bars;
}

int indexOf(const std::vector<THisDataItem>& bars, std::uint32_t date)
{
    const auto it =
        std::find_if(bars.begin(), bars.end(), [date](const THisDataItem& bar) { return bar.Date == date; });
    return it == bars.end() ? -1 : int(it - bars.begin());
}

// Labels measured in the strip's sizes, 9 and 8 points (12 and 11 pixels).
int testLabelWidth(const QString& text, bool smallFont)
{
    // Function statics are built on the first call. Font metrics need the running Qt application,
    // which may not exist yet when globals are initialised.
    static const QFontMetrics normal(testsupport::testFont(12));
    static const QFontMetrics small(testsupport::testFont(11));
    return (smallFont ? small : normal).horizontalAdvance(text);
}

TDateStripInput window(const std::vector<THisDataItem>& bars, int start, int spacing)
{
    TDateStripInput input;
    input.LabelWidth = testLabelWidth;
    input.Bars = bars;
    input.ViewStartPos = start;
    input.ViewEndPos = int(bars.size()) - 1;
    // Captures by value, because the function is called after window() has returned. With start 8
    // and spacing 10, bar 30 stands at 60 + 22 x 10 = 280.
    input.BarX = [start, spacing](int bar) { return 60 + (bar - start) * spacing; };
    input.RightLimit = 1000;
    return input;
}

std::vector<QString> texts(const TDateStrip& strip)
{
    std::vector<QString> result;
    for (const TDateLabel& label : strip.Labels)
        result.push_back(label.Text);
    return result;
}

TEST(KLineDateStrip, WindowStartingOnAMonthsFirstTradingDayShowsNoLabelForIt)
{
    const auto bars = tradingDays({2013, 7, 22}, {2013, 9, 13});
    const int august1 = indexOf(bars, 20130801);
    // A month is labelled where it differs from the bar before it inside the window. Starting on
    // August 1 leaves no such bar; starting one bar earlier brings in July 31, and "8" appears.
    for (const auto& [start, expected] : {std::pair{august1, std::vector<QString>{"9"}},
                                          std::pair{august1 - 1, std::vector<QString>{"9", "8"}}}) {
        const TDateStrip strip = DateStripLabels(window(bars, start, 10));
        EXPECT_FALSE(strip.SmallFont);
        EXPECT_EQ(texts(strip), expected) << start;
    }
}

TEST(KLineDateStrip, JanuaryShowsTheYearAndEveryBoundaryGetsItsTick)
{
    const auto bars = tradingDays({2013, 12, 2}, {2014, 2, 14});
    const TDateStrip strip = DateStripLabels(window(bars, 0, 10));
    const int january = indexOf(bars, 20140101);
    const int february = indexOf(bars, 20140203);
    // December has 22 weekdays from the 2nd on, so January starts at bar 22, x = 280. January has
    // 23, so February starts at bar 45, x = 510. December itself opens the window and gets no
    // label.
    const std::vector<TDateLabel> expected{
        {february, 60 + february * 10, "2", TDateLabelKind::Month},
        {january, 60 + january * 10, "2014", TDateLabelKind::Year},
    };
    EXPECT_EQ(strip.Labels, expected);
}

struct DensityCase {
    QDate first;
    int months;
    TDateDensity density;
    bool small;
    const char* latestText;
};

class KLineDateStripDensity : public ::testing::TestWithParam<DensityCase> {};

// Month bars 50 pixels apart, so that every boundary has room for its label.
TEST_P(KLineDateStripDensity, SmallFontWhenThreeBoundariesSpanMoreThanAYear)
{
    const DensityCase& c = GetParam();
    const auto bars = monthBars(c.first, c.months);
    TDateStripInput input = window(bars, 0, 50);
    // One bar distance beyond the last bar, so the latest label has 50 pixels of room as well.
    input.RightLimit = 60 + c.months * 50;
    input.Density = c.density;
    const TDateStrip strip = DateStripLabels(input);
    EXPECT_EQ(strip.SmallFont, c.small);
    ASSERT_FALSE(strip.Labels.empty());
    EXPECT_EQ(strip.Labels.front().Text, QString::fromUtf8(c.latestText));
    EXPECT_EQ(strip.Labels.front().Kind, c.small ? TDateLabelKind::Small : TDateLabelKind::Month);
}

// The last two cases show that a fixed density overrules the automatic choice: four months of one
// year can be forced small, and the 25 months that Auto makes small can be kept normal.
INSTANTIATE_TEST_SUITE_P(
    Cases, KLineDateStripDensity,
    ::testing::Values(DensityCase{{2011, 11, 5}, 25, TDateDensity::Auto, true, "13.11"},   // 2011-12 .. 2013-11
                      DensityCase{{2013, 6, 5}, 4, TDateDensity::Auto, false, "9"},        // three boundaries, one year
                      DensityCase{{2012, 11, 5}, 14, TDateDensity::Auto, false, "12"},     // 2012 .. 2013: one apart
                      DensityCase{{2011, 10, 5}, 3, TDateDensity::Auto, false, "12"},      // two boundaries only
                      DensityCase{{2013, 6, 5}, 4, TDateDensity::Small, true, "13.9"},
                      DensityCase{{2011, 11, 5}, 25, TDateDensity::Normal, false, "11"}));

struct RoomCase {
    bool small;
    int spacing;                    // pixels between month bars
    std::vector<bool> labelled;     // latest first
};

class KLineDateStripRoom : public ::testing::TestWithParam<RoomCase> {};

// A label needs 16 pixels (36 for the small font) up to the previous label or the strip's end.
TEST_P(KLineDateStripRoom, LabelsOnlyWhereTheyFit)
{
    const RoomCase& c = GetParam();
    const auto bars = monthBars({2013, 2, 1}, 6);  // boundaries March .. July
    TDateStripInput input = window(bars, 0, c.spacing);
    input.Density = c.small ? TDateDensity::Small : TDateDensity::Normal;
    // Text starts 3 pixels right of its bar, so the latest label has exactly the room it needs and
    // is written in each case.
    input.RightLimit = input.BarX(5) + 3 + (c.small ? 36 : 16);
    const TDateStrip strip = DateStripLabels(input);
    std::vector<bool> labelled;
    for (const TDateLabel& label : strip.Labels)
        labelled.push_back(!label.Text.isEmpty());
    EXPECT_EQ(labelled, c.labelled);
}

// Room is counted from text start to text start, and equal is enough. At spacing 15 the next month
// has 15 pixels and stays empty, the one after has 30. At spacing 8 two steps give exactly 16; at
// spacing 7 two give 14, so it takes three.
INSTANTIATE_TEST_SUITE_P(Cases, KLineDateStripRoom,
                         ::testing::Values(RoomCase{false, 16, {true, true, true, true, true}},
                                           RoomCase{false, 15, {true, false, true, false, true}},
                                           RoomCase{false, 8, {true, false, true, false, true}},
                                           RoomCase{false, 7, {true, false, false, true, false}},
                                           RoomCase{true, 36, {true, true, true, true, true}},
                                           RoomCase{true, 20, {true, false, true, false, true}}));

// Weekly bars a few pixels apart: a January's year and the next month's
// number both written would overlap; every label written keeps clear of the
// next one and of the strip's end.
TEST(KLineDateStrip, LabelsNeverOverlap)
{
    std::vector<THisDataItem> weeks;
    for (QDate day{2025, 6, 6}; day <= QDate{2026, 12, 11}; day = day.addDays(7))
        weeks.push_back(dated(yyyymmdd(day)));
    // At spacing 4 the first bar of January 2026 (the 2nd) stands only 20 pixels before the first
    // of February (the 6th), with a four-digit year to write in between.
    for (const int spacing : {4, 5, 6, 7, 8, 10, 12}) {
        TDateStripInput input = window(weeks, 0, spacing);
        input.Density = TDateDensity::Normal;
        input.RightLimit = input.BarX(int(weeks.size()) - 1);
        const TDateStrip strip = DateStripLabels(input);
        int right = input.RightLimit;
        for (const TDateLabel& label : strip.Labels) {
            if (label.Text.isEmpty())
                continue;
            // A year starts 1 pixel right of its bar, other labels 3.
            const int left = label.X + (label.Kind == TDateLabelKind::Year ? 1 : 3);
            EXPECT_LE(left + testLabelWidth(label.Text, false), right)
                << spacing << ' ' << label.Text.toStdString();
            // The walk runs from right to left, so the next text has to end where this one starts.
            // Empty labels are skipped and do not move the limit.
            right = left;
        }
    }
}

TEST(KLineDateStrip, SmallLabelsWriteTwoDigitYearAndMonth)
{
    const auto bars = monthBars({2008, 8, 1}, 3);
    TDateStripInput input = window(bars, 0, 50);
    input.Density = TDateDensity::Small;
    // The year keeps its leading zero, the month does not get one.
    EXPECT_EQ(texts(DateStripLabels(input)), (std::vector<QString>{"08.10", "08.9"}));
}

// Five-minute bars, 48 a day, stamps mmddhhnn from 9:35.
std::vector<THisDataItem> minuteBars(int days, int perDay)
{
    std::vector<THisDataItem> bars;
    for (int d = 0; d < days; ++d) {
        for (int k = 0; k < perDay; ++k) {
            const int minutes = 9 * 60 + 35 + 5 * k;
            // Day 903 + d stands in front of hour and minute. For d = 0 and k = 5 the time is 600
            // minutes, so the stamp is 9031000, September 3 at 10:00.
            bars.push_back(dated(std::uint32_t((903 + d) * 10000 + minutes / 60 * 100 + minutes % 60)));
        }
    }
    return bars;
}

struct DayCase {
    int perDay;
    int spacing;
    std::vector<int> labelledBars;
};

class KLineDateStripDays : public ::testing::TestWithParam<DayCase> {};

// Day labels stand at the first bar of a new day; the room of more than 35 pixels between two labels is
// measured at the last bars of the days before them.
TEST_P(KLineDateStripDays, LabelsNewDaysMoreThan35PixelsApart)
{
    const DayCase& c = GetParam();
    const auto bars = minuteBars(3, c.perDay);
    TDateStripInput input = window(bars, 0, c.spacing);
    input.MinuteBars = true;
    // Far to the right of the bars, so only the distance between days decides in these cases.
    input.MinuteStartX = 2000;
    std::vector<int> labelled;
    for (const TDateLabel& label : DateStripLabels(input).Labels) {
        labelled.push_back(label.Bar);
        EXPECT_EQ(label.X, input.BarX(label.Bar));
        EXPECT_EQ(label.Kind, TDateLabelKind::Day);
    }
    EXPECT_EQ(labelled, c.labelledBars);
}

// With 36 bars a day the days before the labels end at bars 71 and 35, 36 pixels apart, and both
// labels stay. With 35 bars the distance is 35, which is not enough, and only the later one is
// left. Spacing counts in the same way: 12 x 3 = 36 passes, 12 x 2 = 24 does not.
INSTANTIATE_TEST_SUITE_P(Cases, KLineDateStripDays,
                         ::testing::Values(DayCase{36, 1, {72, 36}}, DayCase{35, 1, {70}}, DayCase{48, 1, {96, 48}},
                                           DayCase{12, 3, {24, 12}}, DayCase{12, 2, {24}}));

TEST(KLineDateStrip, DayLabelsShowMonthAndDayAndKeepClearOfTheStart)
{
    const auto bars = minuteBars(2, 48);
    TDateStripInput input = window(bars, 0, 2);
    input.MinuteBars = true;
    // Bar 47 ends the first day at x = 60 + 94 = 154. A start at 189 is 35 pixels away and too
    // close; one pixel more lets the label through.
    input.MinuteStartX = input.BarX(47) + 35;
    EXPECT_TRUE(DateStripLabels(input).Labels.empty());
    input.MinuteStartX += 1;
    EXPECT_EQ(texts(DateStripLabels(input)), std::vector<QString>{"9.4"});
}

TEST(KLineDateStrip, NothingForABadWindowOrMissingDates)
{
    auto bars = tradingDays({2013, 7, 22}, {2013, 9, 13});
    const int count = int(bars.size());
    struct Case {
        int start;
        int end;
    };
    // An end one past the last bar, a negative start, a start after the end and a negative end.
    // Each has to give an empty result for month labels and for day labels.
    for (const Case c : {Case{0, count}, Case{-1, 10}, Case{10, 9}, Case{0, -1}}) {
        TDateStripInput input = window(bars, 0, 10);
        input.ViewStartPos = c.start;
        input.ViewEndPos = c.end;
        EXPECT_TRUE(DateStripLabels(input).Labels.empty()) << c.start << ".." << c.end;
        input.MinuteBars = true;
        EXPECT_TRUE(DateStripLabels(input).Labels.empty()) << c.start << ".." << c.end;
    }
    EXPECT_TRUE(DateStripLabels(window({}, 0, 10)).Labels.empty());

    auto noDate = bars;
    noDate.front().Date = 0;
    EXPECT_TRUE(DateStripLabels(window(noDate, 0, 10)).Labels.empty());
    auto backwards = bars;
    // The last bar now lies before the first, which stands at 2013-07-22.
    backwards.back().Date = 20121231;
    EXPECT_TRUE(DateStripLabels(window(backwards, 0, 10)).Labels.empty());
}

}  // namespace
}  // namespace ZorControl::KLineFrame
