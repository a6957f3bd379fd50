#pragma once

#include "ZorControl_export.h"

#include <QString>

// The number texts of the intraday chart's axes and labels.
namespace ZorControl::MinuteNumbers {

// Two decimals: "###0.00".
ZORCONTROL_EXPORT QString FmtPrice(double value);
// Whole numbers, in 万 above 100,000 and in 亿 above 1e9 (either sign).
ZORCONTROL_EXPORT QString FmtVolume(double value);

}  // namespace ZorControl::MinuteNumbers
