/*
 * Builds bars and minute paths for one security from its day paths, as of the moment given at
 * construction. The day on show is fixed there and bounds every query: daysFrom fetches the paths
 * up to it, and slotsOf cuts its bar to the slots begun. Weeks and months are made from the daily
 * bars, so they include that partial day.
 */
#include "DataServer/market/HongKongHistory.h"

#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/TradingCalendar.h"

#include <algorithm>

namespace dataserver {

namespace {

constexpr int slotsPerFiveMinuteBar = 5;

Bar barOf(const OtherBar& bar, qint64 stamp)
{
    return Bar{stamp, bar.open, bar.high, bar.low, bar.close, double(bar.volume), bar.amount};
}

}  // namespace

HongKongHistory::HongKongHistory(const OtherPrices& prices, const OtherSecurity& security, const MarketMoment& now)
    : prices_(prices), security_(security), shown_(prices.shownAt(security, now))
{
}

// Needs a day on show. Callers get their days from daysFrom, which returns none without one.
int HongKongHistory::slotsOf(const OtherDayPath& day) const
{
    return day.date() == shown_->path.date() ? shown_->slotsBegun : int(day.minutes().size());
}

std::vector<OtherDayPath> HongKongHistory::daysFrom(QDate first) const
{
    if (!shown_)
        return {};
    // A start before the calendar is moved up to its first day, and a range the prices cannot
    // supply becomes an empty list.
    return prices_.days(security_, std::max(first, prices_.calendar().firstCovered()), shown_->path.date())
        .value_or(std::vector<OtherDayPath>{});
}

std::vector<Bar> HongKongHistory::days() const
{
    std::vector<Bar> bars;
    for (const OtherDayPath& day : daysFrom(prices_.calendar().firstCovered()))
        bars.push_back(barOf(day.bar(slotsOf(day)), dateStamp(day.date())));
    return bars;
}

std::vector<Bar> HongKongHistory::weeks() const
{
    return shown_ ? weekBars(days(), prices_.calendar(), shown_->path.date()) : std::vector<Bar>{};
}

std::vector<Bar> HongKongHistory::months() const
{
    return shown_ ? monthBars(days(), prices_.calendar(), shown_->path.date()) : std::vector<Bar>{};
}

std::vector<Bar> HongKongHistory::fiveMinutes() const
{
    if (!shown_)
        return {};
    const TradingCalendar& calendar = prices_.calendar();
    // Near the start of the calendar there may not be enough days to go back, so the bars then
    // begin at its first day.
    const QDate first = calendar.tradingDayBefore(shown_->path.date(), fiveMinuteDayCount).value_or(calendar.firstCovered());
    std::vector<Bar> bars;
    for (const OtherDayPath& day : daysFrom(first)) {
        const int count = slotsOf(day);
        for (int slot = 0; slot < count; slot += slotsPerFiveMinuteBar) {
            // The last bar may be short: with 7 slots begun, the second bar covers slots 5 and 6
            // and is stamped with the minute of slot 6.
            const int length = std::min(slotsPerFiveMinuteBar, count - slot);
            const QDateTime end = security_.hours->slotMoment(day.date(), slot + length - 1);
            // The date is that of the slot's own moment, which need not be the trading day's. The
            // time fills the last four digits, 10:05 adding 1005.
            const qint64 stamp = dateStamp(end.date()) * 10000 + end.time().hour() * 100 + end.time().minute();
            bars.push_back(barOf(day.bar(slot, length), stamp));
        }
    }
    return bars;
}

std::vector<QDate> HongKongHistory::pastDays() const
{
    std::vector<QDate> dates;
    if (!shown_)
        return dates;
    // Steps back from the day on show, which is itself left out, and inserts at the front to end
    // up oldest first. Fewer dates come back near the calendar's start.
    for (std::optional<QDate> day = prices_.calendar().previousTradingDay(shown_->path.date());
         day && dates.size() < std::size_t(pastDayCount); day = prices_.calendar().previousTradingDay(*day))
        dates.insert(dates.begin(), *day);
    return dates;
}

std::optional<OtherDayPath> HongKongHistory::pastDay(QDate date) const
{
    // Checking against the list also refuses the day on show, whose full path would include slots
    // not begun yet.
    const std::vector<QDate> dates = pastDays();
    if (std::find(dates.begin(), dates.end(), date) == dates.end())
        return std::nullopt;
    return prices_.day(security_, date);
}

}  // namespace dataserver
