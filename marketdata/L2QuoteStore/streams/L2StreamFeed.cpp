#include "L2QuoteStore/streams/detail/L2StreamFeed.h"

#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "L2QuoteStore/streams/L2LeaveOrderItems.h"
#include "L2QuoteStore/streams/L2StreamConversions.h"
#include "L2QuoteStore/streams/detail/L2ReplyFields.h"

#include "QuoteStore/module/QuoteStore.h"

#include "ZorCompresse100/CompressedStreams.h"

#include <mutex>

namespace L2QuoteStore {

namespace {

using namespace ZorCommandKey;

// The feed sends no ticks of the midday break; a reply that starts in it is stale.
bool StartsInMiddayBreak(const qpl::TDFieldSet& reply)
{
    static const qpl::FieldName deals(u"L2_DealDataSeq");
    static const qpl::FieldName flagMoment(u"FlagMoment");
    const std::uint32_t moment = OptionalUInt32(SequenceOf(reply, deals).GetEntryByIndex(0), flagMoment);
    return moment >= 113001 && moment <= 125959;
}

bool HasDeals(const qpl::TDFieldSet& reply)
{
    static const qpl::FieldName deals(u"L2_DealDataSeq");
    return HasEntries(reply, deals);
}

}  // namespace

template <typename Apply>
void TL2StreamFeed::OnStockReply(const char* routine, const qpl::TDFieldSet& reply, TCodeNumRule codeNumOf,
                                 Apply&& apply)
{
    RunL2Handler(routine, [&] {
        if (!Succeeded(reply))
            return;
        const int codeNum = codeNumOf(store_, reply);
        std::lock_guard moduleLock(store_.ModuleLock);
        if (const auto stock = codeNum == 0 ? nullptr : FindL2Stock(store_, codeNum))
            apply(*stock, codeNum);
    });
}

void TL2StreamFeed::OnDealL2Reply(const qpl::TDFieldSet& reply)
{
    OnStockReply("ReceiveQPL_HQ_DealL2", reply, StockCodeNum, [&](TL2StockData& stock, int codeNum) {
        if (!HasDeals(reply) || StartsInMiddayBreak(reply))
            return;
        stock.DealItems().LoadFromQPLMessage(reply);
        PostChange(CKL2DealData, codeNum);
    });
}

void TL2StreamFeed::OnBigDealL2Reply(const qpl::TDFieldSet& reply)
{
    OnStockReply("ReceiveQPL_HQ_BigDealL2", reply, StockCodeNum, [&](TL2StockData& stock, int codeNum) {
        stock.DealItems().BigLoadFromQPLMessage(reply);
        PostChange(CKL2DealData, codeNum);
    });
}

void TL2StreamFeed::OnOrderQueueBuyReply(const qpl::TDFieldSet& reply)
{
    OnStockReply("ReceiveQPL_HQ_OrderQueueLB2", reply, StockCodeNum, [&](TL2StockData& stock, int codeNum) {
        stock.BuyOrderQueue().LoadFromQPLMessage(reply, store_);
        PostChange(CKL2OrderQueueB, codeNum);
    });
}

void TL2StreamFeed::OnOrderQueueSellReply(const qpl::TDFieldSet& reply)
{
    OnStockReply("ReceiveQPL_HQ_OrderQueueLS2", reply, StockCodeNum, [&](TL2StockData& stock, int codeNum) {
        stock.SellOrderQueue().LoadFromQPLMessage(reply, store_);
        PostChange(CKL2OrderQueueS, codeNum);
    });
}

void TL2StreamFeed::OnBigOrderQueueBuyReply(const qpl::TDFieldSet& reply)
{
    OnStockReply("ReceiveQPL_HQ_OrderQueueBigLB2", reply, StockCodeNum, [&](TL2StockData& stock, int codeNum) {
        stock.BigBuyOrderQueue().ReplaceFromQPLMessage(reply);
        PostChange(CKL2OrderQueueB, codeNum);
    });
}

void TL2StreamFeed::OnBigOrderQueueSellReply(const qpl::TDFieldSet& reply)
{
    OnStockReply("ReceiveQPL_HQ_OrderQueueBigLS2", reply, StockCodeNum, [&](TL2StockData& stock, int codeNum) {
        stock.BigSellOrderQueue().ReplaceFromQPLMessage(reply);
        PostChange(CKL2OrderQueueS, codeNum);
    });
}

void TL2StreamFeed::OnLeaveOrderReply(const qpl::TDFieldSet& reply)
{
    RunL2Handler("ReceiveQPL_HQ_LeaveOrderL2", [&] {
        std::lock_guard moduleLock(store_.ModuleLock);
        leaveOrders_.ReplaceFromQPLMessage(reply, false, store_);
        PostChange(CKL2LEAVEORDER, -1);
    });
}

void TL2StreamFeed::OnOrderDataReply(const qpl::TDFieldSet& reply, TL2OrderDataKind kind, TChangeKey key)
{
    RunL2Handler("ReceiveQPLSZOrderBuySell", [&] {
        if (!Succeeded(reply))
            return;
        const int codeNum = ExchangeCodeNum(store_, reply);
        if (codeNum == 0)
            return;
        TL2OrderDataItemList list = ConvertQPLToOrderDataList(reply);
        std::lock_guard moduleLock(store_.ModuleLock);
        if (const auto stock = FindL2Stock(store_, codeNum)) {
            stock->SetOrderDataList(kind, std::move(list));
            PostChange(key, codeNum);
        }
    });
}

void TL2StreamFeed::OnOrderDataBuyReply(const qpl::TDFieldSet& reply)
{
    OnOrderDataReply(reply, TL2OrderDataKind::Buy, CKORDERDATABUY);
}

void TL2StreamFeed::OnOrderDataSellReply(const qpl::TDFieldSet& reply)
{
    OnOrderDataReply(reply, TL2OrderDataKind::Sell, CKORDERDATASELL);
}

void TL2StreamFeed::OnOrderDataCancelReply(const qpl::TDFieldSet& reply)
{
    OnOrderDataReply(reply, TL2OrderDataKind::Cancel, CKORDERDATACANCEL);
}

void TL2StreamFeed::OnL2DealExReply(const qpl::TDFieldSet& reply)
{
    RunL2Handler("ReceiveHQ_L2TranDeal", [&] {
        if (!Succeeded(reply))
            return;
        const int codeNum = StockCodeNum(store_, reply);
        const auto stock = codeNum == 0 ? nullptr : FindL2Stock(store_, codeNum);
        if (!stock)
            return;
        TDealDataList deals = ConvertMessageToL2StockDealData(reply);
        {
            std::lock_guard objectLock(stock->ObjectLock());
            stock->SetNewDealList(deals);
            stock->SetDealData(deals);
        }
        PostChange(CKStockData, codeNum);
    });
}

void TL2StreamFeed::ReceiveHQ_L2TranDealHis(int codeNum, QByteArrayView stream)
{
    RunL2Handler("ReceiveHQ_L2TranDealHis", [&] {
        const auto stock = codeNum == 0 ? nullptr : FindL2Stock(store_, codeNum);
        if (!stock)
            return;
        TDealDataList deals = ConvertStreamToL2StockDealData(ZorCompresse100::UnzipStrm(stream));
        stock->SetHisDealList(std::move(deals));
        PostChange(CKStockData, codeNum);
    });
}

}  // namespace L2QuoteStore
