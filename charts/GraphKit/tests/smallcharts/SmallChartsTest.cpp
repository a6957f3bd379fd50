#include "GraphKit/smallcharts/SmallCharts.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace graphkittest::smallcharts {
namespace {

using GraphKit::TZorBarChartSimple;
using GraphKit::TZorChartSimpleBase;
using GraphKit::TZorPieChartSimple;
using ZorControl::TColor;

constexpr TColor Back = 0x102030;
constexpr TColor Green = 0x008000;
const double NaN = std::nan("");

struct Probe {
    int x, y;
    TColor color;
};

// A chart of the given kind drawn on a fresh image filling its bounds.
template <class Chart>
QImage drawn(const std::vector<double>& values, QSize size, void (*setUp)(Chart&) = nullptr)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    Chart chart(&painter);
    chart.SetBoundsRect(QRect(QPoint(0, 0), size));
    chart.SetColor(Back);
    chart.SetData(values);
    if (setUp)
        setUp(chart);
    chart.Invalidate();
    return image;
}

void expectProbes(const QImage& image, const std::vector<Probe>& probes, const char* name)
{
    for (const Probe& p : probes)
        EXPECT_EQ(image.pixelColor(p.x, p.y).name(), ZorControl::colorOf(p.color).name()) << name << " at " << p.x << ',' << p.y;
}

TEST(SmallChartBase, ResetGivesTheWideEmptyRangeAndDefaults)
{
    TZorChartSimpleBase chart(nullptr);
    EXPECT_EQ(chart.GetMin(), 9999999999999.0);
    EXPECT_EQ(chart.GetMax(), -9999999999999.0);
    EXPECT_EQ(chart.GetData(), std::vector<double>(8, 0.0));
    EXPECT_EQ(chart.GetSectionColor(20), 196u);
    EXPECT_EQ(chart.GetWidth(), -1);

    chart.SetData({-3});
    chart.SetData({5, 10});
    EXPECT_EQ(chart.GetMin(), -3);
    EXPECT_EQ(chart.GetMax(), 10);
    chart.ClearData();
    EXPECT_EQ(chart.GetMin(), 9999999999999.0);
    EXPECT_EQ(chart.GetMax(), -9999999999999.0);
}

TEST(SmallChartBase, ConstructorsSetTheirMarginsAndOutline)
{
    TZorBarChartSimple bar(nullptr);
    EXPECT_EQ(bar.GetMargin(0), 32);
    EXPECT_EQ(bar.GetMargin(3), 16);
    EXPECT_EQ(bar.GetAxisLineColor(), 11457753u);
    EXPECT_EQ(bar.GetAxisXNum(), 5);
    EXPECT_EQ(bar.GetMin(), 9999999999999.0);
    TZorPieChartSimple pie(nullptr);
    EXPECT_EQ(pie.GetAxisLineColor(), 0u);
    EXPECT_EQ(pie.GetMax(), -9999999999999.0);
}

TEST(SmallChartBase, OutOfRangeIndicesAreHarmless)
{
    TZorBarChartSimple chart(nullptr);
    for (int index : {-1, 8, 100})
        chart.UpdateData(index, 5);
    EXPECT_EQ(chart.GetData(), std::vector<double>(8, 0.0));
    EXPECT_EQ(chart.GetMax(), -9999999999999.0);
    for (int index : {-1, 4, 1000})
        EXPECT_EQ(chart.GetMargin(index), 0) << index;
    chart.UpdateData(7, 5);
    EXPECT_EQ(chart.GetData()[7], 5);
    EXPECT_EQ(chart.GetMax(), 5);
}

// ---- bar chart: 200 x 120, margins 32/16/16/16, so P = 88 and the bottom at 104;
// two categories: bar 0 spans x 77..106, bar 1 x 137..166.

struct BarCase {
    const char* name;
    std::vector<double> values;
    bool integered;
    std::vector<Probe> probes;
};

class SmallBarChart : public testing::TestWithParam<BarCase> {};

TEST_P(SmallBarChart, DrawsBarsWhereTheScalePutsThem)
{
    const BarCase& c = GetParam();
    const QImage image = drawn<TZorBarChartSimple>(c.values, {200, 120},
        c.integered ? +[](TZorBarChartSimple& chart) { chart.SetIntegered(true); } : nullptr);
    expectProbes(image, c.probes, c.name);
}

