#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/klinedata/KLineDates.h"
#include "ZorControl/kline/klinedata/KLineTypes.h"

#include <QString>

#include <cstdint>

// The date helpers of the indicator pane. The calendar ones are the chart's;
// splitting a date and the minute stamp's clock text are the pane's own: plain
// arithmetic on the number, and a zero-padded "hh:nn".
namespace ZorControl::TechReadouts {

using KLineDates::LongwordDate;
using KLineDates::NextLongwordDate;
using KLineDates::TDateDate;
using KLineDates::ValidDaysBetween;

// year = d div 10000, month = d mod 10000 div 100, day = d mod 100; no calendar check.
ZORCONTROL_EXPORT void GetYearMonthDay(std::int64_t yyyymmdd, int& year, int& month, int& day);
// "hh:nn" of a minute bar's stamp (mmdd x 10000 + hhmm in its last eight digits).
ZORCONTROL_EXPORT QString MinuteDayLineTitleString(std::int64_t stamp);
// The cursor's date tip: "yyyy-mm-dd" of a day, week or month bar, the clock
// time of a minute bar (periods 4 to 7).
ZORCONTROL_EXPORT QString CursorTipText(std::int64_t barDate, int period);

// Minute-bar stamps: the month and the day (mmdd x 10000 + hhmm).
ZORCONTROL_EXPORT int StampMonth(std::int64_t stamp);
ZORCONTROL_EXPORT int StampDay(std::int64_t stamp);

}  // namespace ZorControl::TechReadouts
