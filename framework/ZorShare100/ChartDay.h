#pragma once

#include "ZorShare100_export.h"

#include "ZorShare100/AShareDay.h"

#include <QString>

#include <cstdint>
#include <optional>

// The time axis of the intraday charts: 242 minute slots of the mainland day
// (AShareDay, 09:30 on slot 0) or of the Hong Kong day as the charts draw it
// for A+H securities (10:00 to 12:30 on slots 0 to 150, 14:30 to 16:00 on 151
// to 241). Both chart families (ZorControl's controls and GraphKit's graphs)
// map times to slots and label slots here. The data centres' own Hong Kong
// series (QuoteStore's HongKongSlots) is another day and lies elsewhere.
namespace ZorShare100 {

enum TTimeCoorType : std::uint8_t { tctMainland, tctHK };

namespace HongKongChartDay {

using AShareDay::MinuteOf;

// The whole lunch break falls on the afternoon's first slot.
inline constexpr AShareDay::TDayBounds Bounds{MinuteOf(9, 49),  MinuteOf(10, 0),  MinuteOf(12, 30), MinuteOf(12, 35),
                                              MinuteOf(12, 36), MinuteOf(14, 30), MinuteOf(16, 0)};

constexpr int SlotOfMinute(int minute)
{
    return AShareDay::SlotOfMinute(Bounds, minute);
}

static_assert(SlotOfMinute(Bounds.DayClose) == AShareDay::LastSlot);

}  // namespace HongKongChartDay

namespace ChartDay {

// The slot of a minute of the day (hour * 60 + minute); -1 outside the day.
ZORSHARE100_EXPORT int SlotOfMinute(int minute, TTimeCoorType coorType);
// The clock minute a slot of 0 and above stands for.
ZORSHARE100_EXPORT int MinuteOfSlot(int slot, TTimeCoorType coorType);
// The minute of the day of an hhmmss moment (seconds dropped); none when the
// moment is no clock time.
ZORSHARE100_EXPORT std::optional<int> MinuteOfMoment(int moment);
// A minute of the day as HHMM.
constexpr int HhmmOfMinute(int minute) { return minute / 60 * 100 + minute % 60; }
// A minute of the day as "HH:MM", or as "HH点MM分".
ZORSHARE100_EXPORT QString MinuteText(int minute, bool chinese);
// The clock text of a slot (held to 0..241).
ZORSHARE100_EXPORT QString SlotText(int slot, TTimeCoorType coorType, bool chinese);

}  // namespace ChartDay

}  // namespace ZorShare100
