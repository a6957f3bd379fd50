#include "ZorControl/kline/overlays/RedGreenMarks.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include <QPainter>
namespace ZorControl::KLineOverlays {
std::optional<QPoint> RedGreenMarkerPlace(const TKLineChartState&, qint64, TRedGreenType, QSize, const TExtremeLabels&) { return std::nullopt; }
void SetRedGreen(TKLineChartState&, QWidget&, const TRedGreenTriangleDynArray&) {}
void SetRedGreenFore(TKLineChartState&, QWidget&, const TRedGreenTriangle&, int) {}
void ClearRedGreen(TKLineChartState&, QWidget&) {}
void ResetPosition(TKLineChartState&, QPainter&) {}
void ResetPosition(TKLineChartState&) {}
}
