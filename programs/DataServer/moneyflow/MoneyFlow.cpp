/*
 * Sums a day's deals into bought and sold amounts by order size, for single securities, indexes
 * and all A shares. Figures are made from the seed on request: a path gives deals, the deals are
 * cut at the time asked for, and addDeal() books each one. A stock's day is made anew on each
 * call, while index days and market lists, which need many securities, are made on several threads
 * and kept in Cache. The public calls take the current trading day from the market's clock and
 * show nothing later than it.
 */
#include "DataServer/moneyflow/MoneyFlow.h"

#include "DataServer/market/CallAuction.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/OnThreads.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/services/SecurityRequest.h"

#include <algorithm>
#include <deque>
#include <list>
#include <mutex>
#include <unordered_map>

namespace dataserver {

namespace {

// Upper bounds of the first three order sizes, in yuan and exclusive: an order of exactly 40,000
// is already Medium, and one of 1,000,000 is ExtraLarge.
constexpr double smallBelow = 40'000;
constexpr double mediumBelow = 200'000;
constexpr double largeBelow = 1'000'000;

template <class Pick>
double sumOver(const FlowFigures& figures, std::initializer_list<OrderSize> sizes, Pick pick)
{
    double sum = 0;
    for (const OrderSize size : sizes)
        sum += pick(figures[size]);
    return sum;
}

constexpr std::initializer_list<OrderSize> allSizes = {OrderSize::Small, OrderSize::Medium, OrderSize::Large,
                                                       OrderSize::ExtraLarge};
// Main and retail split the four sizes between them without overlap, so their sums add up to the
// totals over allSizes.
constexpr std::initializer_list<OrderSize> mainSizes = {OrderSize::Large, OrderSize::ExtraLarge};
constexpr std::initializer_list<OrderSize> retailSizes = {OrderSize::Small, OrderSize::Medium};

double bought(const SizeFlow& flow)
{
    return flow.buyAmount;
}

double sold(const SizeFlow& flow)
{
    return flow.sellAmount;
}

// The size class comes from the average order, but the whole deal is booked in it. A deal of
// 60,000 shares at 10 yuan in 10 trades averages 60,000 yuan an order, so all 600,000 yuan count
// as Medium.
void addDeal(FlowFigures& figures, const Deal& deal)
{
    const double amount = deal.price * double(deal.volume);
    // A trade count of 0 is taken as one trade, which avoids dividing by zero.
    SizeFlow& flow = figures[orderSizeOf(amount / std::max<quint32>(deal.tradeCount, 1))];
    if (deal.side == DealSide::Buy) {
        flow.buyAmount += amount;
        flow.buyVolume += deal.volume;
    } else {
        flow.sellAmount += amount;
        flow.sellVolume += deal.volume;
    }
}

// The deals up to a time (to the second), in time order.
std::span<const Deal> dealsUpTo(const DayDeals& deals, QTime upTo)
{
    const std::vector<Deal>& all = deals.all();
    const auto end = std::upper_bound(all.begin(), all.end(), upTo,
                                      [](QTime time, const Deal& deal) { return time < deal.time; });
    // The span points into the deals passed in, so it must not be used after they are gone.
    return {all.data(), std::size_t(end - all.begin())};
}

DayDeals dealsOf(const Security& security, const DayPath& path, QDate date, quint64 seed)
{
    return DayDeals::make(security, path, CallAuction::make(security, path, date, seed), date, seed);
}

// Adds a member's day to the running sum, matching points by moment. The sum's points must stay
// sorted for the binary search: with 93500 and 94500 present, a point at 94000 is inserted between
// them. This way a moment in which only some members traded is not lost.
void addDay(FlowDay& sum, const FlowDay& day)
{
    sum.total += day.total;
    for (const FlowPoint& point : day.points) {
        const auto at = std::lower_bound(sum.points.begin(), sum.points.end(), point.moment,
                                         [](const FlowPoint& p, quint32 moment) { return p.moment < moment; });
        if (at != sum.points.end() && at->moment == point.moment)
            at->figures += point.figures;
        else
            sum.points.insert(at, point);
    }
}

// The time that stands for a finished day, both as the bound for its deals and as part of its
// cache key.
const QTime dayEnd(23, 59, 59);

}  // namespace

OrderSize orderSizeOf(double orderAmount)
{
    if (orderAmount < smallBelow)
        return OrderSize::Small;
    if (orderAmount < mediumBelow)
        return OrderSize::Medium;
    if (orderAmount < largeBelow)
        return OrderSize::Large;
    return OrderSize::ExtraLarge;
}

SizeFlow& SizeFlow::operator+=(const SizeFlow& other)
{
    buyAmount += other.buyAmount;
    sellAmount += other.sellAmount;
    buyVolume += other.buyVolume;
    sellVolume += other.sellVolume;
    return *this;
}

double FlowFigures::inflow() const
{
    return sumOver(*this, allSizes, bought);
}

double FlowFigures::outflow() const
{
    return sumOver(*this, allSizes, sold);
}

double FlowFigures::mainInflow() const
{
    return sumOver(*this, mainSizes, bought);
}

double FlowFigures::mainOutflow() const
{
    return sumOver(*this, mainSizes, sold);
}

double FlowFigures::retailInflow() const
{
    return sumOver(*this, retailSizes, bought);
}

double FlowFigures::retailOutflow() const
{
    return sumOver(*this, retailSizes, sold);
}

// Without any trading the share is given as 0 instead of dividing by zero.
double FlowFigures::netInflowPercent() const
{
    const double traded = inflow() + outflow();
    return traded > 0 ? netInflow() / traded * 100 : 0;
}

// The base is the trading of all sizes, not just the main ones, so this can be compared directly
// with netInflowPercent().
double FlowFigures::mainNetInflowPercent() const
{
    const double traded = inflow() + outflow();
    return traded > 0 ? mainNetInflow() / traded * 100 : 0;
}

FlowFigures& FlowFigures::operator+=(const FlowFigures& other)
{
    for (std::size_t i = 0; i < sizes.size(); ++i)
        sizes[i] += other.sizes[i];
    return *this;
}

// Without a previous close the change is 0. Otherwise 10.50 after a close of 10.00 gives 5.
double StockFlow::changePercent() const
{
    return previousClose > 0 ? (price / previousClose - 1) * 100 : 0;
}

double StockFlow::turnoverPercent() const
{
    return security && security->circulatingShares > 0 ? double(volume) / double(security->circulatingShares) * 100
                                                         : 0;
}

// Gives the end of the slot's five-minute bar as hhmmss with no seconds, so an end of 09:35
// becomes 93500. Slots outside the session are clamped to the first or last one.
quint32 MoneyFlow::pointMoment(int slot)
{
    const QTime end = fiveMinuteBarEnd(std::clamp(slot, 0, minuteSlotCount - 1));
    return quint32(end.hour() * 10000 + end.minute() * 100);
}

// Each deal is compared only with the last point, so the deals must come in time order; otherwise
// a moment would get several points. Five-minute bars without a deal get no point.
FlowDay MoneyFlow::dayOf(QDate date, std::span<const Deal> deals)
{
    FlowDay day{date, {}, {}};
    for (const Deal& deal : deals) {
        const quint32 moment = pointMoment(deal.slot);
        if (day.points.empty() || day.points.back().moment != moment)
            day.points.push_back(FlowPoint{moment, {}});
        addDeal(day.points.back().figures, deal);
        addDeal(day.total, deal);
    }
    return day;
}

// The index days asked for: an index's day sums every member's, which is
// worth making once per day and time. The days used least recently go first.
class MoneyFlow::Cache {
public:
    static constexpr std::size_t keptDays = MoneyFlow::keptIndexDays;

