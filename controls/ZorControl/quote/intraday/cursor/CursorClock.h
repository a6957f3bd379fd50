#pragma once

#include "ZorControl/quote/intraday/model/MinuteTypes.h"

// The slot of an hhmmss moment on the chart's time axis, -1 when it is no
// clock time. Kept apart from the chart's state: the chart's header names its
// overlay-slot count like the slots' namespace, so the two are not included together.
namespace ZorControl::MinuteCursor {

int MomentSlot(int moment, TTimeCoorType coorType);

}  // namespace ZorControl::MinuteCursor
