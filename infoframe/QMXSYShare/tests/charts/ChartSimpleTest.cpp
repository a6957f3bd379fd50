/*
 * Paints the charts onto small in-memory images, or onto a device that records text, and compares
 * single pixels, written strings and computed numbers with values worked out by hand from the
 * layout. A chart gets a painter, no painter at all, or the canvas of a panel, and its setters
 * feed the state that the next drawing uses. Bounds and margins give the plot, the plot and the
 * number of values give the slots, and the probe points are picked just inside or outside the
 * resulting shapes. A change to a margin, a rounding or a default colour therefore moves many
 * expected values together.
 */
#include "QMXSYShare/charts/ChartSimple.h"

#include "QMXSYShare/panel/PanelEx.h"

#include "TextRecorder.h"

#include "ZorControl/general/piechart/Pie3D.h"

#include <QPainter>
#include <QtMath>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

using namespace QMXSYShare;
using ZorControl::colorOf;
using ZorControl::TColor;

namespace {

// The fills expected for the first three values as long as a test sets no section colour. They are
// far larger than the look numbers 0 to 2, which matters in the rating mode, where a small section
// colour is taken as a look.
constexpr TColor Section0 = 0x0001C8;
constexpr TColor Section1 = 0x003BFF;
constexpr TColor Section2 = 0x0070FF;

// ---- the base

TEST(ChartSimpleBase, ResetGivesTheDefaults)
{
    // With no painter the setters still have to keep their state, so the defaults and the extremes
    // can be read without drawing anything.
    TZorChartSimpleBase chart(nullptr);
    // The empty extremes are crossed over, the minimum at the top of the 32-bit range and the
    // maximum at the bottom, so the first real value replaces both. SetData({-3, 4}) gives -3 and
    // 4 at once, and ClearData brings the crossed values back.
    EXPECT_EQ(chart.GetMin(), 2147483647.0);
    EXPECT_EQ(chart.GetMax(), -2147483647.0);
    EXPECT_EQ(chart.GetData(), std::vector<double>(8, 0.0));
    EXPECT_EQ(chart.GetColor(), ZorControl::clBlack);
    EXPECT_EQ(chart.GetBoundsRect(), QRect(0, 0, -1, 0));
    EXPECT_FALSE(chart.GetVisible());
    EXPECT_EQ(chart.GetSectionColor(3), 0x009FFFu);
    // Index 8 is past the eight stored colours and yields 196, which is the 0x0000C4 expected of
    // the tenth slice in the pie test below.
    EXPECT_EQ(chart.GetSectionColor(8), 196u);
    chart.SetData({-3, 4});
    EXPECT_EQ(chart.GetMin(), -3);
    EXPECT_EQ(chart.GetMax(), 4);
    chart.ClearData();
    EXPECT_EQ(chart.GetMax(), -2147483647.0);

    TZorBarChartSimple bar(nullptr);
    // Index 0 is the left margin, wider than the 16 of the others because the tick labels are
    // written there.
    EXPECT_EQ(bar.GetMargin(0), 32);
    EXPECT_EQ(bar.GetMargin(3), 16);
    EXPECT_EQ(bar.GetAxisLineColor(), 0xAED4D9u);
    EXPECT_EQ(bar.GetAxisColor(), 0x808080u);
    EXPECT_EQ(bar.GetTextColor(), ZorControl::clBlack);
    EXPECT_FALSE(bar.GetCtl3D());
    EXPECT_EQ(TZorPieChartSimple(nullptr).GetAxisLineColor(), ZorControl::clBlack);
    TZorPieChart3D pie(nullptr);
    EXPECT_EQ(pie.GetAxisZHeight(), 24);
    EXPECT_EQ(pie.GetShadow(), 50);
}

TEST(ChartSimpleBase, NewBoundsAndVisibilityRedrawAtOnce)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TZorChartSimpleBase chart(&painter);
    // The chart is still invisible here, yet new bounds fill the rectangle with the default black.
    // Visibility does not hold back this redraw.
    chart.SetBoundsRect(QRect(10, 10, 20, 20));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::black));
    chart.SetColor(ZorControl::clRed);  // stored only
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::black));
    chart.SetVisible(true);
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::red));
    // Moving the left edge keeps the width: 20 pixels from x 30 reach x 49, so the probe at 45
    // lies in the new place and outside the old one, which ended at 29.
    chart.SetLeft(30);
    EXPECT_EQ(image.pixelColor(45, 15), QColor(Qt::red));
    EXPECT_EQ(chart.GetBoundsRect(), QRect(30, 10, 20, 20));
}

