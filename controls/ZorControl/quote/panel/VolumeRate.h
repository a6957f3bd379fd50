#pragma once

#include "ZorControl_export.h"

namespace ZorControl {

// Shares in one hand, the divisor that turns a volume into hands, by market
// type: 10 for 3; 1 for 4, 7, 13, 14 and 15; 100 for all others.
ZORCONTROL_EXPORT int VolumeRateOfMarketType(int marketType);

}  // namespace ZorControl