    // Only one time is kept for each index and date. An entry made for another upTo counts as a
    // miss, and the keep() that follows replaces it.
    std::optional<FlowDay> find(qint32 index, QDate date, QTime upTo)
    {
        std::lock_guard lock(mutex_);
        const auto found = days_.find(key(index, date));
        if (found == days_.end() || found->second->upTo != upTo)
            return std::nullopt;
        // Moves the entry to the front without copying it. Splicing leaves list iterators valid,
        // so the one stored in days_ still holds.
        order_.splice(order_.begin(), order_, found->second);
        return found->second->day;
    }

    void keep(qint32 index, QDate date, QTime upTo, const FlowDay& day)
    {
        std::lock_guard lock(mutex_);
        const quint64 dayKey = key(index, date);
        // An older entry for the same day is removed before the size check, so that renewing a day
        // in a full cache does not push out another one.
        if (const auto found = days_.find(dayKey); found != days_.end()) {
            order_.erase(found->second);
            days_.erase(found);
        }
        if (days_.size() >= keptDays) {
            // The map entry has to go first, because its key is read from the list node that the
            // next line destroys.
            days_.erase(order_.back().key);
            order_.pop_back();
        }
        order_.push_front({dayKey, upTo, day});
        days_.emplace(dayKey, order_.begin());
    }

