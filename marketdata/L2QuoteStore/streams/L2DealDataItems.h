#pragma once

// The latest tick-by-tick deals of one security and its latest big deals,
// at most MaxDeals of each. A reply is read whole before either array
// changes, so a reply that cannot be read leaves both as they were. Readers
// on any thread get arrays that are never changed again.

#include "L2QuoteStore_export.h"
#include "L2QuoteStore/streams/L2StreamRecords.h"

#include "qpl/FieldSet.h"

#include <memory>
#include <mutex>

namespace L2QuoteStore {

using TL2DealDataItemsPtr = std::shared_ptr<const TL2DealDataItemsArray>;

class L2QUOTESTORE_EXPORT TL2DealDataItems {
public:
    static constexpr std::size_t MaxDeals = 40;

    // The ticks of a reply's "L2_DealDataSeq", in reply order; a value that
    // does not fit its field throws std::range_error.
    static TL2DealDataItemsArray ReadDeals(const qpl::TDFieldSet& reply);

    // Merges the ticks of a tick reply: ticks up to the newest held DealIndex
    // are skipped, as is a big deal (order type 1 or 2) equal in moment,
    // price and volume to the newest big deal held before the reply. The new
    // ticks follow the newest held ones; of a reply with more than MaxDeals
    // new ones the last are kept. The new big deals join the big deals the
    // same way.
    void MergeDeals(const TL2DealDataItemsArray& deals);
    // The last MaxDeals deals of a big-deal reply replace the big deals;
    // nothing changes for a reply without entries.
    void ReplaceBigDeals(const TL2DealDataItemsArray& deals);
    TL2DealDataItemsPtr GetData() const;
    TL2DealDataItemsPtr GetBigData() const;

private:
    mutable std::mutex mutex_;
    TL2DealDataItemsPtr items_ = std::make_shared<const TL2DealDataItemsArray>();
    TL2DealDataItemsPtr bigItems_ = std::make_shared<const TL2DealDataItemsArray>();
};

}  // namespace L2QuoteStore
