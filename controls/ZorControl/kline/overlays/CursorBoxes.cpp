#include "ZorControl/kline/overlays/CursorBoxes.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include <QPainter>
namespace ZorControl::KLineOverlays {
QString CursorDateText(std::int64_t, bool) { return {}; }
std::optional<TChipShareTexts> ChipShareTexts(float, float) { return std::nullopt; }
QRect DateBoxRect(const TKLineChartState&) { return {}; }
QRect PriceBoxRect(const TKLineChartState&) { return {}; }
TChipBoxPlace ChipBoxPlace(int, int, int) { return {}; }
}
