#pragma once

#include "ZorControl_export.h"

#include <span>
#include <vector>

class QPainter;

// The leading bars of an index: red and green bars around the previous-close
// line that show how fast the smoothed index moves from minute to minute.
namespace ZorControl {

class TMinuteData;

// The bar of every slot of the index series: 0 for none.
ZORCONTROL_EXPORT std::vector<float> LeadingBarValues(const TMinuteData& chart);
ZORCONTROL_EXPORT void DrawLingXian(TMinuteData& chart, QPainter& canvas);

}  // namespace ZorControl
