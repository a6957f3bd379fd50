#include "dataserver/market/DayPathCache.h"

#include "dataserver/market/Universe.h"

#include <algorithm>

namespace dataserver {

std::shared_ptr<const DayPath> DayPathCache::path(const Security& security, QDate date)
{
    {
        std::lock_guard lock(mutex_);
        if (std::shared_ptr<const DayPath> known = pathsOf(date).value(security.codeNumber()))
            return known;
    }
    // Drawn outside the lock: another thread drawing the same path meanwhile
    // draws the same one.
    auto made = std::make_shared<const DayPath>(DayPath::make(security, date, seed_));
    std::lock_guard lock(mutex_);
    DayPaths& paths = pathsOf(date);
    auto known = paths.constFind(security.codeNumber());
    if (known == paths.constEnd())
        known = paths.insert(security.codeNumber(), std::move(made));
    return *known;
}

DayPathCache::DayPaths& DayPathCache::pathsOf(QDate date)
{
    const auto found = std::find_if(days_.begin(), days_.end(), [date](const auto& day) { return day.first == date; });
    if (found != days_.end())
        return found->second;
    if (days_.size() == keptDays)
        days_.pop_front();
    return days_.emplace_back(date, DayPaths()).second;
}

}  // namespace dataserver
