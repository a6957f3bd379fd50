/*
 * Hands out security days from a store keyed first by date and then by code number, guarded by one
 * mutex. On a miss the day is built without the lock: one walk of the history gives the path and
 * the average volume, the auction is made from the path, and the deals from both. The lock is then
 * taken again to store the result.
 */
#include "DataServer/market/DayPathCache.h"

#include "DataServer/market/DayDeals.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/OrderBook.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace dataserver {
namespace {

struct WalkedDay {
    DayPath path;
    double averageVolume = 0;
};

// The day's path and the mean volume of the days before it, from one walk of
// the security's history.
WalkedDay walkTo(const Security& security, QDate date, quint64 seed)
{
    constexpr int averaged = SecurityDay::averagedDays;
    std::array<qint64, averaged> volumes{};
    int walked = 0;
    DayWalk walk(security, TradingCalendar::shipped(), seed);
    // The array is a ring holding the latest five volumes: the eighth day walked overwrites slot 7
    // % 5 = 2. Stopping a day short keeps the date's own volume out of the mean.
    while (walk.advance(date.addDays(-1)))
        volumes[std::size_t(walked++ % averaged)] = walk.day().volume;
    const qint64 total = std::accumulate(volumes.begin(), volumes.end(), qint64(0));
    // After three days the two unused entries are still zero, so the sum is divided by 3, not 5.
    const double average = walked > 0 ? double(total) / std::min(walked, averaged) : 0;
    if (walk.advance(date) && walk.day().date == date)
        return {DayPath::make(security, walk.day(), seed), average};
    return {DayPath::make(security, date, seed), average};  // a day without trading: flat
}

}  // namespace

std::shared_ptr<const SecurityDay> DayPathCache::day(const Security& security, QDate date)
{
    const qint32 key = security.codeNumber();
    {
        std::lock_guard lock(mutex_);
        if (std::shared_ptr<const SecurityDay> known = daysOf(date).value(key))
            return known;
    }
    // Drawn outside the lock: another thread drawing the same day meanwhile
    // draws the same one.
    auto [path, averageVolume] = walkTo(security, date, seed_);
    CallAuction auction = CallAuction::make(security, path, date, seed_);
    const DayDeals deals = DayDeals::make(security, path, auction, date, seed_);
    auto made = std::make_shared<const SecurityDay>(SecurityDay{std::move(path), averageVolume, std::move(auction),
                                                                OrderBook::dayKey(security, date, seed_),
                                                                deals.openingOutsideVolume(), deals.outsideVolume()});
    std::lock_guard lock(mutex_);
    // Looked up anew, since the date may have been dropped while the lock was free. The first
    // result stored wins.
    Days& days = daysOf(date);
    auto known = days.constFind(key);
    if (known == days.constEnd())
        known = days.insert(key, std::move(made));
    return *known;
}

// The caller must hold mutex_. Even a plain lookup moves the date to the back or adds it, and
// adding can drop the other date; days already handed out live on through their shared pointers.
DayPathCache::Days& DayPathCache::daysOf(QDate date)
{
    const auto found = std::find_if(dates_.begin(), dates_.end(), [date](const auto& day) { return day.first == date; });
    if (found != dates_.end()) {
        std::rotate(found, found + 1, dates_.end());
        return dates_.back().second;
    }
    if (dates_.size() == keptDays)
        dates_.pop_front();
    return dates_.emplace_back(date, Days()).second;
}

}  // namespace dataserver
