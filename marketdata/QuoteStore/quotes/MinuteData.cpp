/*
 * Stock and index minute series over a base that copies and republishes its array on each slot
 * write; clearing a stock series leaves length zero, while clearing an index series keeps its
 * length with zeroed items.
 */
#include "QuoteStore/quotes/MinuteData.h"

namespace QuoteStore {

TStockMinuteData2::TStockMinuteData2(int count)
    : TMinuteSeries(count), jhjjItems_(std::make_shared<const TStockJHJJData>())
{
}

TStockJHJJDataPtr TStockMinuteData2::GetJHJJDataItems() const
{
    std::lock_guard lock(mutex_);
    return jhjjItems_;
}

void TStockMinuteData2::SetJHJJDataItems(TStockJHJJDataPtr items)
{
    // A null argument becomes an empty object, so GetJHJJDataItems can be dereferenced without a
    // null test.
    if (!items)
        items = std::make_shared<const TStockJHJJData>();
    std::lock_guard lock(mutex_);
    jhjjItems_ = std::move(items);
}

void TStockMinuteData2::SetMinData(int slot, float price, float avePrice, float volume)
{
    SetSlot(slot, {price, avePrice, volume});
}

void TStockMinuteData2::Clear()
{
    SetDataItem(nullptr);
}

TIndexMinuteData2::TIndexMinuteData2(int count) : TMinuteSeries(count) {}

void TIndexMinuteData2::SetMinData(int slot, float price, float nPrice, float volume, float amount, float upCount,
                                   float downCount)
{
    SetSlot(slot, {price, nPrice, volume, amount, upCount, downCount});
}

void TIndexMinuteData2::Clear()
{
    ZeroFill();
}

}  // namespace QuoteStore
