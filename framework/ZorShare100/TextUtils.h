#pragma once

#include "ZorShare100_export.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

// Text conversions shared by the packages: stock codes, HTML fragments, full-
// and half-width characters, version numbers, date texts and the scaling of
// amounts and volumes into 32-bit integers.
namespace ZorShare100 {

// The code's absolute value, zero-padded to 8 digits (600000 -> "00600000").
ZORSHARE100_EXPORT QString FormatCodeNum(int code);

// Plain text of an HTML fragment: carriage returns dropped, line-break tags
// turned into "\r\n" and the entities the news feeds use decoded. "&amp;" is
// left as it stands.
ZORSHARE100_EXPORT QString HtmlToText(const QString& html);

// Full-width letters, digits and signs (GBK row 0xA3) to their ASCII forms;
// the full-width space becomes three spaces.
ZORSHARE100_EXPORT QString SbctoDbc(const QString& text);
// The printable ASCII characters except ' ', '@' and '*' to their full-width
// forms ('~' to the wave dash, '$' to U+FF04, '.' to the ideographic full
// stop), then blanks and control characters trimmed from both ends.
ZORSHARE100_EXPORT QString DbctoSbc(const QString& text);

// A field of date1 - date2 read as a date-time of the class library (days
// since 1899-12-30 with the time as fraction): part "Y", "M", "D", "hh", "mm"
// or "ss". A difference of 1.5 days is 1899-12-31 12:00, so "D" gives 31 and
// "hh" 12. 0 for any other part or an invalid date.
ZORSHARE100_EXPORT int DateDiff(const QString& part, const QDateTime& date1, const QDateTime& date2);

// A version packed as four bytes, the major number highest.
ZORSHARE100_EXPORT QString VersionToStr(std::uint32_t version);
// "a.b.c.d" to (a << 24) + (b << 16) + c * 256 + d; 16777216 (1.0.0.0) for
// anything else.
ZORSHARE100_EXPORT std::uint32_t StrToVersion(const QString& text);

// "yyyy-mm-dd hh:nn:ss" of China time now, or of the given moment.
ZORSHARE100_EXPORT QString NowFmtDT();
ZORSHARE100_EXPORT QString FmtEngDT(const QDateTime& dateTime);

// Truncations of value + 0.5 and (value + 0.0005) * 1000, saturated to the
// range of int (NaN gives 0).
ZORSHARE100_EXPORT int SingleInteger(float value);
ZORSHARE100_EXPORT int Single1000Int(float value);

// value rounded into an int after division by the first divisor that brings it
// below 2147483647: amounts by 1, 10^4 or 10^8 (scale 1 to 3), volumes by 1,
// 100, 10^6 or 10^10 (scale 1 to 4). The last divisor is used in any case.
ZORSHARE100_EXPORT int AmountSingleToInteger(float value, int& scale);
ZORSHARE100_EXPORT int VolumeSingleToInteger(float value, int& scale);

}  // namespace ZorShare100
