/*
 * Checks the range statistic of the chart: painting the selected area, firing the event that shows
 * its result, and starting, hiding and cancelling it. The fixture turns the chart's callbacks into
 * a text log, so a test can compare which events came and in what order. Tests that need a
 * selection call select() first; the others start from a chart of 30 bars with nothing selected.
 */
#include "ZorControl/kline/overlays/AreaStatDisplay.h"

#include "OverlayTestChart.h"

#include <gtest/gtest.h>

namespace ZorControl::KLineOverlays {
namespace {

using OverlayTest::DayBars;
using OverlayTest::TOverlayChart;

class KLineAreaStatTest : public ::testing::Test {
protected:
    KLineAreaStatTest()
    {
        chart.setBars(DayBars(30));
        chart.OnDrawAreaStatResultEvent = [this] { events += "stock;"; };
        chart.OnDrawScopeStatHugeBillResultEvent = [this] { events += "bill;"; };
        chart.OnShowScopeStat = [this](bool shown) { events += shown ? "show;" : "hide;"; };
    }

    // Sets up an active selection without mouse input. The bar layout is passed on before the
    // bounds, and the painting test reads the edges back with GetBound instead of relying on 100
    // and 200.
    void select()
    {
        const TKLineView& view = chart.Data.View;
        chart.Data.AreaStat.SetCandleWidth(view.CandleWidth);
        chart.Data.AreaStat.UpdateKLineProp(chart.Geometry.KLineRect, view.ViewStartPos, view.ViewEndPos,
                                            view.BarSpacing8);
        chart.Data.AreaStat.SetBounds({100, 120, 200, 220});
        chart.Data.AreaStat.Active = true;
    }

    std::string events;
    TOverlayChart chart;
};

TEST_F(KLineAreaStatTest, TheSelectionIsTintedAndFramed)
{
    select();
    const int left = chart.Data.AreaStat.GetBound(0);
    const int right = chart.Data.AreaStat.GetBound(2);
    // A deep copy, because DrawAreaStat paints into BackBuffer itself.
    const QImage before = chart.BackBuffer.copy();
    QPainter canvas(&chart.BackBuffer);
    DrawAreaStat(chart, canvas);
    canvas.end();
    const QColor board = colorOf(chart.Colors.Color_BoardColor);
    EXPECT_EQ(chart.pixel(left, 170), board);
    // The right bound is exclusive: the frame's last column is right - 1.
    EXPECT_EQ(chart.pixel(right - 1, 170), board);
    EXPECT_EQ(chart.pixel(left + 5, 120), board);
    EXPECT_NE(chart.pixel(left + 5, 170), before.pixelColor(left + 5, 170)) << "tinted inside";
    EXPECT_EQ(chart.pixel(right + 1, 170), before.pixelColor(right + 1, 170));
}

TEST_F(KLineAreaStatTest, NothingIsDrawnWithoutASelectionOrAKPane)
{
    const QImage before = chart.BackBuffer.copy();
    QPainter canvas(&chart.BackBuffer);
    DrawAreaStat(chart, canvas);
    select();
    // Now a selection exists, but the layout has no K pane; the buffer must still be unchanged
    // after both calls.
    chart.Data.SetKLineDisplayMode(kdmV);
    DrawAreaStat(chart, canvas);
    canvas.end();
    EXPECT_EQ(chart.BackBuffer, before);
}

struct TResultCase {
    TScopeStatType kind;
    TMouseDragMode drag;
    bool ah;
    const char* events;
};

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside the fixture's own.
class KLineAreaStatResultTest : public KLineAreaStatTest, public ::testing::WithParamInterface<TResultCase> {};

TEST_P(KLineAreaStatResultTest, TheResultEventFollowsTheKind)
{
    chart.ScopeStatType = GetParam().kind;
    chart.MouseDragMode = GetParam().drag;
    chart.IsAHCode = GetParam().ah;
    DrawAreaStatResult(chart);
    EXPECT_EQ(events, GetParam().events);
}

// IsAHCode silences the stock result during an mdmAreaStat drag; with mdmNone the same code still
// gets its event, and the bill result comes through for an AH code in an mdmAreaStatResult drag.
INSTANTIATE_TEST_SUITE_P(Cases, KLineAreaStatResultTest,
                         ::testing::Values(TResultCase{sstStockInfo, mdmNone, false, "stock;"},
                                           TResultCase{sstHugeBill, mdmNone, false, "bill;"},
                                           TResultCase{sstNone, mdmNone, false, ""},
                                           TResultCase{sstStockInfo, mdmAreaStat, false, "stock;"},
                                           TResultCase{sstStockInfo, mdmAreaStat, true, ""},
                                           TResultCase{sstHugeBill, mdmAreaStatResult, true, "bill;"},
                                           TResultCase{sstStockInfo, mdmNone, true, "stock;"}));

TEST_F(KLineAreaStatTest, StartingAStatisticClosesTheRunningOneOverTheSameSelection)
{
    CheckAreaStatInit(chart, 0, sstHugeBill);
    EXPECT_EQ(chart.ScopeStatType, sstHugeBill);
    EXPECT_EQ(events, "");
    // With the selection active, asking for the same kind again sends nothing, while another kind
    // sends hide once and takes over the selection.
    select();
    CheckAreaStatInit(chart, 0, sstHugeBill);
    EXPECT_EQ(events, "");
    EXPECT_TRUE(GetShowAreaStat(chart));
    CheckAreaStatInit(chart, 0, sstStockInfo);
    EXPECT_EQ(chart.ScopeStatType, sstStockInfo);
    EXPECT_EQ(events, "hide;");
    EXPECT_TRUE(GetShowAreaStat(chart));
}

TEST_F(KLineAreaStatTest, AStatisticSwitchesMinuteBarsToDays)
{
    chart.Data.SetPeriod(hpMin15);
    CheckAreaStatInit(chart, 0, sstStockInfo);
    EXPECT_EQ(chart.Data.GetPeriod(), hpDay);
}

TEST_F(KLineAreaStatTest, HidingTheStatisticCancelsItShowingDoesNothing)
{
    select();
    chart.ScopeStatType = sstStockInfo;
    SetShowAreaStat(chart, true);
    EXPECT_TRUE(GetShowAreaStat(chart));
    SetShowAreaStat(chart, false);
    EXPECT_FALSE(GetShowAreaStat(chart));
    EXPECT_EQ(chart.ScopeStatType, sstNone);
    // Hiding ended the selection, so a new one is needed to see CancelAreaStat end it.
    select();
    chart.ScopeStatType = sstHugeBill;
    CancelAreaStat(chart);
    EXPECT_FALSE(GetShowAreaStat(chart));
    EXPECT_EQ(chart.ScopeStatType, sstNone);
}

TEST_F(KLineAreaStatTest, PositionsAreKeptInTheWindow)
{
    chart.Data.View.ViewStartPos = 5;
    chart.Data.View.ViewEndPos = 25;
    const std::pair<int, int> cases[] = {{-3, 5}, {5, 5}, {17, 17}, {25, 25}, {99, 25}};
    // pos is a copy of the table's value, because CheckAreaStatRange changes its argument in
    // place.
    for (auto [pos, kept] : cases) {
        CheckAreaStatRange(chart, pos);
        EXPECT_EQ(pos, kept);
    }
    chart.Data.View.ViewEndPos = 2;  // an empty window never faults
    int pos = 9;
    CheckAreaStatRange(chart, pos);
    // With the end 2 before the start 5, the start wins.
    EXPECT_EQ(pos, 5);
}

}  // namespace
}  // namespace ZorControl::KLineOverlays
