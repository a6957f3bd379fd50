/*
 * Turns the price levels of an index's members into steps over dates, each telling what one member
 * share is worth in yuan per index point. make() has valueChanges() list every member's starting
 * value and later shifts by date, then sums them into steps; yuanPerPoint() only looks up the step
 * in force.
 */
#include "DataServer/market/MembersScale.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/ExRights.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"

#include <algorithm>

namespace dataserver {

namespace {

// A change of the members' circulating value, in yuan, from a day on.
struct ValueChange {
    QDate from;
    double yuan = 0;
};

// Each member's level from the calendar's start, and how its events change it.
std::vector<ValueChange> valueChanges(std::span<const Security* const> members, const TradingCalendar& calendar,
                                      quint64 seed)
{
    std::vector<ValueChange> changes;
    for (const Security* member : members) {
        // Dividing by the price steps per yuan turns a level into yuan: 1,000,000 shares at 100
        // steps per yuan are worth 10,000 yuan per step.
        const double sharesPerStep = double(member->circulatingShares) / ticksPerYuan(*member);
        qint64 level = startLevel(*member, calendar, seed);
        changes.push_back({calendar.firstCovered(), sharesPerStep * double(level)});
        for (const ExRightsEvent& event : exRightsEvents(*member, calendar, seed)) {
            const qint64 rescaled = event.rescale(level);
            // The event counts as a difference, because make() keeps a running sum.
            if (rescaled != level)
                changes.push_back({event.date, sharesPerStep * double(rescaled - level)});
            level = rescaled;
        }
    }
    // Stable, so changes of one date are summed in a fixed order and round alike each time.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const ValueChange& a, const ValueChange& b) { return a.from < b.from; });
    return changes;
}

}  // namespace

std::optional<MembersScale> MembersScale::make(const Security& index, std::span<const Security* const> members,
                                               const TradingCalendar& calendar, quint64 seed)
{
    qint64 shares = 0;
    for (const Security* member : members)
        shares += member->circulatingShares;
    // Both factors of the divisor must be positive. Positive shares also mean at least one member,
    // hence at least one step, which yuanPerPoint() relies on.
    if (shares <= 0 || index.basePrice <= 0)
        return std::nullopt;
    const double perPoint = double(shares) * index.basePrice;
    std::vector<Step> steps;
    double value = 0;
    for (const ValueChange& change : valueChanges(members, calendar, seed)) {
        value += change.yuan;
        // Changes of one date share a step, overwritten until the date's last change is in.
        if (steps.empty() || steps.back().from != change.from)
            steps.push_back({change.from});
        steps.back().yuanPerPoint = value / perPoint;
    }
    return MembersScale(shares, std::move(steps));
}

MembersScale::MembersScale(qint64 circulatingShares, std::vector<Step> steps)
    : circulatingShares_(circulatingShares), steps_(std::move(steps))
{
}

double MembersScale::yuanPerPoint(QDate day) const
{
    // Finds the first step starting after the day; the one before it applies. With steps from 1
    // March and 10 June, 9 June still takes the March step.
    const auto after = std::upper_bound(steps_.begin(), steps_.end(), day,
                                        [](QDate wanted, const Step& step) { return wanted < step.from; });
    return after == steps_.begin() ? steps_.front().yuanPerPoint : std::prev(after)->yuanPerPoint;
}

}  // namespace dataserver
