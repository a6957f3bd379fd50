/*
 * Draws the selected range, raises its result events and hands the starting, changing and ending
 * of a statistic to the shared switches. Those reach the chart through a host adapter built over
 * the chart state for a single call, so nothing outlives the call except what is stored in state.
 * The selection's one Active flag answers for shown, started and visible alike.
 */
#include "ZorControl/kline/overlays/AreaStatDisplay.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/kline/areastat/ScopeStatSwitches.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"

#include <QPainter>

namespace ZorControl::KLineOverlays {

namespace {

// The K-line control's side of the range-statistics switches. The control
// keeps no statistics grid: the owner places one and shows and hides it.
class TChartScopeStatHost final : public IScopeStatHost {
public:
    explicit TChartScopeStatHost(TKLineChartState& state) : state_(state) {}

    // The control stores any int; one the shared periods do not name is none of them.
    ::THistoryPeriod Period() const override
    {
        // The range is tested before the cast, so a value below 0 or above hpMin60 turns into
        // Default.
        const THistoryPeriod period = state_.Data.GetPeriod();
        return period >= 0 && period <= hpMin60 ? ::THistoryPeriod(period) : ::THistoryPeriod::Default;
    }
    void SwitchPeriod(::THistoryPeriod period) override { state_.Data.SetPeriod(THistoryPeriod(period)); }
    void InvalidateGraph() override {}
    void FireShowScopeStat(bool visible) override
    {
        // Without a handler the request to show or hide is dropped.
        if (state_.OnShowScopeStat)
            state_.OnShowScopeStat(visible);
    }
    bool SelectionShown() const override { return state_.Data.AreaStat.Active; }
    bool SelectionStarted() const override { return state_.Data.AreaStat.Active; }
    // Also hides the selection, because started and shown are the same flag here.
    void ClearSelectionStart() override { state_.Data.AreaStat.Active = false; }
    void SetSelectionVisible(bool visible) override { state_.Data.AreaStat.Active = visible; }
    void ClearGridShown() override {}
    bool GridVisible() const override { return false; }
    void HideGrid() override {}

private:
    TKLineChartState& state_;
};

// The control's selection is its own to show: showing the statistic leaves it.
constexpr TScopeStatRules ChartScopeStatRules{.ShowingClearsSelectionStart = false};

// Runs step while host and switches are both alive, so the callers' lambdas may capture their
// arguments by reference. The switches get the address of ScopeStatType and so work on the chart's
// own kind.
template <typename Step>
void switchScopeStat(TKLineChartState& state, Step step)
{
    TChartScopeStatHost host(state);
    TScopeStatSwitches switches(host, ChartScopeStatRules, &state.ScopeStatType);
    step(switches);
}

}  // namespace

void DrawAreaStat(TKLineChartState& state, QPainter& canvas)
{
    TAreaStat& selection = state.Data.AreaStat;
    if (!state.HasKPane() || !selection.Active)
        return;
    const QRect bounds = EdgeRect(selection.GetBound(0), selection.GetBound(1), selection.GetBound(2),
                                  selection.GetBound(3));
    // A null picture is skipped, which leaves just the frame.
    const QImage& background = selection.GetBackground(state.BackBuffer);
    if (!background.isNull())
        canvas.drawImage(bounds.topLeft(), background);
    // Framed after the picture, which would otherwise cover the border.
    Canvas::FrameRect(canvas, bounds, state.Colors.Color_BoardColor);
}

void DrawAreaStatResult(const TKLineChartState& state)
{
    const bool draggingElsewhere = state.MouseDragMode != mdmNone && state.MouseDragMode != mdmAreaStatResult;
    if (draggingElsewhere && state.IsAHCode)
        return;
    // A kind whose handler is unset raises nothing: the second branch tests for its own kind, so
    // it does not stand in for a missing stock-info handler.
    if (state.ScopeStatType == sstStockInfo && state.OnDrawAreaStatResultEvent)
        state.OnDrawAreaStatResultEvent();
    else if (state.ScopeStatType == sstHugeBill && state.OnDrawScopeStatHugeBillResultEvent)
        state.OnDrawScopeStatHugeBillResultEvent();
}

void SetScopeStatType(TKLineChartState& state, TScopeStatType kind)
{
    switchScopeStat(state, [&](TScopeStatSwitches& switches) { switches.SetScopeStatType(kind); });
}

void CheckAreaStatInit(TKLineChartState& state, int index, TScopeStatType kind)
{
    switchScopeStat(state, [&](TScopeStatSwitches& switches) { switches.CheckAreaStatInit(index, kind); });
}

void CancelAreaStat(TKLineChartState& state)
{
    switchScopeStat(state, [](TScopeStatSwitches& switches) { switches.CancelAreaStat(); });
}

void SetShowAreaStat(TKLineChartState& state, bool value)
{
    switchScopeStat(state, [&](TScopeStatSwitches& switches) { switches.SetShowAreaStat(value); });
}

// Reads the flag directly, without host or switches, so a const state is enough.
bool GetShowAreaStat(const TKLineChartState& state)
{
    return state.Data.AreaStat.Active;
}

void CheckAreaStatRange(const TKLineChartState& state, int& pos)
{
    TScopeStatSwitches::CheckAreaStatRange(pos, state.Data.View.ViewStartPos, state.Data.View.ViewEndPos);
}

}  // namespace ZorControl::KLineOverlays
