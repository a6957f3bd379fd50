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

// The clock minutes that bound a trading day of 242 chart slots: the
// mainland day here, the Hong Kong day of the charts in ChartDay.h.
struct TDayBounds {
    int PreOpen;           // from here the minutes before the open fall on slot 0
    int MorningOpen;       // slot 0
    int MorningClose;      // the noon slot
    int MorningGrace;      // late morning reports still fall on the noon slot
    int AfternoonPreOpen;  // from here the minutes before the afternoon open fall on its slot
    int AfternoonOpen;
    int DayClose;          // the last slot, with every minute after it

    constexpr int NoonSlotOf() const { return MorningClose - MorningOpen; }
};

inline constexpr TDayBounds Bounds{AuctionLock,      MorningOpen,   MorningClose, MorningGrace,
                                   AfternoonPreOpen, AfternoonOpen, DayClose};

// The slot of a minute of the day; -1 for a minute outside the day.
constexpr int SlotOfMinute(const TDayBounds& day, int minute)
{
    const int noon = day.NoonSlotOf();
    if (minute >= day.PreOpen && minute < day.MorningOpen)
        return 0;
    if (minute >= day.MorningOpen && minute <= day.MorningClose)
        return minute - day.MorningOpen;
    if (minute > day.MorningClose && minute <= day.MorningGrace)
        return noon;
    if (minute >= day.AfternoonPreOpen && minute < day.AfternoonOpen)
        return noon + 1;
    if (minute >= day.AfternoonOpen && minute <= day.DayClose)
        return minute - day.AfternoonOpen + noon + 1;
    return minute > day.DayClose ? LastSlot : -1;
}

// The clock minute a slot of 0 and above stands for.
constexpr int MinuteOfSlot(const TDayBounds& day, int slot)
{
    const int noon = day.NoonSlotOf();
    return slot <= noon ? day.MorningOpen + slot : day.AfternoonOpen + slot - noon - 1;
}

// The mainland slot of a minute with 09:30 on slot 0: the last minutes of
// the call auction fall on slot 0, late morning reports on the noon slot, the
// minutes before the afternoon open on the afternoon slot, and anything after
// the close on the last slot; -1 for the other minutes.
constexpr int SlotOfMinute(int minute)
{
    return SlotOfMinute(Bounds, minute);
}

static_assert(Bounds.NoonSlotOf() == NoonSlot && SlotOfMinute(DayClose) == LastSlot);

}  // namespace ZorShare100::AShareDay
