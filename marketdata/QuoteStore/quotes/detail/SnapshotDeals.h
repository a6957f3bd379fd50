#pragma once

#include "QuoteStore_export.h"

#include "sharedtypes/Structure.h"

#include <span>

namespace QuoteStore {

// Fills the deal entries of a snapshot from the deals its reply carried: a
// reply with more deals than the snapshot holds keeps its first ones, so the
// rest of the snapshot is not lost. Unused entries are zero.
QUOTESTORE_EXPORT void SetSnapshotDeals(TStockNowData& snapshot, std::span<const TDealDataItem> deals);

}  // namespace QuoteStore
