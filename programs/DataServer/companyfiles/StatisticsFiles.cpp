/*
 * Measures how shares traded up to the last close before a trading day and writes the results as a
 * table. A RecentPerformanceDay builds both composite index histories once; for each share it then
 * builds that share's own history and hands the bars to measurePerformance, which cuts them into
 * windows and reduces each to a figure. The windows are spans that own nothing, so the vector of
 * bars must live until the measuring ends. Bars must be in ascending date order, because windows
 * and index days are found by binary search.
 */
#include "DataServer/companyfiles/StatisticsFiles.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/files/SeriesStatistics.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"

#include "classlib/DataPacket.h"

#include <QtMath>

#include <algorithm>
#include <span>

namespace dataserver {
namespace {

using HistoryDays = std::span<const DayBar>;

// A code counts only together with its market type; compositeIndexDays looks up both.
constexpr QStringView shanghaiCompositeCode = u"000001";
constexpr QStringView shenzhenCompositeCode = u"399001";

// A history shorter than count gives all its days, since asking a span for more than it holds is
// undefined.
HistoryDays lastHistoryDays(HistoryDays days, std::size_t count)
{
    return days.last(std::min(count, days.size()));
}

// The days dated after a date.
HistoryDays historyDaysAfter(HistoryDays days, QDate date)
{
    // The date itself is left out: with a last day of 2024-06-14, the three-month window starts at
    // the first bar after 2024-03-14.
    const auto first = std::upper_bound(days.begin(), days.end(), date,
                                        [](QDate d, const DayBar& day) { return d < day.date; });
    return days.subspan(std::size_t(first - days.begin()));
}

double closeRatio(const DayBar& day)
{
    // Without a previous close the ratio is 1, so the day counts as unchanged and leaves a
    // compounded product as it was.
    return day.previousClose > 0 ? double(day.close) / double(day.previousClose) : 1;
}

// Multiplies the daily ratios instead of adding percents: a day of +10% followed by one of -10%
// gives 1.1 * 0.9 = 0.99, a change of -1%. An empty window gives 0.
double compoundedChangePercent(HistoryDays days)
{
    double factor = 1;
    for (const DayBar& day : days)
        factor *= closeRatio(day);
    return (factor - 1) * 100;
}

// Volumes of all the days are set against the one circulating share count passed in, so earlier
// days are not measured by the share count of their own time.
double summedTurnoverPercent(HistoryDays days, qint64 circulatingShares)
{
    qint64 volume = 0;
    for (const DayBar& day : days)
        volume += day.volume;
    return circulatingShares > 0 ? double(volume) / double(circulatingShares) * 100 : 0;
}

// The highest high and lowest low of the traded days, in price steps; the
// last close for both when none traded.
std::pair<qint64, qint64> tradedPriceRange(HistoryDays days)
{
    // Stays empty until the first traded day, so no placeholder price can win the comparison for
    // the low.
    std::optional<std::pair<qint64, qint64>> range;
    for (const DayBar& day : days) {
        if (day.suspended)
            continue;
        range = range ? std::pair(std::max(range->first, day.high), std::min(range->second, day.low))
                      : std::pair(day.high, day.low);
    }
    // The last bar's close stands in even if that bar is a suspended day; an empty window gives 0
    // for both prices.
    const qint64 close = days.empty() ? 0 : days.back().close;
    return range.value_or(std::pair(close, close));
}

// Walks back from the newest day. Suspended days neither count nor end the run, while a close
// equal to the previous close ends it: up, flat, up, suspended, up gives 2.
int risingDaysInARow(HistoryDays days)
{
    int rising = 0;
    for (auto day = days.rbegin(); day != days.rend(); ++day) {
        if (day->suspended)
            continue;
        if (day->close <= day->previousClose)
            break;
        ++rising;
    }
    return rising;
}

// The daily changes of the traded days, in percent, beside the index's of the same dates.
struct PairedDailyChanges {
    std::vector<double> own;
    std::vector<double> index;
};

// Keeps both lists the same length, entry by entry on the same date, as the covariance of the two
// needs.
PairedDailyChanges pairedDailyChanges(HistoryDays days, HistoryDays index)
{
    PairedDailyChanges changes;
    auto indexDay = index.begin();
    for (const DayBar& day : days) {
        if (day.suspended)
            continue;
        // Both series ascend by date, so each search can start where the last one stopped.
        indexDay = std::lower_bound(indexDay, index.end(), day.date,
                                    [](const DayBar& bar, QDate date) { return bar.date < date; });
        // A day the index lacks is dropped from both lists; with an empty index nothing is paired
        // at all.
        if (indexDay == index.end() || indexDay->date != day.date)
            continue;
        changes.own.push_back((closeRatio(day) - 1) * 100);
        changes.index.push_back((closeRatio(*indexDay) - 1) * 100);
    }
    return changes;
}

// Beta is the covariance of share and index divided by the index's variance, or 0 if the index did
// not vary. The deviation uses the same paired days, so days missing from the index are left out
// of it too. The yearly figure multiplies by the root of 250, about 15.81: a daily 2% becomes
// about 31.6%.
void measureDailyDeviation(RecentPerformance& figures, HistoryDays days, HistoryDays index)
{
    const PairedDailyChanges changes = pairedDailyChanges(lastHistoryDays(days, RecentPerformanceDay::deviationDays), index);
    const double indexVariance = series::sampleCovariance(changes.index, changes.index);
    figures.beta = indexVariance > 0 ? series::sampleCovariance(changes.own, changes.index) / indexVariance : 0;
    figures.dailyDeviation = std::sqrt(series::sampleCovariance(changes.own, changes.own));
    figures.yearlyDeviation = figures.dailyDeviation * std::sqrt(double(RecentPerformanceDay::deviationDays));
}

// Needs at least one day, because it reads the last bar straight away; RecentPerformanceDay::of
// checks that first. Bar prices are whole price steps and are divided by the steps per yuan only
// at the end: at 100 steps, 1234 becomes 12.34.
RecentPerformance measurePerformance(const Security& security, HistoryDays days, HistoryDays index, QDate tradingDay)
{
    const double perYuan = ticksPerYuan(security);
    const qint64 shares = security.circulatingShares;
    const QDate last = days.back().date;
    RecentPerformance figures;
    figures.previousClose = double(days.back().close) / perYuan;
    figures.change5Days = compoundedChangePercent(lastHistoryDays(days, 5));
    figures.change10Days = compoundedChangePercent(lastHistoryDays(days, 10));
    figures.change20Days = compoundedChangePercent(lastHistoryDays(days, 20));
    const auto [high20, low20] = tradedPriceRange(lastHistoryDays(days, 20));
    figures.high20Days = double(high20) / perYuan;
    figures.low20Days = double(low20) / perYuan;
    figures.turnover5Days = summedTurnoverPercent(lastHistoryDays(days, 5), shares);
    figures.turnover20Days = summedTurnoverPercent(lastHistoryDays(days, 20), shares);
    const auto [yearHigh, yearLow] = tradedPriceRange(historyDaysAfter(days, last.addYears(-1)));
    figures.yearHigh = double(yearHigh) / perYuan;
    figures.yearLow = double(yearLow) / perYuan;
    figures.risingDays = risingDaysInARow(days);
    // The year is the trading day's, not the last bar's. On the first trading day of 2025 the last
    // bar still belongs to 2024, so the window is empty and the change is 0.
    figures.changeThisYear = compoundedChangePercent(historyDaysAfter(days, QDate(tradingDay.year() - 1, 12, 31)));
    figures.change3Months = compoundedChangePercent(historyDaysAfter(days, last.addMonths(-3)));
    figures.change6Months = compoundedChangePercent(historyDaysAfter(days, last.addMonths(-6)));
    figures.change12Months = compoundedChangePercent(historyDaysAfter(days, last.addMonths(-12)));
    figures.changeSinceBase = compoundedChangePercent(days);
    figures.turnover1Month = summedTurnoverPercent(historyDaysAfter(days, last.addMonths(-1)), shares);
    figures.turnover3Months = summedTurnoverPercent(historyDaysAfter(days, last.addMonths(-3)), shares);
    figures.turnover6Months = summedTurnoverPercent(historyDaysAfter(days, last.addMonths(-6)), shares);
    measureDailyDeviation(figures, days, index);
    return figures;
}

// Gives no days when the universe lacks the index or there is no earlier trading day. The bars are
// returned by value, so they outlive the history built here.
std::vector<DayBar> compositeIndexDays(const Market& market, int marketType, QStringView code, std::optional<QDate> last)
{
    const Security* index = market.universe().find(marketType, code);
    if (!index || !last)
        return {};
    return DayHistory::make(*index, *last, market.seed(), market.calendar()).days();
}

using classlib::FieldDef;
using classlib::FieldType;

// The Float columns of the file in order, each with its figure; CountDay
// (Integer) comes after Low52.
struct StatisticsColumn {
    // Name and figure sit in one entry, so the field list and the rows, which walk the same
    // arrays, cannot fall out of step.
    const char* name;
    double RecentPerformance::*figure;
};
constexpr StatisticsColumn statisticsColumnsBeforeCountDay[] = {
    {"FClosePrice", &RecentPerformance::previousClose}, {"DAY5ZTF", &RecentPerformance::change5Days},
    {"DAY10ZTF", &RecentPerformance::change10Days},     {"DAY20ZTF", &RecentPerformance::change20Days},
    {"DAY20ZGJ", &RecentPerformance::high20Days},       {"DAY20ZDJ", &RecentPerformance::low20Days},
    {"DAY5hsl", &RecentPerformance::turnover5Days},     {"DAY20hsl", &RecentPerformance::turnover20Days},
    {"Hig52", &RecentPerformance::yearHigh},            {"Low52", &RecentPerformance::yearLow},
};
constexpr StatisticsColumn statisticsColumnsAfterCountDay[] = {
    {"YearZTF", &RecentPerformance::changeThisYear},    {"Month3ZTF", &RecentPerformance::change3Months},
    {"Month6ZTF", &RecentPerformance::change6Months},   {"Month12ZTF", &RecentPerformance::change12Months},
    {"MarterZTF", &RecentPerformance::changeSinceBase}, {"Month1Rat", &RecentPerformance::turnover1Month},
    {"Month3Rat", &RecentPerformance::turnover3Months}, {"Month6Rat", &RecentPerformance::turnover6Months},
    {"Beta", &RecentPerformance::beta},                 {"DayDev", &RecentPerformance::dailyDeviation},
    {"YearDev", &RecentPerformance::yearlyDeviation},
};

// The order here must match statisticsFileRow: code, market, the first array, CountDay, the second
// array. A column added to an array reaches both functions; one added by hand must go into both.
QList<FieldDef> statisticsFileFields()
{
    QList<FieldDef> fields{{QStringLiteral("SecuCode"), FieldType::String, 6},
                           {QStringLiteral("Market"), FieldType::Integer}};
    for (const StatisticsColumn& column : statisticsColumnsBeforeCountDay)
        fields.append({QString::fromLatin1(column.name), FieldType::Float});
    fields.append({QStringLiteral("CountDay"), FieldType::Integer});
    for (const StatisticsColumn& column : statisticsColumnsAfterCountDay)
        fields.append({QString::fromLatin1(column.name), FieldType::Float});
    return fields;
}

QVariantList statisticsFileRow(const Security& security, const RecentPerformance& figures)
{
    QVariantList row{security.code, exchangeCode(security)};
    for (const StatisticsColumn& column : statisticsColumnsBeforeCountDay)
        row.append(figures.*column.figure);
    row.append(figures.risingDays);
    for (const StatisticsColumn& column : statisticsColumnsAfterCountDay)
        row.append(figures.*column.figure);
    return row;
}

}  // namespace

// Members are initialised in the order the class declares them, and both composites read lastDay_,
// so it must stay declared ahead of them.
RecentPerformanceDay::RecentPerformanceDay(const Market& market, QDate tradingDay)
    : market_(market),
      tradingDay_(tradingDay),
      lastDay_(market.calendar().previousTradingDay(tradingDay)),
      shanghaiComposite_(compositeIndexDays(market, market_type::shanghaiIndex, shanghaiCompositeCode, lastDay_)),
      shenzhenComposite_(compositeIndexDays(market, market_type::shenzhenIndex, shenzhenCompositeCode, lastDay_))
{
}

const std::vector<DayBar>& RecentPerformanceDay::compositeOf(const Security& security) const
{
    return market_type::isShenzhen(security.marketType) ? shenzhenComposite_ : shanghaiComposite_;
}

// The cheap checks come before the history is built. The local history owns the bars that the
// measuring reads, so it has to stay in scope until the figures are returned.
std::optional<RecentPerformance> RecentPerformanceDay::of(const Security& security) const
{
    if (!reportsAccounts(security) || !lastDay_)
        return std::nullopt;
    const DayHistory history = DayHistory::make(security, *lastDay_, market_.seed(), market_.calendar());
    if (history.days().empty())
        return std::nullopt;
    return measurePerformance(security, history.days(), compositeOf(security), tradingDay_);
}

QByteArray statisticsDataset(const Market& market, QDate tradingDay)
{
    // Made once outside the loop, so the index histories are not rebuilt for each share.
    // Securities without figures get no row.
    const RecentPerformanceDay day(market, tradingDay);
    std::vector<QVariantList> rows;
    for (const Security& security : market.universe().securities()) {
        if (const std::optional<RecentPerformance> figures = day.of(security))
            rows.push_back(statisticsFileRow(security, *figures));
    }
    return classlib::writeDataPacket({statisticsFileFields(), {}, std::move(rows)});
}

}  // namespace dataserver
