#pragma once

#include "ZorControl_export.h"

// What a redraw derives from the chart's inputs before it draws: the last slot
// to draw, the price range and the per-minute volumes.
namespace ZorControl {

class TMinuteData;

// LastOffset, TopPrice/BottomPrice, FVolumes and FMaxVolume (and the multi-day
// prices and volumes) from the inputs. Repairs the slot-0 minute series in place:
// a cumulative volume below the one before takes that one.
ZORCONTROL_EXPORT void SetData(TMinuteData& chart);

// The range and volumes of a stock (from the stock inputs) and of an index
// (from the index inputs); both widen the TopPrice and BottomPrice they find.
ZORCONTROL_EXPORT void GetStockMaxMin(TMinuteData& chart);
ZORCONTROL_EXPORT void GetIndexMaxMin(TMinuteData& chart);

}  // namespace ZorControl
