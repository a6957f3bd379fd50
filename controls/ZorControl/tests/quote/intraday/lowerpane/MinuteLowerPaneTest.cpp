/*
 * Checks the pane under the volume bars of the minute chart: its rectangles, its scale maxima and
 * labels, the curves and bars in it, and the picture that can take their place. Many tests run the
 * drawing code on a TTestChart and read single pixels back from its buffer. DrawGrid works out the
 * layout and the maxima from the data up to LastOffset, and DrawLowerPane then draws with them, so
 * data has to be in place before DrawGrid. A resetBuffer between the two drops the grid pixels and
 * leaves the pane's own drawing to be read.
 */
#include "ZorControl/quote/intraday/frame/detail/MinuteFrame.h"
#include "ZorControl/quote/intraday/lowerpane/LowerPaneCurves.h"
#include "ZorControl/quote/intraday/lowerpane/LowerPaneScale.h"
#include "ZorControl/quote/intraday/lowerpane/LowerPaneTitle.h"

#include "../frame/MinuteTestChart.h"

#include <gtest/gtest.h>

#include <limits>

namespace ZorControl {
namespace {

using MinuteTest::Black;
using MinuteTest::colour;
using MinuteTest::TTestChart;

// 800 x 370 rows with a title strip of 20: L 60, R 740, bottom margin at 395;
// volume lines 252, 272, 293 (the middle one), 333, 354, 375.
struct PaneChart : TTestChart {
    explicit PaneChart(TMinuteTab tab)
        : TTestChart(800, 370, 20)
    {
        setTab(tab);
    }
};

struct RectCase {
    TMinuteTab tab;
    bool level2Stock;
    QRect pane;  // FBottomRect after GetBottomRect, starting from the pane's top at 294
};

class MinuteLowerPaneRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(MinuteLowerPaneRect, GetBottomRectSetsThePane)
{
    const RectCase& c = GetParam();
    PaneChart chart(c.tab);
    chart.IsL2 = c.level2Stock;
    chart.FBottomRect.setTop(294);
    QRect volume;
    GetBottomRect(chart, volume);
    // The volume rectangle does not depend on the tab: 144 rows that end at row 393.
    EXPECT_EQ(volume, EdgeRect(0, 394 - 144, 799, 394));
    EXPECT_EQ(chart.FBottomRect, c.pane);
}

// mtVolume, mtGatherCompetePrice and, for a level-2 stock, mtBuySaleAvgPrice leave a pane one row
// high at 394. Without level 2 the same mtBuySaleAvgPrice keeps the full 100 rows from 294, so the
// flag alone changes the result.
INSTANTIATE_TEST_SUITE_P(Panes, MinuteLowerPaneRect,
                         ::testing::Values(RectCase{mtVolume, false, EdgeRect(61, 394, 739, 395)},
                                           RectCase{mtGatherCompetePrice, false, EdgeRect(61, 394, 739, 395)},
                                           RectCase{mtBuySaleAvgPrice, true, EdgeRect(61, 394, 739, 395)},
                                           RectCase{mtBuySaleAvgPrice, false, EdgeRect(61, 294, 738, 394)},
                                           RectCase{mtVolPercent, false, EdgeRect(61, 294, 738, 394)}));

TEST(MinuteLowerPaneRect, CurveAreaLiesBelowTheTitleStrip)
{
    PaneChart chart(mtUpDownCount);
    QRect area;
    GetBottomRectEx(chart, area);
    // The strip of 20 and a gap of 3 below the middle line at 293 put the top at 316. The bottom
    // edge 393 is exclusive, which leaves 77 rows, and the integer half of 38 puts the zero line
    // at 354.
    EXPECT_EQ(area, EdgeRect(61, 293 + 20 + 3, 738, 393));
    EXPECT_EQ(GetUpDownZeroPos(chart), 316 + 77 / 2);

    // With several days the curve area starts at the left edge of the last day instead of the
    // pane's own left edge.
    chart.SetMinuteGraphDays(2);
    chart.MultDayLastLeft = 400;
    GetBottomRectEx(chart, area);
    EXPECT_EQ(area.left(), 400);
}

struct ScaleCase {
    const char* name;
    TMinuteTab tab;
    QStringList texts;
    std::vector<TColor> colors;
    std::vector<int> ys;
};

class MinuteLowerPaneScale : public ::testing::TestWithParam<ScaleCase> {};

// 7 volume rows: the pane holds 4 of them, labelled from the middle line + strip - 8 (305)
// every (395 - 294 - 20) div 4 = 20 pixels.
TEST_P(MinuteLowerPaneScale, LabelsThePaneFromItsMaximumDown)
{
    const ScaleCase& c = GetParam();
    PaneChart chart(c.tab);
    chart.FBottomRect.setTop(294);
    // All three maxima are set for each tab, so a tab that read the wrong one would show other
    // texts.
    chart.FL2VolMax = 2000;
    chart.FMaxVolRatio = 2.5F;
    chart.FUpDownMax = 500;
    const auto labels = LowerPaneScaleLabels(chart);
    QStringList texts;
    std::vector<TColor> colors;
    std::vector<int> ys;
    for (const TScaleLabel& label : labels) {
        texts << label.text;
        colors.push_back(label.color);
        ys.push_back(label.y);
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(colors, c.colors);
    EXPECT_EQ(ys, c.ys);
}

// TColor keeps red in its low byte, so 0x5050FF is a light red.
constexpr TColor Up = 0x5050FF;
constexpr TColor Down = 0x00FF00;
constexpr TColor Same = 0xFFFFFF;

// Volume and ratio labels fall by a quarter of the maximum: 2.5 gives 1.875, shown as 1.88, and
// later 0.625, shown as 0.63. Counts fall by half the maximum and pass through zero, coloured by
// sign, and their last label sits at 369 rather than 365.
INSTANTIATE_TEST_SUITE_P(
    Panes, MinuteLowerPaneScale,
    ::testing::Values(ScaleCase{"buySell", mtBuySaleVol, {"2000", "1500", "1000", "500"}, {Up, Up, Up, Up},
                                {305, 325, 345, 365}},
                      ScaleCase{"ratio", mtVolPercent, {"2.50", "1.88", "1.25", "0.63"}, {Same, Same, Same, Same},
                                {305, 325, 345, 365}},
                      ScaleCase{"counts", mtUpDownCount, {"500", "250", "0", "-250"}, {Up, Up, Same, Down},
                                {305, 325, 345, 369}},
                      ScaleCase{"volume", mtVolume, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MinuteLowerPaneScale, NoMaximumNoLabels)
{
    PaneChart chart(mtBuySaleVol);
    chart.FL2VolMax = 0;
    EXPECT_TRUE(LowerPaneScaleLabels(chart).empty());
}

TEST(MinuteLowerPaneScale, MaximaComeFromTheDataUpToTheLastMinute)
{
    PaneChart chart(mtBuySaleVol);
    chart.IsL2 = true;
    // Slots 0 to 5 count. Slot 3 gives 123456 / 100 = 1234.56, rounded to 1235; with slot 6
    // included the maximum would be 10000.
    chart.LastOffset = 5;
    chart.FL2RealMinInfos[3].BuyPriceAll = 123456;
    chart.FL2RealMinInfos[6].SelPriceAll = 999999;  // after the last minute
    CalcLowerPaneScale(chart);
    EXPECT_EQ(chart.FL2VolMax, 1235);

    chart.IsL2 = false;
    CalcLowerPaneScale(chart);
    EXPECT_EQ(chart.FL2VolMax, 0) << "level-2 data only";

    chart.setTab(mtUpDownCount);
    (*chart.FIndexMinuteData[0])[2].UpCount = 300;
    (*chart.FIndexMinuteData[0])[2].DownCount = 512;
    CalcLowerPaneScale(chart);
    EXPECT_EQ(chart.FUpDownMax, 512);

    chart.LastOffset = 400;  // past the series: kept within it
    CalcLowerPaneScale(chart);
    EXPECT_EQ(chart.FUpDownMax, 512);
}

// Either count fits an int, but their difference of 4e9 is beyond the int maximum of 2147483647.
// The scale stops at that limit instead of wrapping to a wrong or negative maximum.
TEST(MinuteLowerPaneScale, CountsOfOppositeSignsKeepTheirWholeDifference)
{
    PaneChart chart(mtUpDownCount);
    chart.LastOffset = 5;
    (*chart.FIndexMinuteData[0])[2].UpCount = 2e9F;
    (*chart.FIndexMinuteData[0])[2].DownCount = -2e9F;
    CalcLowerPaneScale(chart);
    EXPECT_EQ(chart.FUpDownMax, std::numeric_limits<int>::max());
}

struct SplitPaneCase {
    const char* name;
    TMinuteTab tab;
};

// Shared by the stale-scale and Hong Kong suites, so both cover the same three tabs.
auto splitPanes()
{
    return ::testing::Values(SplitPaneCase{"buySell", mtBuySaleVol}, SplitPaneCase{"ratio", mtVolPercent},
                             SplitPaneCase{"counts", mtUpDownCount});
}

// GoogleTest builds the test name from this text, so the case names must be unique and free of
// spaces.
std::string paneName(const ::testing::TestParamInfo<SplitPaneCase>& info)
{
    return info.param.name;
}

class MinuteLowerPaneStaleScale : public ::testing::TestWithParam<SplitPaneCase> {};

// A redraw before the first minute (a session that starts at offset -1) keeps
// nothing of the security shown before.
TEST_P(MinuteLowerPaneStaleScale, NoMinuteYetEmptiesTheScale)
{
    PaneChart chart(GetParam().tab);
    // All the source flags are on, so an empty scale can only come from LastOffset and not from a
    // data source that is switched off.
    chart.IsIndex = chart.IsLevel2Index = chart.IsL2 = true;
    chart.FL2VolMax = 2000;
    chart.FMaxVolRatio = 2.5F;
    chart.FVolRatios.assign(31, 2.0F);
    chart.FUpDownMax = 500;
    chart.LastOffset = -1;
    chart.draw(DrawGrid);

    EXPECT_TRUE(LowerPaneScaleLabels(chart).empty()) << "the pane's maximum is 0";
    chart.resetBuffer();
    chart.FBottomRect.setTop(294);
    chart.draw(DrawLowerPane);
    QRect area;
    GetBottomRectEx(chart, area);
    // The scan begins two rows above the area and one column left of it because curves may reach
    // that far: a sample over the maximum is held two pixels above the top, and a slot's x is one
    // less than its rounded offset.
    for (int y = area.top() - 2; y < BottomEdge(area); ++y)
        for (int x = area.left() - 1; x < RightEdge(area); ++x)
            ASSERT_EQ(chart.at(x, y), Black) << "no curve at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Panes, MinuteLowerPaneStaleScale, splitPanes(), paneName);

class MinuteLowerPaneHongKong : public ::testing::TestWithParam<SplitPaneCase> {};

// A Hong Kong day has 302 slots; the level-2 and minute tables hold 242.
TEST_P(MinuteLowerPaneHongKong, PanesStayWithinTheirTables)
{
    PaneChart chart(GetParam().tab);
    chart.FTradeTime.TradeDistType = ZorShare100::tdHKG;
    ASSERT_EQ(chart.SessionCount(), 302);
    chart.IsIndex = chart.IsLevel2Index = chart.IsL2 = true;
    chart.setShowCursor(true);
    // Slot 301 is valid for the session but 60 past the last table index 241, so code that indexed
    // the tables by session slot would read outside them.
    chart.CursorOffset = 301;
    chart.LastOffset = 301;
    chart.Last5AV = 1;
    // The values sit in the last table slot, so labels appear only if the search for the maximum
    // goes as far as index 241 while LastOffset points beyond it.
    chart.FL2IndexRealMinInfos.back() = {2000, 3000};
    auto& series = *chart.FIndexMinuteData[0];
    series.back().Volume = 1000;
    series.back().UpCount = 300;
    chart.draw(DrawGrid);
    chart.draw(DrawLowerPane);  // with the title at slot 301, past the tables

    EXPECT_FALSE(LowerPaneScaleLabels(chart).empty()) << "the last slot of the tables counts";
    EXPECT_FALSE(BotTitlePieces(chart, chart.GetTabIndex(), 241).empty());
    if (chart.GetTabIndex() == mtVolPercent) {
        // The ratios follow the session and not the tables: one for each slot from 0 to 301.
        EXPECT_EQ(chart.FVolRatios.size(), 302U);
    }
}

INSTANTIATE_TEST_SUITE_P(Panes, MinuteLowerPaneHongKong, splitPanes(), paneName);

// A curve over 242 slots of 2 pixels: slot i at 100 - 1 + round((i + 1) * 2).
struct SampleChart : TTestChart {
    const QRect rect = EdgeRect(100, 100, 584, 200);
    int xOf(int i) const { return 99 + 2 * (i + 1); }
    void samples(const std::vector<float>& values, float max, bool fixedMax, bool asLine = true)
    {
        draw([&](TMinuteData& chart, QPainter& canvas) {
            DrawSamples(chart, canvas, rect, values, max, fixedMax, true, asLine, 0x0000FF);
        });
    }
    // Compares whole images, so one stray pixel anywhere makes it false.
    bool blank() const
    {
        QImage empty(FBackBuffer.size(), FBackBuffer.format());
        empty.fill(Qt::black);
        return FBackBuffer == empty;
    }
};

// The same red as the TColor 0x0000FF that samples() passes.
const QColor SampleRed(255, 0, 0);

// The three draws go into one buffer and are judged together at the end. The maximum divides the
// samples, so with 0 nothing may be drawn, whether fixedMax is set or not.
TEST(MinuteLowerPaneSamples, NothingWithoutValuesOrMaximum)
{
    SampleChart chart;
    chart.samples({}, 10, true);
    chart.samples(std::vector<float>(20, 0.0F), 0, false);
    chart.samples(std::vector<float>(20, 5.0F), 0, true);
    EXPECT_TRUE(chart.blank());
}

TEST(MinuteLowerPaneSamples, LinesRiseFromTheBottomScaledToTheMaximum)
{
    SampleChart chart;
    chart.samples(std::vector<float>(20, 5.0F), 10, true);  // half the height: y 199 - 50
    EXPECT_EQ(chart.at(chart.xOf(10), 149), SampleRed);
    EXPECT_EQ(chart.at(chart.xOf(10), 150), Black);
    // 50 of 10 would rise 500 pixels, to y -301, but the line is held at 98. The line drawn before
    // is still in the buffer at row 149, so it can't answer for this pixel.
    chart.samples(std::vector<float>(20, 50.0F), 10, true);
    EXPECT_EQ(chart.at(chart.xOf(10), 98), SampleRed) << "kept two pixels above the top";
}

TEST(MinuteLowerPaneSamples, BarsStandOnTheBase)
{
    SampleChart chart;
    // A value of 5 reaches from the base at 199 halfway up, so row 190 lies inside the bar. The
    // bar is one pixel wide in a slot of two, which leaves the next column black.
    chart.samples(std::vector<float>(20, 5.0F), 10, true, false);
    EXPECT_EQ(chart.at(chart.xOf(10), 190), SampleRed);
    EXPECT_EQ(chart.at(chart.xOf(10) + 1, 190), Black);
}

struct SkipCase {
    const char* name;
    std::vector<float> values;
    int slot;
    bool onBase;  // the slot's point is drawn at the base
};

class MinuteLowerPaneSampleSkips : public ::testing::TestWithParam<SkipCase> {};

TEST_P(MinuteLowerPaneSampleSkips, SkipAFirstAndALastZero)
{
    const SkipCase& c = GetParam();
    SampleChart chart;
    chart.samples(c.values, 10, true);
    EXPECT_EQ(chart.at(chart.xOf(c.slot), 199) == SampleRed, c.onBase);
}

// A zero at either end counts as no sample, so the line does not drop to the base there, while a
// zero between samples does. 0.01 of 10 is a tenth of a pixel and lands on the base too, yet it is
// drawn because it is not zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinuteLowerPaneSampleSkips,
    ::testing::Values(SkipCase{"firstZero", {0, 8, 8, 8}, 0, false},
                      SkipCase{"firstSmall", {0.01F, 8, 8, 8}, 0, true},
                      SkipCase{"lastZero", {8, 8, 8, 0}, 3, false},
                      SkipCase{"innerZero", {8, 8, 0, 8}, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Values far beyond the maximum meet the edge of the int range on the way to y.
TEST(MinuteLowerPaneSamples, ValuesBeyondTheIntRangeStayOnTheBase)
{
    SampleChart chart;
    const QRect rect = EdgeRect(100, 100, 584, 228);  // 128 high: -2^24 of a maximum 1 is -2^31 pixels
    const std::vector<float> values{-16777216.0F, -16777216.0F};
    chart.draw([&](TMinuteData& data, QPainter& canvas) {
        DrawSamples(data, canvas, rect, values, 1, true, true, true, 0x0000FF);
        DrawUpDownSamples(data, canvas, rect, values, 0x0000FF, 128);
    });
    // -2^31 still fits an int, but its negation, or the base row minus it, does not; a wrapped
    // result could send the line up through the area. Slots 0 and 1 lie at x 101 and 103. The base
    // row 227 is left out of the scan, since the points may be drawn there.
    for (int y = 98; y < 227; ++y)
        for (int x = 99; x < 106; ++x)
            ASSERT_EQ(chart.at(x, y), Black) << x << ", " << y;
}

// Advances and declines of an index: more advances in the morning, more declines later.
struct UpDownChart : PaneChart {
    // The data goes in before DrawGrid, which derives FUpDownMax from it. Slots 0 to 15 have 200
    // more advances and slots 16 to 30 have 200 more declines; the larger single count, 300,
    // becomes the maximum.
    UpDownChart()
        : PaneChart(mtUpDownCount)
    {
        IsIndex = true;
        LastOffset = 30;
        auto& series = *FIndexMinuteData[0];
        for (int i = 0; i <= 30; ++i) {
            series[i].UpCount = i <= 15 ? 300 : 100;
            series[i].DownCount = i <= 15 ? 100 : 300;
        }
        draw(DrawGrid);
    }
    // 677 is the pane's width from 61 to 738. For slot 5, 6 / 242 * 677 = 16.8 rounds to 17, so
    // its bar stands at 61 + 17 - 1 = 77.
    int barX(int i) const { return 61 + RoundReal((i + 1) / 242.0 * 677) - 1; }
};

TEST(MinuteLowerPaneUpDown, BarsPointUpForMoreAdvancesAndDownForMoreDeclines)
{
    UpDownChart chart;
    ASSERT_EQ(chart.FUpDownMax, 300);
    chart.draw(DrawLowerPane);
    // The zero row 354 is also the row of a volume line, and the constructor has already drawn the
    // grid into this buffer. The probes at 351 and 356 keep clear of it.
    const int zero = GetUpDownZeroPos(chart);
    EXPECT_EQ(chart.at(chart.barX(5), zero - 3), colour(chart.Color_PriceUp));
    EXPECT_EQ(chart.at(chart.barX(5), zero + 2), Black);
    EXPECT_EQ(chart.at(chart.barX(25), zero + 2), colour(chart.Color_PriceDown));
    EXPECT_EQ(chart.at(chart.barX(25), zero - 3), Black);
}

TEST(MinuteLowerPaneUpDown, DeclinesBeyondTheIntRangeDrawABarDown)
{
    UpDownChart chart;  // the curve area is 77 high
    auto& series = *chart.FIndexMinuteData[0];
    // Clearing slot 0 makes its difference exactly -2^32. The maximum and the area height are both
    // 77 and cancel out, and halving for the zero line in the middle leaves the bar of -2^31
    // pixels.
    series[0] = {};
    series[0].DownCount = 4294967296.0F;  // no count of the scale; the bar is -2^31 pixels long
    for (int i = 1; i <= 30; ++i) {
        series[i].UpCount = 77;
        series[i].DownCount = 1;
    }
    // This DrawGrid takes the maximum from the new data. The second wipe then removes the grid, so
    // the pixels read below come from the pane alone.
    chart.resetBuffer();
    chart.draw(DrawGrid);
    ASSERT_EQ(chart.FUpDownMax, 77);
    chart.resetBuffer();
    chart.draw(DrawLowerPane);
    const int zero = GetUpDownZeroPos(chart);
    EXPECT_EQ(chart.at(chart.barX(0), zero - 3), Black);
    EXPECT_EQ(chart.at(chart.barX(0), zero + 2), colour(chart.Color_PriceDown));
}

TEST(MinuteLowerPaneUpDown, StockPaneDrawsNoCurves)
{
    UpDownChart chart;
    // Data and scale stay as computed for the index; clearing the flag is enough to stop the bars.
    chart.IsIndex = false;
    chart.draw(DrawLowerPane);
    const int zero = GetUpDownZeroPos(chart);
    EXPECT_EQ(chart.at(chart.barX(5), zero - 3), Black);
}

struct TechNACase {
    const char* name;
    QSize picture;
    int left;   // where the picture lands
    int width;  // how much of it
};

class MinuteLowerPaneTechNA : public ::testing::TestWithParam<TechNACase> {};

// The pane 61 .. 737 below the middle line (294 .. 393): the area within it 62 .. 736 from 295.
TEST_P(MinuteLowerPaneTechNA, PictureIsCentredInThePane)
{
    const TechNACase& c = GetParam();
    PaneChart chart(mtBuySaleVol);
    chart.TechNA = true;
    chart.TechNABack = QImage(c.picture, QImage::Format_RGB32);
    chart.TechNABack.fill(SampleRed);
    // DrawGrid is needed for the layout, but its lines could lie next to the picture, where the
    // test expects black, so they are wiped before the pane is drawn.
    chart.draw(DrawGrid);
    chart.resetBuffer();
    chart.FBottomRect.setTop(294);
    chart.draw(DrawLowerPane);

    EXPECT_EQ(chart.at(c.left, 294), SampleRed);
    EXPECT_EQ(chart.at(c.left + c.width - 1, 294 + c.picture.height() - 1), SampleRed);
    EXPECT_EQ(chart.at(c.left - 1, 294), Black);
    EXPECT_EQ(chart.at(c.left + c.width, 294), Black);
    EXPECT_EQ(chart.at(c.left, 293), Black);
}

// The small picture starts at 62 + 287 = 349, with the odd pixel of 575 / 2 left on the right. The
// wide one does not fit into 675, so it starts at the left edge 62 and is cut after column 736.
INSTANTIATE_TEST_SUITE_P(Pictures, MinuteLowerPaneTechNA,
                         ::testing::Values(TechNACase{"small", QSize(100, 40), 62 + (675 - 100) / 2, 100},
                                           TechNACase{"wide", QSize(900, 40), 62, 675}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MinuteLowerPaneTechNA, NotAvailablePaneHasNoTitle)
{
    PaneChart chart(mtVolPercent);
    chart.TechNA = true;
    chart.Color_Backgd = 0x123456;
    chart.FBottomRect.setTop(294);
    chart.draw(DrawLowerPane);
    // Column 664 lies 600 pixels into the strip, which starts at 64. While TechNA is set not even
    // the strip's background is drawn.
    EXPECT_EQ(chart.at(664, 300), Black);

    chart.TechNA = false;
    chart.draw(DrawLowerPane);
    EXPECT_EQ(chart.at(664, 300), colour(0x123456)) << "the title strip from L + 4";
    EXPECT_EQ(chart.at(63, 300), Black);
}

TEST(MinuteLowerPaneReDrawGrid, RedrawsTheStripAndScaleWithoutLines)
{
    PaneChart chart(mtVolPercent);
    chart.LastOffset = 10;
    chart.FMaxVolRatio = 2.5F;
    chart.Color_Backgd = 0x123456;
    // ReDrawGrid rebuilds the layout and the ratios, one for each slot from 0 to 10, but leaves
    // FMaxVolRatio as it was. FBottomRect is not prepared here, so the top of 294 comes from this
    // call.
    chart.draw(ReDrawGrid);
    EXPECT_EQ(chart.FVolGridY, (std::vector<int>{252, 272, 293, 333, 354, 375}));
    EXPECT_EQ(chart.FBottomRect.top(), 294);
    EXPECT_EQ(chart.FVolRatios.size(), 11U);
    EXPECT_EQ(chart.FMaxVolRatio, 2.5F) << "the maxima of the last full redraw";
    EXPECT_EQ(chart.at(664, 300), colour(0x123456));
    EXPECT_EQ(chart.at(400, 293), Black) << "no grid lines";
}

}  // namespace
}  // namespace ZorControl
