#include "ZorControl/kline/overlays/InfoMines.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include <QPainter>
namespace ZorControl::KLineOverlays {
void RefreshMineToData(TKLineChartState&, const THisData&) {}
void ClearMine(TKLineChartState&) {}
void SetMineInfo(TKLineChartState&, int, const QString&) {}
QString GetMineInfo(const TKLineChartState&, int) { return {}; }
TMineMatch IndexOfMine(const TKLineChartState&, const QString&) { return {}; }
TMineMatch IndexOfMine(const TKLineChartState&, const QString&, std::int64_t) { return {}; }
TMineMatch MineOfBar(const TKLineChartState&, int) { return {}; }
void CheckMine(TKLineChartState&, QPainter&, int) {}
int MineIndexOf(const TKLineChartState&, int, int) { return -1; }
std::int64_t MinuteBarDay(std::int64_t, std::int64_t) { return 0; }
}
