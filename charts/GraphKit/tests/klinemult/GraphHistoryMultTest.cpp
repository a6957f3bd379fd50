/*
 * Drives a grid of K-line charts with a real painter on an in-memory image and checks which charts
 * a command reaches and what gets drawn. CountingGrid builds CountingCharts, whose handlers count
 * the events passed on to them. The KLineGrid fixture puts bars into the store, and showDays takes
 * a chart through the steps that lead to drawn bars. The tests then read counters, chart state,
 * date labels, rectangles or single pixels. TwoChartGrid adds the global flag and the form that
 * together turn on the two-chart mode.
 */
#include "klinegraph/ChartTheme.h"
#include "klinegraph/HistoryGraph.h"
#include "klinemult/ChartWindowForm.h"
#include "DataCentreFixture.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/klinemodel/BaseKLine.h"
#include "GraphKit/klinemult/GraphHistoryMult.h"
#include "GraphKit/types/ChartGlobals.h"

#include "QuoteStore/history/HisData2.h"
#include "ZorControl/general/paint/Colors.h"

#include <QDate>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace graphhistorymulttest {
namespace {

using namespace GraphKit;
using namespace graphkittest;
using ZorControl::KLineFrame::TDateLabel;
using ZorControl::KLineFrame::TDateLabelKind;

constexpr TColor Border = 0x0000C0;
constexpr TColor Dates = 0x00C0C0;

// A K-line graph that counts the events the grid passes on.
class CountingChart : public THistoryGraph {
public:
    using THistoryGraph::THistoryGraph;

    void MouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) override { ++downs; }
    void MouseMove(QObject*, Qt::KeyboardModifiers, int, int) override { ++moves; }
    void MouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) override { ++ups; }
    // Both directions add their step to one sum, and Home and End add 1 each, so a single number
    // shows what a chart received.
    void MoveLeft(Qt::KeyboardModifiers, int step) override { keys += step; }
    void MoveRight(Qt::KeyboardModifiers, int step) override { keys += step; }
    // The key runs onHome as an owner's handler.
    void HomeKey() override
    {
        // Counted before the handler runs: the handler may delete the grid and this chart with it,
        // so no member is touched after Fire.
        ++keys;
        RunGuardedStep(QStringLiteral("CountingChart"), QStringLiteral("HomeKey"), [this] { Fire(onHome); });
    }
    void EndKey() override { ++keys; }

    int downs = 0;
    int moves = 0;
    int ups = 0;
    int keys = 0;
    std::function<void()> onHome;
};

class CountingGrid : public TGraphHistoryMult {
public:
    CountingGrid(QPainter* canvas, TParamEntries& params) : TGraphHistoryMult(canvas, Pufa), params_(params) {}

    // The cast holds because the grid's charts are made by NewChart. The index must be below
    // GetCount(): at the count itself GetGraphHistorys gives null, which would be dereferenced
    // here.
    CountingChart& chart(int index) const { return static_cast<CountingChart&>(*GetGraphHistorys(index)); }

protected:
    std::unique_ptr<TGraphHistory> NewChart() override
    {
        auto chart = std::make_unique<CountingChart>(params_, 0);
        // The chart paints with the grid's own painter, so it gets the pointer before the grid
        // takes ownership.
        chart->Canvas = Canvas;
        return chart;
    }

private:
    // Held by reference and handed to each new chart, so the entries have to outlive the grid.
    TParamEntries& params_;
};

std::uint32_t Yyyymmdd(const QDate& date)
{
    // Packs the date into decimal digits: 2024-02-29 gives 20240000 + 200 + 29 = 20240229.
    // Dividing by 100 drops the day again.
    return std::uint32_t(date.year() * 10000 + date.month() * 100 + date.day());
}

// count bars from first, one every gap days.
THisData Bars(const QDate& first, int count, int gap)
{
    // The bars differ in their date alone. With a gap of 1, 50 bars from 2024-01-01 end on
    // 2024-02-19.
    THisData bars;
    for (int i = 0; i < count; ++i)
        bars.push_back({Yyyymmdd(first.addDays(qint64(i) * gap)), 10, 10.5F, 9.5F, 10.2F, 1000, 5000});
    return bars;
}

