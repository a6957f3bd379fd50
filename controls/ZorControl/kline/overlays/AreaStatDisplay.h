#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/klinedata/KLineTypes.h"

class QPainter;

// The range statistic on the chart: the tinted selection, its result raised to
// the owner, and starting and ending a statistic.
namespace ZorControl {
struct TKLineChartState;
}

namespace ZorControl::KLineOverlays {

// The selection's tinted picture at its place and its frame (layouts with the K pane).
ZORCONTROL_EXPORT void DrawAreaStat(TKLineChartState& state, QPainter& canvas);
// Raises the result event of ScopeStatType; not for A+H securities while the
// mouse drags anything but the result box.
ZORCONTROL_EXPORT void DrawAreaStatResult(const TKLineChartState& state);
// Stores kind; sstNone also hides the selection. The switches are the ones
// GraphKit's K-line graph uses (ZorControl/kline/areastat/ScopeStatSwitches.h),
// here with no grid and a selection that showing leaves alone.
ZORCONTROL_EXPORT void SetScopeStatType(TKLineChartState& state, TScopeStatType kind);
// Starts a statistic of kind: a minute period becomes day; a running one is
// closed first (a stock-info start tells the owner to hide its result).
ZORCONTROL_EXPORT void CheckAreaStatInit(TKLineChartState& state, int index, TScopeStatType kind);
// Hides the selection and ends the statistic.
ZORCONTROL_EXPORT void CancelAreaStat(TKLineChartState& state);
// False cancels; true does nothing.
ZORCONTROL_EXPORT void SetShowAreaStat(TKLineChartState& state, bool value);
ZORCONTROL_EXPORT bool GetShowAreaStat(const TKLineChartState& state);
// Clamps pos into the window.
ZORCONTROL_EXPORT void CheckAreaStatRange(const TKLineChartState& state, int& pos);

}  // namespace ZorControl::KLineOverlays
