/*
 * Passes an hhmmss moment to the minute-slot functions' call-auction check and returns its answer.
 */
#include "ZorControl/quote/intraday/frame/CallAuctionClock.h"

#include "ZorControl/quote/intraday/sessions/MinuteSlots.h"

namespace ZorControl {

bool CallAuctionRunningAt(int moment)
{
    return MinuteSlots::InComperPriceTime(moment);
}

}  // namespace ZorControl
