#include "ZorControl/quote/intraday/sessions/detail/MinuteSlots.h"

#include "ZorShare100/AShareDay.h"

#include <algorithm>
#include <optional>

namespace ZorControl::MinuteSlots {

namespace {

int minuteOfDay(QTime time)
{
    return time.hour() * 60 + time.minute();
}

std::optional<QTime> momentTime(int moment, bool withSeconds)
{
    const int hour = moment / 10000;
    const int minute = moment % 10000 / 100;
    const int second = withSeconds ? moment % 100 : 0;
    const QTime time(hour, minute, second);
    if (moment < 0 || !time.isValid())
        return std::nullopt;
    return time;
}

}  // namespace

int TimeToOffset(QTime time)
{
    using namespace ZorShare100::AShareDay;
    const int m = minuteOfDay(time);
    // The chart's morning starts on slot 1, after the auction's slot 0.
    const bool morning = m >= MorningOpen && m <= MorningClose;
    return SlotOfMinute(m) + (morning ? 1 : 0);
}

int TimeToOffsetHK(QTime time)
{
    const int m = minuteOfDay(time);
    if (m >= 589 && m <= 599)
        return 0;
    if (m >= 600 && m <= 750)
        return m - 600;
    if (m >= 751 && m <= 755)
        return 150;
    if (m >= 756 && m <= 869)
        return 151;
    if (m >= 870 && m <= 960)
        return m - 870 + 151;
    return m >= 961 ? 241 : -1;
}

int JHJJTimeToOffset(QTime time)
{
    const int m = minuteOfDay(time);
    if (m >= 555 && m <= 564)
        return (m - 555) * 10 + time.second() / 6;
    return m >= 565 ? 100 : -1;
}

int MomentToOffset(int moment, TTimeCoorType coorType)
{
    const auto time = momentTime(moment, false);
    if (!time)
        return -1;
    return coorType == tctHK ? TimeToOffsetHK(*time) : TimeToOffset(*time);
}

int JHJJMomentToOffset(int moment)
{
    const auto time = momentTime(moment, true);
    return time ? JHJJTimeToOffset(*time) : -1;
}

bool InComperPriceTime(int moment)
{
    return moment >= 91501 && moment <= 92999;
}

QString OffStr(int offset, int slotCount, TTimeCoorType coorType, bool chinese)
{
    offset = std::max(0, std::min(offset, slotCount - 1));
    int hour = 0;
    int minute = 0;
    if (coorType == tctHK) {
        const int c = offset < 151 ? offset : offset - 1;
        hour = (offset < 151 ? 10 : 12) + c / 60;
        minute = c % 60;
    } else if (offset < 121) {
        const int k = offset % 60 + 30;
        hour = 9 + offset / 60 + k / 60;
        minute = k % 60;
    } else {
        const int c = offset - 1;
        hour = 11 + c / 60;
        minute = c % 60;
    }
    const QString hh = QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
    const QString mm = QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0'));
    return chinese ? hh + QStringLiteral("点") + mm + QStringLiteral("分") : hh + QLatin1Char(':') + mm;
}

}  // namespace ZorControl::MinuteSlots
