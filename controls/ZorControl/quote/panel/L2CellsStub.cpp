// Placeholder bodies of the level-2 cell painter until the level-2 cells exist.
#include "ZorControl/quote/panel/PanelCells.h"

namespace ZorControl {

void TL2Cells::Draw(TL1Vcl&, int, QPainter&) {}
void TL2Cells::DrawNowRealTitle(TL1Vcl&, const QRect&, QPainter&) {}

}  // namespace ZorControl
