/*
 * Checks the markers that show price adjustment entries on day bars. QuanMarksOf turns the entries
 * and the visible bars into a list of marks with entry, bar, shape and colour, and DrawQuan paints
 * them above the pane. The tests first pin down the list, then measure the painted triangle pixel
 * by pixel. Bars, period, adjustment method and its date all feed into the result, so they are set
 * before the marks are asked for.
 */
#include "ZorControl/kline/overlays/QuanMarks.h"

#include "OverlayTestChart.h"

#include <gtest/gtest.h>

namespace ZorControl::KLineOverlays {
namespace {

using OverlayTest::DayBars;
using OverlayTest::TOverlayChart;

TEST(KLineQuanMarks, TheTriangleGrowsWithTheCandleWithin6And12)
{
    // The expected sizes equal candleWidth + 1 held between 6 and 12: 7 gives 8, 3 would give 4
    // and is raised to 6, and 40 is cut to 12. A negative width also ends at 6.
    const struct {
        int candleWidth;
        int size;
    } cases[] = {{1, 6}, {3, 6}, {5, 6}, {7, 8}, {11, 12}, {40, 12}, {-3, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(QuanTriangleSize(c.candleWidth), c.size) << c.candleWidth;
}

class KLineQuanTest : public ::testing::Test {
protected:
    KLineQuanTest() { chart.setBars(DayBars(20)); }  // 20240102 .. 20240121

    // Replaces the chart's entries with one per date, in the order given, so a mark's Entry is the
    // position in this list.
    void entries(const std::vector<std::int32_t>& dates, std::uint8_t textMark = 0)
    {
        TQuanData quan;
        for (std::int32_t date : dates)
            quan.push_back({textMark, std::uint32_t(date), 1, 0, 0, 0, 0});
        chart.Data.SetQuan(quan);
    }

    TOverlayChart chart;
};

TEST_F(KLineQuanTest, AnEntryIsMarkedAtTheFirstBarOnOrAfterIt)
{
    THisData bars = DayBars(20);
    for (int i = 5; i < 20; ++i)
        bars[i].Date += 3;  // bars 4 and 5: 20240106 and 20240110; bar 19: 20240124
    chart.setBars(bars);
    // January 8 falls in the gap between bars 4 and 5 and moves on to bar 5, where January 10 lies
    // as well. Both keep a mark of their own on that bar.
    entries({20240101, 20240102, 20240103, 20240108, 20240110, 20240124, 20240125});
    std::vector<std::pair<int, int>> marked;
    for (const TQuanMark& mark : QuanMarksOf(chart))
        marked.emplace_back(mark.Entry, mark.Bar);
    // Not before the window, not on its first bar (no bar before it), not after the last.
    EXPECT_EQ(marked, (std::vector<std::pair<int, int>>{{2, 1}, {3, 5}, {4, 5}, {5, 19}}));
}

TEST_F(KLineQuanTest, OnlyDayBarsOfAStockGetMarkers)
{
    entries({20240105});
    EXPECT_EQ(QuanMarksOf(chart).size(), 1U);
    chart.Data.IsIndex = true;
    EXPECT_TRUE(QuanMarksOf(chart).empty());
    chart.Data.IsIndex = false;
    // IsIndex is set back first, so that the period alone can empty the list here.
    chart.Data.SetPeriod(hpWeek);
    EXPECT_TRUE(QuanMarksOf(chart).empty());
}

struct TQuanColourCase {
    int method;
    std::int32_t useQuanDate;
    std::uint8_t textMark;
    TQuanMarkShape shape;
    TColor color;
};

class KLineQuanColourTest : public KLineQuanTest, public ::testing::WithParamInterface<TQuanColourCase> {};

TEST_P(KLineQuanColourTest, TheMethodChoosesShapeAndColour)
{
    const TQuanColourCase& c = GetParam();
    chart.Colors.Color_CandleUpColor = 0x0000F0;
    chart.Colors.Color_CandleDownColor = 0x00F000;
    // The entry of January 10 lies between the two adjustment dates used by the cases, January 5
    // and 15, so the date decides on which side of it the entry falls.
    entries({20240110}, c.textMark);
    chart.Data.SetUseQuanDate(c.useQuanDate);
    chart.Data.SetUseQuanMethod(c.method);
    const auto marks = QuanMarksOf(chart);
    // Stops the test here if there is no mark, since the lines below read the first one.
    ASSERT_EQ(marks.size(), 1U);
    EXPECT_EQ(marks[0].Shape, c.shape);
    EXPECT_EQ(marks[0].Color, c.color);
}

constexpr TColor Quan = 0xFFFF00;
// Both backward methods point left and both forward ones right. An entry after the date under
// quanBackward gets the candle's up colour, and one before it under quanForward the down colour. A
// text mark of 1 changes nothing without an adjustment, but with quanForward it replaces the
// triangle by text in a colour of its own.
INSTANTIATE_TEST_SUITE_P(
    Methods, KLineQuanColourTest,
    ::testing::Values(TQuanColourCase{quanNone, 0, 0, TQuanMarkShape::PointsRight, Quan},
                      TQuanColourCase{quanNone, 0, 1, TQuanMarkShape::PointsRight, Quan},
                      TQuanColourCase{quanBackward, 20240105, 0, TQuanMarkShape::PointsLeft, 0x0000F0},
                      TQuanColourCase{quanFixedBackward, 20240115, 0, TQuanMarkShape::PointsLeft, Quan},
                      TQuanColourCase{quanForward, 20240115, 0, TQuanMarkShape::PointsRight, 0x00F000},
                      TQuanColourCase{quanFixedForward, 20240105, 0, TQuanMarkShape::PointsRight, Quan},
                      TQuanColourCase{quanForward, 20240115, 1, TQuanMarkShape::Text, 0xFF78B9}));

struct TSizeCase {
    int zoom;
    int candleWidth;
    int size;
};

class KLineQuanRenderTest : public KLineQuanTest, public ::testing::WithParamInterface<TSizeCase> {};

TEST_P(KLineQuanRenderTest, TheTriangleHangsFromAboveThePane)
{
    chart.Data.View.SetZoomFactor(GetParam().zoom);
    chart.setBars(DayBars(8));
    // The expected size depends on this candle width, so a zoom that gives another one ends the
    // test before any pixel is read.
    ASSERT_EQ(chart.Data.View.CandleWidth, GetParam().candleWidth);
    entries({20240105});
    QPainter canvas(&chart.BackBuffer);
    DrawQuan(chart, canvas);
    canvas.end();
    const int s = GetParam().size;
    const int x = chart.BarX(3);
    const int top = 30;  // the pane's top - 10
    // TColor keeps red in its lowest byte, so 0xFFFF00 is red 0, green 255 and blue 255.
    const QColor quan(0x00, 0xFF, 0xFF);
    // For s = 6 the top edge fills x to x + 5, and x + 7 must be free. The pixel at x + s is left
    // open, as is the one at top + s.
    EXPECT_EQ(chart.pixel(x, top), quan);
    EXPECT_EQ(chart.pixel(x + s - 1, top), quan) << "s pixels along the top";
    EXPECT_NE(chart.pixel(x + s + 1, top), quan);
    EXPECT_EQ(chart.pixel(x, top + s - 1), quan) << "s pixels down the side";
    EXPECT_NE(chart.pixel(x, top + s + 1), quan);
    EXPECT_NE(chart.pixel(x - 1, top + 1), quan) << "pointing right for no adjustment";
}

INSTANTIATE_TEST_SUITE_P(Sizes, KLineQuanRenderTest,
                         ::testing::Values(TSizeCase{9, 3, 6}, TSizeCase{20, 40, 12}, TSizeCase{14, 7, 8}));

TEST_F(KLineQuanTest, NoBarsOrNoEntriesGiveNoMarkers)
{
    // The fixture has bars but no entries at this point. Below it is the other way round.
    EXPECT_TRUE(QuanMarksOf(chart).empty());
    entries({20240105});
    chart.setBars({});
    EXPECT_TRUE(QuanMarksOf(chart).empty());
    const QImage before = chart.BackBuffer.copy();
    QPainter canvas(&chart.BackBuffer);
    DrawQuan(chart, canvas);
    canvas.end();
    EXPECT_EQ(chart.BackBuffer, before);
}

}  // namespace
}  // namespace ZorControl::KLineOverlays
