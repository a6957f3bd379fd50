#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/tech/draw/TechMarkFrame.h"
#include "ZorControl/kline/tech/draw/TechScale.h"

class QPainter;

// The primitives of the indicator pane on the bar scale, for the visible
// bars; nothing when Max <= Min or when the value set lacks a line they read.
namespace ZorControl {
class TTechPaneData;
}

namespace ZorControl::TechDraw {

// Candles from lines k..k+3 taken as open, high, low and close.
ZORCONTROL_EXPORT void DrawCandles(QPainter& canvas, const TTechPaneData& pane, int k);
// American bars from lines k+1..k+3 taken as high, low and close, coloured by the K-line bars.
ZORCONTROL_EXPORT void DrawBars(QPainter& canvas, const TTechPaneData& pane, int k);
// The stop-and-reverse dots of line 0 from max(ViewStartPos - 1, start) to ViewEndPos - 1.
ZORCONTROL_EXPORT void DrawDots(QPainter& canvas, const TTechPaneData& pane, int start);
// A hollow box from line 1 to line 2 and a filled one from line 2 to line 3 per bar.
ZORCONTROL_EXPORT void DrawBoxes(QPainter& canvas, const TTechPaneData& pane);

// The same marks for any frame and bar scale. A bar whose values include one
// that is not a finite number is left out.
ZORCONTROL_EXPORT void DrawCandles(QPainter& canvas, const TMarkFrame& frame, const TBarScale& scale, int k);
ZORCONTROL_EXPORT void DrawBars(QPainter& canvas, const TMarkFrame& frame, const TBarScale& scale, int k);
ZORCONTROL_EXPORT void DrawDots(QPainter& canvas, const TMarkFrame& frame, const TBarScale& scale, int start);
ZORCONTROL_EXPORT void DrawBoxes(QPainter& canvas, const TMarkFrame& frame, const TBarScale& scale);

}  // namespace ZorControl::TechDraw
