/*
 * Exercises a history graph against a real quote store filled with made-up day bars: loading,
 * cursor shift, price adjustment, periods, moving average groups, scale widening and range
 * statistics. The helpers build bars and publish them under a security, and the fixture's load()
 * then has the graph read them, so a test controls exactly which series the graph sees. The graph,
 * its stock series and its reference index series are inspected directly after each step. Period
 * changes also pass through the shared minute graph data module, whose slot 0 is checked beside
 * the graph.
 */
#include "klinegraph/HistoryGraph.h"
#include "DataCentreFixture.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"

#include "QuoteStore/history/HisData2.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace graphhistorydatatest {
namespace {

using namespace GraphKit;
using namespace graphkittest;

constexpr int IntMax = std::numeric_limits<int>::max();

// Makes flat bars with one price for all four price fields, so a close read back tells which
// series it came from. The date is a plain integer counted up by one, not a calendar day, so a
// count above 31 would leave the month; the callers stay at 30 or fewer.
THisData Days(int count, float close = 10)
{
    THisData bars;
    for (int i = 0; i < count; ++i)
        bars.push_back({std::uint32_t(20240101 + i), close, close, close, close, 1000, 100});
    return bars;
}

// Replaces the security's whole history with a new day series instead of appending to it.
// Publishing 10 bars and then 13 therefore looks to the graph like three new bars.
void Publish(QuoteStore::TBaseData& security, const THisData& bars)
{
    auto series = std::make_shared<QuoteStore::THisData2>();
    series->SetPeriod(THistoryPeriod::Day);
    series->SetDayHisData(bars);
    series->SetDayLoaded(true);
    security.SetHisData2(series);
}

// Gives the price groups different sizes on purpose: seven values, one and two. The short groups
// show which averages a group change leaves alone, and the missing fourth price group serves as
// the case without an entry.
TParamEntries AverageGroups()
{
    TParamEntries params;
    params.entries = {
        {QStringLiteral("MA1"), ValueEntry(QStringLiteral("MA1"), {5, 10, 20, 30, 60, 120, 250})},
        {QStringLiteral("MA2"), ValueEntry(QStringLiteral("MA2"), {3})},
        {QStringLiteral("MA3"), ValueEntry(QStringLiteral("MA3"), {8, 9})},
        {QStringLiteral("VOLMA"), ValueEntry(QStringLiteral("VOLMA"), {5, 10})},
    };
    // These attributes are what the group tests see turned into the week and month periods; the
    // first group gets none.
    params.entries[QStringLiteral("MA2")].CoorAttr = QStringLiteral("Wk");
    params.entries[QStringLiteral("MA3")].CoorAttr = QStringLiteral("Month");
    return params;
}

// A stock on day bars, the Shanghai composite as its reference index.
struct GraphHistoryData : ::testing::Test {
    GraphHistoryData()
    {
        // A graph starts out as an index, so the flag is cleared here to make it take the
        // composite as its reference instead of itself.
        graph.IsIndex = false;
        // The length of 30 and the price of 3000 differ from the stock's, so the two series cannot
        // be mistaken for each other in a check.
        Publish(*centre.store->GetIndexData(Composite), Days(30, 3000));
    }

    // Publishes first and loads second, since SetData takes what the store holds at that moment.
    // It fills Pufa only; a test that switches to another code has to publish that code's bars
    // itself.
    void load(int bars)
    {
        Publish(*centre.store->GetStockData(Pufa), Days(bars));
        graph.SetData();
    }

