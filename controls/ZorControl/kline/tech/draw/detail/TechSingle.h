#pragma once

#include "ZorControl_export.h"

class QPainter;

// The single-indicator layout: the indicator of the parameter set named
// TechName drawn by its table row, the holding lines, DDX, DDY and DDZ alone,
// the special indicators, or the owner's OnDrawTech for names without a row.
namespace ZorControl {
class TTechPaneData;
struct TTechParamData;
}

namespace ZorControl::TechDraw {

struct TTechIndicator;

ZORCONTROL_EXPORT void DrawSingleLayout(QPainter& canvas, TTechPaneData& pane);
// The steps of a table row for an entry, and its MinIndiPos.
ZORCONTROL_EXPORT void DrawIndicatorRow(QPainter& canvas, TTechPaneData& pane, const TTechIndicator& indicator,
                                        const TTechParamData& entry);

}  // namespace ZorControl::TechDraw
