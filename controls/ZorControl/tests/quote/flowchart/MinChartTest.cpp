/*
 * Checks TMinChart by drawing it off screen and reading back single pixels, label lists and scale
 * functions. A test adds series to the chart's item collection, calls DrawInterface or lets a
 * collection change redraw, and then samples the bitmap. The expected coordinates come from one
 * fixed 400 x 300 geometry, so a change of margins, rounding or scale rule moves the numbers in
 * many tests at once. The trading session comes from a process-wide factory that the fixture sets
 * before each test.
 */
#include "ZorControl/quote/flowchart/detail/MinChart.h"

#include "ZorShare100/TradeTime.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace ZorControl;

namespace {

const QColor FlowBlack(0, 0, 0);
const QColor Grid = colorOf(50);
const QColor Border = colorOf(262333);
const QColor FlowRed(255, 0, 0);
const QColor FlowBlue(0, 0, 255);
const QColor FlowYellow(255, 255, 0);

// Builds a horizontal line: the same value at each point, the stamps 500 apart from 93000, which
// is five minutes in hhmmss. The caller hands the result to Items().Add, which takes over the
// ownership.
std::unique_ptr<TFlowItem> constant(double value, int points, TColor color)
{
    auto item = std::make_unique<TFlowItem>();
    TArrData data;
    for (int i = 0; i < points; ++i)
        data.push_back({93000 + i * 500, value, false});
    item->SetData(data);
    item->lineColor = color;
    return item;
}

// A 400 x 300 chart: plot (70, 30) .. (375, 277), zero line at y 154, the
// A-share session active (48 points of five minutes).
class MinChartTest : public ::testing::Test {
protected:
    // The session factory outlives the chart and is shared with other tests, so both settings are
    // written again for each test rather than taken as found.
    MinChartTest()
    {
        ZorShare100::GTradeTimeFactory().TradeTimeCate = ZorShare100::ttcOrigin;
        ZorShare100::GTradeTimeFactory().TradeDistType = ZorShare100::tdCHN;
        chart.resize(400, 300);
    }

    // Fetches the bitmap anew on each call, so a pixel read after a collection change shows the
    // redrawn picture.
    QColor at(int x, int y) { return chart.GetBitmap().pixelColor(x, y); }

    TMinChart chart;
};

TEST_F(MinChartTest, Geometry)
{
    chart.DrawInterface();
    EXPECT_EQ(chart.DrawAreaHeight(), 247);
    EXPECT_EQ(chart.GetSectHeight(), 124);  // 123.5 to even
    EXPECT_EQ(chart.ZeroY(), 154);
    EXPECT_EQ(chart.CalcNowPriceY(0), 154);
    // Half the plot is 124 pixels, so 1 would land on 154 - 124 = 30, which is the frame. It is
    // held one pixel inside, at 31; likewise -1 would give 278 and is held at 276.
    EXPECT_EQ(chart.CalcNowPriceY(1), 31);  // no range: 1, kept inside the plot
    EXPECT_EQ(chart.CalcNowPriceY(-1), 276);
}

TEST_F(MinChartTest, WithoutSeriesOnlyTheFrameGridAndTimeLabels)
{
    chart.DrawInterface();
    EXPECT_EQ(at(200, 154), Grid);  // the zero line, two pixels high
    EXPECT_EQ(at(200, 155), Grid);
    EXPECT_EQ(at(200, 55), Grid);   // 30 + Round(24.7)
    EXPECT_EQ(at(200, 253), Grid);  // 30 + Round(98.8) + Round(123.5)
    EXPECT_EQ(at(108, 100), Grid);  // 70 + Round(38.125)
    EXPECT_EQ(at(70, 100), Border);
    EXPECT_EQ(at(200, 30), Border);
    EXPECT_EQ(at(200, 100), FlowBlack);
    EXPECT_TRUE(chart.CoorLabels().empty());

    const auto labels = chart.TimeLabels();
    // The session has eight sections of 38 pixels. Labelling every second one gives 0, 2, 4 and 6,
    // and the closing time is added at 8.
    ASSERT_EQ(labels.size(), 5u);  // labels 0, 2, 4, 6 and the last, 38 pixels apart
    EXPECT_EQ(labels.front().text, QStringLiteral("09:30"));
    EXPECT_EQ(labels.front().x, 55);
    EXPECT_EQ(labels[1].x, 55 + 2 * 38);
    EXPECT_EQ(labels.back().text, QStringLiteral("15:00"));
    EXPECT_EQ(labels.back().x, 55 + 8 * 38);
}

TEST_F(MinChartTest, AllZeroSeriesDrawOnlyTheZeroLabel)
{
    chart.Items().Add(constant(0, 5, clRed));
    chart.Items().Add(constant(0, 5, clRed));
    chart.DrawInterface();
    const auto labels = chart.CoorLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels.front().value, 0);
    EXPECT_EQ(labels.front().y, 147);  // half the client height less 3
    EXPECT_EQ(labels.front().color, clWhite);
}

