#pragma once

// The multi-day part of the price range: each shown day's prices and volumes
// into the chart's per-day arrays, widening the range and the volume scale.
// Used by the price range only.
namespace ZorControl {

class TMinuteData;

namespace DayRanges {

// Every day's arrays zeroed, sized to the session's slots plus OffSet.
void ResetDaySeries(TMinuteData& chart);
void TakeStockDays(TMinuteData& chart);
void TakeIndexDays(TMinuteData& chart);

}  // namespace DayRanges
}  // namespace ZorControl
