/*
 * Reads and writes single ini values through a temporary classlib::IniFile that lives for one
 * call. Integers are written as decimal text by way of WriteIniStr, and dates are read as text by
 * way of ReadIniStr and then parsed here. Nothing is kept between calls.
 */
#include "ZorShare100/IniHelpers.h"

#include "classlib/ChinaClock.h"
#include "classlib/DelphiFormat.h"
#include "classlib/IniFile.h"

#include <QTimeZone>

#include <optional>

namespace ZorShare100 {
namespace {

std::optional<QTime> parseTime(const QString& text)
{
    // The single-letter fields accept one or two digits, so "9:05" and "09:05" both parse.
    for (const auto* pattern : {"H:m:s", "H:m"}) {
        const QTime time = QTime::fromString(text, QLatin1StringView(pattern));
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

std::optional<QDateTime> parseDateTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    // Text without a blank means midnight. In "2024-05-01 9:30" the blank is at 10, so the date is
    // the first 10 characters and the time is "9:30".
    const std::optional<QTime> time =
        blank < 0 ? QTime(0, 0) : parseTime(trimmed.sliced(blank + 1).trimmed());
    // A time that is present but unreadable rejects the whole value, rather than falling back to
    // midnight.
    if (!time)
        return std::nullopt;
    try {
        const QDate date = classlib::strToDate(blank < 0 ? trimmed : trimmed.left(blank));
        return QDateTime(date, *time, classlib::chinaNow().timeZone());
    } catch (const classlib::ConvertError&) {
        // strToDate reports bad dates by exception; it is turned into an empty result so that
        // ReadIniDTime can use its default.
        return std::nullopt;
    }
}

}  // namespace

QString ReadIniStr(const QString& fileName, const QString& section, const QString& ident, const QString& defaultValue)
{
    return classlib::IniFile(fileName).readString(section, ident, defaultValue);
}

void WriteIniStr(const QString& fileName, const QString& section, const QString& ident, const QString& value)
{
    classlib::IniFile(fileName, classlib::IniFile::WriteMode::WriteThrough).writeString(section, ident, value);
}

int ReadIniInt(const QString& fileName, const QString& section, const QString& ident, int defaultValue)
{
    return classlib::IniFile(fileName).readInteger(section, ident, defaultValue);
}

void WriteIniInt(const QString& fileName, const QString& section, const QString& ident, int value)
{
    WriteIniStr(fileName, section, ident, QString::number(value));
}

QDateTime ReadIniDTime(const QString& fileName, const QString& section, const QString& ident,
                       const QDateTime& defaultValue)
{
    return parseDateTime(ReadIniStr(fileName, section, ident, QString())).value_or(defaultValue);
}

}  // namespace ZorShare100