TEST(ChartSimpleBase, TheDepthMovesTheBottomEdge)
{
    TZorPieChart3D pie(nullptr);
    pie.SetBoundsRect(QRect(0, 0, 100, 100));
    // The bottom edge moves by the difference between the new and the old depth: from the default
    // 24 to 30 is 6, so the height goes from 100 to 106. Setting 30 again is a difference of 0;
    // adding the whole depth on each call would make the rectangle grow.
    pie.SetAxisZHeight(30);
    EXPECT_EQ(pie.GetBoundsRect(), QRect(0, 0, 100, 106));
    pie.SetAxisZHeight(30);
    EXPECT_EQ(pie.GetBoundsRect(), QRect(0, 0, 100, 106));
}

// ---- the bar chart

// The chart at (20, 10) of 250 x 150: plot from x 52 to 254 and from y 26 to
// 144, 118 high; ticks 23 apart from y 29.
constexpr QRect BarBounds(20, 10, 250, 150);

// Returns the value axis labels in the order they were written. The plot starts at x 52, so a text
// whose baseline starts left of that belongs to the axis.
std::vector<QString> tickTexts(const std::vector<double>& values, bool integered)
{
    qmxtest::TextRecorder recorder(QSize(300, 200));
    QPainter painter(&recorder);
    TZorBarChartSimple chart(&painter);
    chart.SetBoundsRect(BarBounds);
    chart.SetIntegered(integered);
    chart.SetLabelVisible(false);
    chart.SetData(values);
    // The setters before this may already have drawn and left texts behind. Clearing here keeps
    // the result to the one pass that Invalidate makes.
    recorder.texts.clear();
    chart.Invalidate();
    std::vector<QString> ticks;
    for (const qmxtest::TWrittenText& written : recorder.texts)
        if (written.baseline.x() < 52)
            ticks.push_back(written.text);
    return ticks;
}

// One set of values with the labels expected on the value axis; integered asks for labels without
// decimals.
struct ScaleCase {
    const char* name;
    std::vector<double> values;
    bool integered;
    std::vector<QString> ticks;
};

class BarScales : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(BarScales, TickLabelsFromTopToBottom)
{
    EXPECT_EQ(tickTexts(GetParam().values, GetParam().integered), GetParam().ticks);
}

// Values of one sign are scaled from zero to the extreme in five steps, so 12 gives steps of 2.40.
// Integered labels are rounded one by one (9.6, 7.2 and 4.8 read 10, 7 and 5), and an extreme of 2
// is stretched to 5 so that neighbouring ticks stay different. With -4 and 6 the range of 10 is
// split into four steps of 2.50, and a single tick lies below zero. Zeros or no data leave one
// "0", without decimals.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarScales,
    ::testing::Values(
        ScaleCase{"Positive", {3, 7, 12}, false, {"12.00", "9.60", "7.20", "4.80", "2.40", "0.00"}},
        ScaleCase{"PositiveIntegered", {3, 7, 12}, true, {"12", "10", "7", "5", "2", "0"}},
        ScaleCase{"SmallIntegered", {2, 1}, true, {"5", "4", "3", "2", "1", "0"}},
        ScaleCase{"BothSigns", {-4, 6}, false, {"10.00", "7.50", "5.00", "2.50", "0.00", "-2.50"}},
        ScaleCase{"Negative", {-2, -10}, false, {"0.00", "-2.00", "-4.00", "-6.00", "-8.00", "-10.00"}},
        ScaleCase{"NegativeIntegered", {-2, -1}, true, {"0", "-1", "-2", "-3", "-4", "-5"}},
        ScaleCase{"AllZero", {0, 0}, false, {"0"}},
        ScaleCase{"NoData", {}, false, {"0"}}),
    [](const auto& info) { return std::string(info.param.name); });

