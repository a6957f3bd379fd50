/*
 * Tests the date labels under a chart: which bars get one, how far apart they stand, what they
 * read and in which colour. A TStripPane is filled with generated day or minute bars,
 * PaneDateStrip computes the labels, and DateLabelColors then colours that same strip. Labels come
 * newest first, from right to left, so an earlier index has the larger X. Both functions read the
 * view window, period, bar spacing and colours from the pane, so a test sets these before calling
 * them.
 */
#include "ZorControl/kline/tech/readouts/detail/TechDateStrip.h"

#include "TechPaneFixture.h"

#include <QDate>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ZorControl::TechReadouts {
namespace {

using KLineFrame::TDateLabelKind;
using TechTest::TTestPane;

// A pane whose view shows all of bars, spaced spacing8 / 8 pixels, its date
// strip along the bottom from the axis at 60 to 600.
struct TStripPane : TTestPane {
    // The base constructor has already filled in 60 bars, so the bars, length and window are
    // replaced together to keep the indices valid. The two colours differ so that a test can tell
    // which one a label got.
    TStripPane(std::vector<THisDataItem> bars, int period, int spacing8)
    {
        HisData = std::move(bars);
        KLineLen = int(HisData.size());
        ViewStartPos = 0;
        ViewEndPos = KLineLen - 1;
        Period = period;
        BarSpacing8 = spacing8;
        CandleHalf = 0;
        DateRect = {60, 184, 600, 200};
        Color_PriceUp = 0x0000FF;
        Color_DatesColor = 0xFFFFFF;
    }
};

// Monday-to-Friday day bars from first to last.
std::vector<THisDataItem> DayBars(QDate first, QDate last)
{
    // Dates are packed as yyyymmdd, so March 1, 2024 becomes 20240301. Qt numbers Monday as 1, so
    // the test for 5 or less drops weekends; holidays stay in.
    std::vector<THisDataItem> bars;
    for (QDate day = first; day <= last; day = day.addDays(1))
        if (day.dayOfWeek() <= 5)
            bars.push_back({std::uint32_t(day.year() * 10000 + day.month() * 100 + day.day()), 1, 1, 1, 1, 1, 1});
    return bars;
}

// perDay five-minute bars on each of days March 1, 2, ...
std::vector<THisDataItem> MinuteBars(int days, int perDay)
{
    // Stamps are mmdd x 10000 + hhmm: the first bar of March 1 is 3010930. The last four digits
    // just count up from 930, past 0959 with 48 bars a day, so they mark the bar's place in its
    // day, not a real clock time.
    std::vector<THisDataItem> bars;
    for (int d = 1; d <= days; ++d)
        for (int n = 0; n < perDay; ++n)
            bars.push_back({std::uint32_t((300 + d) * 10000 + 930 + n), 1, 1, 1, 1, 1, 1});
    return bars;
}

TEST(TechDateStrip, MinuteLabelsStandAtLeast36PixelsApartAtTheFirstBarOfTheirDay)
{
    // The pairs vary the width of a day. 48 bars at 1 pixel make 48 pixels and 12 bars at 3 pixels
    // exactly 36, while 4 bars at 8 pixels make only 32, so days have to be skipped there.
    struct Case {
        int perDay;
        int spacing8;
    } const cases[] = {{48, 8}, {16, 16}, {12, 24}, {8, 8}, {4, 64}};
    for (const Case& c : cases) {
        TStripPane pane(MinuteBars(20, c.perDay), 4, c.spacing8);
        // The strip is 540 pixels wide, so this keeps about as many bars as fit: at 8 pixels a bar
        // the window starts at 79 - 67 = 12. With few narrow bars the result would be negative and
        // is held at 0.
        pane.ViewStartPos = std::max(0, pane.ViewEndPos - 540 * 8 / c.spacing8);
        const auto strip = PaneDateStrip(pane);
        ASSERT_FALSE(strip.Labels.empty()) << c.perDay << " " << c.spacing8;
        for (std::size_t i = 0; i < strip.Labels.size(); ++i) {
            const auto& label = strip.Labels[i];
            EXPECT_EQ(label.Kind, TDateLabelKind::Day);
            EXPECT_EQ(label.X, DateStripX(pane, label.Bar));
            // Every generated day starts at 930, so these digits identify its first bar.
            EXPECT_EQ(pane.HisData[std::size_t(label.Bar)].Date % 10000, 930U) << "the day's first bar";
            if (i > 0) {
                EXPECT_GE(strip.Labels[i - 1].X - label.X, 36) << c.perDay << " " << c.spacing8;
            }
        }
    }
}

TEST(TechDateStrip, MinuteLabelsReadMonthDotDayInTheDateColour)
{
    TStripPane pane(MinuteBars(3, 48), 5, 8);
    const auto strip = PaneDateStrip(pane);
    // Three days give two labels. March 1 begins at the first bar of the view and gets none.
    ASSERT_EQ(strip.Labels.size(), 2U);
    EXPECT_EQ(strip.Labels[0].Text, QStringLiteral("3.3"));
    EXPECT_EQ(strip.Labels[1].Text, QStringLiteral("3.2"));
    EXPECT_EQ(DateLabelColors(pane, strip), (std::vector<TColor>{0xFFFFFF, 0xFFFFFF}));
}

TEST(TechDateStrip, MoreThanTwoYearsGiveDenseLabels)
{
    // At half a pixel a bar a month is only about 11 pixels wide, far too narrow for a label of
    // its own.
    TStripPane pane(DayBars(QDate(2021, 3, 1), QDate(2024, 6, 28)), hpDay, 4);
    const auto strip = PaneDateStrip(pane);
    EXPECT_TRUE(strip.SmallFont);
    const QRegularExpression yearDotMonth(QStringLiteral("^\\d\\d\\.\\d{1,2}$"));
    int labelled = 0;
    // Spacing is measured from 3 pixels right of a label's X, starting at the strip's right edge.
    // Labels without text are skipped and do not move this mark.
    int right = pane.DateRect.Right;
    for (const auto& label : strip.Labels) {
        if (label.Text.isEmpty())
            continue;
        ++labelled;
        EXPECT_TRUE(yearDotMonth.match(label.Text).hasMatch()) << label.Text.toStdString();
        EXPECT_GE(right - (label.X + 3), 36);
        right = label.X + 3;
    }
    // Keeps the loop from passing just because hardly any label had a text.
    EXPECT_GT(labelled, 3);
    EXPECT_EQ(strip.Labels.front().Text, QStringLiteral("24.6"));
    // No January year label in a dense strip: every label keeps the rising colour.
    for (TColor color : DateLabelColors(pane, strip))
        EXPECT_EQ(color, 0x0000FFU);
}

TEST(TechDateStrip, LabelsTurnToTheDateColourLeftOfTheLatestJanuary)
{
    TStripPane pane(DayBars(QDate(2023, 9, 1), QDate(2024, 4, 30)), hpDay, 16);
    // At 2 pixels a bar a month takes about 44 pixels, so each gets a label. January shows its
    // year, and September, where the view starts, has none.
    const auto strip = PaneDateStrip(pane);
    EXPECT_FALSE(strip.SmallFont);
    const auto colors = DateLabelColors(pane, strip);
    QStringList texts;
    for (const auto& label : strip.Labels)
        texts << label.Text;
    EXPECT_EQ(texts, (QStringList{"4", "3", "2", "2024", "12", "11", "10"}));
    // The year label itself still has the rising colour; the change begins with December.
    EXPECT_EQ(colors, (std::vector<TColor>{0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}));
    EXPECT_EQ(strip.Labels[3].Kind, TDateLabelKind::Year);
}

TEST(TechDateStrip, NoStrip)
{
    struct Case {
        const char* what;
        int period;
        int start, end;
    } const cases[] = {
        {"custom period", 8, 0, 59},
        {"period 0", 0, 0, 59},
        {"window past the bars", hpDay, 0, 60},
        {"negative start", hpDay, -1, 59},
    };
    for (const Case& c : cases) {
        // These dates give exactly 60 weekday bars, so 59 is the last valid index and 60 is one
        // past it. Each case breaks a single condition.
        TStripPane pane(DayBars(QDate(2024, 1, 1), QDate(2024, 3, 22)), c.period, 64);
        pane.ViewStartPos = c.start;
        pane.ViewEndPos = c.end;
        EXPECT_TRUE(PaneDateStrip(pane).Labels.empty()) << c.what;
    }
    TStripPane undated(DayBars(QDate(2024, 1, 1), QDate(2024, 3, 22)), hpDay, 64);
    undated.HisData.front().Date = 0;
    EXPECT_TRUE(PaneDateStrip(undated).Labels.empty()) << "first bar without a date";
}

}  // namespace
}  // namespace ZorControl::TechReadouts
