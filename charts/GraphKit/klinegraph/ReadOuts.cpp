/*
 * Supplies two read-out facts: a stock's circulation, copied under its object lock (0 without a
 * stock), and whether prices take three decimals.
 */
#include "GraphKit/klinegraph/detail/ReadOuts.h"

#include "GraphKit/klinefigures/RangeFigures.h"

#include "QuoteStore/quotes/BaseData.h"

#include <mutex>

namespace GraphKit {

float CirculationOf(const std::shared_ptr<QuoteStore::TStockData>& stock)
{
    if (!stock)
        return 0;
    const std::lock_guard lock(stock->ObjectLock());
    return stock->Circulation;
}

bool ThreeDecimalPrices(bool isIndex, int marketType)
{
    return RangePriceDecimals(isIndex, marketType) == 3;
}

}  // namespace GraphKit
