#pragma once

#include "GraphKit/newsgrids/DialogLooks.h"

namespace IntradayChartL2 {

// The dialogs look as the chart base's do.
using GraphKit::DialogFont;
using GraphKit::DialogThemeColor;
using GraphKit::NotifyPopupClosed;
using GraphKit::SetTextColor;
using GraphKit::SetThemeBackground;
using GraphKit::SetThemeTextColor;

}  // namespace IntradayChartL2
