/*
 * Turns periods, bar stamps and dates into display texts, mostly by passing them to ZorControl's
 * own text functions.
 */
#include "GraphKit/klinemarks/KLineTexts.h"

#include "ZorControl/kline/klinedata/KLineTypes.h"
#include "ZorControl/kline/tech/readouts/TechDates.h"

namespace GraphKit {

namespace {

QString dateDigits(std::int32_t date)
{
    // The date lookup gives -1 for an index outside the bars, which becomes an empty text here.
    if (date < 0)
        return {};
    int year = 0, month = 0, day = 0;
    ZorControl::TechReadouts::GetYearMonthDay(date, year, month, day);
    const QChar zero = QLatin1Char('0');
    // Zero padding keeps the text at eight digits: month 3 and day 5 become 0305.
    return QStringLiteral("%1%2%3").arg(year, 4, 10, zero).arg(month, 2, 10, zero).arg(day, 2, 10, zero);
}

}  // namespace

QString GetKLinePeriodTitle(::THistoryPeriod period)
{
    return ZorControl::KLinePeriodName(int(period));
}

QString MinuteDayLineTitleString(std::int32_t stamp)
{
    return ZorControl::TechReadouts::MinuteDayLineTitleString(stamp);
}

void GetDatePeriod(TBarSpan bars, int viewStartPos, int viewEndPos, QString& first, QString& last)
{
    first = dateDigits(LookForDate(bars, viewStartPos));
    last = dateDigits(LookForDate(bars, viewEndPos));
}

QString MineDateText(std::int32_t date)
{
    // The day period is fixed, whatever period the graph shows.
    return ZorControl::TechReadouts::CursorTipText(date, ZorControl::hpDay);
}

}  // namespace GraphKit
