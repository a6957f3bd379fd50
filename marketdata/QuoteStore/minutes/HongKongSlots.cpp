/*
 * Converts between Hong Kong clock time and the slot numbers of a day's minute series. The morning
 * fills slots 0 to 150 and the afternoon goes on from 151, so the midday break takes up no slots.
 * Clock times and packed moments are both brought to minutes since midnight before HKSlotOfMinute
 * places them.
 */
#include "QuoteStore/minutes/detail/HongKongSlots.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorShare100/TimeUtil.h"

#include <algorithm>

namespace QuoteStore {

namespace {

constexpr int PreOpen = 560;       // 09:20
constexpr int Open = 570;          // 09:30
constexpr int MorningClose = 720;  // 12:00
constexpr int MiddayMark = 725;    // 12:05
constexpr int AfternoonOpen = 810; // 13:30
constexpr int Close = 960;         // 16:00
// Both ends count: 720 - 570 + 1 = 151 slots, so 12:00 is slot 150.
constexpr int MorningSlots = MorningClose - Open + 1;
// After the close the day's last value but one, as the servers count it.
constexpr int AfterCloseSlot = HKLastSlot - 1;

}  // namespace

// 12:05 still gives slot 150, 12:06 already gives 151, the slot of 13:30, and 16:00 gives 960 -
// 810 + 151 = 301. Before 09:20 the result is -1.
int HKSlotOfMinute(int m)
{
    if (m < PreOpen)
        return -1;
    if (m < Open)
        return 0;
    if (m <= MorningClose)
        return m - Open;
    if (m <= MiddayMark)
        return MorningSlots - 1;
    if (m < AfternoonOpen)
        return MorningSlots;
    if (m <= Close)
        return m - AfternoonOpen + MorningSlots;
    return AfterCloseSlot;
}

// Not a full inverse: 09:20 has slot 0, which reads back as 09:30.
int HKMinuteOfSlot(int slot)
{
    slot = std::clamp(slot, 0, HKLastSlot);
    return slot < MorningSlots ? Open + slot : AfternoonOpen + slot - MorningSlots;
}

int TimeToOffsetHK(QTime time)
{
    return HKSlotOfMinute(ZorShare100::TTimeUtil::MinuteOfDay(time));
}

int HKMomentToOffset(int moment)
{
    // 93015 splits into 9, 30 and 15 and so ends in slot 0.
    const QTime time(moment / 10000, moment % 10000 / 100, moment % 100);
    if (moment < 0 || !time.isValid()) {
        ZorPlugInterface::ReportGuardedError(QStringLiteral("QuoteStore"), QStringLiteral("QuoteStoreUnit"),
                                             QStringLiteral("HKMomentToOffset"),
                                             QStringLiteral("no time of day: %1").arg(moment));
        return -1;
    }
    return TimeToOffsetHK(time);
}

}  // namespace QuoteStore
