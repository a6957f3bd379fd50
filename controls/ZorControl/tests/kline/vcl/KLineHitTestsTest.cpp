/*
 * Checks the hit tests of KLineInteraction, which tell what lies under a point of the chart:
 * ex-rights markers, the result box, shape labels, movable borders, titles and mine marks. A test
 * fills a TKLineChartState, in several cases through ShowWindow, asks one function about a point
 * and compares both the answer and the values written to its reference arguments. The last test
 * asks IdleCursorShape, where these areas compete for one mouse shape.
 */
#include "ZorControl/kline/vcl/KLineHitTests.h"

#include "KLineVclCharts.h"

#include <gtest/gtest.h>

namespace ZorControl {
namespace {

namespace KI = KLineInteraction;
using KLineVclCharts::DateOfBar;
using KLineVclCharts::ShowWindow;

// Bars 5 pixels apart from bar 100 at x 50; ex-rights on the dates of bars 110 and 130.
struct TQuanArrowCase {
    const char* name;
    THistoryPeriod period;
    int barCount;
    int candleWidth;
    int x;
    int y;
    int index;  // -1: no marker
};

class QuanArrowCases : public testing::TestWithParam<TQuanArrowCase> {};

// Bar 110 stands near x 100, so 103 hits the first entry; 203, near bar 130, hits the second. The
// reach grows with the candle: x 115 hits at width 11 but not at 3. The area includes the pane
// top, 100, but neither 101 nor 88. Day and week bars have markers, 5-minute bars have none.
TEST_P(QuanArrowCases, FindsTheFirstEntryUnderTheMarkerReach)
{
    const auto& c = GetParam();
    TKLineChartState chart;
    chart.Data.SetPeriod(c.period);
    ShowWindow(chart, 300, 100, 179, 40, c.candleWidth);
    // Only the bar list shrinks here, while the window stays 100 to 179; with a single bar no
    // marker is found.
    chart.Data.HisData.resize(c.barCount);
    chart.Data.Quan = {TQuanDataItem{0, std::uint32_t(DateOfBar(110))}, TQuanDataItem{0, std::uint32_t(DateOfBar(130))}};
    // Starts at a value that no case expects, so a miss has to write -1 itself.
    int index = 99;
    EXPECT_EQ(KI::IsInQuanArrowArea(chart, c.x, c.y, index), c.index >= 0);
    EXPECT_EQ(index, c.index);
}

INSTANTIATE_TEST_SUITE_P(
    KLineHitTests, QuanArrowCases,
    testing::Values(TQuanArrowCase{"OverTheMarker", hpDay, 300, 3, 103, 95, 0},
                    TQuanArrowCase{"OnThePaneTop", hpDay, 300, 3, 103, 100, 0},
                    TQuanArrowCase{"InsideThePane", hpDay, 300, 3, 103, 101, -1},
                    TQuanArrowCase{"TwelveAbove", hpDay, 300, 3, 103, 88, -1},
                    TQuanArrowCase{"WithinReachLeft", hpDay, 300, 3, 96, 95, 0},
                    TQuanArrowCase{"BeyondReach", hpDay, 300, 3, 150, 95, -1},
                    TQuanArrowCase{"WideCandleReachesFurther", hpDay, 300, 11, 115, 95, 0},
                    TQuanArrowCase{"NarrowCandleAtTheSamePlace", hpDay, 300, 3, 115, 95, -1},
                    TQuanArrowCase{"SecondEntry", hpDay, 300, 3, 203, 95, 1},
                    TQuanArrowCase{"WeekBars", hpWeek, 300, 3, 103, 95, 0},
                    TQuanArrowCase{"MinuteBars", hpMin5, 300, 3, 103, 95, -1},
                    TQuanArrowCase{"OneBar", hpDay, 1, 3, 103, 95, -1},
                    TQuanArrowCase{"OnThePaneLeft", hpDay, 300, 3, 50, 95, -1}),
    [](const testing::TestParamInfo<TQuanArrowCase>& info) { return info.param.name; });

TEST(KLineHitTests, ResultBoxOfTheStockInfoStatistic)
{
    // The box reaches 150 pixels right of (483, 97), 14 above and 372 below.
    struct {
        // The edges do not belong to the box: x 484 and 632 are in, while 483 and 483 + 150 = 633
        // are out, and likewise rows 84 and 468 against 83 and 469. Other statistic kinds have no
        // such box, nor does a chart with one bar.
        TScopeStatType kind;
        int bars;
        int x;
        int y;
        bool in;
    } const cases[] = {{sstStockInfo, 300, 484, 84, true},  {sstStockInfo, 300, 632, 468, true},
                       {sstStockInfo, 300, 483, 200, false}, {sstStockInfo, 300, 633, 200, false},
                       {sstStockInfo, 300, 500, 83, false},  {sstStockInfo, 300, 500, 469, false},
                       {sstHugeBill, 300, 500, 200, false},  {sstNone, 300, 500, 200, false},
                       {sstStockInfo, 1, 500, 200, false}};
    for (const auto& c : cases) {
        TKLineChartState chart;
        chart.ScopeStatType = c.kind;
        // The box's corner is not set here, so the points rest on where a new chart has it.
        chart.Data.View.KLineLen = c.bars;
        EXPECT_EQ(KI::IsInAreaStatResultArea(chart, c.x, c.y), c.in) << c.kind << " " << c.x << "," << c.y;
    }
}

TEST(KLineHitTests, ShapeLabelsWithAnEngine)
{
    TKLineChartState chart;
    // The last four numbers are left, right, bottom and top. The labels overlap from x 120 to 140,
    // so 130 lies in both and the first in the list answers; 150 lies in the second alone. Left
    // and top edges are outside.
    chart.KShapeInfoPos = {TKShapeInfoPosItem{1, 7, 100, 140, 60, 45}, TKShapeInfoPosItem{0, 8, 120, 180, 60, 45}};
    int side = -1;
    int id = -1;
    EXPECT_FALSE(KI::IsInKShapeInfoArea(chart, 110, 50, side, id)) << "no engine";
    chart.KShapeEngineType = KSDialyse;
    EXPECT_TRUE(KI::IsInKShapeInfoArea(chart, 130, 50, side, id));
    EXPECT_EQ(side, 1) << "the first label wins";
    EXPECT_EQ(id, 7);
    EXPECT_TRUE(KI::IsInKShapeInfoArea(chart, 150, 50, side, id));
    EXPECT_EQ(id, 8);
    EXPECT_FALSE(KI::IsInKShapeInfoArea(chart, 100, 50, side, id)) << "on the left edge";
    EXPECT_FALSE(KI::IsInKShapeInfoArea(chart, 130, 45, side, id)) << "on the top edge";
}

// The K pane ends at 300, m is 10: its border lies 20 below; the volume pane ends at 400.
struct TResizeAreaCase {
    const char* name;
    TKLineDisplayMode mode;
    int y;
    bool in;
};

class ResizeAreaCases : public testing::TestWithParam<TResizeAreaCase> {};

// The K border line is 300 + 20 = 320, and only the two rows below it, 321 and 322, can be
// gripped. The mode decides whether a border moves: y 321 answers true with another pane below the
// K pane and false for kdmK and kdmV. The volume border needs indicators below it, so 401 fails
// with kdmKV.
TEST_P(ResizeAreaCases, OnlyBordersThatMove)
{
    TKLineChartState chart;
    ShowWindow(chart, 300, 100, 179);
    chart.Data.SetKLineDisplayMode(GetParam().mode);
    EXPECT_EQ(KI::IsInResizeArea(chart, 200, GetParam().y), GetParam().in);
}

INSTANTIATE_TEST_SUITE_P(KLineHitTests, ResizeAreaCases,
                         testing::Values(TResizeAreaCase{"KBorder", kdmKVT, 321, true},
                                         TResizeAreaCase{"KBorderLowest", kdmKVT, 322, true},
                                         TResizeAreaCase{"OnTheBorderLine", kdmKVT, 320, false},
                                         TResizeAreaCase{"BelowTheBorder", kdmKVT, 323, false},
                                         TResizeAreaCase{"VolumeBorder", kdmKVT, 401, true},
                                         TResizeAreaCase{"VolumeBorderWithoutIndicators", kdmKV, 401, false},
                                         TResizeAreaCase{"KBorderWithVolume", kdmKV, 321, true},
                                         TResizeAreaCase{"KBorderWithIndicators", kdmKT, 321, true},
                                         TResizeAreaCase{"KOnly", kdmK, 321, false},
                                         TResizeAreaCase{"VolumeOnly", kdmV, 321, false}),
                         [](const testing::TestParamInfo<TResizeAreaCase>& info) { return info.param.name; });

// The title runs from x 50 to 450 at the top; the volume pane starts at 334.
struct TTechTitleCase {
    const char* name;
    TKLineDisplayMode mode;
    bool multiPeriod;
    int group;
    bool allowed;
    int x;
    int y;
    const char* title;  // empty: none
};

class TechTitleCases : public testing::TestWithParam<TTechTitleCase> {};

// The row at y 10 names the averages of the current group, with group 0 read as 1. The row at 330,
// just above the volume pane, gives VOLMA with kdmKVT, with kdmKV only when GHistKMult is set, and
// nothing with kdmKT. kdmK has no price title to click.
TEST_P(TechTitleCases, NamesTheAveragesUnderTheMouse)
{
    const auto& c = GetParam();
    TKLineChartState chart;
    ShowWindow(chart, 300, 100, 179);
    chart.Data.SetKLineDisplayMode(c.mode);
    chart.GHistKMult = c.multiPeriod;
    chart.Data.MAGroupNum = c.group;
    // The old text shows whether a miss clears the name, since the expected title is then empty.
    QString name = QStringLiteral("stale");
    EXPECT_EQ(KI::IsInTechParamArea(chart, c.x, c.y, c.allowed, name), *c.title != 0);
    EXPECT_EQ(name, QString::fromLatin1(c.title));
}

INSTANTIATE_TEST_SUITE_P(
    KLineHitTests, TechTitleCases,
    testing::Values(TTechTitleCase{"PriceTitle", kdmKVT, false, 1, true, 200, 10, "MA1"},
                    TTechTitleCase{"OtherGroup", kdmKVT, false, 3, true, 200, 10, "MA3"},
                    TTechTitleCase{"GroupZeroIsOne", kdmKVT, false, 0, true, 200, 10, "MA1"},
                    TTechTitleCase{"NotAllowed", kdmKVT, false, 1, false, 200, 10, ""},
                    TTechTitleCase{"AboveTheRow", kdmKVT, false, 1, true, 200, 4, ""},
                    TTechTitleCase{"LeftOfTheTitle", kdmKVT, false, 1, true, 40, 10, ""},
                    TTechTitleCase{"VolumeTitle", kdmKVT, false, 1, true, 200, 330, "VOLMA"},
                    TTechTitleCase{"VolumeLayoutNeedsMultiPeriod", kdmKV, false, 1, true, 200, 330, ""},
                    TTechTitleCase{"VolumeLayoutMultiPeriod", kdmKV, true, 1, true, 200, 330, "VOLMA"},
                    TTechTitleCase{"IndicatorLayout", kdmKT, false, 1, true, 200, 10, "MA1"},
                    TTechTitleCase{"NoVolumeTitleWithoutVolume", kdmKT, false, 1, true, 200, 330, ""},
                    TTechTitleCase{"KOnly", kdmK, false, 1, true, 200, 10, ""}),
    [](const testing::TestParamInfo<TTechTitleCase>& info) { return info.param.name; });

TEST(KLineHitTests, MineMarksByTheirRectangles)
{
    TKLineChartState chart;
    // The first rectangle holds x 97 to 106 and y 32 to 43, so 107 and 44 are just outside, while
    // the second one's top row, 32, counts as inside.
    chart.MineRect = {TKLineMineBox{QRect(97, 32, 10, 12), 4, 1}, TKLineMineBox{QRect(200, 32, 10, 12), 6, 2}};
    struct {
        int x;
        int y;
        int index;
        int kind;
    } const cases[] = {{100, 40, 4, 1}, {205, 32, 6, 2}, {107, 40, -1, 0}, {100, 44, -1, 0}};
    for (const auto& c : cases) {
        int index = -1;
        int kind = 0;
        // kind comes before index in this call but after it in the TKLineMineBox values above.
        // Both arguments are int, so swapping them would still compile.
        EXPECT_EQ(KI::IsInMine(chart, c.x, c.y, kind, index), c.index >= 0) << c.x << "," << c.y;
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(kind, c.kind);
    }
}

// Marker, titles and selection are present in all cases; only the point and the engine vary. The
// marker's hand gives way to the arrow while a shape engine is set. The selection's left side at
// 150 can still be gripped at 152, but its inside at 175 shows the arrow, the same as over plain
// bars.
TEST(KLineHitTests, IdleCursorShowsWhatAPressDoes)
{
    struct {
        const char* name;
        TKShapeEngineType engine;
        int x;
        int y;
        Qt::CursorShape shape;
    } const cases[] = {{"ExRightsMarker", KSNone, 103, 95, Qt::PointingHandCursor},
                       {"MarkerWhileShapesShow", KSDialyse, 103, 95, Qt::ArrowCursor},
                       {"PriceTitle", KSNone, 200, 10, Qt::PointingHandCursor},
                       {"PaneBorder", KSNone, 200, 321, Qt::SplitVCursor},
                       {"DateStrip", KSNone, 200, 410, Qt::SizeHorCursor},
                       {"SelectionSide", KSNone, 152, 200, Qt::SizeHorCursor},
                       {"InsideTheSelection", KSNone, 175, 200, Qt::ArrowCursor},
                       {"Bars", KSNone, 300, 200, Qt::ArrowCursor}};
    for (const auto& c : cases) {
        TKLineChartState chart;
        ShowWindow(chart, 300, 100, 179);
        chart.KShapeEngineType = c.engine;
        chart.Data.Quan = {TQuanDataItem{0, std::uint32_t(DateOfBar(110))}};
        TAreaStat& selection = chart.Data.AreaStat;
        selection.UpdateKLineProp(chart.Geometry.KLineRect, 100, 179, 40);
        selection.Active = true;
        selection.SetBounds({150, 150, 200, 250});
        EXPECT_EQ(KI::IdleCursorShape(chart, c.x, c.y, true), c.shape) << c.name;
    }
}

}  // namespace
}  // namespace ZorControl
