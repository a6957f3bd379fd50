/*
 * Turns a security's walked days into day, week, month and five-minute bars as they stand at one
 * moment of the market. tradedSlots() decides how much of a day may show: a past day whole, the
 * moment's day only up to its minute. Past day bars come straight from the stored day, while the
 * moment's day is built from its minute slots, so nothing later leaks into its high, low or close.
 * weeks() and months() gather what days() returns, and so include the running day.
 */
#include "DataServer/market/SecurityHistory.h"

#include "DataServer/market/IndexDay.h"
#include "DataServer/market/MembersScale.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/Universe.h"

#include <algorithm>

namespace dataserver {

namespace {

// Minutes first to last (exclusive) of a day as one bar.
Bar minutesBar(std::span<const MinuteSlot> minutes, int first, int last, qint64 stamp)
{
    // Needs first below last. The bar opens at its first slot's own price, not at the close of the
    // slot before.
    Bar bar{stamp, minutes[first].price, minutes[first].price, minutes[first].price, minutes[last - 1].price};
    for (int slot = first; slot < last; ++slot) {
        bar.high = std::max(bar.high, minutes[slot].price);
        bar.low = std::min(bar.low, minutes[slot].price);
    }
    // Slot volumes and amounts are running totals, so the bar gets a difference: 800 at its last
    // slot less 500 before its first makes 300. A bar from slot 0 has nothing to subtract.
    const MinuteSlot before = first > 0 ? minutes[first - 1] : MinuteSlot{};
    bar.volume = double(minutes[last - 1].volume - before.volume);
    bar.amount = minutes[last - 1].amount - before.amount;
    return bar;
}

QDate endOfIsoWeek(QDate day)
{
    // Qt counts Monday as 1 and Sunday as 7, so a Wednesday moves on 4 days and a Sunday stays.
    return day.addDays(7 - day.dayOfWeek());
}

QDate endOfMonth(QDate day)
{
    return QDate(day.year(), day.month(), day.daysInMonth());
}

}  // namespace

qint64 dateStamp(QDate date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);  // one calendar conversion, not three
    // 15 March 2024 becomes 20240315, so comparing stamps as numbers compares the dates.
    return qint64(year) * 10000 + month * 100 + day;
}

namespace {

// Expects the days oldest first: a new period starts whenever the period end differs from that of
// the day before, so unsorted days would split a week into several bars.
template <typename PeriodEnd>
std::vector<Bar> aggregate(const std::vector<Bar>& days, PeriodEnd periodEnd, const TradingCalendar& calendar,
                           QDate today)
{
    std::vector<Bar> periods;
    QDate currentEnd;
    for (const Bar& day : days) {
        // Takes the stamp apart again: 20240315 gives 2024, 3 and 15.
        const QDate date = QDate(int(day.stamp / 10000), int(day.stamp / 100 % 100), int(day.stamp % 100));
        const QDate end = periodEnd(date);
        if (periods.empty() || end != currentEnd) {
            currentEnd = end;
            // Asking for the trading day before the day after the end lets the end itself count.
            // Where the calendar has no answer, the bar's own date stands in.
            const QDate lastTradingDay = calendar.previousTradingDay(end.addDays(1)).value_or(date);
            // The first day brings the period's open and its starting high, low, close and totals;
            // only the stamp is replaced.
            periods.push_back(day);
            // A running week is not dated ahead: if it ends on Friday the 15th and today is
            // Wednesday the 13th, the stamp is the 13th.
            periods.back().stamp = dateStamp(std::min(lastTradingDay, today));
            continue;
        }
        Bar& period = periods.back();
        period.high = std::max(period.high, day.high);
        period.low = std::min(period.low, day.low);
        period.close = day.close;
        period.volume += day.volume;
        period.amount += day.amount;
    }
    return periods;
}

}  // namespace

std::vector<Bar> weekBars(const std::vector<Bar>& days, const TradingCalendar& calendar, QDate today)
{
    return aggregate(days, endOfIsoWeek, calendar, today);
}

std::vector<Bar> monthBars(const std::vector<Bar>& days, const TradingCalendar& calendar, QDate today)
{
    return aggregate(days, endOfMonth, calendar, today);
}

std::array<MinuteSlot, minuteSlotCount> indexMinutes(const IndexDay& day)
{
    std::array<MinuteSlot, minuteSlotCount> minutes;
    for (int slot = 0; slot < minuteSlotCount; ++slot) {
        const IndexDay::Minute& minute = day.minutes[slot];
        // Volume and amount go over unchanged and must be running totals, as minutesBar() takes
        // differences of them.
        minutes[slot] = {minute.level, minute.volume, minute.amount};
    }
    return minutes;
}

// Without a valid trading day there is no day to walk up to, and the history is a default one.
SecurityHistory::SecurityHistory(const Security& security, quint64 seed, const TradingCalendar& calendar,
                                 const MarketMoment& now, const IndexDay* indexToday,
                                 const MembersScale* indexMembers)
    : security_(security),
      seed_(seed),
      calendar_(calendar),
      now_(now),
      indexMembers_(indexMembers),
      history_(now.tradingDay.isValid() ? DayHistory::make(security, now.tradingDay, seed, calendar, indexMembers)
                                        : DayHistory{})
{
    // The index's day is copied into slots here, so unlike the members it need not outlive the
    // history.
    if (indexToday)
        todayMinutes_ = indexMinutes(*indexToday);
}

