/*
 * Reads yyyymmdd numbers as QDate values, calculates there and packs the result back into a
 * number. A date number enters through TDateDate, so a bad one takes part as the fallback day
 * instead of stopping the calculation. The day shifts leave through LongwordDate, while the
 * distance and weekday functions return plain counts. Nothing is kept between calls but the
 * constant fallback date.
 */
#include "ZorControl/kline/klinedata/KLineDates.h"

#include <cstdlib>
#include <utility>

namespace ZorControl::KLineDates {

namespace {

const QDate& FallbackDate()
{
    static const QDate date(1900, 1, 1);
    return date;
}

// The result is not held to the range TDateDate accepts: one day after 20991231 gives 21000101,
// which reads as the fallback day when passed in again.
std::int32_t Shifted(std::int64_t yyyymmdd, qint64 days)
{
    return LongwordDate(TDateDate(yyyymmdd).addDays(days));
}

}  // namespace

QDate TDateDate(std::int64_t yyyymmdd)
{
    if (yyyymmdd < 19000101 || yyyymmdd > 20991231)
        return FallbackDate();
    const QDate date(int(yyyymmdd / 10000), int(yyyymmdd / 100 % 100), int(yyyymmdd % 100));
    return date.isValid() ? date : FallbackDate();
}

std::int32_t LongwordDate(const QDate& date)
{
    const std::int64_t yyyymmdd = std::int64_t{date.year()} * 10000 + date.month() * 100 + date.day();
    // A date some hundred thousand years away has no yyyymmdd that fits.
    return std::in_range<std::int32_t>(yyyymmdd) ? std::int32_t(yyyymmdd) : LongwordDate(FallbackDate());
}

std::int32_t NextLongwordDate(std::int64_t yyyymmdd) { return Shifted(yyyymmdd, 1); }
std::int32_t PrevLongwordDate(std::int64_t yyyymmdd) { return Shifted(yyyymmdd, -1); }
std::int32_t NextLongwordDates(std::int64_t yyyymmdd, int days) { return Shifted(yyyymmdd, days); }
// Widened before the sign change, because the negative of the smallest int does not fit an int.
std::int32_t PrevLongwordDates(std::int64_t yyyymmdd, int days) { return Shifted(yyyymmdd, -qint64(days)); }

std::int64_t DaysBetween(std::int64_t a, std::int64_t b)
{
    return std::llabs(TDateDate(a).daysTo(TDateDate(b)));
}

std::int64_t ValidDaysBetween(std::int64_t a, std::int64_t b)
{
    const QDate from = TDateDate(a);
    const QDate to = TDateDate(b);
    const qint64 between = from.daysTo(to) - 1;  // days strictly inside
    if (between <= 0)
        return 0;
    // Whole weeks hold five working days each; walk the remainder.
    std::int64_t count = between / 7 * 5;
    // From a Friday to the Tuesday 11 days later, between is 10: one whole week counts 5, then the
    // walk starts at the next Friday and passes Saturday, Sunday and Monday, giving 6.
    QDate day = from.addDays(between / 7 * 7);
    for (qint64 i = 0; i < between % 7; ++i) {
        day = day.addDays(1);
        if (day.dayOfWeek() <= 5)
            ++count;
    }
    return count;
}

int DayOfWeek(std::int64_t yyyymmdd)
{
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0 before the 1 is added.
    return TDateDate(yyyymmdd).dayOfWeek() % 7 + 1;
}

void GetYearMonthDay(std::int64_t yyyymmdd, int& year, int& month, int& day)
{
    const QDate date = TDateDate(yyyymmdd);
    year = date.year();
    month = date.month();
    day = date.day();
}

QString TDateStr(const QString& separator, const QDate& date)
{
    return QStringLiteral("%1%2%3%2%4")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(separator)
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString MinuteDayLineTitleString(std::int64_t stamp)
{
    const std::int64_t time = std::llabs(stamp % 10000);
    return QStringLiteral("%1:%2").arg(time / 100, 2).arg(time % 100, 2);
}

}  // namespace ZorControl::KLineDates