// A grid of Pufa's day bars on a 640 x 400 image, its first chart placed at
// (40, 10) and 560 x 290 large.
struct KLineGrid : ::testing::Test {
    KLineGrid()
    {
        // The members, the grid among them, are already built when this body runs, so the theme
        // reaches the grid after its construction but before its first Draw.
        palettehub::ColorThemeServices.set(theme);
        theme->chart->colors = {{QStringLiteral("Border"), Border}, {QStringLiteral("Dates"), Dates}};
    }
    ~KLineGrid() override
    {
        // The theme service, the flag and the date list are globals that outlive the fixture. A
        // flag left at 1 would carry half of the two-chart condition into the next test.
        palettehub::ColorThemeServices.reset();
        GHistKMult = 0;
        GViewMomentList.Clear();
    }

    // Stores the bars under Pufa, so a chart finds them once its code is set to Pufa as well.
    void load(const THisData& bars) const
    {
        auto series = std::make_shared<QuoteStore::THisData2>();
        series->SetPeriod(THistoryPeriod::Day);
        series->SetDayHisData(bars);
        series->SetDayLoaded(true);
        centre.store->GetStockData(Pufa)->SetHisData2(series);
    }
    // One active chart showing bars; the grid on day bars, drawn twice so
    // that its strip follows the bars the chart drew.
    void showDays(const THisData& bars, int zoom = ZorControl::KLineDefaultZoom, int charts = 1)
    {
        // The order matters: chart(0) exists only after SetKLineCount, and SetPeriod reaches
        // active charts alone, so the chart is made active before the period is set. A different
        // count later on would replace the chart and lose these settings.
        load(bars);
        grid.SetKLineCount(charts);
        CountingChart& chart = grid.chart(0);
        chart.SetActive(true);
        chart.SetCodeNum(Pufa);
        chart.SetBoundsRect(QRect(40, 10, 560, 290));
        chart.SetZoomFactor(zoom);
        grid.SetPeriod(THistoryPeriod::Day);
        grid.Draw();
        grid.Draw();
    }
    // Reads back a pixel of the image the painter draws on, converted to TColor so that it
    // compares directly with the theme colours above.
    TColor at(int x, int y) const { return ZorControl::tcolorOf(QColor(image.pixel(x, y))); }

    // The declaration order is also a lifetime rule. Members are destroyed from the last to the
    // first, so the grid goes before the painter and the entries it refers to, and the painter
    // goes before the image it paints on.
    const DataCentre centre{false};
    std::shared_ptr<ChartTheme> theme = std::make_shared<ChartTheme>();
    TParamEntries params;
    QImage image{640, 400, QImage::Format_RGB32};
    QPainter painter{&image};
    CountingGrid grid{&painter, params};
};

TEST_F(KLineGrid, AGraphsHandlerThatFreesTheGridEndsTheKeyThere)
{
    // Allocated by hand because the first chart's handler deletes it in the middle of HomeKey; the
    // fixture's own grid could not be freed that way.
    auto* const owned = new CountingGrid(&painter, params);
    owned->SetKLineCount(3);
    int reached = 0;
    for (int i = 0; i < 3; ++i) {
        owned->chart(i).SetActive(true);
        // The delete is the handler's last act, since it takes the captured values with it along
        // with the chart that holds them. The counter lives in the test and can still be read
        // afterwards.
        owned->chart(i).onHome = [&reached, owned, i] {
            ++reached;
            if (i == 0)
                delete owned;
        };
    }
    owned->HomeKey();
    EXPECT_EQ(reached, 1) << "the graphs of the freed grid got the key";
}

TEST_F(KLineGrid, SetKLineCountReplacesTheChartsOnTheGridsCanvas)
{
    // The sequence covers shrinking, emptying and growing again from nothing. Asking for the chart
    // at index count must give null each time, also with 0 charts.
    for (const int count : {3, 1, 0, 2}) {
        grid.SetKLineCount(count);
        ASSERT_EQ(grid.GetCount(), count);
        EXPECT_EQ(grid.GetGraphHistorys(count), nullptr);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(grid.GetGraphHistorys(i)->Canvas, &painter) << count;
            EXPECT_FALSE(grid.GetGraphHistorys(i)->ShowCursor) << count;
        }
    }
}

