#include "ZorControl/quote/intraday/scale/OverlayRanges.h"

#include "ZorControl/quote/intraday/model/MinuteData.h"

namespace ZorControl {

float CalcMaxRate(float, float, float, int)
{
    return 0;
}

bool ApplyCallAuctionRange(TMinuteData&)
{
    return true;
}

void ApplyOverlayRanges(TMinuteData&) {}

void ApplyBuySellAverageRange(TMinuteData&) {}

}  // namespace ZorControl
