/*
 * Chooses the day bounds for the requested time axis and passes them to the shared slot arithmetic
 * of AShareDay, so mainland and Hong Kong charts differ here only in their bounds; a slot's label
 * is made by going from slot to clock minute to text.
 */
#include "ZorShare100/ChartDay.h"

#include "ZorShare100/detail/TwoDigits.h"

#include "classlib/DelphiFormat.h"

#include <algorithm>

namespace ZorShare100::ChartDay {

namespace {

const AShareDay::TDayBounds& boundsOf(TTimeCoorType coorType)
{
    return coorType == tctHK ? HongKongChartDay::Bounds : AShareDay::Bounds;
}

}  // namespace

int SlotOfMinute(int minute, TTimeCoorType coorType)
{
    return AShareDay::SlotOfMinute(boundsOf(coorType), minute);
}

int MinuteOfSlot(int slot, TTimeCoorType coorType)
{
    return AShareDay::MinuteOfSlot(boundsOf(coorType), slot);
}

std::optional<int> MinuteOfMoment(int moment)
{
    // 93015 splits into hour 9 and minute 30, which gives 570; the seconds are dropped without a
    // range check.
    const int hour = moment / 10000;
    const int minute = moment % 10000 / 100;
    if (moment < 0 || hour > 23 || minute > 59)
        return std::nullopt;
    return AShareDay::MinuteOf(hour, minute);
}

QString MinuteText(int minute, bool chinese)
{
    const QString hh = detail::twoDigits(minute / 60);
    const QString mm = detail::twoDigits(minute % 60);
    return chinese ? hh + QStringLiteral("点") + mm + QStringLiteral("分") : hh + u':' + mm;
}

QString SlotText(int slot, TTimeCoorType coorType, bool chinese)
{
    // MinuteOfSlot does not check its slot, so the clamp keeps the label inside the day: mainland
    // slot 300 is shown as slot 241, 15:00.
    return MinuteText(MinuteOfSlot(std::clamp(slot, 0, AShareDay::LastSlot), coorType), chinese);
}

}  // namespace ZorShare100::ChartDay
