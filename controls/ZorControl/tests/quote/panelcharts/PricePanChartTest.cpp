/*
 * Checks the chart classes on two levels: the numbers and texts they compute, and the pixels they
 * paint. The base chart's tests cover its value range, colours, margins and bounds, which the pie
 * and bar charts build on. Drawing tests let a chart paint into a white QImage through a QPainter,
 * end the painter, and then sample points whose colour follows from the layout. Bounds, colours
 * and data have to be set before Invalidate, which does the painting.
 */
#include "ZorControl/quote/panelcharts/PricePanChart.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ZorControl;

namespace {

// Differs from the white canvas and from the section colours, so a sampled pixel tells untouched
// canvas, chart background and drawn shape apart.
constexpr TColor ChartBack = 0x102030;

QColor pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// ---- base

TEST(PricePanChartBase, ResetGivesTheDefaults)
{
    TPricePanChartBase chart(nullptr);
    // An empty range starts with the minimum far above the maximum, so the first ordinary value
    // can replace the minimum. The maximum starts at the smallest positive double, not at 0.
    EXPECT_EQ(chart.GetMin(), 1.7e308);
    EXPECT_EQ(chart.GetMax(), std::numeric_limits<double>::denorm_min());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(chart.GetMargin(i), 16);
    EXPECT_EQ(chart.GetData(), std::vector<double>(8, 0.0));
    EXPECT_EQ(chart.GetSectionColor(0), 0x0001C8u);
    EXPECT_EQ(chart.GetSectionColor(7), 0xE9FF00u);
    EXPECT_EQ(chart.GetSectionColor(8), 0x0000C4u);
    EXPECT_FALSE(chart.GetVisible());
    EXPECT_EQ(chart.GetWidth(), -1);

    chart.SetMargin(1, 3);
    chart.SetSectionColor(0, 0x123456);
    chart.SetData({5, -2});
    // Clearing resets margins and section colours as well as the range, so a caller has to set its
    // own again afterwards.
    chart.ClearData();
    EXPECT_EQ(chart.GetMargin(1), 16);
    EXPECT_EQ(chart.GetSectionColor(0), 0x0001C8u);
    EXPECT_EQ(chart.GetMin(), 1.7e308);
}

// Setting index 10 grows the list to 11 entries, and the skipped indices 8 and 9 take 0x0000C4,
// the colour that index 8 already gave before the list grew.
TEST(PricePanChartBase, SetSectionColorBeyondTheListFillsTheGap)
{
    TPricePanChartBase chart(nullptr);
    chart.SetSectionColor(10, 0xABCDEF);
    EXPECT_EQ(chart.GetSectionCount(), 11);
    EXPECT_EQ(chart.GetSectionColor(8), 0x0000C4u);
    EXPECT_EQ(chart.GetSectionColor(9), 0x0000C4u);
    EXPECT_EQ(chart.GetSectionColor(10), 0xABCDEFu);
    chart.SetSectionColor(-1, 1);  // ignored
    EXPECT_EQ(chart.GetSectionCount(), 11);
}

// The range keeps values that are no longer in the data: index 0 goes from 5 to 1, yet the maximum
// stays 5. SetData replaces the values but widens the same range, so a fresh one needs ClearData
// first.
TEST(PricePanChartBase, RangeOnlyWidensBetweenResets)
{
    TPricePanChartBase chart(nullptr);
    chart.UpdateData(0, 5);
    chart.UpdateData(1, -3);
    chart.UpdateData(2, 2);
    chart.UpdateData(0, 1);  // 5 stays the maximum
    EXPECT_EQ(chart.GetMax(), 5);
    EXPECT_EQ(chart.GetMin(), -3);
    chart.SetData({0.5});  // not reset first
    EXPECT_EQ(chart.GetMax(), 5);
    EXPECT_EQ(chart.GetMin(), -3);
    EXPECT_EQ(chart.GetData(), std::vector<double>{0.5});
}

// A new chart holds eight values, so 8 and -1 are both outside and their value 1 must not reach
// the range. NaN has a valid index but must stay out of the range too.
TEST(PricePanChartBase, BadIndicesAndNaNAreHarmless)
{
    TPricePanChartBase chart(nullptr);
    chart.UpdateData(8, 1);
    chart.UpdateData(-1, 1);
    chart.UpdateData(0, std::nan(""));
    EXPECT_EQ(chart.GetMin(), 1.7e308);
    EXPECT_EQ(chart.GetMax(), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(chart.GetMargin(4), 0);
    chart.SetMargin(-1, 5);
    chart.Invalidate();  // no canvas: nothing
}

// SetLeft and SetTop move the chart and keep its size, unlike QRect::setLeft, which would change
// the width.
TEST(PricePanChartBase, BoundsMoveAndResize)
{
    TPricePanChartBase chart(nullptr);
    chart.SetBoundsRect(QRect(10, 20, 30, 40));
    chart.SetLeft(5);
    chart.SetTop(6);
    EXPECT_EQ(chart.GetBoundsRect(), QRect(5, 6, 30, 40));
    chart.SetWidth(7);
    chart.SetHeight(8);
    EXPECT_EQ(chart.GetBoundsRect(), QRect(5, 6, 7, 8));
}

TEST(PricePanChartBase, InvalidateFillsTheBounds)
{
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TPricePanChartBase chart(&painter);
    chart.SetColor(ChartBack);
    chart.SetBoundsRect(QRect(10, 10, 20, 20));
    chart.Invalidate();
    painter.end();
    EXPECT_EQ(pixel(image, 15, 15), colorOf(ChartBack));
    EXPECT_EQ(pixel(image, 5, 5), QColor(Qt::white));
    // The bounds cover pixels 10 to 29, so 30 is the first one outside.
    EXPECT_EQ(pixel(image, 30, 30), QColor(Qt::white));
}

// ---- pie

struct PieCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::vector<double> data;
    // Expected index into data, start angle and span in degrees. The index counts skipped values
    // too, so a slice keeps its place in the data.
    std::vector<TPieSlice> slices;
};

class PieSlices : public ::testing::TestWithParam<PieCase> {};

TEST_P(PieSlices, FromTheTopCounterClockwise)
{
    EXPECT_EQ(pieSlices(GetParam().data), GetParam().slices);
}

// Each span is the value's magnitude over the sum of magnitudes, times 360: {-1, 3} gives 90 and
// 270. Angles start at 90, the top, and are not wrapped: the third slice of {1, 1, 1} runs from
// 330 to 450, the top again. Zero and NaN get no slice and add nothing to the sum.
INSTANTIATE_TEST_SUITE_P(
    Data, PieSlices,
    ::testing::Values(
        PieCase{"quarters", {1, 1, 2}, {{0, 90, 90}, {1, 180, 90}, {2, 270, 180}}},
        PieCase{"zeroSkipped", {1, 0, 1, 2}, {{0, 90, 90}, {2, 180, 90}, {3, 270, 180}}},
        PieCase{"negativesByMagnitude", {-1, 3}, {{0, 90, 90}, {1, 180, 270}}},
        PieCase{"lastClosesTheCircle", {1, 1, 1}, {{0, 90, 120}, {1, 210, 120}, {2, 330, 120}}},
        PieCase{"single", {4}, {{0, 90, 360}}},
        PieCase{"sumZero", {0, 0, 0}, {}},
        PieCase{"empty", {}, {}},
        PieCase{"nanIgnored", {std::nan(""), 1, 1}, {{1, 90, 180}, {2, 270, 180}}},
        PieCase{"lastZeroLeavesAGap", {1, 1, 1, 0}, {{0, 90, 120}, {1, 210, 120}, {2, 330, 120}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Paints a pie into a shared image. The painter lives only inside draw, so painting has ended
// before a test reads pixels. With the default margins of 16 the radius is (100 - 32) / 2 = 34,
// which keeps samples at radius 30 inside the circle.
class PieDrawing : public ::testing::Test {
protected:
    PieDrawing() : image(120, 120, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
    }
    void draw(const std::vector<double>& data)
    {
        QPainter painter(&image);
        TPricePanChart chart(&painter);
        chart.SetColor(ChartBack);
        chart.SetBoundsRect(QRect(10, 10, 100, 100));
        chart.SetData(data);
        chart.Invalidate();
    }
    // A point at angle degrees, radius 30 from the pie's centre (60, 60).
    QColor at(double degrees) const
    {
        const double a = degrees * M_PI / 180;
        // The sine is subtracted because image rows count downwards: 135 degrees gives (39, 39),
        // up and to the left of the centre.
        return image.pixelColor(60 + static_cast<int>(30 * std::cos(a)), 60 - static_cast<int>(30 * std::sin(a)));
    }
    QImage image;
};

// The slices run from 90 to 180, 180 to 270 and 270 to 450 degrees. The samples keep well away
// from the borders, where neighbouring colours meet.
TEST_F(PieDrawing, QuartersAndHalf)
{
    draw({1, 1, 2});
    EXPECT_EQ(at(135), colorOf(0x0001C8));  // first slice: top to left
    EXPECT_EQ(at(225), colorOf(0x003BFF));  // second: left to bottom
    EXPECT_EQ(at(0), colorOf(0x0070FF));    // third: bottom through right to top
    EXPECT_EQ(at(315), colorOf(0x0070FF));
    EXPECT_EQ(image.pixelColor(12, 12), colorOf(ChartBack));  // background around the circle
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(PieDrawing, ZeroSumDrawsOnlyTheBackground)
{
    draw({0, 0, 0});
    for (double a : {0.0, 90.0, 180.0, 270.0})
        EXPECT_EQ(at(a), colorOf(ChartBack));
}

TEST_F(PieDrawing, MarginsWiderThanTheBoundsDrawNothingButTheBackground)
{
    QPainter painter(&image);
    TPricePanChart chart(&painter);
    chart.SetColor(ChartBack);
    // A side of 20 less two margins of 16 leaves -12. The background must still be filled, even at
    // the centre.
    chart.SetBoundsRect(QRect(10, 10, 20, 20));
    chart.SetData({1, 2});
    chart.Invalidate();  // r below 0
    painter.end();
    EXPECT_EQ(image.pixelColor(20, 20), colorOf(ChartBack));
}

// ---- bar chart texts

struct TickCase {
    int f;
    double u;
    bool integered, unitTicks;
    const char* text;
};

class BarTickText : public ::testing::TestWithParam<TickCase> {};

TEST_P(BarTickText, Formats)
{
    const TickCase& c = GetParam();
    EXPECT_EQ(barTickText(c.f, c.u, c.integered, c.unitTicks), QString::fromUtf8(c.text));
}

// The text is the product of the first two numbers, with two decimals or rounded to an integer
// with ties to even. With both flags set it is the first number alone: 3 and not 7.5. A NaN
// product reads as zero.
INSTANTIATE_TEST_SUITE_P(Cases, BarTickText,
                         ::testing::Values(TickCase{3, 2.5, false, false, "7.50"},
                                           TickCase{-2, 1.25, false, false, "-2.50"},
                                           TickCase{0, 7, false, false, "0.00"},
                                           TickCase{3, 2.5, true, false, "8"},   // 7.5 to even
                                           TickCase{1, 2.5, true, false, "2"},   // 2.5 to even
                                           TickCase{3, 2.5, true, true, "3"},
                                           TickCase{2, std::nan(""), false, false, "0.00"}));

TEST(BarValueText, Formats)
{
    EXPECT_EQ(barValueText(12.345, false), "12.35");
    // The double nearest to 1.005 lies slightly below it, so rounding its exact binary value would
    // give 1.00.
    EXPECT_EQ(barValueText(1.005, false), "1.01");  // a tie on 15 digits goes up
    // Rounds to zero without leaving a minus sign.
    EXPECT_EQ(barValueText(-0.5, true), "0");
    EXPECT_EQ(barValueText(1.5, true), "2");
    EXPECT_EQ(barValueText(std::numeric_limits<double>::infinity(), false), "0.00");
}

// 5e15 does not fit in 32 bits, so the rounding has to go through a 64-bit integer. 1e19 is above
// that type's limit of about 9.22e18 and gives 0.
TEST(BarValueText, LargeIntegeredValuesKeepTheirSize)
{
    EXPECT_EQ(barValueText(5e15, true), "5000000000000000");
    EXPECT_EQ(barTickText(2, 2.5e15, true, false), "5000000000000000");
    EXPECT_EQ(barValueText(1e19, true), "0");  // past the 64-bit range
}

// ---- bar chart drawing

class BarDrawing : public ::testing::Test {
protected:
    // A 200 x 140 chart at the canvas origin: plot from y 16 to 124, axis at x 32.
    BarDrawing() : image(200, 140, QImage::Format_RGB32) { image.fill(Qt::white); }
    void draw(const std::vector<double>& data, int axisXNum = 5, bool integered = false)
    {
        QPainter painter(&image);
        TBarChartSimple chart(&painter);
        chart.SetColor(ChartBack);
        chart.SetBoundsRect(QRect(0, 0, 200, 140));
        chart.SetAxisXNum(axisXNum);
        chart.SetIntegered(integered);
        // Label text could cover the sampled pixels.
        chart.SetLabelVisible(false);
        chart.SetData(data);
        chart.Invalidate();
    }
    QColor at(int x, int y) const { return image.pixelColor(x, y); }
    QImage image;
};

// The bar chart widens margin 0 from the base's 16 to 32, which puts the value axis at x 32.
TEST_F(BarDrawing, Defaults)
{
    TBarChartSimple chart(nullptr);
    EXPECT_EQ(chart.GetMargin(0), 32);
    EXPECT_EQ(chart.GetMargin(3), 16);
    EXPECT_EQ(chart.GetMargin(1), 16);
    EXPECT_EQ(chart.GetAxisXNum(), 5);
    EXPECT_EQ(chart.GetAxisColor(), 0x808080u);
    EXPECT_EQ(chart.GetAxisLineColor(), 0xAED4D9u);
    EXPECT_TRUE(chart.GetAxisLineVisible());
    EXPECT_TRUE(chart.GetLabelVisible());
    EXPECT_TRUE(chart.GetGridYVisible());
    EXPECT_FALSE(chart.GetGridXVisible());
    EXPECT_TRUE(chart.GetAxisXLabels().isEmpty());
}

// With no value other than zero there is no range to scale bars by, but both axes must still
// appear. For n columns the divisor is 2n + 1, and centres lie 2c apart: 32 + 60 = 92, then 152.
TEST_F(BarDrawing, AllZeroDrawsTheBottomLineOnly)
{
    draw({0, 0});
    // two columns: c = (200 - 32 - 16) div 5 = 30; centres 92 and 152
    EXPECT_EQ(at(100, 124), colorOf(0x808080));  // bottom line
    EXPECT_EQ(at(32, 70), colorOf(0x808080));    // value axis
    EXPECT_EQ(at(92, 100), colorOf(ChartBack));       // no bar
    EXPECT_EQ(at(152, 100), colorOf(ChartBack));
}

TEST_F(BarDrawing, PositiveBarsRiseFromTheBottom)
{
    // plot 108 high; the first bar full height, the second half
    draw({10, 5});
    EXPECT_EQ(at(92, 20), colorOf(0x0001C8));
    EXPECT_EQ(at(92, 120), colorOf(0x0001C8));
    EXPECT_EQ(at(152, 120), colorOf(0x003BFF));
    EXPECT_EQ(at(152, 60), colorOf(ChartBack));
    // The value 5 is half of 108, so its bar starts at 124 - 54 = 70: y 60 is background and y 75
    // is bar.
    EXPECT_EQ(at(152, 75), colorOf(0x003BFF));
}

// Without positive values zero is at the top, and -5 reaches down to 16 + 54 = 70. These bars are
// clGreen whatever their index, whereas a negative bar in mixed data keeps its section colour.
TEST_F(BarDrawing, NegativeBarsHangFromTheTopInGreen)
{
    draw({-10, -5});
    EXPECT_EQ(at(92, 20), colorOf(clGreen));
    EXPECT_EQ(at(92, 120), colorOf(clGreen));
    EXPECT_EQ(at(152, 20), colorOf(clGreen));
    EXPECT_EQ(at(152, 100), colorOf(ChartBack));
}

// The 108 pixels give five intervals of 21, with the 3 left over at the top. Three ticks of 5
// share the 66 pixels above zero, so 10 takes 44 and ends at y 38; two ticks share the 42 below,
// so -10 reaches y 124.
TEST_F(BarDrawing, MixedBarsMeetAtTheZeroTick)
{
    // z = 3: the zero line at y[3] = 16 + 3 + 63 = 82; u = 5; the bars 44 up and 42 down
    draw({10, -10});
    EXPECT_EQ(at(100, 82), colorOf(0x808080));
    EXPECT_EQ(at(92, 40), colorOf(0x0001C8));  // above the zero line
    EXPECT_EQ(at(92, 36), colorOf(ChartBack));
    EXPECT_EQ(at(92, 100), colorOf(ChartBack));
    EXPECT_EQ(at(152, 122), colorOf(0x003BFF));  // below it
    EXPECT_EQ(at(152, 70), colorOf(ChartBack));
}

class BarAxisCount : public BarDrawing, public ::testing::WithParamInterface<int> {
protected:
    // One set for each sign layout: all positive, all negative, mixed, all zero and empty.
    static std::vector<std::vector<double>> dataSets() { return {{3, 1}, {-3, -1}, {3, -1}, {0, 0}, {}}; }
};

// Must not call GetParam, which has no value in a TEST_F. A single interval is the tightest layout
// for mixed signs, since both sides of zero have to share it.
TEST_F(BarAxisCount, OneIntervalDrawsTheAxis)
{
    for (const std::vector<double>& data : dataSets()) {
        image.fill(Qt::white);
        draw(data, 1, true);
        draw(data, 1, false);
        EXPECT_EQ(at(32, 70), colorOf(0x808080));
    }
}

// Counts below one leave no interval to divide the plot into. The chart covers the whole image, so
// comparing complete images proves that no axis, grid or bar was painted.
TEST_P(BarAxisCount, BelowOneDrawsOnlyTheBackground)
{
    QImage background(image.size(), image.format());
    background.fill(colorOf(ChartBack));
    for (const std::vector<double>& data : dataSets()) {
        for (const bool integered : {true, false}) {
            image.fill(Qt::white);
            draw(data, GetParam(), integered);
            EXPECT_TRUE(image == background) << data.size() << " values, integered " << integered;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, BarAxisCount, ::testing::Values(0, -3));

// Empty data still gets its axes. A NaN draws no bar of its own here but keeps its column, so the
// 4 stays second, at x 152 and in the second section colour.
TEST_F(BarDrawing, EmptyAndNaNDataDraw)
{
    draw({});
    EXPECT_EQ(at(100, 124), colorOf(0x808080));
    draw({std::nan(""), 4});
    EXPECT_EQ(at(152, 120), colorOf(0x003BFF));
}

// Paints directly because draw sets no labels. The column count follows the three labels, not the
// single value.
TEST_F(BarDrawing, MoreLabelsThanValuesGiveEmptyColumns)
{
    {
        QPainter painter(&image);
        TBarChartSimple chart(&painter);
        chart.SetColor(ChartBack);
        chart.SetBoundsRect(QRect(0, 0, 200, 140));
        chart.SetAxisXLabels({"a", "b", "c"});
        chart.SetGridXVisible(true);
        chart.SetData({1.5});
        chart.Invalidate();
    }
    // three columns: c = (200 - 32 - 16) div 7 = 21; centres 74, 116 and 158
    EXPECT_EQ(at(74, 60), colorOf(0x0001C8));  // the one value fills its column
    for (const int centre : {116, 158}) {
        // Five pixels beside the centre misses the grid line but would hit a bar, if there were
        // one.
        EXPECT_EQ(at(centre - 5, 100), colorOf(ChartBack)) << centre;
        int grid = 0;
        // The line is dotted, so one point could fall into a gap; the whole plot height is
        // searched instead.
        for (int y = 16; y <= 124; ++y)
            grid += at(centre, y) == colorOf(0xAED4D9);
        EXPECT_GT(grid, 0) << "a dotted grid line at " << centre;
    }
}

}  // namespace
