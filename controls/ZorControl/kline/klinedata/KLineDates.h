#pragma once

#include "ZorControl_export.h"

#include <QDate>
#include <QString>

#include <cstdint>

// Calendar arithmetic on yyyymmdd numbers. A number outside 19000101..20991231,
// or one that names no calendar day, counts as 1900-01-01.
namespace ZorControl::KLineDates {

ZORCONTROL_EXPORT QDate TDateDate(std::int64_t yyyymmdd);
// year * 10000 + month * 100 + day; 19000101 for a year too far off to fit.
ZORCONTROL_EXPORT std::int32_t LongwordDate(const QDate& date);
ZORCONTROL_EXPORT std::int32_t NextLongwordDate(std::int64_t yyyymmdd);
ZORCONTROL_EXPORT std::int32_t PrevLongwordDate(std::int64_t yyyymmdd);
ZORCONTROL_EXPORT std::int32_t NextLongwordDates(std::int64_t yyyymmdd, int days);
ZORCONTROL_EXPORT std::int32_t PrevLongwordDates(std::int64_t yyyymmdd, int days);
// Whole days between the two, never negative.
ZORCONTROL_EXPORT std::int64_t DaysBetween(std::int64_t a, std::int64_t b);
// Monday-to-Friday days strictly after a and before b; 0 when a >= b.
ZORCONTROL_EXPORT std::int64_t ValidDaysBetween(std::int64_t a, std::int64_t b);
// Sunday 1 .. Saturday 7.
ZORCONTROL_EXPORT int DayOfWeek(std::int64_t yyyymmdd);
ZORCONTROL_EXPORT void GetYearMonthDay(std::int64_t yyyymmdd, int& year, int& month, int& day);
// "2024-03-05" for separator "-".
ZORCONTROL_EXPORT QString TDateStr(const QString& separator, const QDate& date);
// "hh:nn" of a minute bar's stamp (its last eight digits are mmddhhnn), each
// part padded with a space to two characters: " 9:30".
ZORCONTROL_EXPORT QString MinuteDayLineTitleString(std::int64_t stamp);

}  // namespace ZorControl::KLineDates
