/*
 * Works out which quarter ends the finance pages cover on a trading day. The other lists and
 * checks derive from financePeriods, so they agree on the same quarters.
 */
#include "DataServer/stockfinance/ReportPeriods.h"

#include "DataServer/files/CompanyAccounts.h"

#include <algorithm>

namespace dataserver {
// Names of this file alone: the library compiles its files in batches.
namespace report_periods {
namespace {

QDate quarterEndBefore(QDate quarterEnd)
{
    // Goes through the first of a month, as months differ in length: 30 June becomes 1 July, 1
    // April, then 31 March.
    return quarterEnd.addDays(1).addMonths(-3).addDays(-1);
}

}  // namespace
}  // namespace report_periods

std::vector<QDate> financePeriods(QDate tradingDay)
{
    std::vector<QDate> quarters;
    // An invalid day gives an empty list, so isFinancePeriod is then false.
    if (!tradingDay.isValid())
        return quarters;
    QDate quarter = latestReportEnd(tradingDay);
    for (int i = 0; i < financePeriodCount; ++i) {
        quarters.push_back(quarter);
        quarter = report_periods::quarterEndBefore(quarter);
    }
    return quarters;
}

bool isFinancePeriod(QDate quarterEnd, QDate tradingDay)
{
    const std::vector<QDate> quarters = financePeriods(tradingDay);
    return std::find(quarters.begin(), quarters.end(), quarterEnd) != quarters.end();
}

std::vector<QDate> financeYearEnds(QDate tradingDay)
{
    std::vector<QDate> yearEnds;
    for (const QDate quarter : financePeriods(tradingDay)) {
        // Twelve quarters in a row hold three Decembers.
        if (quarter.month() == 12)
            yearEnds.push_back(quarter);
    }
    return yearEnds;
}

QDate yearEndBefore(QDate quarterEnd)
{
    return QDate(quarterEnd.year() - 1, 12, 31);
}

}  // namespace dataserver
