/*
 * Checks where the time axis of a minute chart puts its labels and what they read, then that
 * drawing them stays below the plot. The label tests build a TAxisChart of known plot width and
 * call TimeCoorLabels, so the expected positions can be worked out by hand from the column width.
 * The fixture selects one market before each test, and a test may switch it before it asks for
 * labels.
 */
#include "ZorControl/quote/intraday/sessions/TimeAxis.h"

#include "SessionFactoryGuard.h"
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace ZorControl {
namespace {

using namespace ZorShare100;
using testing::TSessionFactoryGuard;
using Labels = std::vector<TTimeLabel>;

struct TAxisChart : TMinuteData {
    // A chart whose plot is `plotWidth` pixels wide; its left edge L is 60.
    explicit TAxisChart(int plotWidth, int days = 1)
    {
        SetMinuteGraphDays(days);
        FDataRect = QRect(0, 0, MarginLeft() + plotWidth + MarginRight(), 400);
    }
    void select(TMinuteTab tab) { tabIndex_ = tab; }
};

class MinuteTimeAxis : public ::testing::Test {
protected:
    void SetUp() override { TSessionFactoryGuard::UseMarket(tdCHN); }
    // Built before SetUp runs, so it saves the factories ahead of the market change.
    TSessionFactoryGuard guard_;
};

TEST_F(MinuteTimeAxis, OneDayLabelsEverySecondGridLine)
{
    const TAxisChart chart(480);  // x from 45, 60 pixels a column
    // Each label starts 15 pixels left of its grid line: columns 0, 2, 4, 6 and 8 lie at 60, 180,
    // 300, 420 and 540.
    EXPECT_EQ(TimeCoorLabels(chart), (Labels{{45, "09:30"}, {165, "10:30"}, {285, "13:00"}, {405, "14:00"},
                                             {525, "15:00"}}));
}

TEST_F(MinuteTimeAxis, CallAuctionPaneStartsAt0915)
{
    TAxisChart chart(480);  // 480 div 9 = 53 pixels a column
    chart.select(mtGatherCompetePrice);
    // The 3 pixels left over by the division stay at the right: the last line is at 60 + 9 * 53 =
    // 537, its label at 522.
    EXPECT_EQ(TimeCoorLabels(chart), (Labels{{45, "09:15"}, {98, "09:30"}, {204, "10:30"}, {310, "13:00"},
                                             {416, "14:00"}, {522, "15:00"}}));
}

TEST_F(MinuteTimeAxis, HongKongIndexMarksItsLunchBreak)
{
    TSessionFactoryGuard::UseMarket(tdHKG);
    TAxisChart chart(500);  // ten columns of 50
    chart.IsHIndexCode = true;
    // Order counts in this comparison: 12:00 at column five comes ahead of 11:30 at column four.
    EXPECT_EQ(TimeCoorLabels(chart), (Labels{{45, "09:30"}, {145, "10:30"}, {295, "12:00"}, {245, "11:30"},
                                             {345, "14:00"}, {445, "15:00"}, {545, "16:00"}}));
}

TEST_F(MinuteTimeAxis, SeveralDaysShowTheOlderDatesThenTodaysClock)
{
    struct Case {
        std::vector<int> dates;  // newest first
        Labels labels;
    } const cases[] = {
        // the dates begin with today: the two before it
        {{20261214, 20261211, 20261210}, {{45, "12/10"}, {205, "12/11"}, {365, "09:30"}, {525, "15:00"}}},
        // the dates begin with yesterday
        {{20261211, 20261210, 20261209}, {{45, "12/10"}, {205, "12/11"}, {365, "09:30"}, {525, "15:00"}}},
        // a date of another length and a missing one read as zeros
        {{2026121}, {{45, "00/00"}, {205, "00/00"}, {365, "09:30"}, {525, "15:00"}}},
    };
    for (const auto& c : cases) {
        // Day starts of 60, 220 and 380 give labels at 45, 205 and 365; only the last day is
        // marked by clock times.
        TAxisChart chart(480, 3);  // 160 a day, 20 a column
        chart.RecDate = 20261214;
        chart.FMultDayDates = c.dates;
        EXPECT_EQ(TimeCoorLabels(chart), c.labels) << c.dates.front();
    }
}

TEST_F(MinuteTimeAxis, ForeignExchangeDayLabelsTheGridLines)
{
    TSessionFactoryGuard::UseMarket(tdForeignExchage);
    TAxisChart chart(480);
    EXPECT_EQ(TimeCoorLabels(chart), (Labels{{45, "00:00"}, {524, "00:00"}})) << "no grid drawn yet";

    for (int k = 1; k <= 11; ++k)
        chart.FFXGridX.push_back(60 + 40 * k);
    const Labels labels = TimeCoorLabels(chart);
    // Eleven grid lines plus both ends make 13; the line at 60 + 40 * 1 = 100 gets its label 16
    // pixels to the left, at 84.
    ASSERT_EQ(labels.size(), 13U);
    EXPECT_EQ(labels[1], (TTimeLabel{84, "02:00"}));
    EXPECT_EQ(labels[11], (TTimeLabel{484, "22:00"}));
    EXPECT_EQ(labels[12], (TTimeLabel{524, "00:00"}));
}

TEST_F(MinuteTimeAxis, ForeignExchangeDaysEndTwoColumnsOnAtMidnight)
{
    TSessionFactoryGuard::UseMarket(tdForeignExchage);
    TAxisChart chart(480, 2);  // 48 columns a day of 5 pixels; the last clock would stand at 525
    chart.FMultDayDates = {20261214, 20261211};
    chart.RecDate = 20261214;
    EXPECT_EQ(TimeCoorLabels(chart), (Labels{{45, "12/11"}, {285, "00:00"}, {530, "00:00"}}));
}

TEST_F(MinuteTimeAxis, DrawsOnlyInTheBottomMarginWhenShown)
{
    TAxisChart chart(480);
    const int width = chart.FDataRect.width();
    const int plotBottom = MinuteGeometry(chart).plotBottom();
    QImage black(chart.FDataRect.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    const auto draw = [&] {
        chart.FBackBuffer = black.copy();
        QPainter canvas(&chart.FBackBuffer);
        DrawTimeCoor(chart, canvas);
        // Ends the painter by hand, since the image is copied for the return before the local
        // canvas is destroyed.
        canvas.end();
        return chart.FBackBuffer;
    };

    const QImage shown = draw();
    EXPECT_NE(shown, black);
    EXPECT_EQ(shown.copy(0, 0, width, plotBottom), black.copy(0, 0, width, plotBottom));

    chart.OutlineOptions.exclude(oloBottomCoor);
    EXPECT_EQ(draw(), black);
}

}  // namespace
}  // namespace ZorControl
