/*
 * Converts between calendar dates, clock times and their integer forms, and maps clock times to
 * chart slots and back. Integer dates pass through TDateDate before any day arithmetic, so month
 * ends and leap years are left to QDate, and LongwordDate packs the result again. Slot lookups
 * reduce a time to its minute of the day and compare that with the session limits of AShareDay.
 * TMarketState answers similar questions for the current China clock. Weekends are recognised
 * throughout, but holidays are not.
 */
#include "ZorShare100/TimeUtil.h"

#include "ZorShare100/AShareDay.h"
#include "ZorShare100/ChartDay.h"
#include "ZorShare100/detail/TwoDigits.h"

#include "classlib/ChinaClock.h"
#include "classlib/DelphiFormat.h"

#include <algorithm>
#include <cstdlib>

namespace ZorShare100 {
namespace {

constexpr int firstLongwordDate = 19000101;
constexpr int lastLongwordDate = 20991231;
// Stands for "no date": TDateDate returns it for values out of range and TDateCStr shows it as
// "-", so a real 1900-01-01 looks the same.
const QDate emptyDate(1900, 1, 1);

// The level-2 series: the call auction minute by minute on slots 0 to 10,
// then the trading minutes after 09:30 and 13:00, the close on slot 250.
namespace L2 {
using namespace AShareDay;
constexpr int amFirst = MorningOpen + 1;
constexpr int pmFirst = AfternoonOpen + 1;
constexpr int closeGrace = DayClose + 15;
constexpr int lastSlot = 250;
}  // namespace L2

// Weekdays among the Julian days before `julianDay` (Julian day 0 is a Monday).
qint64 weekdaysBefore(qint64 julianDay)
{
    const qint64 weeks = julianDay / 7;
    // The days left over after whole weeks count up to Friday. For 13 days that is 5 + min(6, 5) =
    // 10. The argument must not be negative.
    return weeks * 5 + std::min<qint64>(julianDay % 7, 5);
}

int weekdaysStrictlyBetween(QDate first, QDate second)
{
    if (second.toJulianDay() <= first.toJulianDay() + 1)
        return 0;
    // The count starts on the day after first and stops before second, so neither end is included.
    // Monday to the next Monday gives 4, Friday to the next Monday 0.
    return static_cast<int>(weekdaysBefore(second.toJulianDay()) - weekdaysBefore(first.toJulianDay() + 1));
}

bool isWeekendDay(QDate date)
{
    return date.dayOfWeek() >= Qt::Saturday;
}

QTime hourMinuteOfMoment(int moment)
{
    // Seconds are dropped without a check. The hour is not wrapped, so 96100 (minute 61) or 250000
    // gives an invalid QTime, which the callers turn into -1.
    return QTime(moment / 10000, (moment % 10000) / 100);
}

}  // namespace

// ---- Dates ----------------------------------------------------------------------

int TTimeUtil::LongwordDate(QDate date)
{
    return date.isValid() ? date.year() * 10000 + date.month() * 100 + date.day() : 0;
}

bool TTimeUtil::IsLongwordDate(int longwordDate)
{
    // The range test alone would accept impossible days; QDate rejects 20230229.
    return longwordDate >= firstLongwordDate && longwordDate <= lastLongwordDate &&
           QDate(longwordDate / 10000, longwordDate / 100 % 100, longwordDate % 100).isValid();
}

QDate TTimeUtil::TDateDate(int longwordDate)
{
    if (longwordDate < firstLongwordDate || longwordDate > lastLongwordDate)
        return emptyDate;
    const QDate date(longwordDate / 10000, longwordDate / 100 % 100, longwordDate % 100);
    if (!date.isValid())
        throw classlib::ConvertError("Invalid argument to date encode: " + std::to_string(longwordDate));
    return date;
}

QString TTimeUtil::TDateCStr(QDate date)
{
    if (date == emptyDate)
        return QStringLiteral("-");
    // Only the year is padded: 2024-03-05 becomes "2024年3月5日".
    return classlib::format(u"%4s年%d月%d日",
                            {classlib::formatFloat(u"0000", date.year()), date.month(), date.day()});
}

QString TTimeUtil::TDateStr(QDate date, QChar separator)
{
    return classlib::format(u"%4s%1s%2s%1s%2s",
                            {classlib::formatFloat(u"0000", date.year()), QString(separator),
                             detail::twoDigits(date.month()), QString(separator), detail::twoDigits(date.day())});
}

qint64 TTimeUtil::DaysBetween(const QDateTime& first, const QDateTime& second)
{
    // Counts full 24-hour spans, so 23:00 to 01:00 the next day is 0 days. The integer overload
    // counts calendar days and would give 1 for the same dates.
    return std::llabs(first.msecsTo(second)) / (24LL * 3600 * 1000);
}

qint64 TTimeUtil::DaysBetween(int first, int second)
{
    return std::llabs(TDateDate(first).daysTo(TDateDate(second)));
}

int TTimeUtil::ValidDaysBetween(int first, int second)
{
    if (second <= first)
        return 0;
    return weekdaysStrictlyBetween(TDateDate(first), TDateDate(second));
}

int TTimeUtil::ValidDaysBetween(QDate first, QDate second)
{
    return ValidDaysBetween(LongwordDate(first), LongwordDate(second));
}

int TTimeUtil::AbsValidDaysBetween(int first, int second)
{
    // Removes the leading 1 before the dates are ordered: 120240315 becomes 20240315. Left in
    // place, it would sort the marked date after every unmarked one.
    first %= 100000000;
    second %= 100000000;
    return ValidDaysBetween(std::min(first, second), std::max(first, second));
}

int TTimeUtil::AbsValidDaysBetween(QDate first, QDate second)
{
    return AbsValidDaysBetween(LongwordDate(first), LongwordDate(second));
}

int TTimeUtil::NextValidDate(int longwordDate)
{
    QDate date = TDateDate(longwordDate).addDays(1);
    // Skips weekends only, so a Friday leads to Monday even if that Monday is a holiday.
    while (isWeekendDay(date))
        date = date.addDays(1);
    return LongwordDate(date);
}

int TTimeUtil::NextLongwordDate(int longwordDate) { return NextLongwordDates(longwordDate, 1); }
int TTimeUtil::PrevLongwordDate(int longwordDate) { return PrevLongwordDates(longwordDate, 1); }

int TTimeUtil::NextLongwordDates(int longwordDate, int days)
{
    // Going through QDate carries over month ends: 20240229 plus one day is 20240301.
    return LongwordDate(TDateDate(longwordDate).addDays(days));
}

int TTimeUtil::PrevLongwordDates(int longwordDate, int days)
{
    return LongwordDate(TDateDate(longwordDate).addDays(-days));
}

bool TTimeUtil::IsWeekend()
{
    return isWeekendDay(classlib::chinaToday());
}

// ---- Moments ----------------------------------------------------------------------

int TTimeUtil::GetMoment(QTime time)
{
    return time.hour() * 10000 + time.minute() * 100 + time.second();
}

int TTimeUtil::NowMoment()
{
    return GetMoment(classlib::chinaNow().time());
}

QString TTimeUtil::LongTimeStr(QTime time) { return time.toString(QStringLiteral("HH:mm:ss")); }
QString TTimeUtil::TimeStr(QTime time) { return time.toString(QStringLiteral("HH:mm")); }

QString TTimeUtil::MomentStr(int moment)
{
    // Drops digits above HHMMSS; 93005 becomes "09:30:05".
    const int m = moment % 1000000;
    return classlib::format(u"%2s:%2s:%2s",
                            {detail::twoDigits(m / 10000), detail::twoDigits(m % 10000 / 100), detail::twoDigits(m % 100)});
}

qint64 TTimeUtil::SecondsBetween(const QDateTime& first, const QDateTime& second)
{
    return std::llabs(first.msecsTo(second)) / 1000;
}

// In this group of tests the weekend check looks at today's date in China, not at a date belonging
// to the moment passed in. Limits are inclusive except here, where 151500 itself is not yet
// closed.
bool TTimeUtil::IsCloseTime(int moment) { return !IsWeekend() && moment > 151500; }
// Covers the noon break as well, which IsOpenTime and IsTradeTime leave out.
bool TTimeUtil::IsInitTime(int moment) { return !IsWeekend() && moment >= 92000 && moment <= 151500; }

bool TTimeUtil::IsOpenTime(int moment)
{
    return !IsWeekend() && ((moment >= 92000 && moment <= 113500) || (moment >= 125500 && moment <= 151500));
}

bool TTimeUtil::IsTradeTime(int moment)
{
    return !IsWeekend() && ((moment >= 93000 && moment <= 113000) || (moment >= 130000 && moment <= 150000));
}

int TTimeUtil::MinuteOfDay(QTime time)
{
    return time.isValid() ? time.hour() * 60 + time.minute() : 0;
}

// ---- Level-1 slots ---------------------------------------------------------------

int TTimeUtil::TimeToOffset(QTime time)
{
    using namespace AShareDay;
    // An invalid time counts as midnight and so ends in slot 0. Each test below relies on the
    // earlier ones having failed, so their order must stay.
    const int m = MinuteOfDay(time);
    if (m < AuctionEnd) return 0;
    if (m < MorningOpen) return 1;
    // 09:30 gives slot 1 and 10:00 gives slot 31.
    if (m <= MorningClose) return m - MorningOpen + 1;
    if (m <= AfternoonPreOpen) return NoonSlot;
    if (m < AfternoonOpen) return AfternoonSlot;
    if (m <= DayClose) return m - AfternoonOpen + AfternoonSlot;
    return LastSlot;
}

int TTimeUtil::MomentToOffset(int moment)
{
    const QTime time = hourMinuteOfMoment(moment);
    // Checked here because TimeToOffset would take an invalid time for midnight and answer 0.
    return time.isValid() ? TimeToOffset(time) : -1;
}

int TTimeUtil::OffsetToMoment(int offset)
{
    using namespace AShareDay;
    // Not the inverse of TimeToOffset in the morning: 09:30 falls in slot 1, while slot 1 reads
    // back as 931.
    if (offset >= 0 && offset <= NoonSlot) return ChartDay::HhmmOfMinute(MorningOpen + offset);
    if (offset >= AfternoonSlot && offset <= LastSlot) return ChartDay::HhmmOfMinute(AfternoonOpen + offset - AfternoonSlot);
    if (offset == SlotCount) return ChartDay::HhmmOfMinute(DayClose);
    return 0;
}

QString TTimeUtil::OffsetStr(int offset, bool chinese)
{
    return ChartDay::SlotText(offset, tctMainland, chinese);
}

// ---- Level-2 slots ---------------------------------------------------------------

int TTimeUtil::L2TimeToOffset(QTime time)
{
    using namespace L2;
    const int m = MinuteOfDay(time);
    // Auction minutes 09:15 to 09:25 take slots 0 to 10. The minutes from there to 09:31 share
    // slot 11, and 09:32 is slot 12.
    if (m >= AuctionStart && m <= AuctionEnd) return m - AuctionStart;
    if (m > AuctionEnd && m <= amFirst) return 11;
    if (m > amFirst && m <= MorningClose) return m - amFirst + 11;
    // The grace minutes after the morning close stay on its last slot, and those before 13:01 wait
    // on the first afternoon slot. Times between the two ranges give -1.
    if (m > MorningClose && m <= MorningGrace) return 130;
    if (m >= AfternoonPreOpen && m <= pmFirst) return 131;
    // 13:02 gives 132 and 15:00 gives 250, where the closing grace then stays.
    if (m > pmFirst && m <= DayClose) return m - pmFirst + 131;
    if (m > DayClose && m <= closeGrace) return lastSlot;
    return -1;
}

int TTimeUtil::L2MomentToOffset(int moment)
{
    const QTime time = hourMinuteOfMoment(moment);
    return time.isValid() ? L2TimeToOffset(time) : -1;
}

int TTimeUtil::L2OffsetToMoment(int offset)
{
    using namespace AShareDay;
    if (offset >= 0 && offset <= 10) return ChartDay::HhmmOfMinute(AuctionStart + offset);
    // Slot 11 is 09:31 and slot 131 is 13:01, the first full minutes that L2TimeToOffset assigns.
    if (offset >= 11 && offset <= 130) return ChartDay::HhmmOfMinute(MorningOpen + offset - 10);
    if (offset >= 131 && offset <= 250) return ChartDay::HhmmOfMinute(AfternoonOpen + offset - 130);
    if (offset == 251) return 1500;
    return 0;
}

QString TTimeUtil::L2OffsetStr(int offset, bool chinese)
{
    // Out-of-range slots take the text of the nearest end, where L2OffsetToMoment would return 0
    // for a negative one.
    offset = std::clamp(offset, 0, L2::lastSlot);
    using namespace AShareDay;
    if (offset < 11)
        return ChartDay::MinuteText(AuctionStart + offset, chinese);
    if (offset <= 130)
        return ChartDay::MinuteText(AuctionLock + offset, chinese);
    return ChartDay::MinuteText(AfternoonOpen + offset - 130, chinese);
}

// ---- Plain routines -----------------------------------------------------------------

QDate StrToDateEx(const QString& text)
{
    if (text.size() <= 10)
        return classlib::strToDate(text);
    // Short texts are passed on whole, even with a blank in them; the cut applies to longer ones
    // only.
    const qsizetype blank = text.indexOf(u' ');
    return classlib::strToDate(blank < 0 ? QStringView(text) : QStringView(text).left(blank));
}

// ---- TMarketState ------------------------------------------------------------------

int TMarketState::GetCurrentMoment() const { return TTimeUtil::NowMoment(); }
QString TMarketState::GetCurrentTimeStr() const { return TTimeUtil::TimeStr(classlib::chinaNow().time()); }

bool TMarketState::GetIsOpenTime() const
{
    // The clock is read once so that the comparisons see the same moment. The limits are public
    // fields, so changing them moves this answer, while GetIsInitTime and GetIsCloseTime use fixed
    // numbers.
    const int now = GetCurrentMoment();
    return !TTimeUtil::IsWeekend() && ((now >= OpenAuctionMoment && now <= MorningCloseMoment) ||
                                       (now >= AfternoonPreOpenMoment && now <= DayCloseMoment));
}

bool TMarketState::GetIsInitTime() const
{
    const int now = GetCurrentMoment();
    return !TTimeUtil::IsWeekend() && ((now >= 92000 && now <= 113500) || (now >= 125500 && now <= 151500));
}

bool TMarketState::GetIsCloseTime() const
{
    const int now = GetCurrentMoment();
    // Not the opposite of GetIsInitTime: on a weekday both hold after 15:12:00 up to 15:15:00.
    // Early morning and the noon gap count as closed too.
    return !TTimeUtil::IsWeekend() && (now > 151200 || now < 92000 || (now > 113500 && now < 125500));
}

QString TMarketState::GetTodayDateCStr() const { return TTimeUtil::TDateCStr(classlib::chinaToday()); }
int TMarketState::GetTodayDateLongword() const { return TTimeUtil::LongwordDate(classlib::chinaToday()); }
QString TMarketState::GetTodayDateStr() const { return TTimeUtil::TDateStr(classlib::chinaToday(), u'-'); }

}  // namespace ZorShare100
