/*
 * Turns calendar days into the trading days and moments at which company information shows.
 * Publication dates are found by asking latestReportEnd what is on show on a day, then moving off
 * closed days with tradingDayFrom. Moments are in China's time zone, notices at 8:00 and packets
 * at 9:15.
 */
#include "DataServer/stockinfo/CompanyTimeline.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/market/TradingCalendar.h"

#include "classlib/ChinaClock.h"

namespace dataserver {
namespace {

const QTime callAuctionStart(9, 15);
const QTime noticeTime(8, 0);
// A quarter's report is on show at most this many days after the quarter ends.
constexpr int longestReportLag = 100;

}  // namespace

QDate listingDay(const TradingCalendar& calendar)
{
    // The calendar must hold at least one trading day.
    return *tradingDayFrom(calendar, calendar.firstCovered());
}

QDateTime informationMoment(QDate tradingDay)
{
    return QDateTime(tradingDay, callAuctionStart, classlib::chinaZone());
}

QDateTime noticeMoment(QDate tradingDay)
{
    return QDateTime(tradingDay, noticeTime, classlib::chinaZone());
}

int quarterOf(QDate day)
{
    // Integer division groups the months: March gives 5 / 3 = 1, April 6 / 3 = 2.
    return (day.month() + 2) / 3;
}

QDate previousQuarterEnd(QDate quarterEnd)
{
    // Stepping from the first of a month keeps month ends right: 30 June goes through 1 July and 1
    // April to 31 March, not 30 March.
    return quarterEnd.addDays(1).addMonths(-3).addDays(-1);
}

QDate nextQuarterEnd(QDate quarterEnd)
{
    return quarterEnd.addDays(1).addMonths(3).addDays(-1);
}

std::optional<QDate> tradingDayFrom(const TradingCalendar& calendar, QDate day)
{
    if (calendar.isTradingDay(day))
        return day;
    return calendar.nextTradingDay(day);
}

std::optional<QDate> reportPublished(const TradingCalendar& calendar, QDate quarterEnd)
{
    for (QDate day = quarterEnd.addDays(1); day <= quarterEnd.addDays(longestReportLag); day = day.addDays(1)) {
        if (latestReportEnd(day) >= quarterEnd)
            return tradingDayFrom(calendar, day);
    }
    return std::nullopt;
}

std::vector<QDate> publishedQuarters(const TradingCalendar& calendar, QDate tradingDay)
{
    const QDate shownAtListing = latestReportEnd(listingDay(calendar));
    std::vector<QDate> quarters;
    // Strictly later, so the quarter already on show at the listing is left out.
    for (QDate quarter = latestReportEnd(tradingDay); quarter > shownAtListing; quarter = previousQuarterEnd(quarter))
        quarters.push_back(quarter);
    return quarters;
}

}  // namespace dataserver