class BarDrawing : public ::testing::Test {
protected:
    BarDrawing() : image(300, 200, QImage::Format_RGB32) { image.fill(Qt::white); }
    // Paints one chart into the fixture's image. The painter is gone when this returns, so the
    // tests read a finished picture.
    void draw(const std::vector<double>& values, const QStringList& labels = {},
              const std::function<void(TZorBarChartSimple&)>& setUp = {})
    {
        QPainter painter(&image);
        TZorBarChartSimple chart(&painter);
        // The margins are 32 on the left and 16 elsewhere: x runs from 20 + 32 = 52 to 270 - 16 =
        // 254, and y from 10 + 16 = 26 to 160 - 16 = 144.
        chart.SetBoundsRect(BarBounds);
        chart.SetAxisXLabels(labels);
        // The extra settings come before the data and the redraw, so the final picture already
        // shows them.
        if (setUp)
            setUp(chart);
        chart.SetData(values);
        chart.Invalidate();
    }
    QColor at(int x, int y) const { return image.pixelColor(x, y); }
    QImage image;
};

TEST_F(BarDrawing, BarsEndAtTheirColumnAndRiseFromTheBottomLine)
{
    // Three columns: slot 28, centres 108, 164 and 220; the bar for 3 is 29 high.
    draw({3, 7, 12});
    // The plot is 202 wide and n columns share 2n + 1 slots, so three columns get 202 div 7 = 28.
    // A bar fills the slot before its centre: the first covers x 80 to 107, which is why 79 and
    // 108 are background.
    EXPECT_EQ(at(80, 140), colorOf(Section0));
    EXPECT_EQ(at(107, 140), colorOf(Section0));
    EXPECT_EQ(at(108, 140), QColor(Qt::black));
    EXPECT_EQ(at(79, 140), QColor(Qt::black));
    // 3 of 12 takes a quarter of the 118 pixels, cut to 29, so the bar's top is near y 115. The
    // probes at 116 and 113 lie on either side of it.
    EXPECT_EQ(at(90, 116), colorOf(Section0));
    EXPECT_EQ(at(90, 113), QColor(Qt::black));
    EXPECT_EQ(at(200, 27), colorOf(Section2));  // the largest fills the plot
    EXPECT_EQ(at(5, 180), QColor(Qt::black));  // the background below the bounds' top, the canvas wide
    EXPECT_EQ(at(5, 5), QColor(Qt::white));
}

TEST_F(BarDrawing, BothSignsMeetAtTheZeroTick)
{
    // Two columns: slot 40, centres 132 and 212; the zero line at tick 4, y 121.
    draw({-4, 6});
    EXPECT_EQ(at(150, 121), colorOf(0x808080));
    EXPECT_EQ(at(190, 100), colorOf(Section1));  // 6 rises 57 pixels
    EXPECT_EQ(at(190, 62), QColor(Qt::black));
    // 4 / 2.5 is 1.6 intervals, and 1.6 * 23 is cut to 36. From the zero line at 121 the bar
    // reaches y 157, past the plot's bottom line at 144, so the pixel at 150 still belongs to it.
    EXPECT_EQ(at(100, 150), colorOf(Section0));  // -4 hangs 1.6 intervals (36 pixels)
    EXPECT_EQ(at(100, 118), QColor(Qt::black));
}

TEST_F(BarDrawing, NegativeBarsHangFromTheTopInGreen)
{
    draw({-5, -10});
    // -5 is half of the extreme and hangs about 59 pixels from y 26, while -10 fills the plot down
    // to its bottom. Both probes are inside their bars, and neither shows a section colour.
    EXPECT_EQ(at(100, 30), colorOf(ZorControl::clGreen));
    EXPECT_EQ(at(190, 140), colorOf(ZorControl::clGreen));
}

TEST_F(BarDrawing, AllZeroDrawsTheBottomLineOnly)
{
    draw({0, 0, 0});
    EXPECT_EQ(at(150, 144), colorOf(0x808080));
    EXPECT_EQ(at(52, 80), colorOf(0x808080));  // the value axis
    EXPECT_EQ(at(90, 140), QColor(Qt::black));
}

