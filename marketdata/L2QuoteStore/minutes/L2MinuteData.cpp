/*
 * Adds a level-2 minute series to the level-1 stock and index minute classes, and forwards the
 * level-2 calls to it. One count sizes both series at construction, but the level-2 setters here
 * touch l2Infos_ alone, so the two series are filled by separate calls.
 */
#include "L2QuoteStore/minutes/L2MinuteData.h"

namespace L2QuoteStore {

TL2StockMinuteData2::TL2StockMinuteData2(int count) : TStockMinuteData2(count), l2Infos_(count) {}

void TL2StockMinuteData2::Clear()
{
    // The base class knows nothing of l2Infos_, so each series needs its own reset here.
    TStockMinuteData2::Clear();
    l2Infos_.ZeroFill();
}

void TL2StockMinuteData2::SetL2StockRealMinInfos(std::span<const TL2RealMinInfo, DayMinuteSlots> infos)
{
    l2Infos_.SetData(infos);
}

void TL2StockMinuteData2::GetL2StockRealMinInfos(std::span<TL2RealMinInfo, DayMinuteSlots> infos) const
{
    l2Infos_.GetData(infos);
}

TL2RealMinInfoItemsPtr TL2StockMinuteData2::GetL2RealMinInfoItems() const { return l2Infos_.GetDataItem(); }

TL2RealMinInfo TL2StockMinuteData2::GetL2StockRealMinInfo(int index) const { return l2Infos_.GetItem(index); }

TL2IndexMinuteData2::TL2IndexMinuteData2(int count) : TIndexMinuteData2(count), l2Infos_(count) {}

void TL2IndexMinuteData2::Clear()
{
    // As for stocks, the level-1 part is reset first and the level-2 slots after it.
    TIndexMinuteData2::Clear();
    l2Infos_.ZeroFill();
}

void TL2IndexMinuteData2::SetL2IndexRealMinInfos(std::span<const TL2IndexRealMinInfo, DayMinuteSlots> infos)
{
    l2Infos_.SetData(infos);
}

void TL2IndexMinuteData2::GetL2IndexRealMinInfos(std::span<TL2IndexRealMinInfo, DayMinuteSlots> infos) const
{
    l2Infos_.GetData(infos);
}

TL2IndexRealMinInfo TL2IndexMinuteData2::GetL2IndexRealMinInfo(int index) const { return l2Infos_.GetItem(index); }

}  // namespace L2QuoteStore
