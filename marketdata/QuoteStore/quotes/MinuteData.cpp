#include "QuoteStore/quotes/MinuteData.h"

#include <algorithm>
#include <cstring>

namespace QuoteStore {

namespace {

// A copy of the series with slot set by store, grown with zero items up to it.
template <typename Item, typename Store>
std::shared_ptr<const std::vector<Item>> WithSlot(const std::shared_ptr<const std::vector<Item>>& items,
                                                  int slot, Store store)
{
    auto copy = std::make_shared<std::vector<Item>>(*items);
    if (slot >= static_cast<int>(copy->size()))
        copy->resize(static_cast<std::size_t>(slot) + 1, Item{});
    store(copy->at(static_cast<std::size_t>(slot)));
    return copy;
}

template <typename Item>
void CopyDay(const std::vector<Item>& items, std::span<Item, DayMinuteSlots> buffer)
{
    std::fill(buffer.begin(), buffer.end(), Item{});
    const auto count = std::min<std::size_t>(DayMinuteSlots, items.size());
    std::copy_n(items.begin(), count, buffer.begin());
}

template <typename Items>
std::shared_ptr<const Items> ZeroItems(int count)
{
    return std::make_shared<const Items>(static_cast<std::size_t>(std::max(count, 0)));
}

}  // namespace

TStockMinuteData2::TStockMinuteData2(int count)
    : items_(ZeroItems<TStockMinuteDataItems>(count)), jhjjItems_(std::make_shared<const TStockJHJJData>())
{
}

TStockMinuteItemsPtr TStockMinuteData2::GetDataItem() const
{
    std::lock_guard lock(mutex_);
    return items_;
}

void TStockMinuteData2::SetDataItem(TStockMinuteItemsPtr items)
{
    if (!items)
        items = std::make_shared<const TStockMinuteDataItems>();
    std::lock_guard lock(mutex_);
    items_ = std::move(items);
}

TStockJHJJDataPtr TStockMinuteData2::GetJHJJDataItems() const
{
    std::lock_guard lock(mutex_);
    return jhjjItems_;
}

void TStockMinuteData2::SetJHJJDataItems(TStockJHJJDataPtr items)
{
    if (!items)
        items = std::make_shared<const TStockJHJJData>();
    std::lock_guard lock(mutex_);
    jhjjItems_ = std::move(items);
}

int TStockMinuteData2::GetCount() const
{
    return static_cast<int>(GetDataItem()->size());
}

void TStockMinuteData2::SetMinData(int slot, float price, float avePrice, float volume)
{
    if (slot < 0)
        return;
    std::lock_guard lock(mutex_);
    items_ = WithSlot(items_, slot, [&](TStockMinuteDataItem& item) { item = {price, avePrice, volume}; });
}

void TStockMinuteData2::GetData(std::span<TStockMinuteDataItem, DayMinuteSlots> buffer) const
{
    CopyDay(*GetDataItem(), buffer);
}

void TStockMinuteData2::Clear()
{
    SetDataItem(nullptr);
}

TIndexMinuteData2::TIndexMinuteData2(int count) : items_(ZeroItems<TIndexMinuteDataItems>(count)) {}

TIndexMinuteItemsPtr TIndexMinuteData2::GetDataItem() const
{
    std::lock_guard lock(mutex_);
    return items_;
}

void TIndexMinuteData2::SetDataItem(TIndexMinuteItemsPtr items)
{
    if (!items)
        items = std::make_shared<const TIndexMinuteDataItems>();
    std::lock_guard lock(mutex_);
    items_ = std::move(items);
}

int TIndexMinuteData2::GetCount() const
{
    return static_cast<int>(GetDataItem()->size());
}

void TIndexMinuteData2::SetMinData(int slot, float price, float nPrice, float volume, float amount, float upCount,
                                   float downCount)
{
    if (slot < 0)
        return;
    std::lock_guard lock(mutex_);
    items_ = WithSlot(items_, slot, [&](TIndexMinuteDataItem& item) {
        item = {price, nPrice, volume, amount, upCount, downCount};
    });
}

void TIndexMinuteData2::GetData(std::span<TIndexMinuteDataItem, DayMinuteSlots> buffer) const
{
    CopyDay(*GetDataItem(), buffer);
}

void TIndexMinuteData2::Clear()
{
    std::lock_guard lock(mutex_);
    items_ = ZeroItems<TIndexMinuteDataItems>(static_cast<int>(items_->size()));
}

}  // namespace QuoteStore
