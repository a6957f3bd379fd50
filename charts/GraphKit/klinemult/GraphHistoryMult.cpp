/*
 * Spreads keys, clicks, zoom and period changes over a list of owned graphs and paints them with
 * shared axes and a date strip. Draw runs one paint: the strip, the bounds taken from the first
 * graph, the axes, then the graphs. SecondChart decides the two-chart mode for clicks, bounds and
 * drawing alike; in that mode the first graph's bar dates reach the second through the global
 * GViewMomentList. RectDate, set whenever the strip is drawn, later serves hit testing and partial
 * repaints.
 */
#include "GraphKit/klinemult/GraphHistoryMult.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/graphbase/detail/ThemeColors.h"
#include "GraphKit/klinegraph/KLineColors.h"
#include "GraphKit/klinemodel/BaseKLine.h"
#include "GraphKit/types/ChartGlobals.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace GraphKit {

using ZorControl::ClampToInt;
using ZorControl::KLineFrame::TDateStrip;

namespace {

constexpr int DateStripHeight = 15;        // below the charts' bottom
constexpr int DateStripTop = 17;           // the label row above the grid's bottom
constexpr int MinuteLabelsStart = 60;      // past the strip's right
constexpr int DateStripHitSlack = 4;       // PtInRectDate looks this far below the point

bool DrawsBars(const TGraphHistory& chart)
{
    return chart.KLineDrawNum() != 0;
}

}  // namespace

// Constructing a grid changes shared state: the data module switches to the history display and
// its slot 0 to this code. The grid holds no graphs until SetKLineCount makes them.
TGraphHistoryMult::TGraphHistoryMult(QPainter* canvas, std::int32_t codeNum) : TGraphBase(canvas, codeNum)
{
    TMinuteGraphDM& module = DataModule();
    module.SetDisplayType(TGraphDisplayType::gdtHistory);
    module.ChangCodeNum(QString::number(codeNum), 0);
}

TGraphHistoryMult::~TGraphHistoryMult() = default;

// A handler of the grid runs as a guarded step: what it throws is reported,
// and when an owner's handler run by one of its graphs frees the grid, the
// graph's step ends this one too before the grid is touched again.
template <typename Body>
void TGraphHistoryMult::GuardedStep(const char* routine, Body&& body)
{
    RunGuardedStep(QStringLiteral("unTGraphHistoryMult"), QString::fromLatin1(routine), std::forward<Body>(body));
}

std::unique_ptr<TGraphHistory> TGraphHistoryMult::NewChart()
{
    return std::make_unique<TGraphHistory>(Canvas, 0);
}

template <typename Visit>
void TGraphHistoryMult::ForEachActive(Visit visit) const
{
    for (const auto& chart : Charts)
        if (chart->Active)
            visit(*chart);
}

// A changed count destroys every old graph with its settings instead of growing or trimming the
// list, so pointers obtained from GetGraphHistorys must not be kept across this call.
void TGraphHistoryMult::SetKLineCount(int count)
{
    if (count == KLineCount)
        return;
    ClearList();
    for (int i = 0; i < count; ++i) {
        Charts.push_back(NewChart());
        Charts.back()->ShowCursor = false;
    }
    KLineCount = count;
    Invalidate();
}

// FocusedKLine only borrows from Charts, so it is dropped before the graphs it may point to are
// destroyed.
void TGraphHistoryMult::ClearList()
{
    FocusedKLine = nullptr;
    Charts.clear();
}

int TGraphHistoryMult::GetActiveCount() const
{
    return int(std::count_if(Charts.begin(), Charts.end(), [](const auto& chart) { return chart->Active; }));
}

TGraphHistory* TGraphHistoryMult::GetGraphHistorys(int index) const
{
    return index >= 0 && index < GetCount() ? Charts[std::size_t(index)].get() : nullptr;
}

// Outside the two-chart mode a focus left by an earlier click gives way to the first graph. The
// result is null only when the grid has no graphs.
TGraphHistory* TGraphHistoryMult::GetFocusedKLine()
{
    if (!FocusedKLine || !IsHistKMult())
        FocusedKLine = GetGraphHistorys(0);
    return FocusedKLine;
}

bool TGraphHistoryMult::IsHistKMult() const
{
    return GHistKMult != 0 && DrawsOnChartWindow();
}

TGraphHistory* TGraphHistoryMult::SecondChart() const
{
    return IsHistKMult() ? GetGraphHistorys(1) : nullptr;
}

