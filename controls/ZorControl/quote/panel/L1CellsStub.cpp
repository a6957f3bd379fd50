// Placeholder bodies of the level-1 cell painter until the level-1 cells exist.
#include "ZorControl/quote/panel/PanelCells.h"

namespace ZorControl {

void TL1Cells::Draw(TL1Vcl&, int, QPainter&) {}
void TL1Cells::DrawBottomTab(TL1Vcl&, const QRect&, QPainter&) {}
void TL1Cells::DrawAccount(TL1Vcl&, const QRect&, QPainter&) {}

}  // namespace ZorControl
