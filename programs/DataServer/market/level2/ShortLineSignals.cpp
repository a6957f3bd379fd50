#include "DataServer/market/level2/ShortLineSignals.h"

#include "DataServer/market/OnThreads.h"
#include "DataServer/market/Universe.h"
#include "DataServer/market/level2/Level2Ticks.h"

#include <algorithm>
#include <array>
#include <map>

namespace dataserver {

namespace {

// The trades of one deal: a run of ticks at one moment, price, side and order type.
struct DealTrades {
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

ShortLineKind sided(bool buys, ShortLineKind buyKind)
{
    return buys ? buyKind : ShortLineKind(quint32(buyKind) + 1);
}

// Follows the runs of big deals on one side.
class RunWatch {
public:
    // The run's trades when this deal makes it a signal.
    std::optional<quint32> add(const DealTrades& deal)
    {
        if (!deal.first().isBig()) {
            deals_ = 0;
            return std::nullopt;
        }
        if (deals_ == 0 || deal.buys() != buys_) {
            deals_ = 0;
            trades_ = 0;
            buys_ = deal.buys();
            amount_ = 0;
        }
        ++deals_;
        trades_ += quint32(deal.ticks.size());
        amount_ += deal.amount();
        return deals_ == ShortLineSignals::runDeals ? std::optional(trades_) : std::nullopt;
    }
    double amount() const { return amount_; }

private:
    int deals_ = 0;
    quint32 trades_ = 0;
    bool buys_ = true;
    double amount_ = 0;
};

}  // namespace

std::vector<ShortLineSignal> ShortLineSignals::of(const Security& security, const Level2Ticks& ticks)
{
    std::vector<ShortLineSignal> found;
    RunWatch runs;
    for (const DealTrades& deal : dealsOf(ticks.all())) {
        const QTime time = deal.first().time;
        if (deal.first().orderType == Level2OrderType::ExtraBig)
            found.push_back({time, &security, sided(deal.buys(), ShortLineKind::BigBuyOrder),
                               quint32(deal.volume() / 100), deal.amount()});
        if (const std::optional<quint32> trades = runs.add(deal))
            found.push_back({time, &security, sided(deal.buys(), ShortLineKind::BigBuyRun), *trades, runs.amount()});
        if (!deal.first().isBig() && deal.ticks.size() >= size_t(tractorTrades) && deal.allEqual())
            found.push_back({time, &security, sided(deal.buys(), ShortLineKind::TractorBuy),
                               quint32(deal.ticks.size()), deal.amount()});
    }
    return found;
}

// Callers wait while a day is made: they want that day, most likely.
std::shared_ptr<const std::vector<ShortLineSignal>> ShortLineSignals::day(QDate date) const
{
    std::lock_guard lock(mutex_);
    for (const auto& [kept, found] : days_)
        if (kept == date)
            return found;
    days_.emplace_back(date, std::make_shared<const std::vector<ShortLineSignal>>(make(date)));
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
    std::vector<std::vector<ShortLineSignal>> ofSecurity(securities.size());
    onThreads(securities.size(), [&](std::size_t i) {
        ofSecurity[i] = of(*securities[i], Level2Ticks::make(*securities[i], date, seed_));
    });
    // The largest of each second and kind, the first among equals.
    std::map<std::pair<QTime, ShortLineKind>, ShortLineSignal> chosen;
    for (const std::vector<ShortLineSignal>& own : ofSecurity)
        for (const ShortLineSignal& signal : own) {
            const auto [place, added] = chosen.try_emplace({signal.time, signal.kind}, signal);
            if (!added && signal.amount > place->second.amount)
                place->second = signal;
        }
    std::vector<ShortLineSignal> found;
    found.reserve(chosen.size());
    for (const auto& [key, signal] : chosen)
        found.push_back(signal);
    return found;
}

std::span<const ShortLineSignal> signalsBetween(std::span<const ShortLineSignal> found, QTime after, QTime upTo)
{
    const auto endOf = [&](QTime time) {
        return std::upper_bound(found.begin(), found.end(), time,
                                [](QTime moment, const ShortLineSignal& signal) { return moment < signal.time; });
    };
    const auto first = endOf(after);
    return {first, std::max(first, endOf(upTo))};
}

}  // namespace dataserver
