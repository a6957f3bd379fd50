/*
 * Checks how red and green trigger records become marker controls over the intraday chart.
 * SetRedGreen makes them children of the chart widget, shows or hides them by day and minute, and
 * paints a dotted line into the back buffer. Hidden controls stay in FRedGreenControls for reuse,
 * so the tests address a marker by the index of its record. The fixture sets date, last minute,
 * switch and buffer before the first call.
 */
#include "ZorControl/quote/intraday/cursor/detail/RedGreenMarkers.h"

#include "../MinuteScenarios.h"
#include "CursorTestChart.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace ZorControl::MinuteCursor {
namespace {

using CursorTest::TCursorChart;
using MinuteScenarios::triangle;

constexpr int Today = 20261214;
constexpr int Yesterday = 20261211;

// Today at 13:58 (slot 179), markers shown, a black back buffer.
class MinuteRedGreenTest : public ::testing::Test {
protected:
    MinuteRedGreenTest()
    {
        chart.RecDate = Today;
        // The afternoon continues the morning's count: 11:30 is slot 120 and 13:00 slot 121, so
        // 13:58 is 121 + 58 = 179.
        chart.LastOffset = 179;
        chart.FRedGreenState = true;
        chart.FBackBuffer = QImage(chart.FDataRect.size(), QImage::Format_RGB32);
        chart.FBackBuffer.fill(Qt::black);
    }

    TRedGreenHintControl* marker(int i) const { return chart.FRedGreenControls.at(i); }
    // Asks isHidden and not isVisible, because the chart widget itself is never shown and its
    // children would therefore never count as visible.
    bool shown(int i) const { return !marker(i)->isHidden(); }

    // Declared before the chart, so it is destroyed after it; as their Qt parent it deletes the
    // marker controls still attached to it.
    QWidget chartWidget;
    TCursorChart chart;
};

TEST_F(MinuteRedGreenTest, OnlyMarkersOfAShownDayAndAReachedMinuteAreShown)
{
    // The last argument selects the colour: 2 gives green, 1 gives red. Records that fail the day
    // or minute check still get a control, hence three controls with one shown.
    SetRedGreen(chart, chartWidget,
                {triangle(10.2F, Today, 103000, 2), triangle(10.1F, Today, 140000, 1),
                 triangle(9.9F, Yesterday, 103000, 1)});
    ASSERT_EQ(chart.FRedGreenControls.size(), 3U);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1)) << "14:00 is not reached at 13:58";
    EXPECT_FALSE(shown(2)) << "another day than the one shown";
    EXPECT_EQ(marker(0)->parentWidget(), &chartWidget);
    EXPECT_EQ(marker(0)->GetRedGreenType(), rgtGreen);
    EXPECT_EQ(marker(1)->GetRedGreenType(), rgtRed);
    EXPECT_EQ(marker(0)->GetHintWindowPos(), hwpDown);
}

TEST_F(MinuteRedGreenTest, AShownMarkerSitsOnItsMinuteWithADottedLineDown)
{
    SetRedGreen(chart, chartWidget, {triangle(10.2F, Today, 103000, 2)});
    // 10:30 is slot 60: 60 + 482 * 60 / 242 = 179.5, rounded to 180, less half the marker.
    EXPECT_EQ(marker(0)->pos(), QPoint(175, 25));
    EXPECT_EQ(chart.FBackBuffer.pixelColor(180, 35), QColor(0, 255, 0)) << "the dotted line starts below";
    // A solid line would colour this row too; the gap right after row 35 shows that the line is
    // dotted.
    EXPECT_EQ(chart.FBackBuffer.pixelColor(180, 36), QColor(Qt::black));
    EXPECT_EQ(chart.FBackBuffer.pixelColor(180, 377), QColor(0, 255, 0)) << "down to the plot's bottom";
}

// The shared record accepts a 12-digit stamp (yyyymmddhhnn) beside the
// 14-digit one: both give the same minute.
TEST_F(MinuteRedGreenTest, AStampOfEitherLengthPlacesTheMarkerOnItsMinute)
{
    TRedGreenTriangle shortStamp = triangle(10.2F, Today, 103000, 2);
    // The cast comes first because 20261214 * 10000 does not fit into 32 bits. The sum is
    // 202612141030, without seconds.
    shortStamp.TriggerDateTime = std::uint64_t(Today) * 10000 + 1030;
    SetRedGreen(chart, chartWidget, {triangle(10.2F, Today, 103000, 2), shortStamp});
    ASSERT_EQ(chart.FRedGreenControls.size(), 2U);
    EXPECT_EQ(marker(1)->GetDateTime(), marker(0)->GetDateTime());
    EXPECT_EQ(marker(1)->pos(), QPoint(175, 25)) << "10:30, slot 60";
}

TEST_F(MinuteRedGreenTest, MarkersAreReusedAndSurplusOnesHiddenAndCleared)
{
    SetRedGreen(chart, chartWidget, {triangle(10.2F, Today, 93100, 1), triangle(10.3F, Today, 93200, 1)});
    TRedGreenHintControl* first = marker(0);
    SetRedGreen(chart, chartWidget, {triangle(10.4F, Today, 100000, 2)});
    ASSERT_EQ(chart.FRedGreenControls.size(), 2U);
    // The same pointer proves reuse. The second control remains in the list, hidden and with its
    // time reset to 0, so no stale record survives in it.
    EXPECT_EQ(marker(0), first);
    EXPECT_EQ(marker(0)->GetRedGreenType(), rgtGreen);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_EQ(marker(1)->GetDateTime(), 0);
    ClearRedGreen(chart, chartWidget);
    EXPECT_FALSE(shown(0));
}

TEST_F(MinuteRedGreenTest, TurningMarkersOffHidesThem)
{
    SetRedGreen(chart, chartWidget, {triangle(10.2F, Today, 103000, 2)});
    SetRedGreenState(chart, false);
    EXPECT_FALSE(shown(0));
    SetRedGreenState(chart, true);
    // The marker returns without another SetRedGreen, so switching off must not discard what was
    // set.
    EXPECT_TRUE(shown(0));
}

TEST_F(MinuteRedGreenTest, AHistoricalDayShowsItsMarkersWholeDay)
{
    chart.FHisRecDate = Yesterday;
    // LastOffset is still 179, yet 14:50, slot 121 + 110 = 231, is shown: the reached-minute limit
    // does not apply to a historical day.
    SetRedGreen(chart, chartWidget, {triangle(10.2F, Yesterday, 145000, 1), triangle(10.2F, Today, 100000, 1)});
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
}

TEST_F(MinuteRedGreenTest, SeveralDaysPlaceAMarkerInItsDaysColumn)
{
    chart.SetMinuteGraphDays(3);
    chart.FMultDayStockData.resize(10);
    // Dates tie records to columns. Only the first two of the ten entries get one here, so the
    // record of 20261210 finds no column and stays hidden.
    chart.FMultDayStockData[0].Date = Today;
    chart.FMultDayStockData[1].Date = Yesterday;
    SetRedGreen(chart, chartWidget, {triangle(10.2F, Yesterday, 103000, 1), triangle(10.2F, 20261210, 103000, 1)});
    // Day 1 starts at 61 + 482 / 3; slot 60 lies 482 * 60 / 726 = 39.8 further.
    EXPECT_EQ(marker(0)->pos(), QPoint(261 - 5, 25));
    EXPECT_FALSE(shown(1)) << "a day that is not held";
}

}  // namespace
}  // namespace ZorControl::MinuteCursor
