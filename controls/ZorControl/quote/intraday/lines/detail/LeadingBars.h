#pragma once

#include "ZorControl_export.h"

#include <span>
#include <vector>

class QPainter;

// The leading bars of an index: red and green bars around the previous-close
// line that show how fast the smoothed index moves from minute to minute.
namespace ZorControl {

class TMinuteData;

// Moving sums of `period` values, from values[start + period - 1] to values[last],
// divided by the period into result; nothing when the range is too short.
ZORCONTROL_EXPORT void CalcPMA(std::span<const float> values, std::span<float> result, int last, int start,
                               int period);
// The bar of every slot of the index series: 0 for none.
ZORCONTROL_EXPORT std::vector<float> LeadingBarValues(const TMinuteData& chart);
ZORCONTROL_EXPORT void DrawLingXian(TMinuteData& chart, QPainter& canvas);

}  // namespace ZorControl
