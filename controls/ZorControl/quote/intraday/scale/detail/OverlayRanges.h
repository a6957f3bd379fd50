#pragma once

#include "ZorControl_export.h"

// The ranges the axis labelling widens before it labels: the call auction's,
// the shared percentage scale of overlaid securities and the level-2 buy/sell
// average prices.
namespace ZorControl {

class TMinuteData;

// The percentage a range spans over gridNum rows around a previous close.
ZORCONTROL_EXPORT float CalcMaxRate(float top, float bottom, float preClose, int gridNum);
// Widens TopPrice and BottomPrice by the call auction's prices (the call-auction
// pane); false when the price range is empty afterwards and labelling stops.
ZORCONTROL_EXPORT bool ApplyCallAuctionRange(TMinuteData& chart);
// Gives the main security and every overlay one percentage scale (overlay mode).
ZORCONTROL_EXPORT void ApplyOverlayRanges(TMinuteData& chart);
// Widens the range by the level-2 buy and sell average prices (the buy/sell average pane).
ZORCONTROL_EXPORT void ApplyBuySellAverageRange(TMinuteData& chart);

}  // namespace ZorControl
