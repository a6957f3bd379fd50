/*
 * Checks the bar and pie charts on two levels. The geometry functions are compared with exact
 * numbers; the widgets are filled, grabbed into an image and probed at chosen pixels. For bars,
 * the extremes give a BarScale and the plot area gives a BarLayout, and placeBar joins both into a
 * rectangle and text positions. For pies, pieSectors turns the data straight into angles. In
 * integer mode the stored maximum may exceed the data, so some tests read Min() and Max() after
 * the grab.
 */
#include "ZorShare100/ZorChart.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace ZorShare100;

namespace {

// TColor holds blue, green and red from the high byte down, so pure red is 0x0000FF, the reverse
// of the usual RGB hex notation.
constexpr TColor Red = 0x0000FF;
constexpr TColor Lime = 0x00FF00;
constexpr TColor Blue = 0xFF0000;

// The default bar chart: 300 x 132 with margins 32, 16, 16, 16.
constexpr PlotArea DefaultBarArea{32, 16, 284, 116};

// grab() paints the widget at once without showing it, so the chart's state after painting can be
// read straight afterwards. It needs a QApplication, and the probe coordinates hold only at a
// device pixel ratio of 1; at 2 the image would be twice as wide and high.
QImage renderWidget(QWidget& widget)
{
    return widget.grab().toImage();
}

QColor pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// True when every pixel of region has one of the allowed colours.
bool onlyColours(const QImage& image, const QRect& region, const std::vector<TColor>& allowed)
{
    // QRect's bottom() and right() are the last row and column inside, hence <=. An empty region
    // passes; a single pixel of a blended colour fails.
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor found = image.pixelColor(x, y);
            const bool known = std::any_of(allowed.begin(), allowed.end(),
                                           [&](TColor colour) { return toQColor(colour) == found; });
            if (!known)
                return false;
        }
    }
    return true;
}

// Right of the value axis, down to the row above the bottom line.
QRect plotInterior(const PlotArea& area)
{
    // Both corners are inclusive. The default area gives x 33 to 283 and y 16 to 115, leaving out
    // the value axis at x 32 and the bottom line at y 116.
    return QRect(QPoint(area.left + 1, area.top), QPoint(area.right - 1, area.bottom - 1));
}

// EXPECT_TRUE is needed because a fatal ASSERT cannot stand in a function that returns a value.
// After a refused scale the test goes on with a default BarScale instead of reading an empty
// optional.
BarScale scaleOf(double min, double max, int intervals, bool integered)
{
    const std::optional<BarScale> scale = scaleBars(min, max, intervals, integered);
    EXPECT_TRUE(scale.has_value());
    return scale.value_or(BarScale{});
}

}  // namespace