// The scale is symmetric around zero and takes the largest absolute value, here 50, so one step is
// 10. Labels come in pairs outward from zero, above before below, 24 pixels apart. The list ends
// with 50 and has no partner at -50.
TEST_F(MinChartTest, ValueLabelsSplitTheRangeInFivePerHalf)
{
    chart.Items().Add(constant(50, 3, clRed));
    chart.Items().Add(constant(-20, 3, clRed));
    chart.DrawInterface();
    const auto labels = chart.CoorLabels();
    ASSERT_EQ(labels.size(), 10u);  // 0, five above, four below
    EXPECT_EQ(labels[1].value, 10);
    EXPECT_EQ(labels[1].y, 150 - 24 - 3);
    EXPECT_EQ(labels[1].color, TColor(5263615));
    EXPECT_EQ(labels[2].value, -10);
    EXPECT_EQ(labels[2].y, 150 + 24 - 3);
    EXPECT_EQ(labels[2].color, TColor(0x00FF00));
    EXPECT_EQ(labels.back().value, 50);
    EXPECT_EQ(labels.back().y, 150 - 5 * 24 - 3);
}

// The range is 50, so -25 lies 25 / 50 x 124 = 62 pixels below the zero line. The third series has
// no points and ends the drawing of lines, which is why the yellow one after it must not appear.
TEST_F(MinChartTest, LinesFollowTheFivePointDayUntilASeriesWithoutPoints)
{
    chart.Items().Add(constant(50, 10, tcolorOf(FlowRed)));    // at the top edge
    chart.Items().Add(constant(-25, 10, tcolorOf(FlowBlue)));  // 154 + 62
    chart.Items().Add(std::make_unique<TFlowItem>());
    chart.Items().Add(constant(30, 10, tcolorOf(FlowYellow)));  // would be at y 80
    chart.DrawInterface();
    EXPECT_EQ(at(100, 31), FlowRed);
    EXPECT_EQ(at(127, 31), FlowRed);   // the last point: Round(303 x 9 / 48 + 70)
    EXPECT_EQ(at(140, 31), FlowBlack);
    EXPECT_EQ(at(100, 216), FlowBlue);
    EXPECT_EQ(at(100, 80), FlowBlack);
}

TEST_F(MinChartTest, AChangeOfItsSeriesRedrawsTheChart)
{
    chart.DrawInterface();
    // No DrawInterface follows this Add: the blue pixel below can only come from the redraw that
    // the collection change sets off.
    chart.Items().Add(constant(-50, 10, tcolorOf(FlowBlue)));
    EXPECT_EQ(at(100, 276), FlowBlue);
    TFlowItem* series = chart.Items().GetItemByIndex(0);
    series->SetData({{93000, -25, false}, {93500, -25, false}});
    chart.Items().SetItemByIndex(0, series);  // the range stays at 50
    // Two points reach only from x 70 to about 76, so the new line has to be sampled at 72. At x
    // 100 there must be nothing left but the frame.
    EXPECT_EQ(at(72, 216), FlowBlue);
    EXPECT_EQ(at(100, 276), Border);  // the old line is gone from the bottom edge
}

TEST_F(MinChartTest, AfterClearTheOldPointsAreScaledByAnEmptyRange)
{
    chart.Items().Add(constant(-0.5, 10, tcolorOf(FlowBlue)));
    chart.DrawInterface();
    EXPECT_EQ(at(100, 276), FlowBlue);
    // Clear empties the range but the points drawn before stay in the picture. The range then
    // counts as 1, so -0.5 moves from the bottom edge to 154 + 62 = 216.
    chart.Items().Clear();
    chart.DrawInterface();
    EXPECT_EQ(at(100, 216), FlowBlue);  // -0.5 over a range of 1
    EXPECT_EQ(chart.CoorLabels().size(), 1u);
}

TEST_F(MinChartTest, ATinyOrEmptyClientKeepsABitmapOfItsSize)
{
    chart.Items().Add(constant(5, 10, clRed));
    // The margins take 70 + 25 pixels across and 30 + 23 down, so 95 x 53 leaves a plot of exactly
    // no size, and 10 x 10 a negative one. The empty client still gets a bitmap of one pixel.
    for (const QSize size : {QSize(0, 0), QSize(10, 10), QSize(95, 53)}) {
        chart.resize(size);
        chart.DrawInterface();
        EXPECT_EQ(chart.GetBitmap().size(), size.expandedTo(QSize(1, 1)));
    }
}

TEST_F(MinChartTest, NonNumbersInThePointsDrawAtTheTopEdge)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto item = std::make_unique<TFlowItem>();
    // The ordinary 8 at the end does not bring the range back, so only the zero label remains. The
    // pixel is taken at 72, between the first two points, which are both not numbers.
    item->SetData({{93000, nan, false}, {93500, nan, false}, {94000, 8, false}});
    item->lineColor = tcolorOf(FlowRed);
    chart.Items().Add(std::move(item));
    chart.DrawInterface();
    EXPECT_EQ(at(72, 31), FlowRed);  // a value that is not a number rounds to the top
    EXPECT_EQ(chart.CoorLabels().size(), 1u);  // the range stays empty
}

TEST_F(MinChartTest, NoSessionDrawsNoTimeLabelsAndNoLines)
{
    ZorShare100::GTradeTimeFactory().TradeDistType = ZorShare100::TTradeDistType(99);
    chart.Items().Add(constant(50, 10, tcolorOf(FlowRed)));
    chart.DrawInterface();
    EXPECT_TRUE(chart.TimeLabels().empty());
    EXPECT_EQ(at(100, 31), FlowBlack);
    // Put back by hand because the factory is global and tests outside this fixture may read it.
    // The checks above are EXPECT and not ASSERT, so a failure still reaches this line.
    ZorShare100::GTradeTimeFactory().TradeDistType = ZorShare100::tdCHN;
}

}  // namespace
