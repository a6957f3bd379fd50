#pragma once

// The A-share trading day: the clock minutes (hour * 60 + minute) that bound
// its sessions, and the minute slots of its intraday series. The series has
// 242 slots; the morning runs up to the noon slot, 13:00 falls on the
// afternoon slot and the close on the last one. Whether 09:30 takes slot 0 or
// slot 1 is up to each mapping.
namespace ZorShare100::AShareDay {

constexpr int MinuteOf(int hour, int minute)
{
    return hour * 60 + minute;
}

inline constexpr int AuctionStart = MinuteOf(9, 15);
inline constexpr int AuctionLock = MinuteOf(9, 20);  // orders can no longer be withdrawn
inline constexpr int AuctionEnd = MinuteOf(9, 25);
inline constexpr int MorningOpen = MinuteOf(9, 30);
inline constexpr int MorningClose = MinuteOf(11, 30);
inline constexpr int MorningGrace = MinuteOf(11, 35);  // late reports still belong to the morning
inline constexpr int AfternoonPreOpen = MinuteOf(12, 55);
inline constexpr int AfternoonOpen = MinuteOf(13, 0);
inline constexpr int DayClose = MinuteOf(15, 0);

inline constexpr int SlotCount = 242;
inline constexpr int LastSlot = SlotCount - 1;
inline constexpr int AfternoonSlot = 121;
inline constexpr int NoonSlot = AfternoonSlot - 1;

// The slot of a minute of the day with 09:30 on slot 0: the last minutes of
// the call auction fall on slot 0, late morning reports on the noon slot, the
// minutes before the afternoon open on the afternoon slot, and anything after
// the close on the last slot; -1 for the other minutes.
constexpr int SlotOfMinute(int minute)
{
    if (minute >= AuctionLock && minute < MorningOpen)
        return 0;
    if (minute >= MorningOpen && minute <= MorningClose)
        return minute - MorningOpen;
    if (minute > MorningClose && minute <= MorningGrace)
        return NoonSlot;
    if (minute >= AfternoonPreOpen && minute < AfternoonOpen)
        return AfternoonSlot;
    if (minute >= AfternoonOpen && minute <= DayClose)
        return minute - AfternoonOpen + AfternoonSlot;
    return minute > DayClose ? LastSlot : -1;
}

}  // namespace ZorShare100::AShareDay
