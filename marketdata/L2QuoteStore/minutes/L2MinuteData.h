#pragma once

// The level-2 statistics of each minute slot of the trading day, beside the
// level-1 minute series of a stock or an index. The reply handlers set them
// whole; readers keep the array they took.

#include "L2QuoteStore_export.h"

#include "QuoteStore/quotes/MinuteData.h"

#include "sharedtypes/Structure.h"

#include <span>

namespace L2QuoteStore {

using QuoteStore::DayMinuteSlots;
using TL2RealMinInfoItemsPtr = std::shared_ptr<const TL2RealMinInfoItems>;

class L2QUOTESTORE_EXPORT TL2StockMinuteData2 : public QuoteStore::TStockMinuteData2 {
public:
    // count level-1 and level-2 slots, all zero.
    explicit TL2StockMinuteData2(int count = 0);

    // Empties the level-1 items and zero-fills the level-2 ones, keeping their count.
    void Clear();
    // A new array of the day's slots.
    void SetL2StockRealMinInfos(std::span<const TL2RealMinInfo, DayMinuteSlots> infos);
    // Zero-fills the buffer and copies the held slots into it.
    void GetL2StockRealMinInfos(std::span<TL2RealMinInfo, DayMinuteSlots> infos) const;
    TL2RealMinInfoItemsPtr GetL2RealMinInfoItems() const;
    // A zero item outside the array.
    TL2RealMinInfo GetL2StockRealMinInfo(int index) const;

private:
    QuoteStore::TMinuteSeries<TL2RealMinInfo> l2Infos_;
};

class L2QUOTESTORE_EXPORT TL2IndexMinuteData2 : public QuoteStore::TIndexMinuteData2 {
public:
    explicit TL2IndexMinuteData2(int count = 0);

    // Zero-fills the level-1 and the level-2 items, keeping their counts.
    void Clear();
    void SetL2IndexRealMinInfos(std::span<const TL2IndexRealMinInfo, DayMinuteSlots> infos);
    void GetL2IndexRealMinInfos(std::span<TL2IndexRealMinInfo, DayMinuteSlots> infos) const;
    TL2IndexRealMinInfo GetL2IndexRealMinInfo(int index) const;

private:
    QuoteStore::TMinuteSeries<TL2IndexRealMinInfo> l2Infos_;
};

}  // namespace L2QuoteStore
