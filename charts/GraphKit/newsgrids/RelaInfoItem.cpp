#include "GraphKit/newsgrids/RelaInfoItem.h"

namespace GraphKit {

namespace {

constexpr qsizetype YearAndDash = 5;  // "2012-"
constexpr qsizetype DateOnly = 10;     // a time no longer than this has no hour to pad

// "05-06 9:30:00" becomes "05-06 09:30:00".
QString padHour(QString time)
{
    const qsizetype space = time.indexOf(QLatin1Char(' '));
    if (time.size() > DateOnly && space >= 0 && time.mid(space + 2, 1) == QLatin1String(":"))
        time.insert(space + 1, QLatin1Char('0'));
    return time;
}

}  // namespace

TRelaInfoItem SplitRelaInfoItem(const QString& item)
{
    const qsizetype tab = item.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return {item, {}};
    return {item.left(tab), padHour(item.mid(tab + 1 + YearAndDash).trimmed())};
}

}  // namespace GraphKit
