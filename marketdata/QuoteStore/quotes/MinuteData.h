#pragma once

// The intraday series of one security. The arrays are shared with readers:
// a writer builds a new array and publishes it whole, so a reader keeps the
// consistent (possibly older) array it took.

#include "QuoteStore_export.h"

#include "sharedtypes/Structure.h"

#include <memory>
#include <mutex>
#include <span>

namespace QuoteStore {

// Minute slots of the mainland trading day (09:30 to 15:00).
inline constexpr int DayMinuteSlots = 242;

using TStockMinuteItemsPtr = std::shared_ptr<const TStockMinuteDataItems>;
using TStockJHJJDataPtr = std::shared_ptr<const TStockJHJJData>;
using TIndexMinuteItemsPtr = std::shared_ptr<const TIndexMinuteDataItems>;

// A stock's minute items and its call-auction items.
class QUOTESTORE_EXPORT TStockMinuteData2 {
public:
    explicit TStockMinuteData2(int count = 0);

    TStockMinuteItemsPtr GetDataItem() const;
    void SetDataItem(TStockMinuteItemsPtr items);
    TStockJHJJDataPtr GetJHJJDataItems() const;
    void SetJHJJDataItems(TStockJHJJDataPtr items);
    int GetCount() const;

    // Writes one slot, growing the series with zero items up to it.
    void SetMinData(int slot, float price, float avePrice, float volume);
    // Zero-fills the buffer and copies the first items into it.
    void GetData(std::span<TStockMinuteDataItem, DayMinuteSlots> buffer) const;
    // Empties the minute items; the call-auction items stay.
    void Clear();

private:
    mutable std::mutex mutex_;
    TStockMinuteItemsPtr items_;
    TStockJHJJDataPtr jhjjItems_;
};

// An index's minute items.
class QUOTESTORE_EXPORT TIndexMinuteData2 {
public:
    explicit TIndexMinuteData2(int count = 0);

    TIndexMinuteItemsPtr GetDataItem() const;
    void SetDataItem(TIndexMinuteItemsPtr items);
    int GetCount() const;

    void SetMinData(int slot, float price, float nPrice, float volume, float amount, float upCount,
                    float downCount);
    void GetData(std::span<TIndexMinuteDataItem, DayMinuteSlots> buffer) const;
    // Zero-fills every item, keeping the length.
    void Clear();

private:
    mutable std::mutex mutex_;
    TIndexMinuteItemsPtr items_;
};

using TStockMinuteData2Ptr = std::shared_ptr<TStockMinuteData2>;
using TIndexMinuteData2Ptr = std::shared_ptr<TIndexMinuteData2>;

}  // namespace QuoteStore
