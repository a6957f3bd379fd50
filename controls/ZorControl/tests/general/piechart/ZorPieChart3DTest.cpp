/*
 * Tests how a 3D pie chart turns values into whole degrees and paints them as a top ellipse over a
 * darkened side. The angle and shade rules are checked with tables of numbers, and the drawing by
 * reading single pixels of a rendered image. The painting tests share a fixture whose fixed size
 * and default margins make the ellipse's position known, so sample points can be computed by hand.
 * Further tests cover changes to data and properties, and charts with no list bound.
 */
#include "ZorControl/general/piechart/detail/ZorChartDatas.h"

#include "GridTestSupport.h"
#include "ZorControl/general/piechart/detail/ZorPieChart3D.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace ZorControl;

namespace {

const QColor ChartBackground(1, 2, 3);
// A TColor holds red in its lowest byte, then green, then blue, so 0x0000FF is red and 0x0080FF is
// orange.
constexpr TColor PieRed = 0x0000FF;
constexpr TColor PieBlue = 0xFF0000;
constexpr TColor Orange = 0x0080FF;
constexpr TColor PieGreen = 0x00FF00;

// Compares exact colours, so a blended pixel does not count as a match.
bool anyPixelOf(const QImage& image, TColor color)
{
    const QColor wanted = colorOf(color);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == wanted)
                return true;
    return false;
}

TColor at(const QImage& image, int x, int y)
{
    return tcolorOf(image.pixelColor(x, y));
}

// A 200 x 200 chart with the default margins (16) and side (24): the top
// ellipse has the box (16, 16, 184, 160) and the centre (100, 88).
class PieChartTest : public ::testing::Test {
protected:
    PieChartTest()
    {
        chart.resize(200, 200);
        // A new list comes with five sample items; without this they would share the circle with
        // the values a test adds.
        datas.Clear();
        chart.SetChartDatas(&datas);
    }

    // Only value and colour matter for the drawing, so the items share one caption.
    void add(double value, TColor color) { datas.Add(QStringLiteral("item"), value, color, QString()); }

    // The point at degrees on the ellipse of half the top's radii.
    static QPoint inside(double degrees)
    {
        const double radians = degrees * M_PI / 180;
        return QPoint(100 + int(std::lround(std::cos(radians) * 42)), 88 - int(std::lround(std::sin(radians) * 36)));
    }

    TColor topAt(const QImage& image, double degrees) const
    {
        const QPoint point = inside(degrees);
        return at(image, point.x(), point.y());
    }

