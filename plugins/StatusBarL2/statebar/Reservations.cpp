/*
 * Keeps the reservations of an ini file in memory and hands out the one that is due. Load fills
 * the list, ReloadIfChanged refreshes it by comparing write times, and TakeDue marks its find with
 * today's number in both list and file, so that a later Load still knows it was taken.
 */
#include "StatusBarL2/statebar/Reservations.h"

#include "classlib/IniFile.h"
#include "classlib/Paths.h"

#include <QFileInfo>

namespace StatusBarL2 {
namespace {

const QString ReservationSection = QStringLiteral("我的预订");
const QString ViewSection = QStringLiteral("View");
const QString ViewedPrefix = QStringLiteral("Viewed");


std::optional<QTime> TimeOf(const QString& text)
{
    for (const char* format : {"H:m:s", "H:m"})
        if (const QTime time = QTime::fromString(text.trimmed(), QLatin1String(format)); time.isValid())
            return time;
    return std::nullopt;
}

std::optional<QDateTime> WriteTime(const QString& file)
{
    const QFileInfo info(file);
    return info.exists() ? std::optional(info.lastModified()) : std::nullopt;
}

}  // namespace

int DayNumber(const QDate& day)
{
    // 1900-01-01 gives 2.
    static const QDate dayZero(1899, 12, 30);
    return int(dayZero.daysTo(day));
}

void TReservations::Load()
{
    const QString path = classlib::localPath(file_);
    // Taken before the file is read, so a change made during the read shows up as a new time at
    // the next ReloadIfChanged.
    lastWrite_ = WriteTime(path);
    items_.clear();
    const classlib::IniFile ini(path);
    for (const QString& name : ini.keys(ReservationSection)) {
        const QString value = ini.readString(ReservationSection, name, QString());
        // For "09:30-10:15^x" the text is "09:30-10:15", split at its first "-". An entry with an
        // unreadable time is skipped.
        const QString text = value.section(u'^', 0, 0);
        const std::optional<QTime> start = TimeOf(text.section(u'-', 0, 0));
        const std::optional<QTime> end = TimeOf(text.section(u'-', 1));
        if (!start || !end)
            continue;
        items_.push_back({name, ini.readInteger(ViewSection, ViewedPrefix + name, 0), text, *start, *end});
    }
}

void TReservations::ReloadIfChanged()
{
    if (WriteTime(classlib::localPath(file_)) != lastWrite_)
        Load();
}

std::optional<TTimeRect> TReservations::TakeDue(const QDateTime& now)
{
    const QTime time = now.time();
    const int today = DayNumber(now.date());
    for (TTimeRect& item : items_) {
        // Both ends of the span count. Only one item is taken per call; another that is due waits
        // for the next call.
        if (item.Start > time || time > item.End || item.Day == today)
            continue;
        item.Day = today;
        classlib::IniFile ini(classlib::localPath(file_));
        ini.writeInteger(ViewSection, ViewedPrefix + item.Name, today);
        ini.updateFile();
        return item;
    }
    return std::nullopt;
}

}  // namespace StatusBarL2
