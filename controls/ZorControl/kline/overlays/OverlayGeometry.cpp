#include "ZorControl/kline/overlays/OverlayGeometry.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include <QPainter>
namespace ZorControl::KLineOverlays {
bool HasPriceScale(const TKLineChartState&) { return false; }
int PriceY(const TKLineChartState&, double) { return 0; }
int PriceYFromBottom(const TKLineChartState&, double) { return 0; }
bool HasWindow(const TKLineChartState&) { return false; }
int WindowBarOf(const TKLineChartState&, std::int64_t) { return -1; }
bool AreaStatShown(const TKLineChartState&) { return false; }
}
