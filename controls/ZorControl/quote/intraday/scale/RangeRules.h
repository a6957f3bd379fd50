#pragma once

#include "ZorControl_export.h"

#include "sharedtypes/Structure.h"

#include <cmath>
#include <span>

// The rules the price range and the volume scale of the intraday charts follow
// (TMinuteVcl's and GraphKit's), shared by the ranges of the trading day, the
// call auction and the overlays. Values that are not numbers never enter a range.
namespace ZorControl::RangeRules {

// value := max(value, candidate) and min(...), a NaN candidate ignored.
// Inline: the ranges take every minute of every day shown through them.
inline void Raise(float& value, double candidate)
{
    if (candidate > value)
        value = float(candidate);
}
inline void Lower(float& value, double candidate)
{
    if (candidate < value)
        value = float(candidate);
}
// The same, where a zero value has no range yet and takes the candidate.
inline void RaiseFromZero(float& value, double candidate)
{
    if (value == 0 && !std::isnan(candidate))
        value = float(candidate);
    Raise(value, candidate);
}
inline void LowerFromZero(float& value, double candidate)
{
    if (value == 0 && !std::isnan(candidate))
        value = float(candidate);
    Lower(value, candidate);
}

// The smallest price step of a market type.
ZORCONTROL_EXPORT double PriceTick(int marketType);
// Market types whose minute series carry the volume of each minute instead of a running total.
ZORCONTROL_EXPORT bool VolumesPerMinute(int marketType);

// The call auction's steps that have run at an hhmmss moment, at most `steps`.
ZORCONTROL_EXPORT int CallAuctionStepsRun(int moment, int steps);

// The price, previous close, high and low of a snapshot are all there.
ZORCONTROL_EXPORT bool SnapshotComplete(float price, float preClose, float high, float low);
// Widens top and bottom to lie symmetric around the previous close, high and low inside.
ZORCONTROL_EXPORT void CenterOnPreClose(float& top, float& bottom, float preClose, float high, float low);
// Widens the range to at least one percent of the previous close either way.
ZORCONTROL_EXPORT void EnsureOnePercent(float& top, float& bottom, float preClose);
// Widens the range to one tick per grid row when it is narrower; true when it was.
ZORCONTROL_EXPORT bool EnsureTickRange(float& top, float& bottom, float preClose, int rows, double tick);
// Widens the range to at least one tick per grid row and one percent either way.
// (GraphKit's intraday graph takes the one-percent rule only when the tick rule
// did not apply.)
ZORCONTROL_EXPORT void EnsureMinimumRange(float& top, float& bottom, float preClose, int rows, double tick);

// The level-2 average sell and buy prices of the minutes widen the range; a
// zero average lowers nothing.
ZORCONTROL_EXPORT void WidenByAverages(float& top, float& bottom, std::span<const TL2RealMinInfo> minutes);

}  // namespace ZorControl::RangeRules
