// The data module's funds-flow operations: the stores' getters and the
// subscriptions of the rankings and analyses.

#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/fundsflow/detail/FundsFlowFeed.h"
#include "QuoteStore/fundsflow/detail/FundsFlowStore.h"

namespace QuoteStore {

// Passes the data module's funds-flow calls on to two members: zjFlows_, which holds the rows, and
// zjFlowsFeed_, which holds the subscriptions. A Send method subscribes with a request text, the
// feed writes the replies into the store and gives notice, and the getters then copy rows out. A
// reader first takes a code list, then asks for the row of each code. Every getter locks for its
// own copy only, so a reply arriving between two calls can replace the list, and a code just read
// may no longer be found.
QStringList TQuoteStore::GetL2ZjFlowsBKFXHYBH() const
{
    return zjFlows_->BoardCodes();
}

QStringList TQuoteStore::GetL2ZjFlowsBKFXTop10HYBH() const
{
    // The result has ten entries even before a reply, with an empty text for an unfilled slot, so
    // its size does not tell how many boards there are.
    return zjFlows_->TopCodes();
}

TStockDPFXFinaItems TQuoteStore::GetL2ZjFlowsDPFXData() const
{
    return zjFlows_->MarketRows();
}

std::vector<std::int32_t> TQuoteStore::GetL2ZjFlowsGGFXCodeNumList() const
{
    return zjFlows_->CodeNums(TZjFlowsKind::GGFX);
}

std::vector<std::int32_t> TQuoteStore::GetL2ZjFlowsZLZCCodeNumList() const
{
    return zjFlows_->CodeNums(TZjFlowsKind::ZLZC);
}

std::vector<std::int32_t> TQuoteStore::GetL2ZjFlowsZLJCCodeNumList() const
{
    return zjFlows_->CodeNums(TZjFlowsKind::ZLJC);
}

std::vector<std::int32_t> TQuoteStore::GetL2ZjFlowsLXZCCodeNumList() const
{
    return zjFlows_->CodeNums(TZjFlowsKind::LXZC);
}

std::vector<std::int32_t> TQuoteStore::GetL2ZjFlowsLXJCCodeNumList() const
{
    return zjFlows_->CodeNums(TZjFlowsKind::LXJC);
}

std::vector<std::int32_t> TQuoteStore::GetL2ZjFlowsZJLRCodeNumList() const
{
    return zjFlows_->CodeNums(TZjFlowsKind::ZJLR);
}

std::vector<std::int32_t> TQuoteStore::GetL2ZjFlowsZJLCCodeNumList() const
{
    return zjFlows_->CodeNums(TZjFlowsKind::ZJLC);
}

std::vector<std::int32_t> TQuoteStore::GetL2ZjFlowsLRLDCodeNumList() const
{
    return zjFlows_->CodeNums(TZjFlowsKind::LRLD);
}

std::vector<std::int32_t> TQuoteStore::GetL2ZjFlowsLCLDCodeNumList() const
{
    return zjFlows_->CodeNums(TZjFlowsKind::LCLD);
}

bool TQuoteStore::GetL2BKFXDataItem(const QString& industryCode, TtradeFinaRecord& item) const
{
    // On false the item keeps what the caller had in it, so the result must be checked before the
    // item is used. If a code occurs twice, the later row wins.
    return zjFlows_->FindBoard(industryCode, item);
}

bool TQuoteStore::GetL2BKFXTop10DataItem(const QString& industryCode, TToptradeFinaItem& item) const
{
    return zjFlows_->FindTop(industryCode, item);
}

bool TQuoteStore::GetL2GGFXDataItem(std::int32_t codeNum, TStockFinaItem& item) const
{
    return zjFlows_->FindStock(codeNum, item);
}

bool TQuoteStore::GetL2ZLZCDataItem(std::int32_t codeNum, TStockZLZCFinaItem& item) const
{
    // The item type and the kind have to agree: this row type exists for ZLZC and ZLJC only, and
    // another kind would compile but find nothing.
    return zjFlows_->FindStock(TZjFlowsKind::ZLZC, codeNum, item);
}

bool TQuoteStore::GetL2ZLJCDataItem(std::int32_t codeNum, TStockZLZCFinaItem& item) const
{
    return zjFlows_->FindStock(TZjFlowsKind::ZLJC, codeNum, item);
}

bool TQuoteStore::GetL2LXZCDataItem(std::int32_t codeNum, TStockLXZCFinaItem& item) const
{
    return zjFlows_->FindStock(TZjFlowsKind::LXZC, codeNum, item);
}

bool TQuoteStore::GetL2LXJCDataItem(std::int32_t codeNum, TStockLXZCFinaItem& item) const
{
    return zjFlows_->FindStock(TZjFlowsKind::LXJC, codeNum, item);
}

bool TQuoteStore::GetL2ZJLRDataItem(std::int32_t codeNum, TStockFinaExItem& item) const
{
    // ZJLR, ZJLC, LRLD and LCLD share one row type, so a mixed-up kind here would compile and
    // return rows of the wrong ranking.
    return zjFlows_->FindStock(TZjFlowsKind::ZJLR, codeNum, item);
}

bool TQuoteStore::GetL2ZJLCDataItem(std::int32_t codeNum, TStockFinaExItem& item) const
{
    return zjFlows_->FindStock(TZjFlowsKind::ZJLC, codeNum, item);
}

bool TQuoteStore::GetL2LRLDDataItem(std::int32_t codeNum, TStockFinaExItem& item) const
{
    return zjFlows_->FindStock(TZjFlowsKind::LRLD, codeNum, item);
}

bool TQuoteStore::GetL2LCLDDataItem(std::int32_t codeNum, TStockFinaExItem& item) const
{
    return zjFlows_->FindStock(TZjFlowsKind::LCLD, codeNum, item);
}

TFixIndexOneItem TQuoteStore::GetL2FixIndexOne(std::int32_t codeNum) const
{
    // A code number outside the five fixed indexes yields the first slot's item (899002), and the
    // result does not show the substitution.
    return zjFlows_->FixIndex(codeNum);
}

void TQuoteStore::SetL2FixIndexOne(std::int32_t codeNum, const TFixIndexOneItem& item)
{
    // To change part of an item, hold the module lock from GetL2FixIndexOne to this call, or a
    // write in between is lost. The mutex is recursive, so the locking inside both calls does not
    // block the holder.
    zjFlows_->SetFixIndex(codeNum, item);
}

void TQuoteStore::InitZjFlowsData()
{
    // Rows are zeroed, not removed: after a list of 30 stocks, the code list still has 30 entries,
    // all 0. Totals and the fixed indexes stay as they are.
    zjFlows_->Clear();
}

void TQuoteStore::UpdateL2CurZjFlowsDPFX_ToHisData(const TStockOneFinaItem& item, TStockFinaItemnDays& days)
{
    FoldZjFlowsDetail(item, GetRecDate(), days);
}

std::vector<TStockFinaItemnDay> TQuoteStore::ChangeStockFinaItemnDaysOrder(std::vector<TStockFinaItemnDay> days)
{
    // Only the first and last dates decide whether the list is reversed, so days that are out of
    // order in the middle stay so.
    return AscendingZjFlowsDays(std::move(days));
}

void TQuoteStore::SendZjFlowsBKFXData(int, const QString& params, const QString& topParams)
{
    // The unnamed int is ignored here and in the other Send methods; the request text alone shapes
    // the subscription, and it replaces the previous one of the kind.
    zjFlowsFeed_->SubscribeBoards(params, topParams);
}

void TQuoteStore::SendZjFlowsDPFXData(int, const QString& params)
{
    zjFlowsFeed_->Subscribe(TZjFlowsKind::DPFX, params);
}

void TQuoteStore::SendZjFlowsGGFXData(int, const QString& params)
{
    zjFlowsFeed_->Subscribe(TZjFlowsKind::GGFX, params);
}

void TQuoteStore::SendZjFlowsZLZCData(int, const QString& params, bool)
{
    // One subscription serves both ZLZC and ZLJC, which is why ZLJC has no Send method. The
    // function id in each reply picks the list.
    zjFlowsFeed_->Subscribe(TZjFlowsKind::ZLZC, params);
}

void TQuoteStore::SendZjFlowsLXZCData(int, const QString& params)
{
    zjFlowsFeed_->Subscribe(TZjFlowsKind::LXZC, params);
}

void TQuoteStore::SendZjFlowsZJLRData(int, const QString& params, bool)
{
    zjFlowsFeed_->Subscribe(TZjFlowsKind::ZJLR, params);
}

void TQuoteStore::SendZjFlowsLRLDData(int, const QString& params)
{
    zjFlowsFeed_->Subscribe(TZjFlowsKind::LRLD, params);
}

void TQuoteStore::SendZjFlowsGGPos(const QString& params)
{
    zjFlowsFeed_->AskPosition(params);
}

void TQuoteStore::UnsubZjFlowsBKFXData()
{
    zjFlowsFeed_->Unsubscribe(TZjFlowsKind::BKFX);
}

void TQuoteStore::UnsubZjFlowsDPFXData()
{
    zjFlowsFeed_->Unsubscribe(TZjFlowsKind::DPFX);
}

void TQuoteStore::UnsubZjFlowsGGFXData()
{
    zjFlowsFeed_->Unsubscribe(TZjFlowsKind::GGFX);
}

void TQuoteStore::UnsubZjFlowsLRLDData()
{
    zjFlowsFeed_->Unsubscribe(TZjFlowsKind::LRLD);
}

void TQuoteStore::UnsubZjFlowsLXZCData()
{
    zjFlowsFeed_->Unsubscribe(TZjFlowsKind::LXZC);
}

void TQuoteStore::UnsubZjFlowsZJLRData()
{
    zjFlowsFeed_->Unsubscribe(TZjFlowsKind::ZJLR);
}

void TQuoteStore::UnsubZjFlowsZLZCData()
{
    // This stops ZLJC as well, since the pair shares the subscription; a reader still showing the
    // other ranking gets no more updates.
    zjFlowsFeed_->Unsubscribe(TZjFlowsKind::ZLZC);
}

void TQuoteStore::ReceiveZJFlowsTotal(int functionId, std::int32_t count)
{
    // The id selects a single list, not the pair: 105 sets the count for LXZC, 106 the one for
    // LXJC.
    zjFlowsFeed_->ReceiveTotal(functionId, count);
}

}  // namespace QuoteStore
