#pragma once

#include "ZorControl_export.h"

class QPainter;

// The level-2 layouts of the indicator pane: main force and retail in two
// halves, DDX, DDY and DDZ in three thirds. Each sub-pane sets the pane's
// TechName and values to its own as it goes and writes its title row through
// Hooks.DrawL2TitleRow.
namespace ZorControl {
class TTechPaneData;
}

namespace ZorControl::TechDraw {

ZORCONTROL_EXPORT void DrawMajorRetailLayout(QPainter& canvas, TTechPaneData& pane);
ZORCONTROL_EXPORT void DrawDDXYZLayout(QPainter& canvas, TTechPaneData& pane);

}  // namespace ZorControl::TechDraw
