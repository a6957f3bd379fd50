#pragma once

#include "ZorControl_export.h"

#include <cstdint>

class QPainter;

// The large-order indicators DDX, DDY (columns with three lines) and DDZ (a
// pair of lines joined by strokes), alone in the pane or in its thirds.
namespace ZorControl {
class TTechPaneData;
}

namespace ZorControl::TechDraw {

// Moves the range so that the zero line is m pixels below the top of an area
// of the given height, or 6 pixels above its bottom, when it would lie closer
// to that edge.
ZORCONTROL_EXPORT void FitZeroLine(TTechPaneData& pane, int height, int m);

// DDX or DDY filling the pane (over its whole height).
ZORCONTROL_EXPORT void DrawColumnsPane(QPainter& canvas, TTechPaneData& pane, std::int32_t firstDate);
// DDZ filling the pane: line 0 down-coloured, line 1 up-coloured, strokes from line 0 to line 1.
ZORCONTROL_EXPORT void DrawTracedPairPane(QPainter& canvas, const TTechPaneData& pane);

// One DDX or DDY third: range over line 0 for the columns, then over lines 1
// and up for the lines, then the Max and Min labels. origin is its top,
// height its drawing height.
ZORCONTROL_EXPORT void DrawColumnsThird(QPainter& canvas, TTechPaneData& pane, int origin, int height,
                                        std::int32_t firstDate);
// The DDZ third: line 1 down-coloured, line 0 up-coloured, a stroke at every
// pixel column both reach, then the Max and Min labels.
ZORCONTROL_EXPORT void DrawTracedPairThird(QPainter& canvas, const TTechPaneData& pane, int origin, int height);

}  // namespace ZorControl::TechDraw
