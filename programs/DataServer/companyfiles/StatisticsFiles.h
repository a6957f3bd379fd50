#pragma once

#include "dataserver_export.h"

#include "DataServer/market/DayHistory.h"

#include <QByteArray>
#include <QDate>

#include <optional>
#include <vector>

namespace dataserver {

class Market;
struct Security;

// How an A or B share has traded lately, as the statistics table shows it,
// from its days up to the last close before a trading day. Changes are
// percents measured day by day from each day's previous close, so ex-rights
// days do not count as falls; turnovers are percents of the circulating
// shares; prices are yuan as traded. Day windows count trading days,
// suspended ones included; month and year windows end on the last day.
struct DATASERVER_EXPORT RecentPerformance {
    double previousClose = 0;  // the last day's close
    double change5Days = 0;
    double change10Days = 0;
    double change20Days = 0;
    double high20Days = 0;
    double low20Days = 0;
    double turnover5Days = 0;
    double turnover20Days = 0;
    double yearHigh = 0;  // of the last 52 weeks
    double yearLow = 0;
    int risingDays = 0;  // traded days in a row up to the last that closed above their previous close
    double changeThisYear = 0;  // since the last close of the year before the trading day's
    double change3Months = 0;
    double change6Months = 0;
    double change12Months = 0;
    double changeSinceBase = 0;  // since the history's first day
    double turnover1Month = 0;
    double turnover3Months = 0;
    double turnover6Months = 0;
    double beta = 0;  // on the exchange's composite index, over the deviation window's traded days
    double dailyDeviation = 0;  // sample deviation of the daily changes, percent
    double yearlyDeviation = 0;  // dailyDeviation scaled to a year of trading days

    bool operator==(const RecentPerformance&) const = default;
};

// The recent performance of the shares on one trading day. Making one walks
// the composite indexes' histories; each share's walks its own.
class DATASERVER_EXPORT RecentPerformanceDay {
public:
    static constexpr int deviationDays = 250;

    // The market must outlive the day.
    RecentPerformanceDay(const Market& market, QDate tradingDay);

    // Nothing for a security that is not an A or B share, or when the calendar
    // has no trading day before the day's.
    std::optional<RecentPerformance> of(const Security& security) const;

private:
    const std::vector<DayBar>& compositeOf(const Security& security) const;

    const Market& market_;
    QDate tradingDay_;
    std::optional<QDate> lastDay_;
    std::vector<DayBar> shanghaiComposite_;
    std::vector<DayBar> shenzhenComposite_;
};

// The statistics table's file: a data packet with one row per A and B share
// in the universe's order, the columns SecuCode (six-digit code), Market (90
// Shenzhen, 83 Shanghai), then the figures of RecentPerformance as Float in
// its order (CountDay, the rising days, as Integer): FClosePrice, DAY5ZTF,
// DAY10ZTF, DAY20ZTF, DAY20ZGJ, DAY20ZDJ, DAY5hsl, DAY20hsl, Hig52, Low52,
// CountDay, YearZTF, Month3ZTF, Month6ZTF, Month12ZTF, MarterZTF, Month1Rat,
// Month3Rat, Month6Rat, Beta, DayDev, YearDev. It walks every share's history:
// make it once a trading day.
DATASERVER_EXPORT QByteArray statisticsDataset(const Market& market, QDate tradingDay);

}  // namespace dataserver
