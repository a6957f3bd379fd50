#pragma once

#include "L2QuoteStore_export.h"

#include "qpl/FieldSet.h"

#include <QByteArrayView>

#include <cstdint>
#include <memory>

namespace QuoteStore {
class TQuoteStore;
}

namespace ZorCommandKey {
enum TChangeKey : std::uint8_t;
}

namespace L2QuoteStore {

class TL2LeaveOrderItems;
class TL2OrderQueueItems;
class TL2OrderQueueItemsNewEx;
class TL2StockData;
enum class TL2OrderDataKind;

// The level-2 real-time streams into the lists of the quote objects and the
// data centre's cancelled orders. Each handler reads its reply whole before
// it changes a list, so a reply it cannot read is logged, posts nothing and
// leaves every list as it was. A reply with a non-zero "ErrCode", or for a
// security without a level-2 stock object, is dropped.
class L2QUOTESTORE_EXPORT TL2StreamFeed {
public:
    // The data module and the cancelled orders must outlive the feed.
    TL2StreamFeed(QuoteStore::TQuoteStore& store, TL2LeaveOrderItems& leaveOrders)
        : store_(store), leaveOrders_(leaveOrders)
    {
    }

    // Roles QPL_HQ_DEALL2 and QPL_SZHQ_DEALL2: the ticks merge into the
    // stock's deals, unless the reply's first tick falls in the midday break.
    // Posts CKL2DealData.
    void OnDealL2Reply(const qpl::TDFieldSet& reply);
    // Roles QPL_HQ_BIGDEALL2 and QPL_SZHQ_BIGDEALL2: the big deals are
    // replaced. Posts CKL2DealData.
    void OnBigDealL2Reply(const qpl::TDFieldSet& reply);
    // Roles QPL_HQ_ORDERQUEUELB2, QPL_SZHQ_ORDERQUEUELB2 and
    // QPL_HQ_ORDERQUEUELS2, QPL_SZHQ_ORDERQUEUELS2: the newest queue snapshot
    // of the buy or sell side. Post CKL2OrderQueueB or CKL2OrderQueueS.
    void OnOrderQueueBuyReply(const qpl::TDFieldSet& reply);
    void OnOrderQueueSellReply(const qpl::TDFieldSet& reply);
    // Roles QPL_HQ_ORDERQUEUELBIGB2, QPL_SZHQ_ORDERQUEUELBIGB2 and
    // QPL_HQ_ORDERQUEUELBIGS2, QPL_SZHQ_ORDERQUEUELBIGS2: the big orders of
    // the side are replaced. Post CKL2OrderQueueB or CKL2OrderQueueS.
    void OnBigOrderQueueBuyReply(const qpl::TDFieldSet& reply);
    void OnBigOrderQueueSellReply(const qpl::TDFieldSet& reply);
    // Roles QPL_HQ_LEAVEORDERL2 and QPL_SZHQ_LEAVEORDERL2: the cancelled
    // orders are replaced, emptied by a reply with a non-zero "ErrCode".
    // Posts CKL2LEAVEORDER with -1.
    void OnLeaveOrderReply(const qpl::TDFieldSet& reply);
    // Roles QPL_HQ_ORDERDATABUY, QPL_HQ_ORDERDATASELL and QPL_HQ_ORDERDATACXL:
    // the order-by-order list of the kind is replaced (emptied by a reply
    // without orders). Post CKORDERDATABUY, CKORDERDATASELL or CKORDERDATACANCEL.
    void OnOrderDataBuyReply(const qpl::TDFieldSet& reply);
    void OnOrderDataSellReply(const qpl::TDFieldSet& reply);
    void OnOrderDataCancelReply(const qpl::TDFieldSet& reply);
    // Roles QPL_HQ_L2DealEx and QPL_SZHQ_L2DealEx: the deal list becomes the
    // stock's new-deal list and merges into its deal list. Posts CKStockData.
    void OnL2DealExReply(const qpl::TDFieldSet& reply);
    // A compressed deal-list history becomes the stock's history deal list;
    // a stream that does not inflate, or holds a deal the list cannot keep,
    // gives an empty one. Posts CKStockData.
    void ReceiveHQ_L2TranDealHis(int codeNum, QByteArrayView stream);

private:
    using TCodeNumRule = int (*)(QuoteStore::TQuoteStore&, const qpl::TDFieldSet&);

    // Reads the reply into a value before the module lock is taken, then,
    // under it, runs apply with the value on the level-2 stock that the rule
    // finds the reply naming.
    template <typename Read, typename Apply>
    void OnStockReply(const char* routine, const qpl::TDFieldSet& reply, TCodeNumRule codeNumOf, Read&& read,
                      Apply&& apply);
    // A side's newest queue snapshot, or its big orders.
    void OnOrderQueueReply(const char* routine, const qpl::TDFieldSet& reply,
                           TL2OrderQueueItemsNewEx& (TL2StockData::*side)(), ZorCommandKey::TChangeKey key);
    void OnBigOrderQueueReply(const char* routine, const qpl::TDFieldSet& reply,
                              TL2OrderQueueItems& (TL2StockData::*side)(), ZorCommandKey::TChangeKey key);
    // An order-by-order list of the kind.
    void OnOrderDataReply(const qpl::TDFieldSet& reply, TL2OrderDataKind kind, ZorCommandKey::TChangeKey key);

    QuoteStore::TQuoteStore& store_;
    TL2LeaveOrderItems& leaveOrders_;
};

}  // namespace L2QuoteStore
