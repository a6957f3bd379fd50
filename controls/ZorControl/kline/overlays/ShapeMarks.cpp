#include "ZorControl/kline/overlays/ShapeMarks.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include <QPainter>
namespace ZorControl::KLineOverlays {
bool IsShapeShown(const TKLineChartState&, const TStockShapeDataItem&) { return false; }
QRect ShapeBoxOf(const TKLineChartState&, const TStockShapeDataItem&) { return {}; }
QRect PlaceDialyseLabel(int, const QRect&, int, int, const TLabelLimits&, const std::vector<QRect>&) { return {}; }
TSideLabel PlaceSideLabel(int, const QRect&, int, int, int) { return {}; }
void DrawKShape(TKLineChartState&, QPainter&) {}
void DrawKShapeAlert(const TKLineChartState&, QPainter&) {}
void DrawAlert(const TKLineChartState&, QPainter&) {}
}
