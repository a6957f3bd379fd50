#include "ZorControl/kline/overlays/ChipDraw.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include <QPainter>
namespace ZorControl::KLineOverlays {
TChipWindow ChipWindowOf(const TKLineChartState&) { return {}; }
std::vector<TChipRun> ChipRuns(const TVolumeChip&, bool, float) { return {}; }
TChipTotals ChipTotalsOf(const TVolumeChip&, float) { return {}; }
void DrawChip(TKLineChartState&, QPainter&) {}
}
