#include "ZorControl/kline/overlays/AreaStatDisplay.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include <QPainter>
namespace ZorControl::KLineOverlays {
void DrawAreaStat(TKLineChartState&, QPainter&) {}
void DrawAreaStatResult(const TKLineChartState&) {}
void CheckAreaStatInit(TKLineChartState&, int, TScopeStatType) {}
void CancelAreaStat(TKLineChartState&) {}
void SetShowAreaStat(TKLineChartState&, bool) {}
bool GetShowAreaStat(const TKLineChartState&) { return false; }
void CheckAreaStatRange(const TKLineChartState&, int&) {}
}
