/*
 * Works out the mark before a security's name on a day: dayNamePrefix looks among the security's
 * ex-rights events for one on that day and turns its cash and share parts into a mark.
 */
#include "DataServer/market/level2/DayNames.h"

#include "DataServer/market/ExRights.h"
#include "DataServer/market/Universe.h"

#include <algorithm>

namespace dataserver {
namespace {

QString exRightsMark(const ExRightsEvent& event)
{
    const bool cash = event.cashPerShare > 0;
    const bool shares = event.bonusPer10 > 0 || event.transferPer10 > 0 || event.rightsPer10 > 0;
    if (cash && shares)
        return QStringLiteral("DR");
    return cash ? QStringLiteral("XD") : QStringLiteral("XR");
}

}  // namespace

QString dayNamePrefix(const Security& security, const TradingCalendar& calendar, quint64 seed, QDate day)
{
    const std::vector<ExRightsEvent> events = exRightsEvents(security, calendar, seed);
    const auto event =
        std::find_if(events.begin(), events.end(), [day](const ExRightsEvent& e) { return e.date == day; });
    // Events are matched on the exact date, and the first match decides.
    return event == events.end() ? QString() : exRightsMark(*event);
}

}  // namespace dataserver
