#pragma once

#include "classlib_export.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <variant>

// Number, text and date formatting with the pattern languages of the class
// library the terminal's formats were written for.
namespace classlib {

// A text that cannot be converted: bad format, unreadable number or date.
class CLASSLIB_EXPORT ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// FormatFloat: '0' digit, '#' optional digit, '.' decimal point, ',' anywhere
// before it switches on thousands separators, "..." and '...' literal text,
// up to three sections "positive;negative;zero". Other characters are literal.
// Rounds half away from zero on the value's first 15 significant digits.
CLASSLIB_EXPORT QString formatFloat(QStringView pattern, double value);

// One argument of format().
class CLASSLIB_EXPORT FormatArg {
public:
    FormatArg(int v) : value_(std::int64_t{v}) {}
    FormatArg(unsigned v) : value_(std::int64_t{v}) {}
    FormatArg(long v) : value_(std::int64_t{v}) {}
    FormatArg(long long v) : value_(std::int64_t{v}) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(QString v) : value_(std::move(v)) {}
    FormatArg(const char* utf8) : value_(QString::fromUtf8(utf8)) {}

    const std::variant<std::int64_t, double, QString>& value() const { return value_; }

private:
    std::variant<std::int64_t, double, QString> value_;
};

// Format: "%" [index ":"] ["-"] [width] ["." precision] type, with width and
// precision also as "*"; types d (precision = minimum digits), u, x, s
// (precision = maximum characters), f (default 2 decimals), n (f with
// thousands separators), f and n writing INF, -INF and NAN for infinities and
// NaN; "%%" is a percent sign. A conversion whose argument is
// missing or of the wrong kind throws ConvertError.
CLASSLIB_EXPORT QString format(QStringView pattern, std::initializer_list<FormatArg> args);

// FormatDateTime: yyyy, yy, m, mm, d, dd, h, hh, n, nn, s, ss, z, zzz, with "m"
// read as minutes right after an hour token; "..." and '...' literal text;
// other characters literal. Letters are matched without regard to case.
CLASSLIB_EXPORT QString formatDateTime(QStringView pattern, const QDateTime& moment);

// StrToDate in the terminal's short date order year-month-day, separated by
// '-' or '/' ("2013-09-09", "2013/9/9", "13-9-9"); month and day alone take
// the current year. Throws ConvertError for anything else.
CLASSLIB_EXPORT QDate strToDate(QStringView text);

}  // namespace classlib