constexpr TColor Section0 = 0x0001C8;
constexpr TColor Section1 = 0x003BFF;
constexpr TColor Section2 = 0x0070FF;
constexpr TColor Section3 = 0x009FFF;
constexpr TColor AxisGray = 0x808080;

INSTANTIATE_TEST_SUITE_P(Cases, SmallBarChart, testing::Values(
    // tops at 104 - 44 = 60 and 104 - 88 = 16
    BarCase{"positive", {2, 4}, false,
            {{85, 80, Section0}, {85, 30, Back}, {150, 20, Section1}, {150, 100, Section1}}},
    // green from the top margin down to 16 + 44 = 60 (its label below) and to 104
    BarCase{"negative", {-2, -4}, false, {{85, 40, Green}, {85, 95, Back}, {150, 100, Green}}},
    // zero tick 4 at y 87: 6 rises 42 pixels, -4 falls 27
    BarCase{"mixed", {6, -4}, false,
            {{85, 60, Section0}, {85, 95, Back}, {150, 100, Section1}, {150, 75, Back}}},
    // integered with N above the maximum: the axis reaches 5, so 2 tops at 104 - 35 = 69
    BarCase{"integered", {1, 2}, true, {{150, 40, Back}, {150, 80, Section1}}},
    BarCase{"plain", {1, 2}, false, {{150, 40, Section1}, {150, 80, Section1}}},
    // all zeros: only the base line along the bottom
    BarCase{"zeros", {0, 0}, false, {{85, 80, Back}, {150, 60, Back}, {100, 104, AxisGray}}},
    // NaN draws no bar and leaves the range alone
    BarCase{"nan", {NaN, 4}, false, {{85, 80, Back}, {85, 100, Back}, {150, 20, Section1}}}),
    [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

TEST(SmallBarChart, AFreshChartDrawsTheEmptyAxisNotTheResetRange)
{
    QImage image(200, 120, QImage::Format_RGB32);
    QPainter painter(&image);
    TZorBarChartSimple chart(&painter);
    chart.SetBoundsRect(QRect(0, 0, 200, 120));
    chart.SetColor(Back);
    chart.Invalidate();  // eight zeros, range still +-9999999999999
    for (int y = 10; y < 95; ++y)
        for (int x = 0; x < 14; ++x)  // left of the tick marks
            ASSERT_EQ(image.pixelColor(x, y).name(), ZorControl::colorOf(Back).name()) << "a tick label at " << x << ',' << y;
}

// ---- pie: 100 x 100, margins 16, so r = 34 around (50, 50)

struct PieCase {
    const char* name;
    std::vector<double> values;
    std::vector<Probe> probes;
};

class SmallPieChart : public testing::TestWithParam<PieCase> {};

TEST_P(SmallPieChart, DrawsSlicesFromTwelveOClockCounterClockwise)
{
    const PieCase& c = GetParam();
    expectProbes(drawn<TZorPieChartSimple>(c.values, {100, 100}), c.probes, c.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallPieChart, testing::Values(
    // 90, 90 and 180 degrees: upper left, lower left, right half
    PieCase{"quarters", {1, 1, 2},
            {{35, 35, Section0}, {35, 65, Section1}, {70, 50, Section2}, {5, 5, Back}}},
    PieCase{"negatives", {-1, -1, -2}, {{35, 35, Section0}, {35, 65, Section1}, {70, 50, Section2}}},
    // NaN and 0 take no slice and do not move the angle
    PieCase{"nanAndZero", {1, NaN, 0, 1, 2}, {{35, 35, Section0}, {35, 65, Section3}, {70, 50, 0xF47500}}},
    PieCase{"zeros", {0, 0, 0}, {{50, 50, Back}, {35, 35, Back}, {70, 50, Back}}},
    // 25 slices of 14 degrees leave 80..90 degrees open; the price panel's pie would close it
    PieCase{"roundedGap", std::vector<double>(25, 1.0), {{52, 25, Back}, {45, 25, Section0}}}),
    [](const testing::TestParamInfo<PieCase>& info) { return std::string(info.param.name); });

TEST(SmallPieChart, ThePricePanelPieClosesTheGapThisOneLeaves)
{
    const std::vector<double> values(25, 1.0);
    expectProbes(drawn<ZorControl::TPricePanChart>(values, {100, 100}), {{52, 25, 196}}, "price panel");
}

}  // namespace
}  // namespace graphkittest::smallcharts
