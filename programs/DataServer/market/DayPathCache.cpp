#include "DataServer/market/DayPathCache.h"

#include "DataServer/market/OrderBook.h"
#include "DataServer/market/Universe.h"

#include <algorithm>

namespace dataserver {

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
    DayPath path = DayPath::make(security, date, seed_);
    CallAuction auction = CallAuction::make(security, path, date, seed_);
    auto made = std::make_shared<const SecurityDay>(
        SecurityDay{std::move(path), std::move(auction), OrderBook::dayKey(security, date, seed_)});
    std::lock_guard lock(mutex_);
    Days& days = daysOf(date);
    auto known = days.constFind(key);
    if (known == days.constEnd())
        known = days.insert(key, std::move(made));
    return *known;
}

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
