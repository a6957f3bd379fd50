/*
 * Passes the moment and axis type on unchanged, so callers need not include the slots' header.
 */
#include "ZorControl/quote/intraday/cursor/CursorClock.h"

#include "ZorControl/quote/intraday/sessions/MinuteSlots.h"

namespace ZorControl::MinuteCursor {

int MomentSlot(int moment, TTimeCoorType coorType)
{
    return MinuteSlots::MomentToOffset(moment, coorType);
}

}  // namespace ZorControl::MinuteCursor
