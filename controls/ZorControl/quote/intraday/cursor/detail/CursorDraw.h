#pragma once

#include "ZorControl_export.h"

class QPainter;

namespace ZorControl {
class TMinuteData;
}

namespace ZorControl::MinuteCursor {

// Draws the cross cursor into the back buffer by XOR: the lines last drawn
// are erased and the new ones drawn, so the picture outside the cursor stays
// as it was. Fills FFlyData from the slot under the cursor; after a key the
// cursor's y follows that slot's price. The widget fires its fly-data event after.
ZORCONTROL_EXPORT void DrawCursor(TMinuteData& chart, QPainter& canvas, bool withLabels);
// Takes the lines last drawn off the back buffer, before parts of the plot
// under them are painted anew; the next DrawCursor then only draws.
ZORCONTROL_EXPORT void EraseCursor(TMinuteData& chart);

}  // namespace ZorControl::MinuteCursor