TEST_F(KLineGrid, TheSameCountKeepsTheChartsAndTheirSettings)
{
    grid.SetKLineCount(2);
    TGraphHistory* first = grid.GetGraphHistorys(0);
    // A new chart starts with ShowCursor off, so the flag marks the old one. The address alone
    // would not prove it, as a new chart might be placed at the same address.
    first->ShowCursor = true;
    grid.SetKLineCount(2);
    EXPECT_EQ(grid.GetGraphHistorys(0), first);
    EXPECT_TRUE(first->ShowCursor);
}

TEST_F(KLineGrid, DataEmptyAsksWhetherTheFirstChartDrewBars)
{
    // A grid with no charts does not count as empty; a grid whose first chart has drawn nothing
    // does.
    EXPECT_FALSE(grid.DataEmpty());
    grid.SetKLineCount(1);
    EXPECT_TRUE(grid.DataEmpty());
    showDays(Bars(QDate(2024, 1, 1), 50, 1));
    EXPECT_FALSE(grid.DataEmpty());
}

TEST_F(KLineGrid, PeriodGoesToTheActiveChartsAndTheFirstSlot)
{
    grid.SetKLineCount(3);
    grid.chart(0).SetActive(true);
    grid.chart(2).SetActive(true);
    // The module has one slot: the third chart's period has none to go to.
    ASSERT_NO_THROW(grid.SetPeriod(THistoryPeriod::Week));
    EXPECT_EQ(grid.chart(0).GetPeriod(), THistoryPeriod::Week);
    // The inactive chart in the middle is skipped and keeps Day, while the active one behind it
    // still gets Week.
    EXPECT_EQ(grid.chart(1).GetPeriod(), THistoryPeriod::Day);
    EXPECT_EQ(grid.chart(2).GetPeriod(), THistoryPeriod::Week);
    EXPECT_EQ(MinuteGraphDM()->GetStaticData(0)->Period, THistoryPeriod::Week);
    EXPECT_EQ(grid.GetActiveCount(), 2);
}

TEST_F(KLineGrid, DisplaySettingsGoToEveryChart)
{
    // Neither chart is made active, which shows that display settings, unlike the period, do not
    // depend on it.
    grid.SetKLineCount(2);
    grid.SetKLineDisplayMode(kdmKT);
    grid.SetMiniFlyData(true);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(grid.chart(i).KLineDisplayMode, kdmKT) << i;
        EXPECT_TRUE(grid.chart(i).GetMiniFlyData()) << i;
    }
    EXPECT_TRUE(grid.GetMiniFlyData());
}

TEST_F(KLineGrid, KeysAndZoomGoToTheActiveChartsOnly)
{
    grid.SetKLineCount(2);
    grid.chart(1).SetActive(true);
    grid.MoveLeft({}, 2);
    grid.MoveRight({}, 3);
    grid.HomeKey();
    grid.EndKey();
    EXPECT_TRUE(grid.KeyMoved);
    EXPECT_EQ(grid.chart(0).keys, 0);
    // 2 from MoveLeft, 3 from MoveRight and 1 each from Home and End make 7.
    EXPECT_EQ(grid.chart(1).keys, 7);

    const int level = grid.chart(1).GetZoomFactor();
    grid.ZoomIn(nullptr);
    EXPECT_EQ(grid.chart(1).GetZoomFactor(), level + 1);
    EXPECT_EQ(grid.chart(0).GetZoomFactor(), level);
    // Two steps out after one step in end one below the starting level, so level + 1 - 2 = level -
    // 1.
    grid.ZoomOut(nullptr);
    grid.ZoomOut(nullptr);
    EXPECT_EQ(grid.chart(1).GetZoomFactor(), level - 1);
}

TEST_F(KLineGrid, ZoomStopsAtTheEndsOfTheTable)
{
    grid.SetKLineCount(1);
    TGraphHistory& chart = *grid.GetGraphHistorys(0);
    chart.SetActive(true);
    struct Case {
        int from;
        bool in;
        int to;
        bool changed;
    };
    // The levels run from 0 to 20. A step at either end leaves the level and ZoomChanged alone,
    // while 19 to 20 and 1 to 0 still count as changes.
    for (const Case c : {Case{20, true, 20, false}, Case{19, true, 20, true}, Case{0, false, 0, false},
                         Case{1, false, 0, true}}) {
        chart.SetZoomFactor(c.from);
        chart.ZoomChanged = false;
        chart.View.DayNum = 30;
        c.in ? grid.ZoomIn(nullptr) : grid.ZoomOut(nullptr);
        EXPECT_EQ(chart.GetZoomFactor(), c.to) << c.from;
        EXPECT_EQ(chart.ZoomChanged, c.changed) << c.from;
        // DayNum goes from 30 to -1 in all four cases, even where the level could not move.
        EXPECT_EQ(chart.View.DayNum, -1) << c.from;
    }
}

