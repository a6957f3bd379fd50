/*
 * Converts clock times to chart slots, and slots back to clock text, for the mainland day, the
 * Hong Kong day and the call auction. The QTime and hhmmss variants share the same slot rules; an
 * hhmmss moment that is no valid time converts to -1.
 */
#include "ZorControl/quote/intraday/sessions/detail/MinuteSlots.h"

#include "ZorShare100/ChartDay.h"

#include <algorithm>
#include <optional>

namespace ZorControl::MinuteSlots {

namespace {

int minuteOfDay(QTime time)
{
    return time.hour() * 60 + time.minute();
}

std::optional<QTime> momentTime(int moment)
{
    // 93015 splits into 9, 30 and 15.
    const QTime time(moment / 10000, moment % 10000 / 100, moment % 100);
    if (moment < 0 || !time.isValid())
        return std::nullopt;
    return time;
}

// This chart's morning starts on slot 1, after the auction's slot 0;
// GraphKit's graphs keep 09:30 on slot 0.
int mainlandSlot(int minute)
{
    using namespace ZorShare100::AShareDay;
    const bool morning = minute >= MorningOpen && minute <= MorningClose;
    return SlotOfMinute(minute) + (morning ? 1 : 0);
}

}  // namespace

int TimeToOffset(QTime time)
{
    return mainlandSlot(minuteOfDay(time));
}

int TimeToOffsetHK(QTime time)
{
    return ZorShare100::HongKongChartDay::SlotOfMinute(minuteOfDay(time));
}

int JHJJTimeToOffset(QTime time)
{
    using namespace ZorShare100::AShareDay;
    const int m = minuteOfDay(time);
    // Each slot covers six seconds, ten to a minute: 2 minutes 30 seconds after AuctionStart is 2
    // * 10 + 5 = 25. From AuctionEnd on the result stays at 100.
    if (m >= AuctionStart && m < AuctionEnd)
        return (m - AuctionStart) * 10 + time.second() / 6;
    return m >= AuctionEnd ? 100 : -1;
}

int MomentToOffset(int moment, TTimeCoorType coorType)
{
    const auto minute = ZorShare100::ChartDay::MinuteOfMoment(moment);
    if (!minute)
        return -1;
    return coorType == tctHK ? ZorShare100::HongKongChartDay::SlotOfMinute(*minute)
                             : mainlandSlot(*minute);
}

int JHJJMomentToOffset(int moment)
{
    const auto time = momentTime(moment);
    return time ? JHJJTimeToOffset(*time) : -1;
}

bool InComperPriceTime(int moment)
{
    // Both bounds are inclusive, so 09:15:00 and 09:30:00 themselves lie outside.
    return moment >= 91501 && moment <= 92999;
}

QString OffStr(int offset, int slotCount, TTimeCoorType coorType, bool chinese)
{
    using namespace ZorShare100::ChartDay;
    // The minimum is taken first, so a slotCount of 0 ends at slot 0 and not at -1.
    return MinuteText(MinuteOfSlot(std::max(0, std::min(offset, slotCount - 1)), coorType), chinese);
}

}  // namespace ZorControl::MinuteSlots