    // Returns null on a miss. Both date and time must match, and a linear search is enough for so
    // short a list.
    std::shared_ptr<const MarketFlow> market(QDate date, QTime upTo)
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, flow] : markets_)
            if (key == std::pair{date, upTo})
                return flow;
        return nullptr;
    }

    void keepMarket(QDate date, QTime upTo, std::shared_ptr<const MarketFlow> flow)
    {
        constexpr std::size_t keptMarkets = 8;
        std::lock_guard lock(mutex_);
        // The list made first is dropped, however recently it was used, unlike the index days.
        // Callers that hold it keep it alive.
        if (markets_.size() >= keptMarkets)
            markets_.pop_front();
        markets_.emplace_back(std::pair{date, upTo}, std::move(flow));
    }

private:
    // Index code in the upper 32 bits and Julian day in the lower, so two different pairs cannot
    // share a key.
    static quint64 key(qint32 index, QDate date) { return (quint64(quint32(index)) << 32) | quint32(date.toJulianDay()); }

    struct Kept {
        quint64 key;
        QTime upTo;
        FlowDay day;
    };

    // Guards all the members below. It is held for look-ups and stores but not while a day is
    // made, so two callers who miss at once may both make the same day.
    std::mutex mutex_;
    std::list<Kept> order_;  // the most recently used first
    // Points into order_, so the two must change together: each key here has exactly one node
    // there.
    std::unordered_map<quint64, std::list<Kept>::iterator> days_;
    std::deque<std::pair<std::pair<QDate, QTime>, std::shared_ptr<const MarketFlow>>> markets_;
};

MoneyFlow::MoneyFlow(const Market& market, const MarketQuotes& quotes)
    : market_(market), quotes_(quotes), cache_(std::make_unique<Cache>())
{
}

MoneyFlow::~MoneyFlow() = default;

FlowDay MoneyFlow::day(const Security& security, QDate date, QTime upTo) const
{
    return market_type::isIndex(security.marketType) ? indexDay(security, date, upTo) : stockDay(security, date, upTo);
}

FlowDay MoneyFlow::now(const Security& security) const
{
    const MarketMoment moment = market_.clock().now();
    if (!moment.tradingDay.isValid())
        return FlowDay{};
    return day(security, moment.tradingDay, security_request::timeReached(moment, moment.tradingDay));
}

std::vector<FlowDay> MoneyFlow::days(const Security& security, QDate first, QDate last) const
{
    const MarketMoment moment = market_.clock().now();
    std::vector<FlowDay> result;
    if (!moment.tradingDay.isValid())
        return result;
    // Days after the one on show are cut off, so a range reaching into the future ends at the
    // current trading day.
    last = std::min(last, moment.tradingDay);
    const auto dates = market_.calendar().tradingDays(first, last);
    if (!dates)
        return result;
    // Only the current trading day is cut at the time reached; earlier days are given whole.
    for (const QDate date : *dates)
        result.push_back(day(security, date, date == moment.tradingDay
                                                  ? security_request::timeReached(moment, date)
                                                  : dayEnd));
    return result;
}

// A positive count goes forward from base, a negative one back, and both include base if it is a
// trading day. The result is in ascending order, and is shorter than asked for where the calendar
// or the day on show ends it.
std::vector<QDate> MoneyFlow::tradingDays(QDate base, int count) const
{
    const MarketMoment moment = market_.clock().now();
    const TradingCalendar& calendar = market_.calendar();
    std::vector<QDate> dates;
    if (count == 0 || !moment.tradingDay.isValid() || !calendar.covers(base))
        return dates;
    const QDate onShow = moment.tradingDay;
    if (count > 0) {
        std::optional<QDate> date = calendar.isTradingDay(base) ? base : calendar.nextTradingDay(base);
        for (; date && *date <= onShow && int(dates.size()) < count; date = calendar.nextTradingDay(*date))
            dates.push_back(*date);
        return dates;
    }
    // Going back from a base after the day on show starts at the day on show. With count -3 and a
    // Sunday base in an ordinary week, Friday, Thursday and Wednesday are found and returned as
    // Wednesday, Thursday, Friday.
    std::optional<QDate> date = std::min(base, onShow);
    if (!calendar.isTradingDay(*date))
        date = calendar.previousTradingDay(*date);
    for (; date && int(dates.size()) < -count; date = calendar.previousTradingDay(*date))
        dates.insert(dates.begin(), *date);
    return dates;
}