    // Declared before the chart so that it outlives it at teardown.
    TZorChartDatas datas;
    TZorPieChart3D chart;
};

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct AngleCase {
    const char* name;
    std::vector<double> values;
    std::vector<int> angles;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PieAnglesTest : public PieChartTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(PieAnglesTest, SharesOfTheSumInWholeDegreesMakeAFullTurn)
{
    for (double value : GetParam().values)
        add(value, PieRed);
    chart.PieDataToAngle();
    EXPECT_EQ(chart.GetAngles(), GetParam().angles);
}

// Each share is value / sum * 360, rounded with halves going to the even number, and the
// difference from 360 is then settled on one item. For 3 and 77 the shares are 13.5 and 346.5,
// which become 14 and 346 and need no correction. For 1 and -1 the sum is 0, so the smallest item,
// index 1, gets the full turn.
INSTANTIATE_TEST_SUITE_P(
    Cases, PieAnglesTest,
    ::testing::Values(AngleCase{"Thirds", {1, 1, 1}, {120, 120, 120}},
                      AngleCase{"OneAndTwo", {1, 2}, {120, 240}},
                      // 51 each makes 357: the smallest item (the first of equals) takes the rest.
                      AngleCase{"Sevenths", {1, 1, 1, 1, 1, 1, 1}, {54, 51, 51, 51, 51, 51, 51}},
                      AngleCase{"ZeroValue", {1, 0, 1}, {180, 0, 180}},
                      AngleCase{"TinyValue", {0.000009, 1}, {0, 360}},
                      // 4.5 and 355.5 round to the even neighbours.
                      AngleCase{"HalvesToEven", {1, 79}, {4, 356}},
                      AngleCase{"HalvesToEvenUpwards", {3, 77}, {14, 346}},
                      // 164 + 164 + 33 = 361: the largest item (the first of equals) gives 1 back.
                      AngleCase{"Excess", {5, 5, 1}, {163, 164, 33}},
                      AngleCase{"OneItem", {7}, {360}},
                      // Nothing to share: all angles 0, and the smallest item takes the turn.
                      AngleCase{"AllZero", {0, 0}, {360, 0}},
                      AngleCase{"SumOfZero", {1, -1}, {0, 360}}),
    [](const auto& info) { return std::string(info.param.name); });

// The extremes of an empty list are -1, so they must not be used as indexes for the correction.
TEST(PieAnglesFunctionTest, AnEmptyListHasNoAngles)
{
    EXPECT_TRUE(pieAngles({}, -1, -1).empty());
}

TEST_F(PieChartTest, SetAngleComputesTheAnglesToo)
{
    add(1, PieRed);
    add(2, PieRed);
    chart.SetAngle();
    EXPECT_EQ(chart.GetAngles(), (std::vector<int>{120, 240}));
}

// The shadow is a percentage taken off each component: 0 keeps the colour and 100 gives black.
struct ShadeCase {
    TColor color;
    int shadow;
    TColor shaded;
};

class ShadedColorTest : public ::testing::TestWithParam<ShadeCase> {};

TEST_P(ShadedColorTest, DarkensEachComponentToTheNearestWholeNumber)
{
    EXPECT_EQ(shadedColor(GetParam().color, GetParam().shadow), GetParam().shaded);
}

// A negative shadow brightens: at -100 the components 255, 128 and 0 double to 510, 256 and 0 and
// are cut to 255, 255 and 0. In the last case 5 halves to 2.5, which rounds to the even 2.
INSTANTIATE_TEST_SUITE_P(Cases, ShadedColorTest,
                         ::testing::Values(ShadeCase{0x0080FF, 50, 0x004080},  // 127.5 -> 128, 64, 0
                                           ShadeCase{0x0080FF, 0, 0x0080FF}, ShadeCase{0x0080FF, 100, 0x000000},
                                           ShadeCase{0x0080FF, 150, 0x000000},  // kept within 0 to 255
                                           ShadeCase{0x0080FF, -100, 0x00FFFF}, ShadeCase{0x050505, 50, 0x020202}));

// The shares are 90 and 270 degrees. The samples at 80 and 100 lie close to the border on either
// side, and the one at 350 shows that the second slice runs on almost to the start.
TEST_F(PieChartTest, SlicesRunCounterClockwiseFromThreeOClock)
{
    add(1, PieRed);  // 0 to 90 degrees
    add(3, PieBlue);
    const QImage image = shotOver(chart, ChartBackground);
    EXPECT_EQ(topAt(image, 45), PieRed);
    EXPECT_EQ(topAt(image, 80), PieRed);
    EXPECT_EQ(topAt(image, 100), PieBlue);
    EXPECT_EQ(topAt(image, 225), PieBlue);
    EXPECT_EQ(topAt(image, 350), PieBlue);
    EXPECT_EQ(at(image, 5, 5), tcolorOf(ChartBackground));  // inside the margin
    EXPECT_EQ(chart.GetBoundsRect(), QRect(0, 0, 200, 200));
}

TEST_F(PieChartTest, TheSideBelowTheTopShowsTheSlicesDarkened)
{
    add(3, PieRed);  // 0 to 270 degrees
    add(1, Orange);  // 270 to 360: the lower right
    const QImage image = shotOver(chart, ChartBackground);
    // Below the top ellipse (bottom 160) and above the lowest side layer's bottom (184).
    EXPECT_EQ(at(image, 60, 172), shadedColor(PieRed, 50));
    EXPECT_EQ(at(image, 140, 172), 0x004080u);
    // Below the side's lowest point at 184, so inside the bottom margin.
    EXPECT_EQ(at(image, 100, 190), tcolorOf(ChartBackground));
}

TEST_F(PieChartTest, ShadowIsReadAtTheNextPaint)
{
    add(3, PieRed);
    add(1, Orange);
    chart.SetShadow(0);
    EXPECT_EQ(at(shotOver(chart, ChartBackground), 140, 172), Orange);
}

// The angles are 180, 0 and 180. A slice with no sweep starts and ends at the same point, and it
// must not be taken for one that goes all the way round. Both the plain and the darkened green are
// searched for, since top and side are drawn in different colours.
TEST_F(PieChartTest, AZeroValueDrawsNoWedgeOnTheSideOrTheTop)
{
    add(1, PieRed);
    add(0, PieGreen);
    add(1, PieBlue);
    const QImage image = shotOver(chart, ChartBackground);
    EXPECT_FALSE(anyPixelOf(image, PieGreen));
    EXPECT_FALSE(anyPixelOf(image, shadedColor(PieGreen, 50)));
    EXPECT_EQ(topAt(image, 90), PieRed);
    EXPECT_EQ(topAt(image, 270), PieBlue);
    EXPECT_EQ(at(image, 60, 172), shadedColor(PieBlue, 50));
}

// The parameter is the depth of the side in pixels.
class PieChartSideTest : public PieChartTest, public ::testing::WithParamInterface<int> {};

TEST_P(PieChartSideTest, TheSideIsDrawnOnlyWithADepth)
{
    add(1, PieRed);
    add(1, PieBlue);
    chart.GetChartProp()->SetAxisZHeight(GetParam());
    const QImage image = shotOver(chart, ChartBackground);
    // Either darkened colour will do, because the side shows only the slices at the front of the
    // pie.
    const bool side = anyPixelOf(image, shadedColor(PieRed, 50)) || anyPixelOf(image, shadedColor(PieBlue, 50));
    EXPECT_EQ(side, GetParam() > 0);
    EXPECT_TRUE(anyPixelOf(image, PieRed));
    EXPECT_TRUE(anyPixelOf(image, PieBlue));
}

// No depth, the smallest one that draws a side, and the default.
INSTANTIATE_TEST_SUITE_P(Depths, PieChartSideTest, ::testing::Values(0, 1, 24));

TEST_F(PieChartTest, OneItemFillsTheWholeEllipse)
{
    add(5, PieRed);
    const QImage image = shotOver(chart, ChartBackground);
    for (double degrees : {0.0, 90.0, 180.0, 270.0, 359.0})
        EXPECT_EQ(topAt(image, degrees), PieRed) << degrees;
    EXPECT_EQ(at(image, 100, 172), shadedColor(PieRed, 50));
}

TEST_F(PieChartTest, OnASmallEllipseABigSliceWhoseEndsMeetFillsItAndASmallOneVanishes)
{
    add(1, PieRed);
    add(359, PieBlue);
    chart.GetChartProp()->SetAxisZHeight(0);
    // Margins of 16 leave 60 - 32 = 28 by 36 - 32 = 4. On so small an ellipse one degree moves the
    // end point by less than a pixel, so coinciding ends alone cannot tell an empty slice from a
    // full one; the angle has to decide.
    chart.resize(60, 36);  // a 28 x 4 box: the 1 degree slice ends where it starts, and so does the other
    const QImage image = shotOver(chart, ChartBackground);
    EXPECT_EQ(at(image, 30, 18), PieBlue);
    EXPECT_FALSE(anyPixelOf(image, PieRed));
}

TEST_F(PieChartTest, TipsDrawAWhiteLineTowardsTheMiddleOfEachSlice)
{
    add(5, PieRed);  // the middle of the one slice is at 180 degrees: a line along y = 88
    // The point is 60 pixels left of the centre and within the radius of 84, so it is red until
    // the tip line covers it.
    EXPECT_EQ(at(shotOver(chart, ChartBackground), 40, 88), PieRed);
    chart.SetTipVisible(true);
    EXPECT_EQ(at(shotOver(chart, ChartBackground), 40, 88), clWhite);
}

TEST_F(PieChartTest, NothingIsDrawnWithoutItemsOrWithoutRoomInsideTheMargins)
{
    EXPECT_FALSE(anyPixelOf(shotOver(chart, ChartBackground), PieRed));  // an empty list

    add(1, PieRed);
    chart.resize(40, 60);  // 60 - 16 - 16 - 24 leaves a height of 4
    EXPECT_TRUE(anyPixelOf(shotOver(chart, ChartBackground), PieRed));
    // The room left is 0 high in the first size, 0 wide in the second and negative in the third.
    for (QSize size : {QSize(40, 56), QSize(32, 100), QSize(1, 1)}) {
        chart.resize(size);
        const QImage image = shotOver(chart, ChartBackground);
        EXPECT_FALSE(anyPixelOf(image, PieRed)) << size.width() << "x" << size.height();
    }

    TZorPieChart3D unbound;
    unbound.resize(200, 200);
    EXPECT_EQ(at(shotOver(unbound, ChartBackground), 100, 88), tcolorOf(ChartBackground));
}

TEST_F(PieChartTest, MarginsMoveThePie)
{
    add(1, PieRed);
    // The width shrinks to 184 - 100 = 84, which puts the centre at x = 142. The point (60, 88)
    // was inside the pie with the default margin.
    chart.GetChartProp()->SetMarginLeft(100);  // the box now starts at x = 100
    const QImage image = shotOver(chart, ChartBackground);
    EXPECT_EQ(at(image, 60, 88), tcolorOf(ChartBackground));
    EXPECT_EQ(at(image, 142, 88), PieRed);
}

TEST_F(PieChartTest, UpdateDataChangesTheValueAndTheExtremes)
{
    add(1, PieRed);
    add(2, PieBlue);
    // The values become 5 and 2, so the largest item moves from index 1 to index 0.
    chart.UpdateData(0, 5);
    EXPECT_EQ(datas.GetPieDataItems(0)->GetValue(), 5);
    EXPECT_EQ(datas.GetMaxIndex(), 0);
    EXPECT_THROW(chart.UpdateData(2, 1), std::out_of_range);
    // Clearing through the chart empties the bound list itself, not a copy held by the chart.
    chart.ClearData();
    EXPECT_EQ(datas.GetCount(), 0);
}

TEST_F(PieChartTest, SectionColoursAreTheItemsColours)
{
    add(1, PieRed);
    chart.SetSectionColor(0, PieBlue);
    EXPECT_EQ(chart.GetSectionColor(0), PieBlue);
    EXPECT_EQ(datas.GetPieDataItems(0)->GetColor(), PieBlue);
    EXPECT_THROW(chart.GetSectionColor(1), std::out_of_range);

    TZorPieChart3D unbound;
    // Without a list the colour has nowhere to go: setting it is ignored and reading it gives
    // black, whereas a bad index on a bound list throws.
    unbound.SetSectionColor(0, PieBlue);
    EXPECT_EQ(unbound.GetSectionColor(0), clBlack);
}

TEST_F(PieChartTest, GetMaxCapLenMeasuresTheWidestCaptionInTheChartsFont)
{
    datas.Add(QStringLiteral("ab"), 1, PieRed, QString());
    datas.Add(QStringLiteral("abcdef"), 1, PieRed, QString());
    EXPECT_EQ(chart.GetMaxCapLen(), QFontMetrics(chart.font()).horizontalAdvance(QStringLiteral("abcdef")) + 1);
    TZorPieChart3D unbound;
    // No captions means a widest width of 0, plus the same 1 as above.
    EXPECT_EQ(unbound.GetMaxCapLen(), 1);
}

TEST(ZorChartPropTest, StartsWithMarginsOf16AndADepthOf24AndCopiesAnother)
{
    TZorPieChart3D chart;
    const TZorChartProp& prop = *chart.GetChartProp();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(prop.GetMargin(i), 16) << i;
    EXPECT_EQ(prop.GetAxisZHeight(), 24);
    EXPECT_THROW(prop.GetMargin(4), std::out_of_range);

    // Five different values, so that a mixed-up or forgotten field in the copy shows.
    TZorPieChart3D other;
    other.GetChartProp()->SetMarginLeft(1);
    other.GetChartProp()->SetMarginTop(2);
    other.GetChartProp()->SetMarginRight(3);
    other.GetChartProp()->SetMarginBottom(4);
    other.GetChartProp()->SetAxisZHeight(5);
    chart.SetChartProp(other.GetChartProp());
    // Read through the reference taken before the copy, so the values must have been written into
    // the chart's own property object.
    EXPECT_EQ(prop.GetMarginLeft(), 1);
    EXPECT_EQ(prop.GetMarginTop(), 2);
    EXPECT_EQ(prop.GetMarginRight(), 3);
    EXPECT_EQ(prop.GetMarginBottom(), 4);
    EXPECT_EQ(prop.GetAxisZHeight(), 5);
}

// A fresh chart is bound to no list, unlike a fresh list, which already has items.
TEST(ZorPieChart3DTest, StartsWithAHalfShadowAndNoTips)
{
    TZorPieChart3D chart;
    EXPECT_EQ(chart.GetShadow(), 50);
    EXPECT_FALSE(chart.GetTipVisible());
    EXPECT_EQ(chart.GetDatas(), nullptr);
}

}  // namespace
