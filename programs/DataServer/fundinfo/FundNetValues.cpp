/*
 * Derives a fund's daily net values from its simulated market prices, along with its dividends,
 * splits and units in circulation. The calculation starts from the closing price: a drawn premium
 * is taken out to get the unit value, and splits and dividends so far then give the accumulated
 * value. The days are stored oldest first, and the lookups by date, year, week and month all
 * depend on that order. Draws for a day or quarter are seeded by its own date, so they do not
 * depend on which other days are calculated.
 */
#include "DataServer/fundinfo/FundNetValues.h"

#include "DataServer/market/DayHistory.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/ExRights.h"
#include "DataServer/market/TradingCalendar.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace dataserver {
namespace {

constexpr int fundDividendChance = 50;
constexpr qint64 fundSmallestDividend = 10;  // 0.001 yuan a unit
// The whole, 100%, in basis points; a premium of 250 is 2.5%.
constexpr qint64 premiumBasisPoints = 10'000;

// How many units one became in the event.
double fundSplitRatio(const ExRightsEvent& event)
{
    // With 5 bonus and 5 transferred units per 10, one unit becomes 20 / 10 = 2; 3 rights per 10
    // on top multiply that by 1.3, giving 2.6.
    return double(10 + event.bonusPer10 + event.transferPer10) / 10 * double(10 + event.rightsPer10) / 10;
}

double fundSplitFactorOn(const std::vector<ExRightsEvent>& events, QDate day)
{
    double factor = 1;
    for (const ExRightsEvent& event : events) {
        // An event counts from its own date on. With no event by then the factor is 1.
        if (event.date <= day)
            factor *= fundSplitRatio(event);
    }
    return factor;
}

std::vector<ExRightsEvent> fundEvents(const FundContext& fund)
{
    return exRightsEvents(fund.security, fund.market.calendar(), fund.market.seed());
}

// The trading day on or after a date, when the calendar has one.
std::optional<QDate> fundTradingDayFrom(const TradingCalendar& calendar, QDate date)
{
    if (calendar.isTradingDay(date))
        return date;
    return calendar.nextTradingDay(date);
}

// The last day of each group of consecutive days with the same key, of the
// latest count groups, oldest first.
template <typename Key>
std::vector<FundDay> fundGroupEnds(const std::vector<FundDay>& days, int count, Key key)
{
    std::vector<FundDay> ends;
    for (std::size_t i = 0; i < days.size(); ++i) {
        // The very last day always closes a group, even in the middle of its week or month. Days
        // with equal keys must stand together, which the date order ensures.
        if (i + 1 == days.size() || key(days[i].date) != key(days[i + 1].date))
            ends.push_back(days[i]);
    }
    // Drops the oldest groups, so that the latest ones remain.
    if (ends.size() > std::size_t(count))
        ends.erase(ends.begin(), ends.end() - count);
    return ends;
}

}  // namespace

QDate quarterEndOf(QDate day)
{
    // Integer division rounds the month up to its quarter's last: May gives (5 + 2) / 3 * 3 = 6,
    // and the next line turns that into 30 June.
    const int lastMonth = (day.month() + 2) / 3 * 3;
    return QDate(day.year(), lastMonth, 1).addMonths(1).addDays(-1);
}

std::vector<FundDividend> fundDividends(const FundContext& fund)
{
    const TradingCalendar& calendar = fund.market.calendar();
    SeededDraws draws(fundDrawSeed(fund, FundTopic::Dividends));
    std::vector<FundDividend> dividends;
    // Dividends start in the year after the listing, at most one for each year.
    for (int year = fund.profile.listed.year() + 1; year <= fund.lastDay.year(); ++year) {
        // All three draws are made before the year can be skipped, so a year without a dividend
        // does not shift the draws of later years.
        const bool pays = draws.chance(fundDividendChance);
        const qint64 dayOfYear = qint64(draws.below(365));
        const qint64 perMille = draws.within(5, 30);
        const std::optional<QDate> registered = fundTradingDayFrom(calendar, QDate(year, 1, 1).addDays(dayOfYear));
        const std::optional<QDate> exDay = registered ? calendar.nextTradingDay(*registered) : std::nullopt;
        // A dividend whose ex day is still ahead of the fund's last day is left out.
        if (!pays || !exDay || *exDay > fund.lastDay)
            continue;
        // A base price of 1 yuan at 20 per mille with a scale of 10,000 gives 200, which is 0.02
        // yuan a unit.
        const qint64 perUnit = qRound64(fund.security.basePrice * double(unitValueScale) * double(perMille) / 1000);
        dividends.push_back({*registered, *exDay, std::max(perUnit, fundSmallestDividend)});
    }
    return dividends;
}

double fundSplitsBy(const FundContext& fund, QDate day)
{
    return fundSplitFactorOn(fundEvents(fund), day);
}

qint64 fundUnitsOn(const FundContext& fund, QDate day)
{
    const std::vector<ExRightsEvent> events = fundEvents(fund);
    // circulatingShares is taken as the count after all events the calendar covers, so earlier
    // days are scaled back. If one doubling still lies ahead of the day, the ratio is 1 / 2.
    const double splits =
        fundSplitFactorOn(events, day) / fundSplitFactorOn(events, fund.market.calendar().lastCovered());
    // Seeded by the quarter's end, so all days of a quarter share one variation and the units
    // change within it only through a split.
    KeyedDraws draws(fundDrawSeed(fund, FundTopic::Units, quarterEndOf(day).toJulianDay()));
    const qint64 perMille = draws.within(850, 1150);
    // Rounded to whole hundreds of units.
    return qRound64(double(fund.security.circulatingShares) * splits * double(perMille) / 1000 / 100) * 100;
}

