/*
 * Filters a share's ex-rights events by date, sums their cash part as Currency values and finds
 * the listing day of a rights issue.
 */
#include "DataServer/stockfinance/Dividends.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/TradingCalendar.h"

namespace dataserver {

std::vector<ExRightsEvent> exRightsBetween(const Market& market, const Security& security, QDate first, QDate last)
{
    std::vector<ExRightsEvent> between;
    for (const ExRightsEvent& event : exRightsEvents(security, market.calendar(), market.seed())) {
        // With first later than last no event passes, so the list is empty and the cash sum zero.
        if (event.date >= first && event.date <= last)
            between.push_back(event);
    }
    return between;
}

qint64 currencyOfTicks(const Security& security, qint64 ticks)
{
    // Multiplies before dividing, since dividing first would drop amounts below one yuan.
    return ticks * currencyUnit / ticksPerYuan(security);
}

qint64 cashDividendsBetween(const Market& market, const Security& security, QDate first, QDate last)
{
    qint64 cash = 0;
    for (const ExRightsEvent& event : exRightsBetween(market, security, first, last))
        cash += currencyOfTicks(security, event.cashPerShare);
    return cash;
}

std::optional<QDate> rightsListingDay(const TradingCalendar& calendar, const ExRightsEvent& rightsIssue)
{
    // Counted in trading days, so weekends and holidays do not shorten the wait.
    constexpr qint64 listedTradingDaysAfter = 10;
    return calendar.tradingDayAfter(rightsIssue.date, listedTradingDaysAfter);
}

}  // namespace dataserver
