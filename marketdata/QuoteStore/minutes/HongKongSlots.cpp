#include "QuoteStore/minutes/detail/HongKongSlots.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorShare100/TimeUtil.h"

namespace QuoteStore {

namespace {

constexpr int PreOpen = 560;       // 09:20
constexpr int Open = 570;          // 09:30
constexpr int MorningClose = 720;  // 12:00
constexpr int MiddayMark = 725;    // 12:05
constexpr int AfternoonOpen = 810; // 13:30
constexpr int Close = 960;         // 16:00
constexpr int MorningSlots = MorningClose - Open + 1;
// After the close the day's last value but one, as the servers count it.
constexpr int AfterCloseSlot = HKLastSlot - 1;

}  // namespace

int TimeToOffsetHK(QTime time)
{
    const int m = ZorShare100::TTimeUtil::MinuteOfDay(time);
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

int HKMomentToOffset(int moment)
{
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