bool TGraphHistoryMult::DataEmpty() const
{
    return !Charts.empty() && !DrawsBars(*Charts.front());
}

// The graph at index i shares its period with module slot i. Slot 0 takes the period even when the
// first graph is inactive or there are no graphs; the other slots change only with an active
// graph.
void TGraphHistoryMult::SetPeriod(THistoryPeriod period)
{
    if (period == Period)
        return;
    Period = period;
    TMinuteGraphDM& module = DataModule();
    module.SetPeriod(0, period);
    for (int i = 0; i < GetCount(); ++i) {
        TGraphHistory& chart = *Charts[std::size_t(i)];
        if (!chart.Active)
            continue;
        chart.SetPeriod(period);
        // Only the chart window makes slots past the first two.
        if (i < module.SlotCount())
            module.SetPeriod(i, period);
    }
}

void TGraphHistoryMult::SetKLineDisplayMode(TKLineDisplayMode mode)
{
    if (mode == KLineDisplayMode)
        return;
    KLineDisplayMode = mode;
    for (const auto& chart : Charts)
        chart->KLineDisplayMode = mode;
}

bool TGraphHistoryMult::GetMiniFlyData() const
{
    return !Charts.empty() && Charts.front()->GetMiniFlyData();
}

void TGraphHistoryMult::SetMiniFlyData(bool mini)
{
    if (Charts.empty() || mini == GetMiniFlyData())
        return;
    for (const auto& chart : Charts)
        chart->SetMiniFlyData(mini);
}

void TGraphHistoryMult::SetDrawingForm(QWidget* form)
{
    TGraphBase::SetDrawingForm(form);
    for (const auto& chart : Charts)
        chart->SetDrawingForm(form);
}

void TGraphHistoryMult::ZoomIn(QObject* sender)
{
    GuardedStep("ZoomIn", [&] { ForEachActive([sender](TGraphHistory& chart) { chart.ZoomIn(sender); }); });
}

void TGraphHistoryMult::ZoomOut(QObject* sender)
{
    GuardedStep("ZoomOut", [&] { ForEachActive([sender](TGraphHistory& chart) { chart.ZoomOut(sender); }); });
}

void TGraphHistoryMult::MoveLeft(Qt::KeyboardModifiers shift, int step)
{
    TGraphBase::MoveLeft(shift, step);
    GuardedStep("MoveLeft", [&] { ForEachActive([&](TGraphHistory& chart) { chart.MoveLeft(shift, step); }); });
}

void TGraphHistoryMult::MoveRight(Qt::KeyboardModifiers shift, int step)
{
    TGraphBase::MoveRight(shift, step);
    GuardedStep("MoveRight", [&] { ForEachActive([&](TGraphHistory& chart) { chart.MoveRight(shift, step); }); });
}

void TGraphHistoryMult::HomeKey()
{
    GuardedStep("HomeKey", [&] { ForEachActive([](TGraphHistory& chart) { chart.HomeKey(); }); });
}

void TGraphHistoryMult::EndKey()
{
    GuardedStep("EndKey", [&] { ForEachActive([](TGraphHistory& chart) { chart.EndKey(); }); });
}

void TGraphHistoryMult::CancelAreaStat()
{
    for (const auto& chart : Charts)
        chart->CancelAreaStat();
}

// The graph clicked takes the event; in the two-chart mode the other one
// shows the cross cursor as the clicked one does.
void TGraphHistoryMult::MouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    GuardedStep("MouseDown", [&] {
        if (Charts.empty() || !DrawsBars(*Charts.front()))
            return;
        TGraphHistory& first = *Charts.front();
        TGraphHistory* const second = SecondChart();
        // Without a second graph the first takes every click, wherever it lands. With two,
        // anything outside the first graph's rectangle goes to the second, even a point that lies
        // in neither.
        const bool onFirst = !second || first.PtInRect(x, y);
        FocusedKLine = onFirst ? &first : second;
        FocusedKLine->MouseDown(sender, button, shift, x, y);
        if (!second)
            return;
        TGraphHistory& other = onFirst ? *second : first;
        // Copied after the clicked graph has handled the event, so the other graph follows the
        // cursor state the click left behind, not the one before it.
        other.ShowCursor = FocusedKLine->ShowCursor;
        other.CursorShown = FocusedKLine->ShowCursor;
    });
}

