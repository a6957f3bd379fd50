#pragma once

#include "DataServer/fundinfo/FundNetValues.h"

#include <QDate>

#include <optional>
#include <vector>

namespace dataserver {

// The report periods of a fund, newest first: the quarter ends from the first
// after its listing to the last reported on the day on show (the last that
// ended at least 30 days before it, as the companies' reports). Half-yearly
// reports (June and December) also disclose the holders and sponsors.
std::vector<QDate> fundQuarterEnds(const FundContext& fund);
std::vector<QDate> fundHalfYearEnds(const FundContext& fund);

// What the fund holds at the end of a report period, in hundredths of a yuan.
// The net assets are the units at the period's last net value; the four items
// of the allocation add up to them: stocks, bonds, bank deposits and the rest
// of the assets less the liabilities.
struct FundBook {
    QDate period;
    FundDay close;  // the net value of the period's last traded day
    qint64 units = 0;
    qint64 netAssets = 0;
    qint64 stocks = 0;
    qint64 bonds = 0;
    qint64 cash = 0;
    qint64 otherNet = 0;
    qint64 liabilities = 0;

    qint64 totalAssets() const { return netAssets + liabilities; }
};

// Nothing before the fund's first net value.
std::optional<FundBook> fundBook(const FundContext& fund, const FundNetValues& values, QDate period);

// The report period before one, of the same list; nothing for the first.
std::optional<QDate> previousPeriod(const std::vector<QDate>& newestFirst, QDate period);

// Money as the files show it, from hundredths of a yuan.
inline double yuanOfFen(qint64 fen)
{
    return double(fen) / 100;
}
inline double tenThousandYuanOfFen(qint64 fen)
{
    return double(fen) / 1'000'000;
}
// A part of a whole in hundredths of a percent, rounded; 0 of nothing.
qint64 hundredthsOfPercent(qint64 part, qint64 whole);
// The same in percent.
double percentOf(qint64 part, qint64 whole);

}  // namespace dataserver
