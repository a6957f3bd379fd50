/*
 * Finds the notable orders and deals of a trading day and thins them out to a market-wide list.
 * For each security make() draws the day's path, deals, orders and ticks, and of() turns these
 * into signals. make() then keeps one signal for each time and kind. day() holds the finished
 * lists behind a mutex, and signalsBetween() cuts a time window out of such a list by binary
 * search, so the list must be in time order.
 */
#include "DataServer/market/level2/ShortLineSignals.h"

#include "DataServer/market/CallAuction.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/OnThreads.h"
#include "DataServer/market/Universe.h"
#include "DataServer/market/level2/DayOrders.h"
#include "DataServer/market/level2/Level2Ticks.h"

#include <algorithm>
#include <array>
#include <map>

namespace dataserver {

namespace {

// The trades of one deal: a run of ticks at one moment, price, side and order type.
struct DealTrades {
    // A view into the tick list, which must outlive it. It must not be empty, since first() reads
    // the front; dealsOf() puts at least one tick into each run.
    std::span<const Level2Tick> ticks;

    const Level2Tick& first() const { return ticks.front(); }
    bool buys() const { return first().side == DealSide::Buy; }
    qint64 volume() const
    {
        qint64 volume = 0;
        for (const Level2Tick& tick : ticks)
            volume += tick.volume;
        return volume;
    }
    double amount() const { return first().price * double(volume()); }
    bool allEqual() const
    {
        return std::all_of(ticks.begin(), ticks.end(),
                           [this](const Level2Tick& tick) { return tick.volume == first().volume; });
    }
};

// Ticks carry no deal number, so a deal is recognised as a run of neighbours alike in time, price,
// side and order type. Volume is left out of the comparison because the trades of one deal can
// differ by a lot.
std::vector<DealTrades> dealsOf(std::span<const Level2Tick> ticks)
{
    std::vector<DealTrades> deals;
    for (size_t first = 0; first < ticks.size();) {
        size_t end = first + 1;
        while (end < ticks.size() && ticks[end].time == ticks[first].time && ticks[end].price == ticks[first].price
               && ticks[end].side == ticks[first].side && ticks[end].orderType == ticks[first].orderType)
            ++end;
        deals.push_back({ticks.subspan(first, end - first)});
        first = end;
    }
    return deals;
}

// Relies on each sell kind being numbered one above its buy kind, as BigBuyDeal 3 and BigSellDeal
// 4 are. A new kind has to keep that pairing.
ShortLineKind sided(bool buys, ShortLineKind buyKind)
{
    return buys ? buyKind : ShortLineKind(quint32(buyKind) + 1);
}

}  // namespace

std::vector<ShortLineSignal> ShortLineSignals::of(const Security& security, const DayOrders& orders,
                                                 const Level2Ticks& ticks)
{
    std::vector<ShortLineSignal> found;
    for (const OrderRecord& order : orders.all())
        if (!order.cancel && isBigOrder(order.type))
            found.push_back({order.time, &security, sided(order.side == OrderSide::Buy, ShortLineKind::BigBuyOrder),
                             quint32(order.volume / 100), order.price * double(order.volume)});
    // A deal gives at most one signal: the big test comes first, so a big deal of equal trades is
    // not reported as a tractor too. A tractor's count is its trades, a big deal's its lots.
    for (const DealTrades& deal : dealsOf(ticks.all())) {
        const QTime time = deal.first().time;
        if (deal.first().isBig())
            found.push_back({time, &security, sided(deal.buys(), ShortLineKind::BigBuyDeal),
                             quint32(deal.volume() / 100), deal.amount()});
        else if (deal.ticks.size() >= size_t(tractorTrades) && deal.allEqual())
            found.push_back({time, &security, sided(deal.buys(), ShortLineKind::TractorBuy),
                             quint32(deal.ticks.size()), deal.amount()});
    }
    // Orders were added before deals, and the stable sort keeps them in that order where times are
    // equal, so the result is the same on each run.
    std::stable_sort(found.begin(), found.end(),
                     [](const ShortLineSignal& a, const ShortLineSignal& b) { return a.time < b.time; });
    return found;
}

// Callers wait while a day is made: they want that day, most likely.
std::shared_ptr<const std::vector<ShortLineSignal>> ShortLineSignals::day(QDate date) const
{
    // The lock is held while the day is made, so a second caller for the same date waits and then
    // finds it kept instead of making it again.
    std::lock_guard lock(mutex_);
    for (const auto& [kept, found] : days_)
        if (kept == date)
            return found;
    days_.emplace_back(date, std::make_shared<const std::vector<ShortLineSignal>>(make(date)));
    // The day made first goes, even if it was asked for recently. Callers still holding its shared
    // pointer keep their list.
    if (days_.size() > keptDays)
        days_.pop_front();
    return days_.back().second;
}

std::vector<ShortLineSignal> ShortLineSignals::make(QDate date) const
{
    std::vector<const Security*> securities;
    for (const Security& security : universe_.securities())
        if (security.marketType == marketType)
            securities.push_back(&security);
    // Each task writes only its own element, so the threads need no lock, and the results stay in
    // the universe's order whichever thread finishes first.
    std::vector<std::vector<ShortLineSignal>> ofSecurity(securities.size());
    onThreads(securities.size(), [&](std::size_t i) {
        const Security& security = *securities[i];
        const DayPath path = DayPath::make(security, date, seed_);
        const DayDeals deals =
            DayDeals::make(security, path, CallAuction::make(security, path, date, seed_), date, seed_);
        ofSecurity[i] = of(security, DayOrders::make(security, path, date, seed_), Level2Ticks::of(deals));
    });
    // The largest of each second and kind, the first among equals.
    std::map<std::pair<QTime, ShortLineKind>, ShortLineSignal> chosen;
    for (const std::vector<ShortLineSignal>& own : ofSecurity)
        for (const ShortLineSignal& signal : own) {
            const auto [place, added] = chosen.try_emplace({signal.time, signal.kind}, signal);
            // Only a strictly larger amount replaces the one in place: of 300,000, 500,000 and
            // 500,000 at one time and kind, the second stays. Ties therefore depend on walking the
            // securities in order.
            if (!added && signal.amount > place->second.amount)
                place->second = signal;
        }
    std::vector<ShortLineSignal> found;
    found.reserve(chosen.size());
    // The map is ordered by time and then kind, so the list comes out in time order without a
    // sort.
    for (const auto& [key, signal] : chosen)
        found.push_back(signal);
    return found;
}

std::span<const ShortLineSignal> signalsBetween(std::span<const ShortLineSignal> found, QTime after, QTime upTo)
{
    // Gives the position just past the signals at a time. Used for both ends, it leaves out
    // signals at after and takes in those at upTo, so windows that follow on from each other
    // neither repeat nor miss one.
    const auto endOf = [&](QTime time) {
        return std::upper_bound(found.begin(), found.end(), time,
                                [](QTime moment, const ShortLineSignal& signal) { return moment < signal.time; });
    };
    const auto first = endOf(after);
    // If upTo lies before after, the span is empty instead of having an end before its start.
    return {first, std::max(first, endOf(upTo))};
}

}  // namespace dataserver