TEST_F(KLineGrid, OutsideTheTwoChartModeTheFirstChartTakesEveryClick)
{
    showDays(Bars(QDate(2024, 1, 1), 50, 1), ZorControl::KLineDefaultZoom, 2);
    grid.chart(1).SetBoundsRect(QRect(40, 320, 560, 60));
    // The point (100, 350) lies inside the second chart, which covers y 320 to 379. With the mode
    // off its place does not matter and the first chart gets the click.
    grid.MouseDown(nullptr, Qt::LeftButton, {}, 100, 350);
    EXPECT_EQ(grid.chart(0).downs, 1);
    EXPECT_EQ(grid.chart(1).downs, 0);
    EXPECT_EQ(grid.GetFocusedKLine(), &grid.chart(0));
}

TEST_F(KLineGrid, ClicksWaitForTheFirstChartsBars)
{
    grid.SetKLineCount(1);
    // The chart exists but has drawn no bars, so the click is dropped before it reaches the chart.
    grid.MouseDown(nullptr, Qt::LeftButton, {}, 100, 100);
    EXPECT_EQ(grid.chart(0).downs, 0);
}

TEST_F(KLineGrid, MovesAndReleasesStopAtTheFirstActiveChartWithoutBars)
{
    grid.SetKLineCount(4);
    // Active with bars, inactive, active without bars, active with bars.
    for (const int i : {0, 2, 3})
        grid.chart(i).SetActive(true);
    // Setting the drawn count by hand makes a chart look as if it had bars, with no need to load
    // or draw them.
    grid.chart(0).View.KLineDrawNum = 10;
    grid.chart(3).View.KLineDrawNum = 10;
    grid.MouseMove(nullptr, {}, 100, 100);
    grid.MouseUp(nullptr, Qt::LeftButton, {}, 100, 100);
    for (const int i : {0, 1, 2, 3}) {
        // Chart 1 is inactive and gets nothing. Chart 2 is active without bars and ends the round,
        // so chart 3 gets nothing either although it has bars.
        EXPECT_EQ(grid.chart(i).moves, i == 0 ? 1 : 0) << i;
        EXPECT_EQ(grid.chart(i).ups, i == 0 ? 1 : 0) << i;
    }
}

TEST_F(KLineGrid, TheGridStandsOnTheFirstChartWithTheDateStripBelow)
{
    showDays(Bars(QDate(2024, 1, 1), 50, 1));
    // The chart ends at y = 10 + 290 = 300 and the grid reaches 15 pixels further, to 315, which
    // gives the height of 305.
    EXPECT_EQ(grid.GetBoundsRect(), QRect(40, 10, 560, 305));
    EXPECT_EQ(grid.Margin[0], grid.chart(0).Margin[0]);
    EXPECT_EQ(grid.RectDate, (TPixelRect{100, 298, 600, 314}));
    // The base line over the strip, below the chart.
    EXPECT_EQ(at(300, 300), Border);
    EXPECT_TRUE(grid.PtInRectDate(300, 300));
    // The area that answers to the pointer is smaller than the strip: y = 310 is still inside
    // RectDate, which ends at 314, but no longer hits.
    EXPECT_FALSE(grid.PtInRectDate(300, 310));
}

// Labels stand on the first bar of a new month, at that bar's wick in the chart.
void ExpectOnTheChartsMonthStarts(const TGraphHistoryMult& grid, const std::vector<TDateLabel>& labels)
{
    const TGraphHistory& chart = *grid.GetGraphHistorys(0);
    for (const TDateLabel& label : labels) {
        EXPECT_EQ(label.X, chart.PosOfKLineIndex(label.Bar) + chart.KLinePara() + 1) << label.Bar;
        const std::uint32_t date = chart.KLine->GetData(label.Bar).Date;
        // Dividing by 100 leaves year and month, so 20240101 gives 202401 against 202312 for the
        // bar before. This needs a label's Bar to be at least 1, as the first bar has none before
        // it.
        EXPECT_NE(date / 100, chart.KLine->GetData(label.Bar - 1).Date / 100) << label.Bar;
    }
}

