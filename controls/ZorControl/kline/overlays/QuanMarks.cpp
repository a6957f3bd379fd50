#include "ZorControl/kline/overlays/QuanMarks.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include <QPainter>
namespace ZorControl::KLineOverlays {
int QuanTriangleSize(int) { return 6; }
QString QuanTextMark() { return {}; }
std::vector<TQuanMark> QuanMarksOf(const TKLineChartState&) { return {}; }
void DrawQuan(const TKLineChartState&, QPainter&) {}
}
