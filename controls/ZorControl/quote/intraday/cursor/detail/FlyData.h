#pragma once

#include "ZorControl_export.h"

#include "ZorControl/quote/intraday/cursor/CursorPosition.h"

// The values under the cursor (FFlyData) that the page shows in its data box.
namespace ZorControl::MinuteCursor {

// One day: the slot of the main security's series; nothing past its end.
ZORCONTROL_EXPORT void SetFlyData(TMinuteData& chart, int day, int slot);
// Several days: the slot of the day's series, the day's last item past its end.
ZORCONTROL_EXPORT void SetMultFlyData(TMinuteData& chart, int day, int slot);
// The one the chart's day count calls for.
ZORCONTROL_EXPORT void FillFlyData(TMinuteData& chart, TCursorSlot at);

// The price of the slot under the cursor, 0 where there is none.
ZORCONTROL_EXPORT float CursorPrice(const TMinuteData& chart, TCursorSlot at);

}  // namespace ZorControl::MinuteCursor
