#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/detail/Colors.h"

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
// The not-available picture over the lower pane.
ZORCONTROL_EXPORT void DrawTechNA(TMinuteData& chart, QPainter& canvas);
// The selected lower pane: its curves or the not-available picture, then its title strip.
ZORCONTROL_EXPORT void DrawLowerPane(TMinuteData& chart, QPainter& canvas);

}  // namespace ZorControl