// The pole strip: three looks 22 wide in red, green and blue.
const QColor LookColors[3] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};

// Three plain areas side by side, 3 * 22 = 66 pixels wide. A pixel copied from the strip tells by
// its colour alone which look was used.
QImage poleStrip()
{
    QImage strip(66, 30, QImage::Format_RGB32);
    for (int look = 0; look < 3; ++look)
        for (int x = 0; x < 22; ++x)
            for (int y = 0; y < 30; ++y)
                strip.setPixelColor(look * 22 + x, y, LookColors[look]);
    return strip;
}

TEST_F(BarDrawing, TheRatingModePaintsEachBarFromTheLookItsLabelGives)
{
    // Bounds wide enough to give each of the five bars room for a 22-pixel look.
    const QStringList labels{"买入", "中性", "卖出", "减持", "增持A"};
    image = QImage(600, 200, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        TZorBarChartSimple chart(&painter);
        chart.SetBoundsRect(QRect(0, 0, 600, 200));
        chart.SetAxisXLabels(labels);
        chart.SetCtl3D(true);
        chart.SetPoleImage(poleStrip());
        chart.SetData({5, 5, 5, 5, 5});
        chart.Invalidate();
    }
    // slot (600 - 48) div 11 = 50; bar i from 32 + 100 i + 50 on
    const auto look = [&](int bar) { return image.pixelColor(32 + 100 * bar + 50 + 5, 100); };
    // The first label names no look and its section colour is large, so look 0 is used. The others
    // are decided by their labels alone, as no section colour is set here.
    EXPECT_EQ(look(0), LookColors[0]);
    EXPECT_EQ(look(1), LookColors[2]);
    EXPECT_EQ(look(2), LookColors[1]);
    EXPECT_EQ(look(3), LookColors[1]);
    EXPECT_EQ(look(4), LookColors[2]);
}

TEST_F(BarDrawing, WithoutAStripTheLookIsTheColourOfItsNumber)
{
    // The neutral label gives look 2. The label "x" decides nothing, so the section colour 1 set
    // for the second bar becomes its look. Without a strip the look number itself is painted as a
    // colour value.
    draw({5, 5}, {"中性", "x"}, [](TZorBarChartSimple& chart) {
        chart.SetCtl3D(true);
        chart.SetSectionColor(1, 1);
    });
    // slot 40; bars from 92 and 172
    EXPECT_EQ(at(100, 100), colorOf(2));
    EXPECT_EQ(at(180, 100), colorOf(1));
}

// A label and a section colour with the look that ratingLook has to return for the two.
struct LookCase {
    const char* name;
    const char* label;
    TColor section;
    int look;
};

class RatingLooks : public ::testing::TestWithParam<LookCase> {};

TEST_P(RatingLooks, ByLabelThenBySectionColour)
{
    EXPECT_EQ(ZorControl::ratingLook(QString::fromUtf8(GetParam().label), GetParam().section), GetParam().look);
}

