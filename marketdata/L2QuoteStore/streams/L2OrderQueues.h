#pragma once

// The order queues of one security: the big orders resting at the best price
// of a side, and the snapshots of the queue at every listed price. Each list
// reads a reply whole before it changes, so a reply it cannot read leaves it
// as it was. Readers on any thread get arrays that are never changed again.

#include "L2QuoteStore_export.h"
#include "L2QuoteStore/streams/L2StreamRecords.h"

#include "sharedtypes/Structure.h"

#include "qpl/FieldSet.h"

#include <QByteArrayView>

#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace QuoteStore {
class TQuoteStore;
}

namespace L2QuoteStore {

using TL2OrderQueueItemsPtr = std::shared_ptr<const TL2OrderQueueItemsArray>;

// The big orders of one side.
class L2QUOTESTORE_EXPORT TL2OrderQueueItems {
public:
    // The big orders (order type 1 or 2) of the reply's "L2OrderQueueItemSeq",
    // in reply order, none for a reply without entries; a volume of 1000000
    // or more reads as 999900.
    static TL2OrderQueueItemsPtr ReadItems(const qpl::TDFieldSet& reply);
    void Replace(TL2OrderQueueItemsPtr items);
    TL2OrderQueueItemsPtr GetData() const;
    void Clear();
    // The items, leaving the list empty in the same step, so that a reply
    // replacing them meanwhile is never lost.
    TL2OrderQueueItemsPtr Take();

private:
    mutable std::mutex mutex_;
    TL2OrderQueueItemsPtr items_ = std::make_shared<const TL2OrderQueueItemsArray>();
};

using TL2OrderQueueSnapshotPtr = std::shared_ptr<const TL2OrderQueueItemsListEx>;
using TL2OrderQueueSnapshots = std::vector<TL2OrderQueueSnapshotPtr>;

// The snapshots of one side's queue.
class L2QUOTESTORE_EXPORT TL2OrderQueueItemsNewEx {
public:
    static constexpr int Unlimited = -1;

    // Unlimited, or the largest count, keeps every snapshot; any other count
    // only the newest one.
    explicit TL2OrderQueueItemsNewEx(int maxCount);

    // The snapshot of a reply: "CodeNum" (text), "MarketType" (the server's),
    // "Time", "Direction" and the levels of "L2orderQueueItemsEx".
    static TL2OrderQueueSnapshotPtr ReadSnapshot(const qpl::TDFieldSet& reply, QuoteStore::TQuoteStore& markets);
    void Add(TL2OrderQueueSnapshotPtr snapshot);
    // Adds the snapshot of a stream (little-endian, no header): CodeNum int32,
    // MarketType int8, Time, Direction uint32, level count int32, then per
    // level AllOrderCount uint32, item count int32, Price single and the items
    // (Volume single, Ordertype uint32). Counts the bytes cannot hold throw
    // std::range_error before anything is allocated.
    void LoadFromStream(QByteArrayView stream);
    // The snapshots, oldest first.
    TL2OrderQueueSnapshots GetOrderList() const;
    void Clear();

private:
    const bool keepAll_;
    mutable std::mutex mutex_;
    TL2OrderQueueSnapshots snapshots_;
};

}  // namespace L2QuoteStore
