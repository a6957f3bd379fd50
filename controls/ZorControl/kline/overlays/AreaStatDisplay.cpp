#include "ZorControl/kline/overlays/AreaStatDisplay.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"

#include <QPainter>

#include <algorithm>

namespace ZorControl::KLineOverlays {

namespace {

void closeStatistic(TKLineChartState& state)
{
    state.Data.AreaStat.Active = false;
    state.ScopeStatType = sstNone;
}

}  // namespace

void DrawAreaStat(TKLineChartState& state, QPainter& canvas)
{
    TAreaStat& selection = state.Data.AreaStat;
    if (!state.HasKPane() || !selection.Active)
        return;
    const QRect bounds = EdgeRect(selection.GetBound(0), selection.GetBound(1), selection.GetBound(2),
                                  selection.GetBound(3));
    const QImage& background = selection.GetBackground(state.BackBuffer);
    if (!background.isNull())
        canvas.drawImage(bounds.topLeft(), background);
    Canvas::FrameRect(canvas, bounds, state.Colors.Color_BoardColor);
}

void DrawAreaStatResult(const TKLineChartState& state)
{
    const bool draggingElsewhere = state.MouseDragMode != mdmNone && state.MouseDragMode != mdmAreaStatResult;
    if (draggingElsewhere && state.IsAHCode)
        return;
    if (state.ScopeStatType == sstStockInfo && state.OnDrawAreaStatResultEvent)
        state.OnDrawAreaStatResultEvent();
    else if (state.ScopeStatType == sstHugeBill && state.OnDrawScopeStatHugeBillResultEvent)
        state.OnDrawScopeStatHugeBillResultEvent();
}

void CheckAreaStatInit(TKLineChartState& state, int /*index*/, TScopeStatType kind)
{
    if (IsMinutePeriod(state.Data.GetPeriod()))
        state.Data.SetPeriod(hpDay);
    // The running statistic ends but its selection stays: the new one is
    // taken over the same bars.
    if (state.ScopeStatType != sstNone) {
        state.ScopeStatType = sstNone;
        if (kind == sstStockInfo && state.OnShowScopeStat)
            state.OnShowScopeStat(false);
    }
    state.ScopeStatType = kind;
}

void CancelAreaStat(TKLineChartState& state)
{
    closeStatistic(state);
}

void SetShowAreaStat(TKLineChartState& state, bool value)
{
    if (!value)
        closeStatistic(state);
}

bool GetShowAreaStat(const TKLineChartState& state)
{
    return state.Data.AreaStat.Active;
}

void CheckAreaStatRange(const TKLineChartState& state, int& pos)
{
    const TKLineView& view = state.Data.View;
    pos = std::max(std::min(pos, view.ViewEndPos), view.ViewStartPos);
}

}  // namespace ZorControl::KLineOverlays
