#pragma once

#include "DataServer/fundinfo/FundProfile.h"

#include <QDate>

#include <vector>

namespace dataserver {

// Money of a unit (net values, prices, dividends) in ten-thousandths of a
// yuan, the precision the net values are published with.
inline constexpr qint64 unitValueScale = 10'000;

// The last day of the quarter a day lies in.
QDate quarterEndOf(QDate day);

// A cash dividend: every unit registered on the day gets perUnit, paid out on
// the ex-dividend day, the trading day after.
struct FundDividend {
    QDate registered;
    QDate exDay;
    qint64 perUnit = 0;  // ten-thousandths of a yuan, which is also thousandths per 10 units
};

// The dividends paid by the last day, oldest first: about one year in two,
// from the fund's first full year on.
std::vector<FundDividend> fundDividends(const FundContext& fund);

// The units of the fund on a day: the market's circulation, as it stands once
// every split of the calendar is done, scaled to the splits done by the day,
// and moved by the units created and redeemed in its quarter.
qint64 fundUnitsOn(const FundContext& fund, QDate day);

// The units one unit of the first day has become by the splits up to the day.
double fundSplitsBy(const FundContext& fund, QDate day);

// One traded day of the fund since its listing: its close in the market and
// the net value behind it. The market price stands at a premium (or
// discount) over the net value that wanders around the fund's own level.
struct FundDay {
    QDate date;
    qint64 price = 0;        // the day's close
    qint64 unitValue = 0;    // 单位净值
    qint64 accumulated = 0;  // 累计净值: the value of a unit of the first day, dividends added back
    double splits = 1;       // the units a unit of the first day has become

    qint64 premium() const { return price - unitValue; }
    // The premium in percent of the net value.
    double premiumPercent() const;
};

// The fund's published net values, from its listing to the last day: the
// traded days of its history in the market, suspended days left out.
class FundNetValues {
public:
    static FundNetValues of(const FundContext& fund);

    // Oldest first.
    const std::vector<FundDay>& days() const { return days_; }
    // The last day on or before a date; null when there is none.
    const FundDay* onOrBefore(QDate date) const;
    // The net value a period's figures of the year count from: the last of the
    // year before, or the first when the fund listed in the period's year.
    // There must be net values.
    const FundDay& yearStart(QDate period) const;
    // The years with net values, newest first.
    std::vector<int> years() const;
    // A year's days, newest first.
    std::vector<FundDay> ofYear(int year) const;
    // The last day of each ISO week (of each month) of the latest count weeks
    // (months), oldest first.
    std::vector<FundDay> weekEnds(int count) const;
    std::vector<FundDay> monthEnds(int count) const;

private:
    std::vector<FundDay> days_;
};

// How much the accumulated net value grew from one day to another, in percent
// of the first day's value, to the hundredth.
double fundGrowthPercent(const FundDay& from, const FundDay& to);

// Yuan from ten-thousandths of a yuan.
inline double yuanOfUnitValue(qint64 value)
{
    return double(value) / unitValueScale;
}

}  // namespace dataserver
