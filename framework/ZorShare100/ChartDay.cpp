#include "ZorShare100/ChartDay.h"

#include "classlib/DelphiFormat.h"

#include <algorithm>

namespace ZorShare100::ChartDay {

namespace {

QString twoDigits(int value)
{
    return classlib::formatFloat(u"00", value);
}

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
    const int hour = moment / 10000;
    const int minute = moment % 10000 / 100;
    if (moment < 0 || hour > 23 || minute > 59)
        return std::nullopt;
    return AShareDay::MinuteOf(hour, minute);
}

QString MinuteText(int minute, bool chinese)
{
    const QString hh = twoDigits(minute / 60);
    const QString mm = twoDigits(minute % 60);
    return chinese ? hh + QStringLiteral("点") + mm + QStringLiteral("分") : hh + u':' + mm;
}

QString SlotText(int slot, TTimeCoorType coorType, bool chinese)
{
    return MinuteText(MinuteOfSlot(std::clamp(slot, 0, AShareDay::LastSlot), coorType), chinese);
}

}  // namespace ZorShare100::ChartDay
