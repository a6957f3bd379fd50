/*
 * Divides a fund's units at the end of a period between individuals and institutions, then shares
 * out part of the institutions' units among named holders. Two series of draws work together: one
 * seeded by the fund alone fixes which institutions know the fund and their usual sizes, and one
 * seeded also by the period varies those sizes. The same names therefore recur from period to
 * period with shifting ranks. Each share is cut with integer division, and the remainders are put
 * back so that the parts add up exactly.
 */
#include "DataServer/fundinfo/FundHolders.h"

#include "DataServer/fundinfo/FundNames.h"
#include "DataServer/fundinfo/FundNetValues.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace dataserver {
namespace {

// More candidates than places, so an institution can leave the ten and come back in another
// period.
constexpr std::size_t fundKnownHolders = 16;
constexpr std::ptrdiff_t fundShownHolders = 10;

struct HolderCandidate {
    int holder = 0;
    qint64 weight = 0;
};

// The institutions that hold the fund now and then, each with the size it
// usually holds, drawn once for the fund.
std::array<HolderCandidate, fundKnownHolders> knownHoldersOf(const FundContext& fund)
{
    SeededDraws draws(fundDrawSeed(fund, FundTopic::Holders));
    std::array<int, fundHolderNameCount> names{};
    std::iota(names.begin(), names.end(), 0);
    std::array<HolderCandidate, fundKnownHolders> candidates;
    for (std::size_t i = 0; i < fundKnownHolders; ++i) {
        // Picks among the names not yet taken and swaps the pick into place i, so no institution
        // is drawn twice: the first pick is among 40, the last among 25.
        const std::size_t pick = i + std::size_t(draws.below(names.size() - i));
        std::swap(names[i], names[pick]);
        candidates[i].holder = names[i];
        // At least 1, because fundHolders uses a weight of 0 to mark an institution that holds
        // nothing in the period.
        candidates[i].weight = draws.within(1, 100);
    }
    return candidates;
}

}  // namespace

qint64 FundHolders::topTenUnits() const
{
    return std::accumulate(topTen.begin(), topTen.end(), qint64(0),
                           [](qint64 sum, const FundTopHolder& holder) { return sum + holder.units; });
}

// The pointer leads into topTen, so it must not be used after that vector changes or its
// FundHolders is gone.
const FundTopHolder* FundHolders::find(int holder) const
{
    const auto found = std::find_if(topTen.begin(), topTen.end(),
                                    [holder](const FundTopHolder& entry) { return entry.holder == holder; });
    return found == topTen.end() ? nullptr : &*found;
}

FundHolders fundHolders(const FundContext& fund, QDate period)
{
    SeededDraws draws(fundDrawSeed(fund, FundTopic::Holders, period.toJulianDay()));
    FundHolders holders;
    holders.period = period;
    holders.units = fundUnitsOn(fund, period);
    const qint64 unitsPerHousehold = draws.within(20'000, 400'000);
    const qint64 institutionalPerMille = draws.within(300, 900);
    const qint64 topTenPerMille = draws.within(400, 900);
    // A fund of 500,000,000 units at 250,000 a household has 2,000 households; a tiny one still
    // has 1.
    holders.households = std::max<qint64>(1, holders.units / unitsPerHousehold);
    holders.institutional = holders.units * institutionalPerMille / 1000;
    // Taken by subtraction, so that the rounding of the line above falls to the individuals and
    // both parts add up to the units.
    holders.individual = holders.units - holders.institutional;

    std::array<HolderCandidate, fundKnownHolders> candidates = knownHoldersOf(fund);
    for (HolderCandidate& candidate : candidates) {
        // Both draws are made even when the institution holds nothing, so that the draws of the
        // candidates after it do not shift.
        const bool holds = draws.chance(90);
        const qint64 percent = draws.within(50, 150);
        // The percentage is not divided by 100: only the proportions between weights count.
        candidate.weight = holds ? candidate.weight * percent : 0;
    }
    // Equal weights keep the order they were drawn in, so ranks are repeatable; zero weights sink
    // to the end.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const HolderCandidate& a, const HolderCandidate& b) { return a.weight > b.weight; });
    // Ends the list at the first institution without units, or after ten.
    const auto shown = std::find_if(candidates.begin(), candidates.begin() + fundShownHolders,
                                    [](const HolderCandidate& candidate) { return candidate.weight == 0; });
    // Each weight summed here is above 0, so the total can be 0 only when nothing is shown, and
    // then the loop that divides by it does not run.
    const qint64 totalWeight = std::accumulate(candidates.begin(), shown, qint64(0),
                                               [](qint64 sum, const HolderCandidate& c) { return sum + c.weight; });
    const qint64 topTenUnits = holders.institutional * topTenPerMille / 1000;
    for (auto candidate = candidates.begin(); candidate != shown; ++candidate) {
        // The product is taken in 128 bits so that it cannot overflow. With 1,000 units and
        // weights 5,000, 3,000 and 1,000 the holders get 555, 333 and 111.
        const qint64 units = qint64(static_cast<__int128>(topTenUnits) * candidate->weight / totalWeight);
        holders.topTen.push_back({int(holders.topTen.size()) + 1, candidate->holder, units});
    }
    // The units lost to rounding, 1 in that example, go to the largest holder, which cannot upset
    // the order.
    if (!holders.topTen.empty())
        holders.topTen.front().units += topTenUnits - holders.topTenUnits();
    return holders;
}

}  // namespace dataserver