TEST_F(KLineGrid, WithinAYearMonthsShowTheirNumberAndJanuaryItsYear)
{
    // 2023-10-01 to 2024-01-28; the chart shows the last 83 days.
    showDays(Bars(QDate(2023, 10, 1), 120, 1));
    const auto strip = grid.DateLabels(false);
    EXPECT_FALSE(strip.SmallFont);
    // The 83 bars shown begin on 2023-11-07, after the start of November, so only December and
    // January begin in view. Labels run from the newest to the oldest, which puts January first.
    ASSERT_EQ(strip.Labels.size(), 2U);
    EXPECT_EQ(strip.Labels[0].Text, QStringLiteral("2024"));
    EXPECT_EQ(strip.Labels[0].Kind, TDateLabelKind::Year);
    EXPECT_EQ(strip.Labels[1].Text, QStringLiteral("12"));
    ExpectOnTheChartsMonthStarts(grid, strip.Labels);
    // The strip carries a vertical mark in the border colour at the label's X.
    EXPECT_EQ(at(strip.Labels[1].X, grid.RectDate.Top + 5), Border);
}

TEST_F(KLineGrid, OverYearsTheLabelsAreCompactAndKeepTheirRoom)
{
    // A bar every three days for six years, the narrowest zoom.
    showDays(Bars(QDate(2019, 1, 1), 730, 3), 0);
    const auto strip = grid.DateLabels(false);
    EXPECT_TRUE(strip.SmallFont);
    ExpectOnTheChartsMonthStarts(grid, strip.Labels);
    // Walks from the right edge to the left, following the labels' order. A text at X + 3 needs
    // more than 35 pixels up to the one on its right: with the edge at 600, 564 is allowed and 565
    // is not. Labels without text take no room and leave the edge where it is.
    int right = grid.RectDate.Right;
    for (const TDateLabel& label : strip.Labels) {
        if (label.Text.isEmpty())
            continue;
        EXPECT_EQ(label.Kind, TDateLabelKind::Small);
        EXPECT_GT(right - (label.X + 3), 35) << label.Text.toStdString();
        right = label.X + 3;
    }
    // The last bar falls on 2024-12-27; the months since August lack the room.
    const auto newest = std::find_if(strip.Labels.begin(), strip.Labels.end(),
                                     [](const TDateLabel& label) { return !label.Text.isEmpty(); });
    ASSERT_NE(newest, strip.Labels.end());
    EXPECT_EQ(newest->Text, QStringLiteral("24.8"));
}

TEST_F(KLineGrid, PeriodsWithoutDatesDrawNoStrip)
{
    load(Bars(QDate(2024, 1, 1), 50, 1));
    for (const THistoryPeriod period : {THistoryPeriod::Default, THistoryPeriod::Custom}) {
        // A new grid for each period, so that no strip from the round before can be left in
        // RectDate.
        CountingGrid other(&painter, params);
        other.SetKLineCount(1);
        other.GetGraphHistorys(0)->SetBoundsRect(QRect(0, 0, 600, 300));
        other.SetPeriod(period);
        other.Draw();
        other.Draw();
        EXPECT_EQ(other.RectDate, TPixelRect{}) << int(period);
        // The point lies on the chart's lower edge, where a strip would begin if there were one.
        EXPECT_FALSE(other.PtInRectDate(100, 300)) << int(period);
    }
}

TEST_F(KLineGrid, NothingLeavesThePaintingOrTheHandlersWithoutChartsOrBars)
{
    // Runs twice: first on a grid without charts, then with two charts of which one is active,
    // both without bars because load is not called.
    const auto exercise = [this] {
        grid.Draw();
        grid.DrawBorder();
        grid.DrawDayLineDate();
        grid.DrawMinuteLineDate();
        grid.MouseDown(nullptr, Qt::LeftButton, {}, 10, 10);
        grid.MouseMove(nullptr, {}, 10, 10);
        grid.MouseUp(nullptr, Qt::LeftButton, {}, 10, 10);
        grid.MoveLeft({}, 1);
        grid.MoveRight({}, 1);
        grid.HomeKey();
        grid.EndKey();
        grid.ZoomIn(nullptr);
        grid.ZoomOut(nullptr);
        grid.CancelAreaStat();
        grid.SetMiniFlyData(true);
    };
    EXPECT_NO_THROW(exercise());
    EXPECT_EQ(grid.GetFocusedKLine(), nullptr);
    grid.SetKLineCount(2);
    grid.chart(0).SetActive(true);
    grid.SetPeriod(THistoryPeriod::Day);
    EXPECT_NO_THROW(exercise());
}

