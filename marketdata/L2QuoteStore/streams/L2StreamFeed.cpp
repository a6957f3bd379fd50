/*
 * Takes level-2 replies from the server and puts their contents into the stock objects and the
 * shared cancelled-order list, then posts a change key so that listeners fetch the new data. Most
 * handlers go through OnStockReply, giving it a rule for the code number, a reader and a step that
 * stores the value and posts. The cancelled orders and the two deal-list handlers run their own
 * sequence, because they address no single stock or use other locking. Posting comes after the
 * store, so the data is in place when the change is announced.
 */
#include "L2QuoteStore/streams/L2StreamFeed.h"

#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "L2QuoteStore/streams/L2LeaveOrderItems.h"
#include "L2QuoteStore/streams/L2StreamConversions.h"
#include "L2QuoteStore/streams/detail/L2ReplyFields.h"

#include "QuoteStore/module/QuoteStore.h"

#include "ZorCompresse100/CompressedStreams.h"

#include <mutex>
#include <optional>

namespace L2QuoteStore {

namespace {

using namespace ZorCommandKey;

// The feed sends no ticks of the midday break; a reply that starts in it is stale.
bool StartsInMiddayBreak(const qpl::TDFieldSet& reply)
{
    // Takes the first entry without a test, so the caller must know that the reply has deals. Both
    // ends are inclusive: 113000 and 130000 are outside the break, 113001 and 125959 inside. An
    // entry without a moment reads as 0 and so counts as outside.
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

// The ticks to merge; none for a reply without ticks or one that starts in the midday break.
std::optional<TL2DealDataItemsArray> TicksToMerge(const qpl::TDFieldSet& reply)
{
    // HasDeals must come first, as the midday test looks at entry 0. An empty optional tells the
    // caller to post nothing, which an empty array would not.
    if (!HasDeals(reply) || StartsInMiddayBreak(reply))
        return std::nullopt;
    return TL2DealDataItems::ReadDeals(reply);
}

}  // namespace

// The read step takes no argument and the apply step gets the stock, the value and the code
// number. Defining the template here is enough because it is private and used only by the handlers
// below.
template <typename Read, typename Apply>
void TL2StreamFeed::OnStockReply(const char* routine, const qpl::TDFieldSet& reply, TCodeNumRule codeNumOf,
                                 Read&& read, Apply&& apply)
{
    RunL2Handler(routine, [&] {
        if (!Succeeded(reply))
            return;
        const int codeNum = codeNumOf(store_, reply);
        // A code number of 0 stands for no usable security, so the reply is dropped before any of
        // its entries are read.
        if (codeNum == 0)
            return;
        // Parsing can be long and can throw; doing it before the lock keeps other users of the
        // module from waiting on it. The price is that a reply for a stock that is not found is
        // parsed for nothing.
        auto value = read();
        std::lock_guard moduleLock(store_.ModuleLock);
        // The lookup and the apply step share one hold of the module lock, and the handlers post
        // their change within it too.
        if (const auto stock = FindL2Stock(store_, codeNum))
            apply(*stock, std::move(value), codeNum);
    });
}

void TL2StreamFeed::OnDealL2Reply(const qpl::TDFieldSet& reply)
{
    OnStockReply(
        "ReceiveQPL_HQ_DealL2", reply, StockCodeNum, [&] { return TicksToMerge(reply); },
        [&](TL2StockData& stock, std::optional<TL2DealDataItemsArray> ticks, int codeNum) {
            // An empty optional means there is nothing to merge, so no change is posted either.
            if (!ticks)
                return;
            stock.DealItems().MergeDeals(*ticks);
            PostChange(CKL2DealData, codeNum);
        });
}

void TL2StreamFeed::OnBigDealL2Reply(const qpl::TDFieldSet& reply)
{
    OnStockReply(
        "ReceiveQPL_HQ_BigDealL2", reply, StockCodeNum, [&] { return TL2DealDataItems::ReadDeals(reply); },
        [&](TL2StockData& stock, TL2DealDataItemsArray deals, int codeNum) {
            stock.DealItems().ReplaceBigDeals(deals);
            PostChange(CKL2DealData, codeNum);
        });
}

// The member pointer picks the stock's buy or sell queue, so both sides share one body. Key and
// side are passed separately and must agree, or listeners of the other side would be told.
void TL2StreamFeed::OnOrderQueueReply(const char* routine, const qpl::TDFieldSet& reply,
                                      TL2OrderQueueItemsNewEx& (TL2StockData::*side)(), TChangeKey key)
{
    OnStockReply(
        routine, reply, StockCodeNum, [&] { return TL2OrderQueueItemsNewEx::ReadSnapshot(reply, store_); },
        [&](TL2StockData& stock, TL2OrderQueueSnapshotPtr snapshot, int codeNum) {
            (stock.*side)().Add(std::move(snapshot));
            PostChange(key, codeNum);
        });
}

// Works like OnOrderQueueReply, but the new array takes the place of the old one, and a reply
// without big orders therefore empties the side. The keys are those of the queue snapshots, so a
// listener cannot tell from the key which of the two lists changed.
void TL2StreamFeed::OnBigOrderQueueReply(const char* routine, const qpl::TDFieldSet& reply,
                                         TL2OrderQueueItems& (TL2StockData::*side)(), TChangeKey key)
{
    OnStockReply(
        routine, reply, StockCodeNum, [&] { return TL2OrderQueueItems::ReadItems(reply); },
        [&](TL2StockData& stock, TL2OrderQueueItemsPtr items, int codeNum) {
            (stock.*side)().Replace(std::move(items));
            PostChange(key, codeNum);
        });
}

void TL2StreamFeed::OnOrderQueueBuyReply(const qpl::TDFieldSet& reply)
{
    OnOrderQueueReply("ReceiveQPL_HQ_OrderQueueLB2", reply, &TL2StockData::BuyOrderQueue, CKL2OrderQueueB);
}

void TL2StreamFeed::OnOrderQueueSellReply(const qpl::TDFieldSet& reply)
{
    OnOrderQueueReply("ReceiveQPL_HQ_OrderQueueLS2", reply, &TL2StockData::SellOrderQueue, CKL2OrderQueueS);
}

void TL2StreamFeed::OnBigOrderQueueBuyReply(const qpl::TDFieldSet& reply)
{
    OnBigOrderQueueReply("ReceiveQPL_HQ_OrderQueueBigLB2", reply, &TL2StockData::BigBuyOrderQueue, CKL2OrderQueueB);
}

void TL2StreamFeed::OnBigOrderQueueSellReply(const qpl::TDFieldSet& reply)
{
    OnBigOrderQueueReply("ReceiveQPL_HQ_OrderQueueBigLS2", reply, &TL2StockData::BigSellOrderQueue,
                         CKL2OrderQueueS);
}

void TL2StreamFeed::OnLeaveOrderReply(const qpl::TDFieldSet& reply)
{
    RunL2Handler("ReceiveQPL_HQ_LeaveOrderL2", [&] {
        // There is no Succeeded test in this handler because ReadOrders answers an empty array for
        // a failed reply, and storing that array is what clears the list. Volumes are kept
        // uncapped here.
        TL2LeaveOrderItemsArray orders = TL2LeaveOrderItems::ReadOrders(reply, false, store_);
        std::lock_guard moduleLock(store_.ModuleLock);
        leaveOrders_.Replace(std::move(orders));
        // The list belongs to no single security, so -1 goes in the place of a code number.
        PostChange(CKL2LEAVEORDER, -1);
    });
}

// The code number comes from ExchangeCodeNum, not the StockCodeNum rule of the other handlers. The
// three order kinds share one routine name and differ only in kind and key.
void TL2StreamFeed::OnOrderDataReply(const qpl::TDFieldSet& reply, TL2OrderDataKind kind, TChangeKey key)
{
    OnStockReply(
        "ReceiveQPLSZOrderBuySell", reply, ExchangeCodeNum, [&] { return ConvertQPLToOrderDataList(reply); },
        [&](TL2StockData& stock, TL2OrderDataItemList list, int codeNum) {
            stock.SetOrderDataList(kind, std::move(list));
            PostChange(key, codeNum);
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
        // Unlike OnStockReply, this finds the stock before converting the deals, so a reply for an
        // unknown stock costs no conversion.
        const int codeNum = StockCodeNum(store_, reply);
        const auto stock = codeNum == 0 ? nullptr : FindL2Stock(store_, codeNum);
        if (!stock)
            return;
        TDealDataList deals = ConvertMessageToL2StockDealData(reply);
        {
            // Both lists are set under one hold of the stock's object lock, so code that takes the
            // same lock does not find one updated without the other. The deals are passed by name
            // and not moved into the first call, as the second still needs them.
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
        // The code number comes from the caller, not from the stream. Testing it and the stock
        // first avoids inflating a history that has nowhere to go.
        const auto stock = codeNum == 0 ? nullptr : FindL2Stock(store_, codeNum);
        if (!stock)
            return;
        // The stream must be inflated before it is cut into records, since the record size applies
        // to the uncompressed bytes.
        TDealDataList deals = ConvertStreamToL2StockDealData(ZorCompresse100::UnzipStrm(stream));
        stock->SetHisDealList(std::move(deals));
        PostChange(CKStockData, codeNum);
    });
}

}  // namespace L2QuoteStore
