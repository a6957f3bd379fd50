#pragma once

// The level-2 quote objects. Besides all of their level-1 bases they keep the
// full level-2 snapshot, the level-2 minute statistics, and a stock its order
// queues, deals, order-by-order lists and running statistics. Getters hand out
// copies or arrays that are never changed again, made under the object lock.

#include "L2QuoteStore_export.h"
#include "L2QuoteStore/history/L2HisData2.h"
#include "L2QuoteStore/minutes/L2MinuteData.h"
#include "L2QuoteStore/streams/L2DealDataItems.h"
#include "L2QuoteStore/streams/L2OrderQueues.h"

#include "QuoteStore/quotes/BaseData.h"

#include "sharedtypes/Structure.h"

#include <memory>

namespace QuoteStore {
class TQuoteStore;
}

namespace L2QuoteStore {

using TL2OrderDataItemListPtr = std::shared_ptr<const TL2OrderDataItemList>;
using QuoteStore::TDealDataListPtr;

// The kinds of the Shenzhen order-by-order lists.
enum class TL2OrderDataKind { Buy = 1, Sell = 2, Cancel = 3 };

class L2QUOTESTORE_EXPORT TL2StockData : public QuoteStore::TNStockData {
public:
    static constexpr int OrderQueueSnapshots = 200;

    TL2StockData();
    ~TL2StockData() override;

    void SetL2NowData(const TL2LocadStockNowData& data);
    TL2LocadStockNowData GetL2NowData() const;
    void SetL2ParaOneItem(const TL2ParaOneItem& item);
    TL2ParaOneItem GetL2ParaOneItem() const;
    void SetL2DDEParaOneItem(const TL2DDEOneItem& item);
    TL2DDEOneItem GetL2DDEParaOneItem() const;
    void SetMainHoldValue(float value);
    float GetMainHoldValue() const;
    void SetDisperseHoldValue(float value);
    float GetDisperseHoldValue() const;
    // The security's row of the DDE table, as the last DDE reply gave it.
    void SetStockDDEItem(const TStockDDEItem& row);
    TStockDDEItem GetStockDDEItem() const;

    // The level-1 now record from the level-2 one: price and open always; the
    // day's figures only while both are non-zero, else zero; the ten levels
    // and their totals in either case.
    void L2NowToBaseNow(const TLocadStockNowData& data);
    // The level-1 minute slot of the record's moment, once the object has had
    // level-1 now data.
    virtual void L2NowToBaseMinute(const TL2LocadStockNowData& data);
    bool GetIsLevel2() const;

    const std::shared_ptr<TL2StockMinuteData2>& L2MinuteData() const { return minuteData_; }
    const std::shared_ptr<TL2HisData2>& L2HisData() const { return hisData_; }
    TL2OrderQueueItemsNewEx& BuyOrderQueue() { return buyQueue_; }
    TL2OrderQueueItemsNewEx& SellOrderQueue() { return sellQueue_; }
    TL2OrderQueueItems& BigBuyOrderQueue() { return bigBuyQueue_; }
    TL2OrderQueueItems& BigSellOrderQueue() { return bigSellQueue_; }
    TL2DealDataItems& DealItems() { return deals_; }

    void SetOrderDataList(TL2OrderDataKind kind, TL2OrderDataItemList list);
    TL2OrderDataItemListPtr GetOrderDataList(TL2OrderDataKind kind) const;
    // The deal lists of the tick window: the latest deals and the day's history.
    void SetNewDealList(TDealDataList list);
    TDealDataListPtr GetNewDealList() const;
    void SetHisDealList(TDealDataList list);
    TDealDataListPtr GetHisDealList() const;

private:
    // A copy of a field, or its new value, under the object lock.
    template <typename Value>
    Value read(const Value& field) const;
    template <typename Value>
    void write(Value& field, Value value);
    template <typename Self>
    static auto& orderDataList(Self& self, TL2OrderDataKind kind);

    std::shared_ptr<TL2StockMinuteData2> minuteData_ = std::make_shared<TL2StockMinuteData2>();
    TL2LocadStockNowData l2NowData_{};
    TL2OrderQueueItemsNewEx buyQueue_{OrderQueueSnapshots};
    TL2OrderQueueItemsNewEx sellQueue_{OrderQueueSnapshots};
    TL2OrderQueueItems bigBuyQueue_;
    TL2OrderQueueItems bigSellQueue_;
    TL2DealDataItems deals_;
    TL2ParaOneItem paraOneItem_{};
    TL2DDEOneItem ddeOneItem_{};
    float mainHoldValue_ = 0;
    float disperseHoldValue_ = 0;
    TStockDDEItem ddeRow_{};
    TL2OrderDataItemListPtr buyOrders_;
    TL2OrderDataItemListPtr sellOrders_;
    TL2OrderDataItemListPtr cancelOrders_;
    TDealDataListPtr newDeals_;
    TDealDataListPtr hisDeals_;
    std::shared_ptr<TL2HisData2> hisData_ = std::make_shared<TL2HisData2>();
};

class L2QUOTESTORE_EXPORT TL2IndexData : public QuoteStore::TIndexData {
public:
    TL2IndexData();
    ~TL2IndexData() override;

    const std::shared_ptr<TL2IndexMinuteData2>& L2MinuteData() const { return minuteData_; }

private:
    std::shared_ptr<TL2IndexMinuteData2> minuteData_ = std::make_shared<TL2IndexMinuteData2>();
};

// The level-2 object of a security; nullptr when it has a level-1 object or none.
L2QUOTESTORE_EXPORT std::shared_ptr<TL2StockData> FindL2Stock(const QuoteStore::TQuoteStore& store, int codeNum);
L2QUOTESTORE_EXPORT std::shared_ptr<TL2IndexData> FindL2Index(const QuoteStore::TQuoteStore& store, int codeNum);

}  // namespace L2QuoteStore