FlowDay MoneyFlow::stockDay(const Security& security, QDate date, QTime upTo) const
{
    // Counts the days really made, since a kept result never gets here. The worker threads of
    // indexDay() pass through this line as well.
    ++securityDaysMade_;
    const DayPath path = DayPath::make(security, date, market_.seed());
    if (path.suspended())
        return FlowDay{date, {}, {}};
    // The deals are a temporary that lives to the end of this statement, so dayOf() has finished
    // with the span by the time they are destroyed.
    return dayOf(date, dealsUpTo(dealsOf(security, path, date, market_.seed()), upTo));
}

StockFlow MoneyFlow::stockFlow(const Security& security, QDate date, QTime upTo) const
{
    ++securityDaysMade_;
    const DayPath path = DayPath::make(security, date, market_.seed());
    // The price starts at the previous close, so a suspended share, or one without a deal yet,
    // shows no change.
    StockFlow flow{&security, path.previousClose(), path.previousClose(), 0, {}};
    if (path.suspended())
        return flow;
    const DayDeals deals = dealsOf(security, path, date, market_.seed());
    const std::span<const Deal> reached = dealsUpTo(deals, upTo);
    for (const Deal& deal : reached) {
        addDeal(flow.figures, deal);
        flow.volume += deal.volume;
    }
    if (!reached.empty())
        flow.price = reached.back().price;
    return flow;
}

// Takes the kept list for exactly this date and time, or makes one with an entry for each A share
// in the universe's order.
std::shared_ptr<const MarketFlow> MoneyFlow::makeMarket(QDate date, QTime upTo) const
{
    if (auto kept = cache_->market(date, upTo))
        return kept;
    std::vector<const Security*> shares;
    for (const Security& security : market_.universe().securities())
        if (market_type::isAShare(security.marketType))
            shares.push_back(&security);
    // Sized beforehand so that each task fills its own entry and nothing is moved while the
    // threads run. The list is put into the cache only once it is complete.
    auto flow = std::make_shared<MarketFlow>(shares.size());
    onThreads(shares.size(), [&](std::size_t i) { (*flow)[i] = stockFlow(*shares[i], date, upTo); });
    cache_->keepMarket(date, upTo, flow);
    return flow;
}

std::shared_ptr<const MarketFlow> MoneyFlow::marketNow() const
{
    const MarketMoment moment = market_.clock().now();
    if (!moment.tradingDay.isValid())
        return std::make_shared<const MarketFlow>();
    const QTime reached = security_request::timeReached(moment, moment.tradingDay);
    // The seconds are dropped so that all calls within a minute share one kept list: at 10:15:42
    // the deals up to 10:15:00 are counted. Otherwise nearly each call would work through the
    // whole market again.
    return makeMarket(moment.tradingDay, QTime(reached.hour(), reached.minute()));
}

std::shared_ptr<const MarketFlow> MoneyFlow::marketDay(QDate date) const
{
    return makeMarket(date, dayEnd);
}

FlowDay MoneyFlow::indexDay(const Security& index, QDate date, QTime upTo) const
{
    // An index without a member list gets an empty day, which is not cached.
    const std::vector<const Security*>* members = quotes_.indexMembers().membersOf(index.codeNumber());
    if (!members)
        return FlowDay{date, {}, {}};
    if (auto kept = cache_->find(index.codeNumber(), date, upTo))
        return *std::move(kept);
    std::vector<FlowDay> memberDays(members->size());
    onThreads(members->size(), [&](std::size_t i) { memberDays[i] = stockDay(*(*members)[i], date, upTo); });
    FlowDay sum{date, {}, {}};
    // Summed after the threads are done and in member order, so the rounding of the floating-point
    // sums does not depend on which thread finished first.
    for (const FlowDay& memberDay : memberDays)
        addDay(sum, memberDay);
    cache_->keep(index.codeNumber(), date, upTo, sum);
    return sum;
}

}  // namespace dataserver