template <typename Forward>
void TGraphHistoryMult::ForwardToDrawingCharts(Forward forward) const
{
    for (const auto& chart : Charts) {
        if (!chart->Active)
            continue;
        // The return ends the whole walk, whereas an inactive graph is merely skipped. With three
        // active graphs of which the second has no bars, only the first gets the event, though the
        // third may have bars.
        if (!DrawsBars(*chart))
            return;
        forward(*chart);
    }
}

void TGraphHistoryMult::MouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y)
{
    GuardedStep("MouseMove", [&] {
        ForwardToDrawingCharts([&](TGraphHistory& chart) { chart.MouseMove(sender, shift, x, y); });
    });
}

void TGraphHistoryMult::MouseUp(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    GuardedStep("MouseUp", [&] {
        ForwardToDrawingCharts([&](TGraphHistory& chart) { chart.MouseUp(sender, button, shift, x, y); });
    });
}

void TGraphHistoryMult::Draw()
{
    GuardedStep("Draw", [this] {
        if (!Visible || Charts.empty())
            return;
        DrawDate();
        PlaceOnFirstChart();
        if (Canvas)
            DrawAxes(*Canvas);
        DrawCharts();
    });
}

// The first graph's left, top and right margins, and its bounds reaching down
// to the date strip under the lower graph.
void TGraphHistoryMult::PlaceOnFirstChart()
{
    const TGraphHistory& first = *Charts.front();
    for (int side : {0, 1, 2})
        Margin[std::size_t(side)] = first.Margin[std::size_t(side)];
    // Without a second graph the first is also the lower one. If the lower graph's bottom edge is
    // at 485, the grid's becomes 500, leaving 15 pixels for the strip.
    const TGraphHistory* const second = SecondChart();
    const QRect& lower = (second ? *second : first).GetBoundsRect();
    const QRect& bounds = first.GetBoundsRect();
    // The sum is made in 64 bits and clamped, so an edge near the int limit cannot overflow; the
    // other coordinate sums of the grid follow the same pattern.
    SetBoundsRect(ZorControl::EdgeRect(bounds.x(), bounds.y(), ZorControl::RightEdge(bounds),
                                       ClampToInt(std::int64_t(ZorControl::BottomEdge(lower)) + DateStripHeight)));
}

// The left axis and the base line over the date strip. The grid's charts
// stand in its bounds, so both are placed from the bounds' corner.
void TGraphHistoryMult::DrawAxes(QPainter& canvas) const
{
    const TColor border = ChartColor(QStringLiteral("Border"));
    // The axis stands one pixel left of the plot area, so the bars do not cover it: with the
    // bounds at x 10 and a left margin of 50 the line is at 59 and the plot starts at 60.
    const int left = ClampToInt(std::int64_t(BoundsRect.x()) + Margin[0] - 1);
    // Takes back the height PlaceOnFirstChart added, so the base line falls on the lower graph's
    // bottom edge. This holds only when the bounds have been placed first, as Draw does.
    const int base = ClampToInt(std::int64_t(ZorControl::BottomEdge(BoundsRect)) - DateStripHeight);
    ZorControl::Canvas::VertLine(canvas, left, border, BoundsRect.y(), base);
    ZorControl::Canvas::HorzLine(canvas, left, border, ZorControl::RightEdge(BoundsRect), base);
}

// In the two-chart mode the order matters. The roles are set before either graph loads, the first
// graph's SetData yields the bars whose dates fill GViewMomentList, and only then can the second
// load, because an overlay series is emptied while that list is empty. Drawing waits until both
// have their data.
void TGraphHistoryMult::DrawCharts()
{
    TGraphHistory& first = *Charts.front();
    TGraphHistory* const second = SecondChart();
    if (!second) {
        first.SetData();
        first.Draw();
        return;
    }
    first.SetIsMajor(true);
    second->SetIsMajor(false);
    first.SetData();
    // The list is global and still holds the dates of the previous paint, so it is cleared before
    // the current ones are added. They must stay in the ascending order of the bars.
    GViewMomentList.Clear();
    for (const THisDataItem& bar : first.KLine->GetBars())
        GViewMomentList.Add(std::int32_t(bar.Date));
    second->SetData();
    first.Draw();
    second->Draw();
}

void TGraphHistoryMult::DrawDate()
{
    // The range test relies on the day, week and month periods standing next to each other in the
    // enum.
    if (Period >= THistoryPeriod::Day && Period <= THistoryPeriod::Month)
        DrawDayLineDate();
    else if (ZorControl::IsMinutePeriod(int(Period)))
        DrawMinuteLineDate();
}

void TGraphHistoryMult::DrawDayLineDate()
{
    DrawDateStrip(false);
}

