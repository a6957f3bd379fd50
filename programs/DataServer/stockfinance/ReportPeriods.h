#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace dataserver {

// The report periods the finance pages of a stock (statements, indicators,
// holders) list on a trading day: the quarter on show (latestReportEnd) and
// the quarters before it over three years, newest first. Every period is the
// last day of a quarter.
inline constexpr int financePeriodCount = 12;
DATASERVER_EXPORT std::vector<QDate> financePeriods(QDate tradingDay);
bool isFinancePeriod(QDate quarterEnd, QDate tradingDay);
// Of those, the year ends, newest first.
std::vector<QDate> financeYearEnds(QDate tradingDay);

// The end of the year before the quarter's, where its year's figures start.
DATASERVER_EXPORT QDate yearEndBefore(QDate quarterEnd);

}  // namespace dataserver
