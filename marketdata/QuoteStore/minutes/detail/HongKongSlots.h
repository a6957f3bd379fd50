#pragma once

#include "QuoteStore_export.h"

#include <QTime>

// The minute slots of the Hong Kong trading day: 09:20 to 09:29 fold into the
// first slot, 09:30 to 12:00 are slots 0 to 150, the lunch break stays on 150
// and then 151, 13:30 to 16:00 are slots 151 to 301. The day has 302 values.
namespace QuoteStore {

inline constexpr int HKDaySlots = 302;
inline constexpr int HKLastSlot = HKDaySlots - 1;

// The slot of a minute of the day (hour * 60 + minute); -1 before 09:20, 300 after 16:00.
QUOTESTORE_EXPORT int HKSlotOfMinute(int minute);
// The minute of the day of a slot held to 0..HKLastSlot.
QUOTESTORE_EXPORT int HKMinuteOfSlot(int slot);
// The slot of a time of day (seconds ignored).
QUOTESTORE_EXPORT int TimeToOffsetHK(QTime time);
// The same for an hhmmss moment; -1 (logged) for a moment that is no time of day.
QUOTESTORE_EXPORT int HKMomentToOffset(int moment);

}  // namespace QuoteStore
