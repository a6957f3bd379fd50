/*
 * Keeps the level-2 state of a stock or an index on top of its level-1 object, and carries level-2
 * snapshots down into the level-1 now record and minute slots. Plain values pass through read and
 * write, which copy under the object lock. Order and deal lists are published as shared pointers
 * to constant arrays: a setter swaps the pointer, and a reader keeps the array it already holds.
 * The two find functions turn the store's general objects into level-2 ones.
 */
#include "L2QuoteStore/quotes/L2QuoteData.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BookLevels.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorShare100/TimeUtil.h"

#include <mutex>

namespace L2QuoteStore {

// The three order lists start on one shared empty array and the two deal lists on another, so
// their getters have an array to return before the first set. Sharing does no harm, as setters
// replace pointers and never alter an array. The initializers rely on buyOrders_ and newDeals_
// being declared before the members copied from them.
TL2StockData::TL2StockData()
    : buyOrders_(std::make_shared<const TL2OrderDataItemList>()),
      sellOrders_(buyOrders_),
      cancelOrders_(buyOrders_),
      newDeals_(std::make_shared<const TDealDataList>()),
      hisDeals_(newDeals_)
{
    // Gives the base the same objects that L2MinuteData and L2HisData return.
    SetMinuteData(minuteData_);
    SetHisData2(hisData_);
}

TL2StockData::~TL2StockData() = default;

template <typename Value>
Value TL2StockData::read(const Value& field) const
{
    // The feed calls setters while it already holds this lock, so the lock has to be recursive.
    std::lock_guard lock(ObjectLock());
    return field;
}

template <typename Value>
void TL2StockData::write(Value& field, Value value)
{
    std::lock_guard lock(ObjectLock());
    field = std::move(value);
}

void TL2StockData::SetL2NowData(const TL2LocadStockNowData& data) { write(l2NowData_, data); }
TL2LocadStockNowData TL2StockData::GetL2NowData() const { return read(l2NowData_); }
void TL2StockData::SetL2ParaOneItem(const TL2ParaOneItem& item) { write(paraOneItem_, item); }
TL2ParaOneItem TL2StockData::GetL2ParaOneItem() const { return read(paraOneItem_); }
void TL2StockData::SetL2DDEParaOneItem(const TL2DDEOneItem& item) { write(ddeOneItem_, item); }
TL2DDEOneItem TL2StockData::GetL2DDEParaOneItem() const { return read(ddeOneItem_); }
void TL2StockData::SetMainHoldValue(float value) { write(mainHoldValue_, value); }
float TL2StockData::GetMainHoldValue() const { return read(mainHoldValue_); }
void TL2StockData::SetDisperseHoldValue(float value) { write(disperseHoldValue_, value); }
float TL2StockData::GetDisperseHoldValue() const { return read(disperseHoldValue_); }
void TL2StockData::SetStockDDEItem(const TStockDDEItem& row) { write(ddeRow_, row); }
TStockDDEItem TL2StockData::GetStockDDEItem() const { return read(ddeRow_); }

void TL2StockData::L2NowToBaseNow(const TLocadStockNowData& r)
{
    // Held over both steps, so that a reader under the lock never meets the new quote with the old
    // percentage.
    std::lock_guard lock(ObjectLock());
    const bool traded = QuoteStore::CopySnapshotQuote(nowData_, r, r.DeltaVol);
    nowData_.DeltaPercent = traded ? r.DeltaPercent : 0;
}

void TL2StockData::L2NowToBaseMinute(const TL2LocadStockNowData& data)
{
    // Tests the moment held by the object, not the one in the record. This method takes no lock in
    // its own body; the feed calls it with the object lock held.
    if (GetMoment() == 0)
        return;
    const int slot = ZorShare100::TTimeUtil::MomentToOffset(static_cast<int>(data.Moment));
    if (slot < 0 || slot >= QuoteStore::DayMinuteSlots)
        return;
    minuteData_->SetMinData(slot, data.NowData.NowPrice, data.NowData.AvePrice, data.NowData.Volume);
}

bool TL2StockData::GetIsLevel2() const
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes && codes->IsLevel2(CodeNum);
}

// Self is deduced as const for the getter and non-const for the setter, so one switch serves both.
// A value outside the three kinds also ends at the cancel list.
template <typename Self>
auto& TL2StockData::orderDataList(Self& self, TL2OrderDataKind kind)
{
    switch (kind) {
    case TL2OrderDataKind::Buy:
        return self.buyOrders_;
    case TL2OrderDataKind::Sell:
        return self.sellOrders_;
    case TL2OrderDataKind::Cancel:
        break;
    }
    return self.cancelOrders_;
}

void TL2StockData::SetOrderDataList(TL2OrderDataKind kind, TL2OrderDataItemList list)
{
    // Built before the lock is taken, which leaves only the pointer swap under it.
    auto published = std::make_shared<const TL2OrderDataItemList>(std::move(list));
    std::lock_guard lock(ObjectLock());
    orderDataList(*this, kind) = std::move(published);
}

TL2OrderDataItemListPtr TL2StockData::GetOrderDataList(TL2OrderDataKind kind) const
{
    std::lock_guard lock(ObjectLock());
    return orderDataList(*this, kind);
}

void TL2StockData::SetNewDealList(TDealDataList list)
{
    write(newDeals_, TDealDataListPtr(std::make_shared<const TDealDataList>(std::move(list))));
}

TDealDataListPtr TL2StockData::GetNewDealList() const { return read(newDeals_); }

void TL2StockData::SetHisDealList(TDealDataList list)
{
    write(hisDeals_, TDealDataListPtr(std::make_shared<const TDealDataList>(std::move(list))));
}

TDealDataListPtr TL2StockData::GetHisDealList() const { return read(hisDeals_); }

TL2IndexData::TL2IndexData()
{
    SetMinuteData(minuteData_);
}

TL2IndexData::~TL2IndexData() = default;

std::shared_ptr<TL2StockData> FindL2Stock(const QuoteStore::TQuoteStore& store, int codeNum)
{
    const auto stock = store.GetStockData(codeNum);
    // The nil object is ruled out before the cast, so it gives nullptr whatever its dynamic type;
    // for a level-1 object the cast itself gives nullptr.
    return stock == store.NilStockData() ? nullptr : std::dynamic_pointer_cast<TL2StockData>(stock);
}

std::shared_ptr<TL2IndexData> FindL2Index(const QuoteStore::TQuoteStore& store, int codeNum)
{
    const auto index = store.GetIndexData(codeNum);
    return index == store.NilIndexData() ? nullptr : std::dynamic_pointer_cast<TL2IndexData>(index);
}

}  // namespace L2QuoteStore