std::array<MinuteSlot, minuteSlotCount> SecurityHistory::minutesOf(const DayBar& day) const
{
    // Returned before the scaling below, which is meant for walked days only; an index's own day
    // already carries its amounts.
    if (todayMinutes_ && day.date == now_.tradingDay)
        return *todayMinutes_;
    std::array<MinuteSlot, minuteSlotCount> minutes = DayPath::make(security_, day, seed_).minutes();
    // Looked up by date, since an index's worth per point may differ from day to day. Only the
    // amounts are scaled, not prices or volumes.
    const double worth = yuanPerPriceUnit(day.date);
    for (MinuteSlot& minute : minutes)
        minute.amount *= worth;
    return minutes;
}

Bar SecurityHistory::dayBar(const DayBar& day) const
{
    // The day holds its prices and amount in ticks: at 100 ticks to the yuan, 1234 is 12.34. The
    // amount is then also multiplied by what a price unit is worth that day.
    const double perYuan = ticksPerYuan(security_);
    return Bar{dateStamp(day.date), double(day.open) / perYuan, double(day.high) / perYuan,
               double(day.low) / perYuan, double(day.close) / perYuan, double(day.volume),
               double(day.amount) / perYuan * yuanPerPriceUnit(day.date)};
}

double SecurityHistory::yuanPerPriceUnit(QDate day) const
{
    return indexMembers_ ? indexMembers_->yuanPerPoint(day) : 1;
}

int SecurityHistory::tradedSlots(const DayBar& day) const
{
    if (day.suspended)
        return 0;
    if (day.date < now_.tradingDay)
        return minuteSlotCount;
    // The slot is an index from 0 and the result a count, so slot 0 gives 1; before the open there
    // is no slot and the count is 0.
    return now_.minuteSlot ? *now_.minuteSlot + 1 : 0;
}

std::vector<Bar> SecurityHistory::days() const
{
    std::vector<Bar> bars;
    bars.reserve(history_.days().size());
    for (const DayBar& day : history_.days()) {
        if (day.suspended)
            continue;
        if (day.date < now_.tradingDay) {
            bars.push_back(dayBar(day));
        } else if (const int traded = tradedSlots(day); traded > 0) {
            // Before the open no slot has traded, and the day gets no bar rather than an empty
            // one.
            bars.push_back(minutesBar(minutesOf(day), 0, traded, dateStamp(day.date)));
        }
    }
    return bars;
}

std::vector<Bar> SecurityHistory::weeks() const
{
    return weekBars(days(), calendar_, now_.tradingDay);
}

std::vector<Bar> SecurityHistory::months() const
{
    return monthBars(days(), calendar_, now_.tradingDay);
}

std::vector<Bar> SecurityHistory::fiveMinutes() const
{
    const std::vector<DayBar>& days = history_.days();
    std::size_t first = days.size();
    // Steps back until 42 traded days before today are covered or the history runs out. Today and
    // suspended days are passed over without being counted, so the range can hold more than 42
    // days.
    for (int traded = 0; first > 0 && traded < fiveMinuteDayCount;) {
        --first;
        traded += !days[first].suspended && days[first].date < now_.tradingDay;
    }
    std::vector<Bar> bars;
    // Room for 48 bars a day, only to save reallocations; 43 days reserve 2,064.
    bars.reserve((days.size() - first) * 48);
    for (std::size_t i = first; i < days.size(); ++i)
        appendFiveMinutes(days[i], bars);
    return bars;
}

void SecurityHistory::appendFiveMinutes(const DayBar& day, std::vector<Bar>& bars) const
{
    const int traded = tradedSlots(day);
    if (traded == 0)
        return;
    const std::array<MinuteSlot, minuteSlotCount> minutes = minutesOf(day);
    // Makes room for hhmm below the date: 20240315 at 09:35 becomes 202403150935, which needs 64
    // bits.
    const qint64 dayStamp = dateStamp(day.date) * 10000;
    for (int first = 0; first < traded;) {
        const QTime end = fiveMinuteBarEnd(first);
        int last = first + 1;
        // Slots are grouped by the bar end they share, not by counting fives. The running bar
        // holds only the slots traded so far but already carries its full end time.
        while (last < traded && fiveMinuteBarEnd(last) == end)
            ++last;
        bars.push_back(minutesBar(minutes, first, last, dayStamp + end.hour() * 100 + end.minute()));
        first = last;
    }
}

std::vector<QDate> SecurityHistory::pastDays() const
{
    std::vector<QDate> dates;
    // Goes from the newest day back and inserts at the front, so the dates come out oldest first.
    // Suspended days count towards the ten.
    for (auto day = history_.days().rbegin(); day != history_.days().rend() && dates.size() < pastDayCount; ++day) {
        if (day->date < now_.tradingDay)
            dates.insert(dates.begin(), day->date);
    }
    return dates;
}

std::optional<DayPath> SecurityHistory::pastDay(QDate date) const
{
    const std::vector<QDate> dates = pastDays();
    // The empty check must come first, as front() and back() need an element.
    if (dates.empty() || date < dates.front() || date > dates.back())
        return std::nullopt;
    const auto day = std::find_if(history_.days().rbegin(), history_.days().rend(),
                                  [date](const DayBar& bar) { return bar.date == date; });
    // A date inside the range may still be no day of the history, such as a weekend.
    if (day == history_.days().rend())
        return std::nullopt;
    return DayPath::make(security_, *day, seed_);
}

}  // namespace dataserver