// The label is tried first: "卖出" gives 1 even with section colour 2. The neutral label is compared
// after trimming, the reduce label as it stands. "Five bytes" counts two characters of two bytes
// and one letter, as in a double-byte Chinese encoding; in UTF-8 the same text has seven. If no
// label rule fits, a small section colour such as 2 is the look, and a large one such as Section1
// gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, RatingLooks,
                         ::testing::Values(LookCase{"Neutral", "中性", Section0, 2},
                                           LookCase{"NeutralTrimmed", " 中性 ", Section0, 2},
                                           LookCase{"FiveBytesEndingInA", "增持A", Section0, 2},
                                           LookCase{"FiveBytesNotA", "增持B", Section0, 0},
                                           LookCase{"Sell", "卖出", 2, 1},
                                           LookCase{"Reduce", "减持", Section0, 1},
                                           LookCase{"ReduceNotTrimmed", "减持 ", Section0, 0},
                                           LookCase{"OtherTakesASmallSectionColour", "买入", 2, 2},
                                           LookCase{"OtherWithADefaultColour", "买入", Section1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BarTexts, WrittenInTheTextColourInSongTiNinePoints)
{
    qmxtest::TextRecorder recorder(QSize(300, 200));
    QPainter painter(&recorder);
    TZorBarChartSimple chart(&painter);
    chart.SetBoundsRect(BarBounds);
    chart.SetTextColor(ZorControl::clRed);
    chart.SetAxisXLabels({"a", "b", "c"});
    chart.SetData({3, 7, 12});
    recorder.texts.clear();
    chart.Invalidate();
    ASSERT_FALSE(recorder.texts.empty());
    for (const qmxtest::TWrittenText& written : recorder.texts) {
        EXPECT_EQ(written.color, QColor(Qt::red)) << written.text.toStdString();
        EXPECT_EQ(written.font.pointSize(), 9);
    }
    // The labels start at their bars' left edges.
    std::map<QString, qreal> lefts;
    // The tick labels land in the map too, but they are numbers and cannot replace the letters.
    // Bars start at 52 + 28 = 80 and 52 + 5 * 28 = 192.
    for (const qmxtest::TWrittenText& written : recorder.texts)
        lefts[written.text] = written.baseline.x();
    EXPECT_EQ(lefts["a"], 80);
    EXPECT_EQ(lefts["c"], 192);
}

// ---- the pies

// The colour at degrees on the circle of radius 30 around (cx, cy).
QColor onCircle(const QImage& image, QPoint centre, double degrees, double radiusX = 30, double radiusY = 30)
{
    const double radians = qDegreesToRadians(degrees);
    // Angles run counterclockwise from three o'clock. The sine is subtracted because y grows
    // downwards in an image: 45 degrees at radius 30 around (70, 70) reads the pixel (91, 49).
    return image.pixelColor(centre.x() + int(std::lround(std::cos(radians) * radiusX)),
                            centre.y() - int(std::lround(std::sin(radians) * radiusY)));
}

TEST(FlatPie, QuartersAndAHalfFromTwelveOClock)
{
    QImage image(140, 140, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TZorPieChartSimple pie(&painter);
        pie.SetBoundsRect(QRect(10, 10, 120, 120));  // radius 44 around (70, 70)
        pie.SetData({1, 1, 2});
        pie.Invalidate();
    }
    const QPoint centre(70, 70);
    // The slices run counterclockwise from 90 degrees: 90 to 180, 180 to 270, and the half from
    // 270 through 0 back to 90. That is why both 315 and 45 degrees show the third colour.
    EXPECT_EQ(onCircle(image, centre, 135), colorOf(Section0));
    EXPECT_EQ(onCircle(image, centre, 225), colorOf(Section1));
    EXPECT_EQ(onCircle(image, centre, 315), colorOf(Section2));
    EXPECT_EQ(onCircle(image, centre, 45), colorOf(Section2));
    EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::black));
}

struct AngleCase {
    const char* name;
    std::vector<double> values;
    std::vector<int> angles;
};

class Pie3DAngles : public ::testing::TestWithParam<AngleCase> {};

// The angles are rounded one by one and their sum is then brought to 360, so the pie has neither a
// gap nor an overlap. Seven ones give 360 / 7 = 51.4, rounded to 51, which leaves 3 degrees to
// hand out.
TEST_P(Pie3DAngles, WholeDegreesMakeOneTurn)
{
    TZorPieChart3D pie(nullptr);
    pie.SetData(GetParam().values);
    pie.SetAngle();
    EXPECT_EQ(pie.GetAngles(), GetParam().angles);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pie3DAngles,
    ::testing::Values(AngleCase{"Thirds", {1, 1, 1}, {120, 120, 120}},
                      // 164 + 164 + 33 = 361: the first largest gives one back.
                      AngleCase{"OneTooMany", {5, 5, 1}, {163, 164, 33}},
                      // 51 seven times is 357: the first smallest takes the rest.
                      AngleCase{"ThreeShort", {1, 1, 1, 1, 1, 1, 1}, {54, 51, 51, 51, 51, 51, 51}},
                      AngleCase{"TinyValueIsNone", {0.000001, 2}, {0, 360}}),
    [](const auto& info) { return std::string(info.param.name); });