    const DataCentre centre{false};
    // The graph keeps working on this very object: entries edited after construction show up in
    // later group changes and indicator look-ups. It must therefore be declared before the graph
    // and outlive it.
    TParamEntries params = AverageGroups();
    THistoryGraph graph{params, Pufa};
};

TEST_F(GraphHistoryData, LoadsTheStockAndItsReferenceIndex)
{
    load(10);
    EXPECT_EQ(graph.KLine->CodeNum, Pufa);
    EXPECT_GE(graph.KLine->GetLength(), 10);
    EXPECT_EQ(graph.KLineLen(), graph.KLine->GetLength());
    EXPECT_GE(graph.IndexKLine->GetLength(), 30);
    EXPECT_EQ(graph.IndexKLine->GetData(0).Close, 3000);
}

TEST_F(GraphHistoryData, NewBarsMoveTheCursorWithItsBar)
{
    load(10);
    graph.CursorPos = 5;
    // The cursor moves by the growth of the series, 13 - 10 = 3, so 5 becomes 8 and still marks
    // the same bar when the new ones come in at the end.
    load(13);
    EXPECT_EQ(graph.CursorPos, 8);
    load(13);
    EXPECT_EQ(graph.CursorPos, 8) << "no new bars";
}

TEST_F(GraphHistoryData, CursorShiftIsClampedToInt)
{
    load(10);
    // Adding the three new bars to this position would overflow an int, so the shift has to be
    // computed wider and cut back to the largest int.
    graph.CursorPos = IntMax - 1;
    load(13);
    EXPECT_EQ(graph.CursorPos, IntMax);
}

TEST_F(GraphHistoryData, SameCodeKeepsTheAdjustmentBaseDateAnotherCodeForgetsIt)
{
    graph.SetEqCodeNum(Pufa);   // reloading the code shown
    // Set after the code call, so the load that follows is what has to keep the date and hand it
    // on to the series.
    graph.UseQuanDate = 20200101;
    load(10);
    EXPECT_EQ(graph.KLine->UseQuanDate, 20200101);
    graph.SetCodeNum(PingAn);
    // The new code needs bars of its own before SetData, as load() would publish under the old
    // code. The date belonged to the old code and must be gone from both the graph and the series.
    Publish(*centre.store->GetStockData(PingAn), Days(5));
    graph.SetData();
    EXPECT_EQ(graph.UseQuanDate, 0);
    EXPECT_EQ(graph.KLine->UseQuanDate, 0);
    EXPECT_EQ(graph.KLine->CodeNum, PingAn);
}

// Runs the three methods on one graph. Forward takes the data module's record date and Backward a
// fixed early date, while FixedForward must leave the date it finds.
TEST_F(GraphHistoryData, AutomaticAdjustmentChoosesTheBaseDateByMethod)
{
    struct Case {
        TUseQuanMethod method;
        std::int32_t baseDate;
    };
    const std::int32_t untouched = 7;
    for (const Case c : {Case{TUseQuanMethod::Forward, TMinuteGraphDM::GetRecDate()},
                         Case{TUseQuanMethod::Backward, 19910101},
                         Case{TUseQuanMethod::FixedForward, untouched}}) {
        graph.SetAutoQuan(true);
        graph.SetUseQuanMethod(c.method);
        EXPECT_EQ(graph.KLine->UseQuanMethod, c.method);
        // Planted afresh for each method, just before the load. Without it the last case would
        // find the date written by Backward, and an untouched date could not be told from a
        // rewritten one.
        graph.KLine->UseQuanDate = untouched;
        load(10);
        EXPECT_EQ(graph.KLine->UseQuanDate, c.baseDate) << int(c.method);
    }
}

TEST_F(GraphHistoryData, AnIndexIsItsOwnReferenceWithoutAdjustment)
{
    graph.IsIndex = true;
    // A date other than 0 is planted so that its clearing by the load can be seen.
    graph.KLine->UseQuanDate = 20200101;
    load(10);
    EXPECT_EQ(graph.KLine->UseQuanDate, 0);
    EXPECT_EQ(graph.IndexKLine->CodeNum, Pufa);
    EXPECT_EQ(graph.IndexKLine->GetLength(), graph.KLine->GetLength());
    // The close of 10 is the stock's own; 3000 here would mean that the composite was still taken
    // as the reference.
    EXPECT_EQ(graph.IndexKLine->GetData(0).Close, 10);
}

TEST_F(GraphHistoryData, ShapesAreFetchedWhileAShapeEngineShows)
{
    int fetched = 0;
    // The handler fills the caller's shape in place, so the code it writes is later found in the
    // graph's own StockShape.
    graph.OnFetchShapeData = [&fetched](QObject*, std::int32_t code, TStockShape& shape) {
        ++fetched;
        shape.CodeNum = code;
    };
    load(10);
    EXPECT_EQ(fetched, 0);
    graph.KShapeEngineType = KSDialyse;
    load(10);
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(graph.StockShape.CodeNum, Pufa);
}

TEST_F(GraphHistoryData, OtherPeriodsLoadNothing)
{
    load(10);
    graph.SetPeriod(THistoryPeriod::Custom);
    // Read after the period change, because the later load must leave this length as it is.
    const int shown = graph.KLine->GetLength();
    graph.CursorPos = 0;
    load(20);
    EXPECT_EQ(graph.KLine->GetLength(), shown);
    // The cursor shift is the present length less the old count. With the old count at 0, the
    // cursor goes from 0 to the full length although no bar was loaded.
    EXPECT_EQ(graph.CursorPos, shown) << "the old count is 0";
}

TEST_F(GraphHistoryData, SamePeriodLeavesTheDataModuleAlone)
{
    const auto module = AcquireMinuteGraphDM();
    // Changes the module behind the graph's back. The graph still holds Day, so asking it for Day
    // must return without writing, and Week survives as the proof; Min15 is a real change and
    // reaches the module and both series.
    module->SetPeriod(0, THistoryPeriod::Week);
    graph.SetPeriod(THistoryPeriod::Day);
    EXPECT_EQ(module->GetPeriod(0), THistoryPeriod::Week);
    graph.SetPeriod(THistoryPeriod::Min15);
    EXPECT_EQ(module->GetPeriod(0), THistoryPeriod::Min15);
    EXPECT_EQ(graph.KLine->Period, THistoryPeriod::Min15);
    EXPECT_EQ(graph.IndexKLine->Period, THistoryPeriod::Min15);
}

// Collects the period N of each average in slot order, so that a whole group can be compared at
// once. The flag selects the volume averages, three in the expectations below, instead of the
// seven price averages.
std::vector<int> Periods(const TBaseKLine& series, bool volume)
{
    std::vector<int> periods;
    const int count = volume ? TBaseKLine::VolumeAverageCount : TBaseKLine::PriceAverageCount;
    for (int i = 0; i < count; ++i)
        periods.push_back(volume ? series.GetVMA(i)->N : series.GetMA(i)->N);
    return periods;
}

TEST_F(GraphHistoryData, AverageGroupZeroHidesThePriceAveragesOfBothSeries)
{
    // Group 0 sets all seven periods to 0 in both series and leaves the bar period alone, unlike
    // the numbered groups below.
    graph.ChangePMAGroup(0);
    EXPECT_EQ(graph.MAGroupNum, 0);
    for (const TBaseKLine* series : {graph.KLine.get(), graph.IndexKLine.get()})
        EXPECT_EQ(Periods(*series, false), std::vector<int>(7, 0));
    EXPECT_EQ(graph.GetPeriod(), THistoryPeriod::Day);
}

// A user-edited group with fewer values than averages: the others keep their periods.
TEST_F(GraphHistoryData, AverageGroupSetsItsPeriodAndTheAveragesItHasValuesFor)
{
    struct Case {
        int group;
        THistoryPeriod period;
        std::vector<int> averages;
    };
    // The cases build on one another, so their order counts. Group 2 replaces the first average
    // only, giving 3, 10, 20 and so on; group 3 then replaces the first two with 8 and 9; group 4
    // finds no entry, keeps those averages and returns the period to Day.
    for (const Case& c : {Case{2, THistoryPeriod::Week, {3, 10, 20, 30, 60, 120, 250}},
                          Case{3, THistoryPeriod::Month, {8, 9, 20, 30, 60, 120, 250}},
                          Case{4, THistoryPeriod::Day, {8, 9, 20, 30, 60, 120, 250}}}) {   // no entry
        graph.ChangePMAGroup(c.group);
        EXPECT_EQ(graph.GetPeriod(), c.period) << c.group;
        EXPECT_EQ(graph.IndexKLine->Period, c.period) << c.group;
        EXPECT_EQ(AcquireMinuteGraphDM()->GetPeriod(0), c.period) << c.group;
        EXPECT_EQ(Periods(*graph.KLine, false), c.averages) << c.group;
        EXPECT_EQ(Periods(*graph.IndexKLine, false), c.averages) << c.group;
    }
}

TEST_F(GraphHistoryData, VolumeAverageGroupSetsTheSlotsItHasValuesFor)
{
    // Four values meet three volume slots, so 11 is dropped. The later single value replaces only
    // the first slot and leaves 8 and 9 from this step.
    params.entries[QStringLiteral("VOLMA")] = ValueEntry(QStringLiteral("VOLMA"), {7, 8, 9, 11});
    graph.ChangeVMAGroup();
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(Periods(*graph.KLine, true), (std::vector<int>{7, 8, 9}));
    params.entries[QStringLiteral("VOLMA")] = ValueEntry(QStringLiteral("VOLMA"), {4});
    graph.ChangeVMAGroup();
    EXPECT_EQ(Periods(*graph.IndexKLine, true), (std::vector<int>{4, 8, 9}));
}

// One scale before and after widening. The code decides the smallest price step a grid row may
// have, and the mode decides whether prices are drawn at all.
struct TScaleCase {
    std::int32_t code;
    TKLineDisplayMode mode;
    float maxPrice, minPrice;
    float expectedMax, expectedMin;
};

TEST_F(GraphHistoryData, ScalesAreWidenedForDrawing)
{
    for (const TScaleCase c : {
             // 0.02 widened by 3.5 per cent at each end: a step of 0.00535 under 0.01 a row.
             TScaleCase{Pufa, kdmKVT, 10.02F, 10.0F, 10.0207F, 10.0207F - 0.04F},
             TScaleCase{Pufa, kdmKV, 12.0F, 10.0F, 12.07F, 9.93F},
             // A B share (market type 2) steps by 0.001 at least.
             TScaleCase{ShenzhenFund, kdmK, 1.002F, 1.0F, 1.00207F, 1.00207F - 0.004F},
             TScaleCase{ShenzhenFund, kdmK, 1.02F, 1.0F, 1.0207F, 0.9993F},
             // No price area: the prices stay.
             TScaleCase{Pufa, kdmT, 10.02F, 10.0F, 10.02F, 10.0F},
         }) {
        graph.SetCodeNum(c.code);
        graph.KLineDisplayMode = c.mode;
        // The row count enters the result: a widened span with too small a step per row is
        // stretched downward from the maximum to rows times the smallest step. For 12 and 10 the
        // margin is 2 x 0.035 = 0.07 and the step (12.07 - 9.93) / 4 = 0.535, so no stretching
        // follows.
        graph.KLineGridNum = 4;
        graph.MaxPrice = c.maxPrice;
        graph.MinPrice = c.minPrice;
        graph.MaxVolume = 200;
        graph.ReOrderMaxMin();
        EXPECT_NEAR(graph.MaxPrice, c.expectedMax, 1e-4) << c.code << " mode " << c.mode;
        EXPECT_NEAR(graph.MinPrice, c.expectedMin, 1e-4) << c.code << " mode " << c.mode;
        // The volume gains 5 per cent, 200 to 210, in each of these modes, including those without
        // a volume area.
        EXPECT_FLOAT_EQ(graph.MaxVolume, 210) << c.code << " mode " << c.mode;
    }
}

TEST_F(GraphHistoryData, PercentIndicatorsGetTheFixedScale)
{
    params.entries[QStringLiteral("RSI")].CoorAttr = QStringLiteral("-p");
    params.entries[QStringLiteral("MACD")].CoorAttr = QStringLiteral("n");
    struct Case {
        const char* tech;
        TKLineDisplayMode mode;
        float max, min;
    };
    // The fixed scale of 0 to 100 needs both the percent attribute and a mode with an indicator
    // area. RSI under kdmKV lacks the area and MACD lacks the attribute, so both keep 7 and -3.
    for (const Case c : {Case{"RSI", kdmKVT, 100, 0}, Case{"RSI", kdmT, 100, 0}, Case{"RSI", kdmKV, 7, -3},
                         Case{"MACD", kdmKT, 7, -3}}) {
        graph.SetTechName(QString::fromLatin1(c.tech));
        graph.KLineDisplayMode = c.mode;
        // Set again for each case, since ReOrderMaxMin overwrites the limits of a percent
        // indicator.
        graph.MaxTechValue = 7;
        graph.MinTechValue = -3;
        graph.ReOrderMaxMin();
        EXPECT_EQ(graph.MaxTechValue, c.max) << c.tech << " mode " << c.mode;
        EXPECT_EQ(graph.MinTechValue, c.min) << c.tech << " mode " << c.mode;
    }
    EXPECT_EQ(graph.KLine->TechName, QStringLiteral("MACD"));
}

TEST_F(GraphHistoryData, AnIndicatorValueTheUserEditedEntryLacksCountsAsZero)
{
    // Only two values are given, so index 2 lies past the end and must read as 0 instead of out of
    // range. The unknown name further down has no entry at all and gives 0 even for index 0.
    params.entries[QStringLiteral("MACD")] = ValueEntry(QStringLiteral("MACD"), {12, 26});
    graph.SetTechName(QStringLiteral("MACD"));
    EXPECT_EQ(graph.TechParamItem(1), 26);
    EXPECT_EQ(graph.TechParamItem(2), 0);
    graph.SetTechName(QStringLiteral("无此指标"));
    EXPECT_EQ(graph.TechParamItem(0), 0);
}

TEST_F(GraphHistoryData, TheDrawingObjectsAndTheSelectionGetTheGeometryOfThePass)
{
    int codeChanges = 0;
    graph.KLineDrawInfo->OnCodeNumChange = [&codeChanges] { ++codeChanges; };
    load(10);
    // Less the left margin of 60, the price area is 601 wide. At the starting zoom level a bar
    // takes 48 eighths of a pixel, which leaves room for far more than the ten bars, so the view
    // begins at bar 0 and ends at the last one.
    graph.SetBoundsRect(QRect(0, 0, 661, 400));
    graph.MaxPrice = 11;
    graph.MinPrice = 9;
    graph.Draw();
    const TKLineDrawInfoObj& given = *graph.KLineDrawInfo;
    EXPECT_EQ(codeChanges, 1) << "the drawings of the code are looked up on every pass";
    EXPECT_EQ(given.CodeNum, Pufa);
    const TPixelRect& price = graph.Areas.KLineRect;
    EXPECT_EQ(QRect(QPoint(given.DrawRect.Left, given.DrawRect.Top), QPoint(given.DrawRect.Right, given.DrawRect.Bottom)),
              QRect(QPoint(price.Left, price.Top), QPoint(price.Right, price.Bottom)));
    EXPECT_EQ(given.BarSpacing8, 48);
    EXPECT_EQ(given.CandleWidth, 5);
    EXPECT_EQ(given.ViewStartPos, 0);
    EXPECT_EQ(given.ViewEndPos, graph.KLineLen() - 1);
    EXPECT_EQ(given.MaxPrice, 11);
    EXPECT_EQ(graph.StartDate(), 20240101);
}

TEST_F(GraphHistoryData, RangeStatisticsSwitchThroughTheGraph)
{
    graph.SetPeriod(THistoryPeriod::Min30);
    graph.CheckAreaStatInit(0, sstStockInfo);
    EXPECT_EQ(graph.GetPeriod(), THistoryPeriod::Day) << "statistics count day bars";
    EXPECT_EQ(graph.GetScopeStatType(), sstStockInfo);
    std::vector<bool> shown;
    // Attached only after the statistic is up, so the record holds just the answer to the repeated
    // call, a single hide.
    graph.OnShowScopeStat = [&shown](bool visible) { shown.push_back(visible); };
    graph.CheckAreaStatInit(0, sstStockInfo);
    EXPECT_EQ(shown, std::vector<bool>{false});
    graph.ResetKLine();
    EXPECT_EQ(graph.GetScopeStatType(), sstNone);
    EXPECT_TRUE(graph.CursorShown);
    // Qualified because the graph has a ShowCursor of its own; this one is the flag of the base
    // class, which stays off while CursorShown is on.
    EXPECT_FALSE(graph.TGraphBase::ShowCursor);
    graph.View.ViewStartPos = 3;
    graph.View.ViewEndPos = 9;
    // The index is corrected in place to the visible bars 3 to 9: 0 rises to 3, 5 stays, and the
    // largest int drops to 9.
    for (const auto& [index, clamped] : {std::pair{0, 3}, {5, 5}, {IntMax, 9}}) {
        int checked = index;
        graph.CheckAreaStatRange(checked);
        EXPECT_EQ(checked, clamped) << index;
    }
}

TEST_F(GraphHistoryData, Level2FollowsSlotZero)
{
    EXPECT_FALSE(graph.IsNowL2());
    EXPECT_FALSE(graph.GetISBStock()) << "Shanghai A share";
    graph.IsIndex = true;
    // This code takes the finer price step in the scale test, so here it is the index flag that
    // makes the answer false.
    graph.SetCodeNum(ShenzhenFund);
    EXPECT_FALSE(graph.GetISBStock()) << "an index is never a B share";
}

}  // namespace
}  // namespace graphhistorydatatest
