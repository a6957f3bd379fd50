#pragma once

#include "GraphKit_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <cstdint>

class QPainter;

// The marks of the K-line graph's indicator area. Zero lines, colour sticks,
// candles, American bars, stop-and-reverse circles and TWR boxes are drawn by
// ZorControl's indicator-pane routines on this area's frame and scales; the
// plain and linkage lines by its line polygon. The upside-down WR line, the
// DDX lines and bars and the DDZ band are this area's own. The lines, sticks
// and DDX bars clamp a value that is not a finite number like any other, NaN
// to the minimum (TOddValues::Clamp; ZorControl's own pane skips them); a
// plain or linkage line holds a later NaN at the previous height as it holds
// a zero. The bar marks (candles, bars, circles, boxes) leave such a bar out.
namespace GraphKit {

struct TTechPaneContext;

// Line k from bar `from` on the area's top, zeros (and NaN) after the first
// point at the previous point's height.
GRAPHKIT_EXPORT void DrawPlainLine(QPainter& canvas, const TTechPaneContext& pane, int k, int from,
                                   ZorControl::TColor color, bool dotted = false);
// As the plain line, two pixels lower.
GRAPHKIT_EXPORT void DrawLinkageLine(QPainter& canvas, const TTechPaneContext& pane, int k, int from,
                                     ZorControl::TColor color);
// Line k upside down (the maximum at the bottom edge) in the colour of
// "Tech[k]"; zeros drawn at 0.
GRAPHKIT_EXPORT void DrawWRLine(QPainter& canvas, const TTechPaneContext& pane, int k, int from, bool dotted = false);
// Only when the range spans 0: across the area at the y of 0.
GRAPHKIT_EXPORT void DrawTechZeroLine(QPainter& canvas, const TTechPaneContext& pane, ZorControl::TColor color);
GRAPHKIT_EXPORT void DrawColourSticks(QPainter& canvas, const TTechPaneContext& pane, int k, int from);
GRAPHKIT_EXPORT void DrawTechCandles(QPainter& canvas, const TTechPaneContext& pane, int base);
GRAPHKIT_EXPORT void DrawAmericanBars(QPainter& canvas, const TTechPaneContext& pane, int base);
GRAPHKIT_EXPORT void DrawSARCircles(QPainter& canvas, const TTechPaneContext& pane, int from);
GRAPHKIT_EXPORT void DrawTWRBoxes(QPainter& canvas, const TTechPaneContext& pane);

// Line k from bar `from` on base: the pen keeps the height of the first bar
// until the line's first value that is not 0, then follows the values.
GRAPHKIT_EXPORT void DrawDDXLine(QPainter& canvas, const TTechPaneContext& pane, int k, int from, int base);
// The bars of line 0 in a 24-pixel strip whose zero level lies 12 pixels below
// base; after the first, bars dated before firstDate are skipped (negative:
// none).
GRAPHKIT_EXPORT void DrawDDXBars(QPainter& canvas, const TTechPaneContext& pane, int base, std::int32_t firstDate);
// Line 0 in PriceDown and line 1 in PriceUp, joined per pixel column by a
// stroke in the colour of the upper line.
GRAPHKIT_EXPORT void DrawDDZBand(QPainter& canvas, const TTechPaneContext& pane, int base);

}  // namespace GraphKit