// The two-chart mode, on a form of the chart window's class.
struct TwoChartGrid : KLineGrid {
    TwoChartGrid()
    {
        // The flag alone is not enough, so the draws inside showDays still run with the mode off.
        // It turns on with SetDrawingForm, and the last Draw, made after both charts have their
        // places, is the first one in two-chart mode.
        GHistKMult = 1;
        showDays(Bars(QDate(2024, 1, 1), 60, 1), ZorControl::KLineDefaultZoom, 2);
        grid.SetDrawingForm(&form);
        grid.chart(0).SetCodeNum(Pufa);
        grid.chart(0).SetBoundsRect(QRect(0, 0, 600, 200));
        grid.chart(1).SetBoundsRect(QRect(0, 200, 600, 150));
        // The second chart reads slot 1.
        MinuteGraphDM()->ChangCodeNum(QString::number(Pufa), 1);
        grid.Draw();
    }

    TfmGraph form;
};

TEST_F(TwoChartGrid, IsOnOnlyWithTheFlagAndTheChartWindowsForm)
{
    EXPECT_TRUE(grid.IsHistKMult());
    GHistKMult = 0;
    EXPECT_FALSE(grid.IsHistKMult());
    GHistKMult = 1;
    QWidget plain;
    // A plain QWidget turns the mode off although the flag is set again, so the class of the form
    // decides and not just its presence.
    grid.SetDrawingForm(&plain);
    EXPECT_FALSE(grid.IsHistKMult());
}

TEST_F(TwoChartGrid, TheSecondChartFollowsTheFirstsDates)
{
    EXPECT_TRUE(grid.chart(0).IsMajor);
    EXPECT_FALSE(grid.chart(1).IsMajor);
    // The 60 daily bars cover 31 days of January and 29 of February 2024, so the list ends on
    // 20240229. One entry per bar of the first chart gives the second its dates.
    ASSERT_EQ(GViewMomentList.Count(), 60);
    EXPECT_EQ(GViewMomentList.Get(0), 20240101);
    EXPECT_EQ(GViewMomentList.Get(59), 20240229);
    // The grid reaches down to the strip under the second chart.
    EXPECT_EQ(grid.GetBoundsRect(), QRect(0, 0, 600, 365));
}

TEST_F(TwoChartGrid, TheClickedChartTakesTheEventAndTheOtherItsCursorState)
{
    // The clicked chart's cursor state is copied to the other one. The two start out different, so
    // the copy shows; the second half of the test repeats it in the other direction with the
    // cursor off.
    grid.chart(1).ShowCursor = true;
    grid.MouseDown(nullptr, Qt::LeftButton, {}, 100, 250);
    EXPECT_EQ(grid.chart(1).downs, 1);
    EXPECT_EQ(grid.GetFocusedKLine(), &grid.chart(1));
    EXPECT_TRUE(grid.chart(0).ShowCursor);
    EXPECT_TRUE(grid.chart(0).CursorShown);

    grid.chart(0).ShowCursor = false;
    grid.MouseDown(nullptr, Qt::LeftButton, {}, 100, 50);
    EXPECT_EQ(grid.chart(0).downs, 1);
    EXPECT_EQ(grid.GetFocusedKLine(), &grid.chart(0));
    EXPECT_FALSE(grid.chart(1).ShowCursor);
    EXPECT_FALSE(grid.chart(1).CursorShown);
}

TEST_F(TwoChartGrid, NewChartsTakeTheFocusFromTheOldOnes)
{
    // The focus is put on the second chart first, because a new count destroys that chart and a
    // kept pointer would no longer name a chart of the grid.
    grid.MouseDown(nullptr, Qt::LeftButton, {}, 100, 250);
    ASSERT_EQ(grid.GetFocusedKLine(), &grid.chart(1));
    grid.SetKLineCount(3);
    EXPECT_EQ(grid.GetFocusedKLine(), grid.GetGraphHistorys(0));
}

}  // namespace
}  // namespace graphhistorymulttest
