/*
 * Turns clock moments into slot and step numbers by passing them to MinuteSlots with the axis
 * chosen here.
 */
#include "ZorControl/quote/intraday/lines/LineClock.h"

#include "ZorControl/quote/intraday/sessions/MinuteSlots.h"

namespace ZorControl {

int MinuteSlotOfMoment(int moment, bool hongKongAxis)
{
    return MinuteSlots::MomentToOffset(moment, hongKongAxis ? tctHK : tctMainland);
}

int CallAuctionStepsAt(int moment)
{
    return MinuteSlots::JHJJMomentToOffset(moment);
}

}  // namespace ZorControl