void TGraphHistoryMult::DrawMinuteLineDate()
{
    DrawDateStrip(true);
}

// With a bottom edge of 500 the strip spans y 483 to 499, the lower value included and the upper
// one not. Left and right follow the plot area inside the margins.
void TGraphHistoryMult::PlaceRectDate()
{
    const std::int64_t bottom = ZorControl::BottomEdge(BoundsRect);
    RectDate = {ClampToInt(std::int64_t(BoundsRect.x()) + Margin[0]), ClampToInt(bottom - DateStripTop),
                ClampToInt(std::int64_t(ZorControl::RightEdge(BoundsRect)) - Margin[2]), ClampToInt(bottom - 1)};
}

void TGraphHistoryMult::DrawDateStrip(bool minuteBars)
{
    // Placed before the canvas check, so hit tests have a rectangle even when nothing can be
    // painted. DateLabels also reads RectDate.Right, so the placing has to come first.
    PlaceRectDate();
    if (!Canvas || Charts.empty())
        return;
    ZorControl::KLineFrame::DrawDateStrip(*Canvas, DateLabels(minuteBars), RectDate.Top,
                                          {.Text = ChartColor(QStringLiteral("Dates")),
                                           .Tick = ChartColor(QStringLiteral("Border"))});
}

// The bars stand where the first graph drew them: its wick x, measured from
// the grid's left margin (which is the graph's).
TDateStrip TGraphHistoryMult::DateLabels(bool minuteBars) const
{
    if (Charts.empty())
        return {};
    const TGraphHistory& first = *Charts.front();
    const TBaseKLine& series = *first.KLine;
    const int start = series.GetViewStartPos();
    const std::int64_t origin = std::int64_t(BoundsRect.x()) + Margin[0] + first.KLinePara() + 1;
    const int step = first.KLineStep();
    ZorControl::KLineFrame::TDateStripInput input;
    input.Bars = series.GetBars();
    input.ViewStartPos = start;
    input.ViewEndPos = series.GetViewEndPos();
    input.BarX = [origin, start, step](int bar) {
        // The step counts eighths of a pixel per bar, and the division comes after the
        // multiplication so rounding does not add up along the row. With a step of 20 and the view
        // starting at bar 100, bar 103 stands 60 / 8 = 7 pixels right of the origin; rounding each
        // bar first would give 6.
        return ClampToInt(origin + (std::int64_t(bar) - start) * step / 8);
    };
    input.MinuteBars = minuteBars;
    input.RightLimit = RectDate.Right;
    input.MinuteStartX = ClampToInt(std::int64_t(RectDate.Right) + MinuteLabelsStart);
    return ZorControl::KLineFrame::DateStripLabels(input);
}

void TGraphHistoryMult::DrawBorder()
{
    if (!Canvas)
        return;
    const int left = BoundsRect.x();
    const int top = BoundsRect.y();
    // Right and bottom grow by one pixel so the fill and frame cover the edge itself; the frame's
    // top also rises by one, above the filled area.
    const int right = ClampToInt(std::int64_t(ZorControl::RightEdge(BoundsRect)) + 1);
    const int bottom = ClampToInt(std::int64_t(ZorControl::BottomEdge(BoundsRect)) + 1);
    ZorControl::Canvas::FillRect(*Canvas, ZorControl::EdgeRect(left, top, right, bottom), ThemeBackground(0));
    ZorControl::Canvas::FrameRect(*Canvas, ZorControl::EdgeRect(left, ClampToInt(std::int64_t(top) - 1), right, bottom),
                                  ChartColor(QStringLiteral("Border")));
}

bool TGraphHistoryMult::PtInRectDate(int x, int y) const
{
    // A rectangle of no height means the strip was never placed, so no point can hit it.
    if (RectDate.Bottom == RectDate.Top)
        return false;
    // The slack shifts the hit zone up by 4 pixels instead of enlarging it: for a strip from 483
    // to 499, y from 479 to 494 hits and 495 no longer does.
    const std::int64_t below = std::int64_t(y) + DateStripHitSlack;
    return x >= RectDate.Left && x < RectDate.Right && below >= RectDate.Top && below < RectDate.Bottom;
}

// Asks the form to repaint just the strip's rectangle; without a drawing form nothing happens.
void TGraphHistoryMult::UpdateRectDate() const
{
    if (DrawingForm)
        DrawingForm->update(ZorControl::EdgeRect(RectDate.Left, RectDate.Top, RectDate.Right, RectDate.Bottom));
}

}  // namespace GraphKit