double fundGrowthPercent(const FundDay& from, const FundDay& to)
{
    // Multiplying by the splits states the starting value per unit of the first day, as
    // accumulated is. From a unit value of 10,000 with splits of 2, a rise of 1,000 in accumulated
    // is 1,000 / 20,000, or 5.00 percent.
    const double base = double(from.unitValue) * from.splits;
    return std::round(double(to.accumulated - from.accumulated) * 10'000 / base) / 100;
}

double FundDay::premiumPercent() const
{
    // Rounds to four decimals of a percent: a premium of -1,000 on a unit value of 12,000 gives
    // -8.3333.
    return std::round(double(premium()) * 100 * premiumBasisPoints / double(unitValue)) / premiumBasisPoints;
}

FundNetValues FundNetValues::of(const FundContext& fund)
{
    const Market& market = fund.market;
    const DayHistory history = DayHistory::make(fund.security, fund.lastDay, market.seed(), market.calendar());
    const std::vector<ExRightsEvent> events = fundEvents(fund);
    const std::vector<FundDividend> dividends = fundDividends(fund);
    // Turns price steps into the scale of unit values: with a scale of 10,000 and 1,000 steps to a
    // yuan, a close of 1,234 becomes 12,340.
    const qint64 priceScale = unitValueScale / ticksPerYuan(fund.security);

    FundNetValues values;
    double split = 1;
    double dividendsPaid = 0;  // per unit of the first day
    auto nextEvent = events.begin();
    auto nextDividend = dividends.begin();
    for (const DayBar& bar : history.days()) {
        // Both loops move forward only, so events, dividends and days must be in date order.
        // Splits come first, so that a dividend on the same day is counted per unit after the
        // split.
        for (; nextEvent != events.end() && nextEvent->date <= bar.date; ++nextEvent)
            split *= fundSplitRatio(*nextEvent);
        // After a split of 2, a dividend of 200 a unit is worth 400 to the holder of one original
        // unit.
        for (; nextDividend != dividends.end() && nextDividend->exDay <= bar.date; ++nextDividend)
            dividendsPaid += double(nextDividend->perUnit) * split;
        // Skipped only after the loops above, so that an event on a suspended day still counts for
        // the days that follow.
        if (bar.date < fund.profile.listed || bar.suspended)
            continue;
        KeyedDraws draws(fundDrawSeed(fund, FundTopic::Premium, bar.date.toJulianDay()));
        const qint64 premium = fund.profile.premiumLevel + draws.around(fund.profile.premiumSpread);
        FundDay day;
        day.date = bar.date;
        day.price = bar.close * priceScale;
        // Solves price = value * (1 + premium) for the value: a price of 8,000 at -2,000 basis
        // points gives 10,000. The floor of 1 keeps later divisions by the unit value from meeting
        // 0.
        day.unitValue = std::max<qint64>(
            1, qRound64(double(day.price) * premiumBasisPoints / double(premiumBasisPoints + premium)));
        day.accumulated = qRound64(double(day.unitValue) * split + dividendsPaid);
        day.splits = split;
        values.days_.push_back(day);
    }
    return values;
}

// Null when the date is before the first stored day. The pointer leads into days_ and is good only
// as long as this object.
const FundDay* FundNetValues::onOrBefore(QDate date) const
{
    const auto after = std::upper_bound(days_.begin(), days_.end(), date,
                                        [](QDate day, const FundDay& value) { return day < value.date; });
    return after == days_.begin() ? nullptr : &*(after - 1);
}

const FundDay& FundNetValues::yearStart(QDate period) const
{
    const FundDay* last = onOrBefore(QDate(period.year(), 1, 1).addDays(-1));
    // In the fund's first year there is no earlier day, so growth is measured from the first one.
    // There must be at least one day stored.
    return last ? *last : days_.front();
}

std::vector<int> FundNetValues::years() const
{
    std::vector<int> years;
    // Walks backwards, so the latest year comes first, and comparing with the last year added is
    // enough to avoid repeats.
    for (auto day = days_.rbegin(); day != days_.rend(); ++day) {
        if (years.empty() || years.back() != day->date.year())
            years.push_back(day->date.year());
    }
    return years;
}

std::vector<FundDay> FundNetValues::ofYear(int year) const
{
    std::vector<FundDay> days;
    // Latest day first, the reverse of weekEnds and monthEnds.
    for (auto day = days_.rbegin(); day != days_.rend(); ++day) {
        if (day->date.year() == year)
            days.push_back(*day);
    }
    return days;
}

std::vector<FundDay> FundNetValues::weekEnds(int count) const
{
    return fundGroupEnds(days_, count, [](QDate date) {
        int year = 0;
        // The year must be the one the week belongs to, not the date's own: 30 December 2024 is in
        // week 1 of 2025, so its key is 202501 and it stays in one group with 2 January 2025.
        const int week = date.weekNumber(&year);
        return year * 100 + week;
    });
}

std::vector<FundDay> FundNetValues::monthEnds(int count) const
{
    // The year is part of the key, so that the same month of two years cannot merge.
    return fundGroupEnds(days_, count, [](QDate date) { return date.year() * 100 + date.month(); });
}

}  // namespace dataserver
