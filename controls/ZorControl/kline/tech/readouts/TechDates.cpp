/*
 * Splits packed decimal dates and minute stamps by division and remainder, and formats them for
 * the cursor tip. The period decides how a number is read, as a date or as a stamp, and nothing
 * checks that the parts form a real date or time.
 */
#include "ZorControl/kline/tech/readouts/TechDates.h"

#include <cstdlib>

namespace ZorControl::TechReadouts {

namespace {

// The last eight digits of a minute stamp: mmddhhnn.
std::int64_t StampDigits(std::int64_t stamp)
{
    // Digits above the lowest eight and the sign are dropped: 202403150935 leaves 3150935, read as
    // month 3, day 15, 09:35.
    return std::llabs(stamp % 100000000);
}

QString TwoDigits(std::int64_t value)
{
    // Pads to two digits but does not cut longer numbers.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

void GetYearMonthDay(std::int64_t yyyymmdd, int& year, int& month, int& day)
{
    year = int(yyyymmdd / 10000);
    month = int(yyyymmdd % 10000 / 100);
    day = int(yyyymmdd % 100);
}

QString MinuteDayLineTitleString(std::int64_t stamp)
{
    // The lowest four digits are the clock: 935 splits into 9 and 35 and gives "09:35".
    const std::int64_t clock = StampDigits(stamp) % 10000;
    return TwoDigits(clock / 100) + QLatin1Char(':') + TwoDigits(clock % 100);
}

QString CursorTipText(std::int64_t barDate, int period)
{
    if (IsMinutePeriod(period))
        return MinuteDayLineTitleString(barDate);
    int year = 0, month = 0, day = 0;
    GetYearMonthDay(barDate, year, month, day);
    return QStringLiteral("%1-%2-%3").arg(year, 4, 10, QLatin1Char('0')).arg(TwoDigits(month), TwoDigits(day));
}

int StampMonth(std::int64_t stamp)
{
    return int(StampDigits(stamp) / 1000000);
}

int StampDay(std::int64_t stamp)
{
    return int(StampDigits(stamp) / 10000 % 100);
}

}  // namespace ZorControl::TechReadouts
