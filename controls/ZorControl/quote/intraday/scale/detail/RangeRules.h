#pragma once

// The rules the price range and the volume scale of the intraday chart follow,
// shared by the ranges of the trading day, the call auction and the overlays.
// Values that are not numbers never enter a range. Used inside this folder only.
namespace ZorControl::RangeRules {

// value := max(value, candidate) and min(...), a NaN candidate ignored.
void Raise(float& value, double candidate);
void Lower(float& value, double candidate);
// The same, where a zero value has no range yet and takes the candidate.
void RaiseFromZero(float& value, double candidate);
void LowerFromZero(float& value, double candidate);

// The smallest price step of a market type.
double PriceTick(int marketType);
// Market types whose minute series carry the volume of each minute instead of a running total.
bool VolumesPerMinute(int marketType);

// The call auction's steps that have run at an hhmmss moment, at most `steps`.
int CallAuctionStepsRun(int moment, int steps);

// The price, previous close, high and low of a snapshot are all there.
bool SnapshotComplete(float price, float preClose, float high, float low);
// Widens top and bottom to lie symmetric around the previous close, high and low inside.
void CenterOnPreClose(float& top, float& bottom, float preClose, float high, float low);
// Widens the range to at least one percent of the previous close either way.
void EnsureOnePercent(float& top, float& bottom, float preClose);
// Widens the range to at least one tick per grid row and one percent either way.
void EnsureMinimumRange(float& top, float& bottom, float preClose, int rows, double tick);

}  // namespace ZorControl::RangeRules
