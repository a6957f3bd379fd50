/*
 * Maps a time of day to its session phase, its minute slot and the end of its five-minute bar, by
 * plain arithmetic on minutes since midnight. The session bounds below feed all of these, so slots
 * and phases move together when a bound changes.
 */
#include "DataServer/market/TradingSession.h"

#include <algorithm>
#include <array>
#include <utility>

namespace dataserver {
namespace {

constexpr int minuteOfDay(int hour, int minute)
{
    return hour * 60 + minute;
}

constexpr int morningOpen = minuteOfDay(9, 30);
constexpr int morningClose = minuteOfDay(11, 30);
constexpr int afternoonOpen = minuteOfDay(13, 0);
constexpr int afternoonClose = minuteOfDay(15, 0);
// 690 - 570 + 1 = 121: the morning counts both 09:30 and 11:30.
constexpr int afternoonFirstSlot = morningClose - morningOpen + 1;

// Expects a slot from 0 to 241 and does not check it; slot 242 would give 15:01.
int slotMinute(int slot)
{
    return slot < afternoonFirstSlot ? morningOpen + slot : afternoonOpen + slot - afternoonFirstSlot;
}

QTime timeOfMinute(int minute)
{
    return QTime(minute / 60, minute % 60);
}

}  // namespace

SessionPhase sessionPhaseAt(QTime time)
{
    static constexpr std::array<std::pair<int, SessionPhase>, 6> starts{{
        {minuteOfDay(9, 15), SessionPhase::CallAuction},
        {minuteOfDay(9, 25), SessionPhase::PreOpen},
        {morningOpen, SessionPhase::Morning},
        {morningClose, SessionPhase::LunchBreak},
        {afternoonOpen, SessionPhase::Afternoon},
        {afternoonClose, SessionPhase::Closed},
    }};
    const int minute = minuteOfDay(time.hour(), time.minute());
    SessionPhase phase = SessionPhase::BeforeOpen;
    // The last start reached wins, so the table must stay in ascending order.
    for (const auto& [start, startingPhase] : starts) {
        if (minute >= start)
            phase = startingPhase;
    }
    return phase;
}

QTime closingTime()
{
    return timeOfMinute(afternoonClose);
}

std::optional<int> minuteSlotAt(QTime time)
{
    const int minute = minuteOfDay(time.hour(), time.minute());
    if (minute < morningOpen)
        return std::nullopt;
    if (minute < afternoonOpen)
        return std::min(minute, morningClose) - morningOpen;
    return std::min(minute, afternoonClose) - afternoonOpen + afternoonFirstSlot;
}

QTime minuteSlotTime(int slot)
{
    return timeOfMinute(slotMinute(slot));
}

QTime fiveMinuteBarEnd(int slot)
{
    const int minute = slotMinute(slot);
    // Rounds up to a multiple of five: 09:31 is 571, and (571 + 4) / 5 * 5 = 575, or 09:35, which
    // itself stays 575. An opening minute is already a multiple and would end its own bar, hence
    // the separate + 5.
    return timeOfMinute(minute == morningOpen || minute == afternoonOpen ? minute + 5 : (minute + 4) / 5 * 5);
}

}  // namespace dataserver
