#pragma once

#include "ZorControl_export.h"

#include "ZorControl/quote/intraday/model/MinuteTypes.h"

#include <QString>
#include <QTime>

// Clock times and hhmmss moments as minute slots of the intraday chart, and
// the clock texts of slots. Seconds count only in the call auction's
// six-second steps.
namespace ZorControl::MinuteSlots {

// The mainland slot of a clock time (0 .. 241), -1 outside the trading day.
ZORCONTROL_EXPORT int TimeToOffset(QTime time);
// The Hong Kong slot of a clock time (0 .. 241), -1 outside the trading day.
ZORCONTROL_EXPORT int TimeToOffsetHK(QTime time);
// The call-auction step of a clock time: 0 .. 99 from 09:15, 100 from 09:25, -1 before.
ZORCONTROL_EXPORT int JHJJTimeToOffset(QTime time);
// The same for hhmmss moments; -1 when the moment is no clock time.
ZORCONTROL_EXPORT int MomentToOffset(int moment, TTimeCoorType coorType);
ZORCONTROL_EXPORT int JHJJMomentToOffset(int moment);
// True while the call auction runs: 09:15:01 to 09:29:59.
ZORCONTROL_EXPORT bool InComperPriceTime(int moment);
// The clock text of a slot, kept within the session's slotCount: "HH:MM", or "HH点MM分".
ZORCONTROL_EXPORT QString OffStr(int offset, int slotCount, TTimeCoorType coorType, bool chinese);

}  // namespace ZorControl::MinuteSlots
