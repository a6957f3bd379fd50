#include "ZorControl/kline/overlays/CursorDraw.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include <QPainter>
namespace ZorControl::KLineOverlays {
void DrawCursor(TKLineChartState&, QPainter&) {}
void EraseCursor(TKLineChartState&) {}
}
