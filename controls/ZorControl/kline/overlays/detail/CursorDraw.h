#pragma once

#include "ZorControl_export.h"

class QPainter;

// The cross cursor over the last full picture: exclusive-or lines on the back
// buffer and the read-out boxes, erased again before the next cursor is drawn.
namespace ZorControl {
struct TKLineChartState;
}

namespace ZorControl::KLineOverlays {

// Erases what the last cursor drawing left (EraseCursor), then draws the
// vertical line, the date box, the chip percentage box, the horizontal line
// and the price box for the cursor bar; canvas paints on state.BackBuffer.
// Draws nothing new without bars, off the window, on a bar dated 0 or with
// neither cursor flag set. After a cursor key (Cursor.KeyboardMoved) the
// horizontal line goes to the close of the cursor bar.
ZORCONTROL_EXPORT void DrawCursor(TKLineChartState& state, QPainter& canvas);
// Takes the last cursor drawing off the back buffer, in the reverse order of
// drawing, and forgets it; the picture is as it was before that drawing.
ZORCONTROL_EXPORT void EraseCursor(TKLineChartState& state);

}  // namespace ZorControl::KLineOverlays
