/*
 * Tracks which range statistic is on and tells the host chart what to clear, hide or repaint.
 * SetShowAreaStat(false) and CancelAreaStat end it through SetScopeStatType(sstNone), which also
 * hides the selection. CheckAreaStatInit and DropStatistic write the kind directly, so the
 * selection stays.
 */
#include "ZorControl/kline/areastat/ScopeStatSwitches.h"

#include <algorithm>

namespace ZorControl {

namespace {

// Relies on the order in which the periods are declared.
bool isMinutePeriod(::THistoryPeriod period)
{
    return period >= ::THistoryPeriod::Min5 && period <= ::THistoryPeriod::Min60;
}

}  // namespace

void TScopeStatSwitches::SetScopeStatType(TScopeStatType type)
{
    type_ = type;
    host_.ClearGridShown();
    if (type != sstNone)
        return;
    host_.SetSelectionVisible(false);
    if (host_.GridVisible())
        host_.HideGrid();
}

void TScopeStatSwitches::CheckAreaStatInit(int, TScopeStatType kind)
{
    if (isMinutePeriod(host_.Period()))
        host_.SwitchPeriod(::THistoryPeriod::Day);
    // The running statistic ends but its selection stays: the new one is
    // taken over the same bars.
    if (type_ != sstNone) {
        // Cleared before the host is called, so a handler that asks for the kind reads sstNone.
        type_ = sstNone;
        if (kind == sstStockInfo)
            host_.FireShowScopeStat(false);
        else if (host_.GridVisible())
            host_.InvalidateGraph();
    }
    type_ = kind;
}

void TScopeStatSwitches::SetShowAreaStat(bool show)
{
    if (show && !rules_.ShowingClearsSelectionStart)
        return;
    if (host_.SelectionStarted())
        host_.ClearSelectionStart();
    if (show)
        return;
    host_.ClearGridShown();
    SetScopeStatType(sstNone);
}

void TScopeStatSwitches::CancelAreaStat()
{
    host_.ClearSelectionStart();
    SetScopeStatType(sstNone);
    host_.ClearGridShown();
}

void TScopeStatSwitches::DropStatistic()
{
    if (host_.GridVisible())
        host_.HideGrid();
    type_ = sstNone;
}

void TScopeStatSwitches::CheckAreaStatRange(int& index, int viewStartPos, int viewEndPos)
{
    // The start is applied last, so it wins when the end lies before it: a view from 10 to 5 gives
    // 10.
    index = std::max(std::min(index, viewEndPos), viewStartPos);
}

}  // namespace ZorControl
