#pragma once

#include "dataserver_export.h"

#include <QTime>

#include <optional>

namespace dataserver {

// The phases of a trading day on the Shanghai and Shenzhen exchanges, China time.
// Each phase starts at its first moment and ends just before the next one's.
enum class SessionPhase {
    BeforeOpen,   // until 09:15
    CallAuction,  // 09:15
    PreOpen,      // 09:25
    Morning,      // 09:30
    LunchBreak,   // 11:30
    Afternoon,    // 13:00
    Closed,       // 15:00, and all day on a day without trading
};

DATASERVER_EXPORT SessionPhase sessionPhaseAt(QTime time);
// 15:00, when the afternoon session and the trading day close.
DATASERVER_EXPORT QTime closingTime();

// A trading day has 242 minute slots: 0 is 09:30, 120 is 11:30, 121 is 13:00 and
// 241 is 15:00; seconds do not count. The lunch break stays on slot 120 and the
// time after the close on slot 241; before 09:30 there is no slot.
inline constexpr int minuteSlotCount = 242;
DATASERVER_EXPORT std::optional<int> minuteSlotAt(QTime time);
// The time of day a minute slot stands for: 09:30 to 11:30 for slots 0 to
// 120, 13:00 to 15:00 for 121 to 241.
DATASERVER_EXPORT QTime minuteSlotTime(int slot);
// The minute that ends the five-minute bar a slot counts in: 09:35 to 11:30
// and 13:05 to 15:00; the opening minute of each session belongs to its
// first bar.
DATASERVER_EXPORT QTime fiveMinuteBarEnd(int slot);

}  // namespace dataserver