// A pie at (0, 0) of 200 x 200 with margins 16 and depth 24: the top ellipse
// in (16, 16, 168, 144) around (100, 88), the side down to y 184.
class Pie3DDrawing : public ::testing::Test {
protected:
    Pie3DDrawing() : image(320, 220, QImage::Format_RGB32) { image.fill(Qt::white); }
    void draw(const std::vector<double>& values, const std::function<void(TZorPieChart3D&)>& setUp = {})
    {
        QPainter painter(&image);
        TZorPieChart3D pie(&painter);
        pie.SetBoundsRect(QRect(0, 0, 200, 200));
        if (setUp)
            setUp(pie);
        pie.SetData(values);
        // No Invalidate follows, so the slices have to be on the canvas when SetAngle returns. It
        // must come after SetData, whose values it turns into angles.
        pie.SetAngle();
    }
    // Half of the top ellipse's radii, 84 and 72, so the probe stays on the top face and away from
    // the rim and the side.
    QColor top(double degrees) const { return onCircle(image, QPoint(100, 88), degrees, 42, 36); }
    QImage image;
};

TEST_F(Pie3DDrawing, SlicesFromThreeOClockOverADarkerSide)
{
    draw({1, 3});
    EXPECT_EQ(top(45), colorOf(Section0));
    EXPECT_EQ(top(200), colorOf(Section1));
    // The top ellipse ends at y 160 and the side at 184, so 170 is on the side, under the slice
    // that covers 270 degrees. The 50 is the default shadow.
    EXPECT_EQ(image.pixelColor(100, 170), colorOf(ZorControl::shadedColor(Section1, 50)));
    EXPECT_EQ(image.pixelColor(100, 190), QColor(Qt::black));
}

TEST_F(Pie3DDrawing, TheEleventhSliceTakesTheFirstColourAgain)
{
    draw(std::vector<double>(11, 1.0));  // 30 degrees for the first, 33 for the others
    // The first slice takes 0 to 30 degrees. The tenth runs from 294 to 327 and the eleventh from
    // 327 to 360, so 310 and 343 are near their middles.
    EXPECT_EQ(top(343), colorOf(Section0));
    EXPECT_EQ(top(310), colorOf(0x0000C4));  // the tenth: beyond the eight colours
}

TEST_F(Pie3DDrawing, TheLegendListsTheTextsWithBoxesInTheirColours)
{
    draw({1, 1}, [](TZorPieChart3D& pie) {
        pie.SetLabelVisible(true);
        pie.SetLabelTexts({"甲", "乙"});
    });
    // boxes at x 184 + 90, from y 100 and 120
    EXPECT_EQ(image.pixelColor(184 + 90, 105), QColor(Qt::black));  // the outline
    EXPECT_EQ(image.pixelColor(184 + 95, 105), colorOf(Section0));
    EXPECT_EQ(image.pixelColor(184 + 95, 125), colorOf(Section1));
}

// ---- on the panel

TEST(ChartOnPanel, DrawsWhileThePanelPaintsAndNeverAfter)
{
    auto panel = std::make_unique<TPanel>();
    panel->resize(200, 120);
    // The chart is given the panel's canvas before any painting. That canvas is null outside a
    // paint event, so calls made at such times change the state and draw nothing.
    TZorBarChartSimple chart(CanvasOf(*panel));
    chart.SetBoundsRect(QRect(0, 0, 100, 100));  // no paint in progress: nothing to draw on
    panel->SetOnDraw([&](QObject*) {
        chart.SetBoundsRect(QRect(0, 0, 150, 100));
        chart.ClearData();
        chart.SetData({1, 2});
        chart.Invalidate();
    });
    QImage image(panel->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    panel->render(&image);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(chart.GetCanvas(), nullptr);
    // The chart outlives its panel here. Setting bounds afterwards must neither draw nor reach
    // into the freed panel.
    panel.reset();
    chart.SetBoundsRect(QRect(0, 0, 10, 10));
    EXPECT_EQ(chart.GetCanvas(), nullptr);
}

}  // namespace
