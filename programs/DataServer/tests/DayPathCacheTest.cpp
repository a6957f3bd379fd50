/*
 * Checks which day a cache of two days gives up when a third is asked for. The test holds on to
 * first throughout, so an equal pointer means the kept object itself, not a new one at a reused
 * address.
 */
#include "DataServer/market/DayPathCache.h"

#include "DataServer/market/Universe.h"

#include "FullMarket.h"

#include <gtest/gtest.h>

using namespace dataserver;

namespace {

TEST(DayPathCache, TheDayAskedAboutLeastRecentlyIsTheOneDropped)
{
    static_assert(DayPathCache::keptDays == 2);
    const Security& security = test::fullMarket().securities().front();
    const QDate shown(2024, 3, 5), late(2024, 3, 4), next(2024, 3, 6);
    DayPathCache cache(test::MarketSeed);

    const std::shared_ptr<const SecurityDay> first = cache.day(security, shown);
    cache.day(security, late);
    // Asking again leaves late as the older of the two, so next takes its place.
    EXPECT_EQ(cache.day(security, shown), first) << "a day asked about again is kept";
    cache.day(security, next);
    EXPECT_EQ(cache.day(security, shown), first) << "the day asked about last survives a new day";
    EXPECT_EQ(first->path, DayPath::make(security, shown, test::MarketSeed));
}

}  // namespace
