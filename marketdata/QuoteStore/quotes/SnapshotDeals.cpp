/*
 * Clears the snapshot's fixed deal array before copying, so deals from an earlier, longer reply
 * cannot remain behind a shorter one.
 */
#include "QuoteStore/quotes/detail/SnapshotDeals.h"

#include <algorithm>
#include <iterator>

namespace QuoteStore {

void SetSnapshotDeals(TStockNowData& snapshot, std::span<const TDealDataItem> deals)
{
    TDealDataItem* entries = snapshot.DealData;
    const auto capacity = std::size(snapshot.DealData);
    std::fill_n(entries, capacity, TDealDataItem{});
    std::copy_n(deals.begin(), std::min(capacity, deals.size()), entries);
}

}  // namespace QuoteStore
