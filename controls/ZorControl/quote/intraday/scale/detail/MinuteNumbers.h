#pragma once

#include "ZorControl_export.h"

#include <QString>

// The number texts of the intraday chart's axes and labels; volumes are
// ZorShare100::TDigitUtils::FmtVolume.
namespace ZorControl::MinuteNumbers {

// Two decimals: "###0.00".
ZORCONTROL_EXPORT QString FmtPrice(double value);

}  // namespace ZorControl::MinuteNumbers