TEST(ZorChartTest, ConvertsSystemColoursWithRedInTheLowByte)
{
    const struct {
        TColor color;
        QColor expected;
    } cases[] = {
        {0x0000FF, QColor(255, 0, 0)},
        {0x123456, QColor(0x56, 0x34, 0x12)},
        {clGray, QColor(128, 128, 128)},
        {clGreen, QColor(0, 128, 0)},
        {clWhite, QColor(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        // 0x123456 shows the byte order: 0x56 is red, 0x34 green and 0x12 blue.
        EXPECT_EQ(toQColor(c.color), c.expected);
    }
}

TEST(ZorChartTest, PieChartStartsEmptyWithSquareSizeAndEqualMargins)
{
    TZorPieChart chart;
    EXPECT_EQ(chart.size(), QSize(128, 128));
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(chart.GetMargin(index), 16);
    // ResetMin and ResetMax mark a chart without values; ClearData goes back to them.
    EXPECT_EQ(chart.Min(), TZorChartBase::ResetMin);
    EXPECT_EQ(chart.Max(), TZorChartBase::ResetMax);
    EXPECT_TRUE(chart.Data().empty());
    EXPECT_TRUE(chart.SectionColors().empty());
    EXPECT_EQ(chart.AxisLineColor(), clBlack);
    // With WA_OpaquePaintEvent Qt does not erase the background first, so the paint code must
    // cover the whole widget or old content may show through.
    EXPECT_TRUE(chart.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_FALSE(chart.autoFillBackground());
}

TEST(ZorChartTest, BarChartDefaults)
{
    TZorBarChart chart;
    EXPECT_EQ(chart.size(), QSize(300, 132));
    EXPECT_EQ(chart.MarginLeft(), 32);
    EXPECT_EQ(chart.MarginTop(), 16);
    EXPECT_EQ(chart.MarginRight(), 16);
    EXPECT_EQ(chart.MarginBottom(), 16);
    // Five intervals make six ticks, from y 16 to 116 in the default area.
    EXPECT_EQ(chart.AxisYNum(), 5);
    EXPECT_TRUE(chart.AxisXLabels().isEmpty());
    EXPECT_EQ(chart.AxisColor(), clGray);
    EXPECT_EQ(chart.AxisLineColor(), TColor{0xAED4D9});
    EXPECT_EQ(chart.Color(), clWhite);
    EXPECT_TRUE(chart.AxisLineVisible());
    EXPECT_TRUE(chart.LabelVisible());
    EXPECT_FALSE(chart.GridXVisible());
    EXPECT_TRUE(chart.GridYVisible());
    EXPECT_FALSE(chart.Integered());
}

TEST(ZorChartTest, AddDataAppendsValueAndColourAndWidensExtremes)
{
    TZorPieChart chart;
    chart.AddData(3, Red);
    chart.AddData(-2, Lime);
    chart.AddData(1, Blue);
    EXPECT_EQ(chart.Data(), (std::vector<double>{3, -2, 1}));
    EXPECT_EQ(chart.SectionColors(), (std::vector<TColor>{Red, Lime, Blue}));
    // 3 sets the maximum and -2 the minimum; 1 lies between them and moves neither.
    EXPECT_EQ(chart.Min(), -2);
    EXPECT_EQ(chart.Max(), 3);
}

TEST(ZorChartTest, AddDataOverwritesAnExistingSectionColour)
{
    TZorPieChart chart;
    chart.SetSectionColor(2, Blue);
    // The colour goes to the index of the new value, here 0, not to the end of the colour list.
    // The Blue set ahead for index 2 survives and index 1 keeps the default.
    chart.AddData(1, Red);
    EXPECT_EQ(chart.SectionColors(), (std::vector<TColor>{Red, TZorChartBase::DefaultSectionColor, Blue}));
}

TEST(ZorChartTest, SetDataNeverNarrowsTheExtremesUntilClearData)
{
    TZorBarChart chart;
    chart.SetSectionColor(0, Red);
    chart.SetMarginTop(5);
    chart.SetData(std::vector<double>{10});
    // The data is replaced but the extremes are merged: 10 is gone from the data and stays the
    // maximum, while 3 becomes the minimum.
    chart.SetData(std::vector<double>{3, 4});
    EXPECT_EQ(chart.Data(), (std::vector<double>{3, 4}));
    EXPECT_EQ(chart.Min(), 3);
    EXPECT_EQ(chart.Max(), 10);

    // Colours and margins outlive ClearData. Call it before loading unrelated data, or the old
    // range still stretches the new scale.
    chart.ClearData();
    EXPECT_TRUE(chart.Data().empty());
    EXPECT_EQ(chart.Min(), TZorChartBase::ResetMin);
    EXPECT_EQ(chart.Max(), TZorChartBase::ResetMax);
    EXPECT_EQ(chart.GetSectionColor(0), Red);
    EXPECT_EQ(chart.MarginTop(), 5);
}

TEST(ZorChartTest, SectionColourBeyondTheListFillsTheGapWithTheDefault)
{
    TZorPieChart chart;
    // Writing index 10 into an empty list grows it to 11 entries.
    chart.SetSectionColor(10, Red);
    ASSERT_EQ(chart.SectionColors().size(), 11u);
    for (int index = 0; index < 10; ++index)
        EXPECT_EQ(chart.SectionColors()[index], TColor{196}) << index;
    EXPECT_EQ(chart.GetSectionColor(10), Red);
    // Reading outside the list gives the default colour and does not throw, unlike GetMargin
    // below.
    EXPECT_EQ(chart.GetSectionColor(11), TColor{196});
    EXPECT_EQ(chart.GetSectionColor(-1), TColor{196});
}

TEST(ZorChartTest, MarginsByIndexAndByName)
{
    TZorBarChart chart;
    // The indices run clockwise: 0 left, 1 top, 2 right, 3 bottom. Indexed and named access share
    // the same values, so each margin set one way is read back the other way.
    chart.SetMargin(0, 40);
    chart.SetMarginTop(8);
    chart.SetMarginRight(4);
    chart.SetMargin(3, 20);
    EXPECT_EQ(chart.MarginLeft(), 40);
    EXPECT_EQ(chart.GetMargin(1), 8);
    EXPECT_EQ(chart.GetMargin(2), 4);
    EXPECT_EQ(chart.MarginBottom(), 20);
    EXPECT_THROW(chart.GetMargin(4), std::out_of_range);
    EXPECT_THROW(chart.SetMargin(-1, 1), std::out_of_range);
}

TEST(ZorChartTest, AxisLabelsAreCopied)
{
    TZorBarChart chart;
    QStringList labels{QStringLiteral("一月"), QStringLiteral("二月")};
    chart.SetAxisXLabels(labels);
    // Appending detaches the caller's implicitly shared list, so the chart still has two labels.
    labels << QStringLiteral("三月");
    EXPECT_EQ(chart.AxisXLabels(), (QStringList{QStringLiteral("一月"), QStringLiteral("二月")}));
}

TEST(ZorChartTest, BarLayoutPutsTheLastTickOnTheBottom)
{
    const struct {
        PlotArea area;
        int intervals;
        int bars;
        int step;
        std::vector<int> tickY;
        int slotWidth;
        std::vector<int> barX;
    } cases[] = {
        {DefaultBarArea, 5, 3, 20, {16, 36, 56, 76, 96, 116}, 36, {104, 176, 248}},
        // 103 pixels: the 3 left over go above the top tick.
        {{32, 16, 284, 119}, 5, 2, 20, {19, 39, 59, 79, 99, 119}, 50, {132, 232}},
        {DefaultBarArea, 1, 0, 100, {16, 116}, 252, {}},
    };
    for (const auto& c : cases) {
        // The trace packs the case into one number: bottom 116, 5 intervals and 3 bars read 11653.
        SCOPED_TRACE(c.area.bottom * 100 + c.intervals * 10 + c.bars);
        // The width is cut into 2 * bars + 1 slots, and bar centres lie two slots apart: 252 / 7 =
        // 36 for three bars, so the first centre is 32 + 72 = 104. Integer division drops the
        // rest, as in 252 / 5 = 50. Ticks are counted up from the bottom, so 119 - 5 * 20 = 19 is
        // the top one.
        const BarLayout layout = layOutBars(c.area, c.intervals, c.bars);
        EXPECT_EQ(layout.step, c.step);
        EXPECT_EQ(layout.tickY, c.tickY);
        EXPECT_EQ(layout.slotWidth, c.slotWidth);
        EXPECT_EQ(layout.barX, c.barX);
    }
}

TEST(ZorChartTest, ScaleFindsTheZeroTickAndTheValuePerTick)
{
    const struct {
        const char* name;
        double min, max;
        int intervals;
        bool integered;
        int zeroTick;
        double unit;
        double scaledMin, scaledMax;
    } cases[] = {
        {"integer mode widens a small maximum", 1, 3, 5, true, 5, 1, 1, 5},
        {"positive", 1, 3, 5, false, 5, 0.6, 1, 3},
        {"integer mode keeps a large maximum", 0, 12.5, 5, true, 5, 2.5, 0, 12.5},
        {"mixed", -1, 3, 5, false, 4, 1, -1, 3},
        {"mixed with the zero tick pushed to the bottom", -1, 9, 5, false, 4, 2.25, -1, 9},
        {"integer mode widens a small minimum", -4, -1, 5, true, 0, 1, -5, -1},
        {"integer mode keeps a large minimum", -10, -1, 5, true, 0, 2, -10, -1},
        {"negative", -10, -1, 5, false, 0, 2, -10, -1},
        {"one interval", 0, 7, 1, false, 1, 7, 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // zeroTick counts from the top. Integer mode moves the far end out until a tick is worth
        // at least 1, so a maximum of 3 becomes 5. Across zero the unit is the larger need of the
        // two sides: for -1 to 3, 3 / 4 above and 1 / 1 below give 1; for -1 to 9, 9 / 4 = 2.25
        // wins.
        const BarScale scale = scaleOf(c.min, c.max, c.intervals, c.integered);
        EXPECT_EQ(scale.zeroTick, c.zeroTick);
        // Data of one sign is measured from zero, not from its nearer extreme: 1 to 3 over five
        // ticks gives 3 / 5 = 0.6.
        EXPECT_DOUBLE_EQ(scale.unit, c.unit);
        EXPECT_EQ(scale.min, c.scaledMin);
        EXPECT_EQ(scale.max, c.scaledMax);
    }
}

TEST(ZorChartTest, ScaleIsRefusedWhereItCannotBeDividedUp)
{
    // Without a positive interval count there is nothing to divide the range by.
    EXPECT_FALSE(scaleBars(1, 3, 0, false).has_value());
    EXPECT_FALSE(scaleBars(1, 3, -2, true).has_value());
    // Mixed signs need at least one interval on each side of zero. A single interval is enough for
    // 0 to 7 above.
    EXPECT_FALSE(scaleBars(-1, 3, 1, false).has_value());
}

TEST(ZorChartTest, TickLabelsFromTheTop)
{
    const struct {
        const char* name;
        double min, max;
        bool integered;
        QStringList labels;
    } cases[] = {
        {"integer mode with a widened maximum", 1, 3, true, {"5", "4", "3", "2", "1", "0"}},
        {"mixed", -1, 3, false, {"4.00", "3.00", "2.00", "1.00", "0.00", "-1.00"}},
        {"integer mode rounds halves to even", 0, 12.5, true, {"12", "10", "8", "5", "2", "0"}},
        {"integer mode below zero", -4, -1, true, {"0", "-1", "-2", "-3", "-4", "-5"}},
        {"decimals", 0, 1, false, {"1.00", "0.80", "0.60", "0.40", "0.20", "0.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A label is the tick's distance from the zero tick times the unit, so the top can exceed
        // the data: for -1 to 3, zero tick 4 and unit 1 give 4.00. In integer mode 7.5 becomes 8
        // but 2.5 becomes 2, as ties go to the even number.
        EXPECT_EQ(barTickLabels(scaleOf(c.min, c.max, 5, c.integered), 5, c.integered), c.labels);
    }
}

TEST(ZorChartTest, BarPlacementAboveBelowAndAcrossZero)
{
    const BarTextMetrics metrics{10, 20};
    const struct {
        const char* name;
        double min, max;
        bool integered;
        int index;
        double value;
        QRect bar;
        QPoint valueText;
        QPoint categoryText;
    } cases[] = {
        // Integer mode: 3 of 5 reaches 3/5 of the 100 pixels.
        {"positive", 1, 3, true, 2, 3, QRect(230, 56, 36, 60), {238, 42}, {228, 120}},
        {"negative", -4, -1, false, 1, -1, QRect(158, 16, 36, 25), {158, 45}, {157, 2}},
        // Zero on tick 4 (y 96), 1 per tick.
        {"mixed, above zero", -1, 3, false, 1, 3, QRect(158, 36, 36, 60), {158, 22}, {156, 100}},
        {"mixed, below zero", -1, 3, false, 0, -1, QRect(86, 96, 36, 20), {86, 120}, {84, 82}},
    };
    // One layout serves all cases: ticks 20 pixels apart and bar centres at x 104, 176 and 248.
    const BarLayout layout = layOutBars(DefaultBarArea, 5, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A bar is one slot wide around its centre, so index 2 starts at 248 - 18 = 230. Value -1
        // with a minimum of -4 hangs 100 / 4 = 25 pixels from the top. The value text goes past
        // the bar's far end and the category text across the zero line: 14 pixels up when above an
        // edge, 4 pixels down when below.
        const BarPlacement placement = placeBar(layout, scaleOf(c.min, c.max, 5, c.integered), c.index, c.value,
                                                metrics);
        EXPECT_EQ(placement.bar, c.bar);
        EXPECT_EQ(placement.valueText, c.valueText);
        EXPECT_EQ(placement.categoryText, c.categoryText);
    }
}

TEST(ZorChartTest, IntegerModeBarChartKeepsItsWidenedMaximum)
{
    TZorBarChart chart;
    chart.SetIntegered(true);
    chart.AddData(1, Red);
    chart.AddData(2, Lime);
    chart.AddData(3, Blue);

    const QImage image = renderWidget(chart);
    // The largest value is 3, yet the chart reports the widened end of its axis.
    EXPECT_EQ(chart.Max(), 5);
    // The bar of 3 spans y 56 to 115 around x 248.
    EXPECT_EQ(pixel(image, 248, 57), toQColor(Blue));
    // Row 115 is the bar's last; y 116 belongs to the bottom line.
    EXPECT_EQ(pixel(image, 248, 115), toQColor(Blue));
    EXPECT_EQ(pixel(image, 248, 50), toQColor(clWhite));
    // The bar of 1 covers y 96 to 115, so y 100 hits it and y 90 lies above it, between the ticks
    // at 76 and 96.
    EXPECT_EQ(pixel(image, 104, 100), toQColor(Red));
    EXPECT_EQ(pixel(image, 104, 90), toQColor(clWhite));

    // 4 is below the stored 5 and moves nothing. Scaling 5 over five ticks gives 5 again, so the
    // widening is stable when repeated.
    chart.AddData(4, Red);
    EXPECT_EQ(chart.Max(), 5);
    const BarScale scale = scaleOf(chart.Min(), chart.Max(), chart.AxisYNum(), true);
    EXPECT_EQ(scale.unit, 1);
    EXPECT_EQ(scale.max, 5);
}

TEST(ZorChartTest, BarChartWithoutValuesDrawsOnlyTheBottomLine)
{
    const struct {
        const char* name;
        std::vector<double> data;
    } cases[] = {
        {"no data", {}},
        {"only zeros", {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TZorBarChart chart;
        // Grid lines would bring another colour into the interior and fail the white-only check.
        chart.SetGridYVisible(false);
        // The colours are set ahead so that a bar drawn for a zero would show up in red.
        chart.SetSectionColor(0, Red);
        chart.SetSectionColor(1, Red);
        chart.SetData(c.data);

        const QImage image = renderWidget(chart);
        EXPECT_TRUE(onlyColours(image, plotInterior(DefaultBarArea), {clWhite}));
        for (const int x : {40, 150, 280})
            EXPECT_EQ(pixel(image, x, DefaultBarArea.bottom), toQColor(clGray)) << x;
        EXPECT_EQ(pixel(image, DefaultBarArea.left, 60), toQColor(clGray));
    }
}

TEST(ZorChartTest, MixedSignBarChartDrawsBarsOnBothSidesOfTheZeroLine)
{
    TZorBarChart chart;
    chart.SetGridXVisible(true);
    chart.AddData(-1, Red);
    chart.AddData(3, Blue);

    const QImage image = renderWidget(chart);
    const BarLayout layout = layOutBars(DefaultBarArea, 5, 2);
    const BarScale scale = scaleOf(-1, 3, 5, false);
    // Only the rectangles are used here, not the text positions, so empty metrics will do.
    const QRect below = placeBar(layout, scale, 0, -1, {}).bar;
    const QRect above = placeBar(layout, scale, 1, 3, {}).bar;
    // Probe beside the dotted grid line through the bar centre.
    EXPECT_EQ(pixel(image, below.left() + 2, below.center().y()), toQColor(Red));
    EXPECT_EQ(pixel(image, above.left() + 2, above.center().y()), toQColor(Blue));
    // The bar's top, y 96 - 3 * 20 = 36, lies on a tick, so the probe goes 3 pixels higher to miss
    // the grid line.
    EXPECT_EQ(pixel(image, above.left() + 2, above.top() - 3), toQColor(clWhite));
    // The zero line on tick 4.
    EXPECT_EQ(pixel(image, 40, layout.tickY[4]), toQColor(clGray));
    // The axis reaches 4 at the top, but outside integer mode the stored extremes stay those of
    // the data.
    EXPECT_EQ(chart.Min(), -1);
    EXPECT_EQ(chart.Max(), 3);
}

TEST(ZorChartTest, BarChartWithoutAUsableScaleDrawsNoBars)
{
    const struct {
        const char* name;
        int intervals;
    } cases[] = {
        {"no interval", 0},
        {"one interval across zero", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TZorBarChart chart;
        chart.SetAxisXNum(c.intervals);
        chart.AddData(-1, Red);
        chart.AddData(3, Blue);

        const QImage image = renderWidget(chart);
        // scaleBars refuses both cases. Axes and grid may still appear, but Red and Blue are not
        // allowed, so any bar fails the check.
        EXPECT_TRUE(onlyColours(image, plotInterior(DefaultBarArea), {clWhite, clGray}));
        EXPECT_EQ(pixel(image, DefaultBarArea.left, 60), toQColor(clGray));
        // A refused scale must leave the stored extremes untouched.
        EXPECT_EQ(chart.Min(), -1);
        EXPECT_EQ(chart.Max(), 3);
    }
}

TEST(ZorChartTest, PieSectorsTurnCounterClockwiseFromTheTop)
{
    const struct {
        const char* name;
        std::vector<double> data;
        std::vector<PieSector> sectors;
    } cases[] = {
        {"quarters and a half", {1, 1, 2}, {{90, 90}, {180, 90}, {270, 180}}},
        {"halves round to even", {1, 15}, {{90, 22}, {112, 338}}},
        {"absolute values", {-1, 1}, {{90, 180}, {270, 180}}},
        {"zero entry", {0, 1}, {{90, 0}, {90, 360}}},
        {"sevenths, not corrected to 360", {1, 1, 1, 1, 1, 1, 1}, {{90, 51}, {141, 51}, {192, 51}, {243, 51},
                                                                 {294, 51}, {345, 51}, {396, 51}}},
        {"no data", {}, {}},
        {"zero sum", {0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A sector is a start and a span in whole degrees, with 0 at three o'clock. Spans are
        // rounded one by one and each start adds up the rounded spans before it: 1 of 16 is 22.5,
        // rounded to 22, so the next starts at 112. Seven spans of 51 end at 447, three degrees
        // short of the full turn at 450.
        EXPECT_EQ(pieSectors(c.data), c.sectors);
    }
}

TEST(ZorChartTest, PieChartPaintsItsSectors)
{
    TZorPieChart chart;
    chart.AddData(1, Red);
    chart.AddData(1, Lime);
    chart.AddData(2, Blue);

    const QImage image = renderWidget(chart);
    // This check is fatal because the probes below assume this size; in a smaller image some would
    // fall outside and give invalid colours.
    ASSERT_EQ(image.size(), QSize(128, 128));
    const struct {
        QPoint probe;
        TColor color;
    } probes[] = {
        {{40, 40}, Red},     // top left: 90 to 180 degrees
        {{40, 88}, Lime},    // bottom left: 180 to 270
        {{96, 40}, Blue},    // right half: 270 to 450
        {{96, 88}, Blue},
        {{2, 2}, clWhite},   // outside the circle
        {{125, 125}, clWhite},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(p.probe.x()).arg(p.probe.y()).toStdString());
        // The coloured probes lie well inside their sectors, where no edge blending reaches: (40,
        // 40) is 24 pixels left of and above the centre at 64.
        EXPECT_EQ(pixel(image, p.probe.x(), p.probe.y()), toQColor(p.color));
    }
}

TEST(ZorChartTest, PieChartWithoutAnythingToShareShowsOnlyTheBackground)
{
    const struct {
        const char* name;
        std::vector<double> data;
    } cases[] = {
        {"no data", {}},
        {"zero sum", {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TZorPieChart chart;
        // A sector drawn by mistake would be red. With a zero sum, working out a share would
        // divide by zero.
        chart.SetSectionColor(0, Red);
        chart.SetData(c.data);
        const QImage image = renderWidget(chart);
        // White is the only colour allowed across the whole widget, so an outline around the
        // missing pie would fail too.
        EXPECT_TRUE(onlyColours(image, image.rect(), {clWhite}));
    }
}
