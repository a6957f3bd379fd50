#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QRect>

#include <vector>

class QPainter;

// The curves of the lower panes and the picture shown when a pane's data is not available.
namespace ZorControl {

class TMinuteData;

// A curve over the day's slots: lines (or bars from the base when !asLine) up
// from the bottom (upward) or down from the top, scaled to max (fixedMax) or to
// the largest value. A first value of 0 and a 0 at the last index are skipped.
ZORCONTROL_EXPORT void DrawSamples(const TMinuteData& chart, QPainter& canvas, const QRect& rect,
                                   const std::vector<float>& values, float max, bool fixedMax, bool upward, bool asLine,
                                   TColor color);
// A line of counts up from the rectangle's bottom, value * scale pixels high.
ZORCONTROL_EXPORT void DrawUpDownSamples(const TMinuteData& chart, QPainter& canvas, const QRect& rect,
                                         const std::vector<float>& values, TColor color, double scale);
// The same curves over `parts` slots across the rectangle, for charts without
// a TMinuteData (GraphKit's intraday graph draws its tab curves with them).
ZORCONTROL_EXPORT void DrawSampleCurve(QPainter& canvas, const QRect& rect, const std::vector<float>& values, int parts,
                                       float max, bool fixedMax, bool upward, bool asLine, TColor color);
ZORCONTROL_EXPORT void DrawUpDownCurve(QPainter& canvas, const QRect& rect, const std::vector<float>& values, int parts,
                                       TColor color, double scale);
// Advances and declines per slot: their difference as bars from the zero line
// at y `zero`, then both counts as lines above it, upDownMax at the top.
struct TUpDownColors {
    TColor up = 0;
    TColor down = 0;
};
ZORCONTROL_EXPORT void DrawUpDownCounts(QPainter& canvas, const QRect& area, const std::vector<float>& ups,
                                        const std::vector<float>& downs, int parts, int upDownMax, int zero,
                                        TUpDownColors colors);
// A zero after the first value takes the value before it.
ZORCONTROL_EXPORT void CarryOverZeros(std::vector<float>& values);
// The not-available picture over the lower pane.
ZORCONTROL_EXPORT void DrawTechNA(TMinuteData& chart, QPainter& canvas);
// The selected lower pane: its curves or the not-available picture, then its title strip.
ZORCONTROL_EXPORT void DrawLowerPane(TMinuteData& chart, QPainter& canvas);

}  // namespace ZorControl
