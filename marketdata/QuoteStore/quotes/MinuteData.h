#pragma once

// The intraday series of one security. The arrays are shared with readers:
// a writer builds a new array and publishes it whole, so a reader keeps the
// consistent (possibly older) array it took.

#include "QuoteStore_export.h"

#include "ZorShare100/AShareDay.h"
#include "sharedtypes/Structure.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace QuoteStore {

// Minute slots of the mainland trading day (09:30 to 15:00).
inline constexpr int DayMinuteSlots = ZorShare100::AShareDay::SlotCount;

using TStockMinuteItemsPtr = std::shared_ptr<const TStockMinuteDataItems>;
using TStockJHJJDataPtr = std::shared_ptr<const TStockJHJJData>;
using TIndexMinuteItemsPtr = std::shared_ptr<const TIndexMinuteDataItems>;

// A published array of minute items, one a slot.
template <typename TItem>
class QUOTESTORE_EXPORT TMinuteSeries {
public:
    using TItemsPtr = std::shared_ptr<const std::vector<TItem>>;

    explicit TMinuteSeries(int count) : items_(ZeroItems(count)) {}

    TItemsPtr GetDataItem() const
    {
        std::lock_guard lock(mutex_);
        return items_;
    }
    // No array stands for an empty one.
    void SetDataItem(TItemsPtr items)
    {
        if (!items)
            items = ZeroItems(0);
        std::lock_guard lock(mutex_);
        items_ = std::move(items);
    }
    int GetCount() const { return static_cast<int>(GetDataItem()->size()); }
    // The item of a slot; a zero item outside the series.
    TItem GetItem(int slot) const
    {
        const TItemsPtr items = GetDataItem();
        if (slot < 0 || slot >= static_cast<int>(items->size()))
            return TItem{};
        return (*items)[static_cast<std::size_t>(slot)];
    }
    // A new series of exactly the day's slots.
    void SetData(std::span<const TItem, DayMinuteSlots> buffer)
    {
        SetDataItem(std::make_shared<const std::vector<TItem>>(buffer.begin(), buffer.end()));
    }
    // Zero-fills every item, keeping the length.
    void ZeroFill()
    {
        std::lock_guard lock(mutex_);
        items_ = ZeroItems(static_cast<int>(items_->size()));
    }

    // Zero-fills the buffer and copies the first items into it.
    void GetData(std::span<TItem, DayMinuteSlots> buffer) const
    {
        const TItemsPtr items = GetDataItem();
        std::fill(buffer.begin(), buffer.end(), TItem{});
        std::copy_n(items->begin(), std::min<std::size_t>(DayMinuteSlots, items->size()), buffer.begin());
    }

protected:
    static TItemsPtr ZeroItems(int count)
    {
        return std::make_shared<const std::vector<TItem>>(static_cast<std::size_t>(std::max(count, 0)));
    }

    // Publishes a copy with the slot written, grown with zero items up to it;
    // a negative slot changes nothing.
    void SetSlot(int slot, const TItem& item)
    {
        if (slot < 0)
            return;
        std::lock_guard lock(mutex_);
        auto copy = std::make_shared<std::vector<TItem>>(*items_);
        if (slot >= static_cast<int>(copy->size()))
            copy->resize(static_cast<std::size_t>(slot) + 1, TItem{});
        (*copy)[static_cast<std::size_t>(slot)] = item;
        items_ = std::move(copy);
    }

    mutable std::mutex mutex_;
    TItemsPtr items_;
};

// A stock's minute items and its call-auction items.
class QUOTESTORE_EXPORT TStockMinuteData2 : public TMinuteSeries<TStockMinuteDataItem> {
public:
    explicit TStockMinuteData2(int count = 0);

    TStockJHJJDataPtr GetJHJJDataItems() const;
    void SetJHJJDataItems(TStockJHJJDataPtr items);

    // Writes one slot, growing the series with zero items up to it.
    void SetMinData(int slot, float price, float avePrice, float volume);
    // Empties the minute items; the call-auction items stay.
    void Clear();

private:
    TStockJHJJDataPtr jhjjItems_;
};

// An index's minute items.
class QUOTESTORE_EXPORT TIndexMinuteData2 : public TMinuteSeries<TIndexMinuteDataItem> {
public:
    explicit TIndexMinuteData2(int count = 0);

    void SetMinData(int slot, float price, float nPrice, float volume, float amount, float upCount,
                    float downCount);
    // Zero-fills every item, keeping the length.
    void Clear();
};

using TStockMinuteData2Ptr = std::shared_ptr<TStockMinuteData2>;
using TIndexMinuteData2Ptr = std::shared_ptr<TIndexMinuteData2>;

}  // namespace QuoteStore
