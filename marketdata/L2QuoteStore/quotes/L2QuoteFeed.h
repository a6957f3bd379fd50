#pragma once

#include "L2QuoteStore_export.h"

#include "qpl/FieldSet.h"

namespace QuoteStore {
class TQuoteStore;
}

namespace L2QuoteStore {

// The level-2 now data and minute statistics into the quote objects. Each
// handler reads its reply whole before it changes an object, so a reply it
// cannot read is logged and leaves every object as it was; a reply with a
// non-zero "ErrCode", or for a security without a level-2 object, is dropped.
class L2QUOTESTORE_EXPORT TL2QuoteFeed {
public:
    // The data module must outlive the feed.
    explicit TL2QuoteFeed(QuoteStore::TQuoteStore& store) : store_(store) {}

    // Roles QPL_HQ_L2Now and QPL_SZHQ_L2Now: a stock's level-2 record, with
    // the object's previous close and the price change from it, and the
    // level-1 now record and minute slot it updates; a record of moment 0 is
    // not stored. Posts CKL2StockNowData with the code number.
    void OnL2NowReply(const qpl::TDFieldSet& reply);
    // Roles QPL_HQ_INDEXNOWL2 and QPL_SZHQ_INDEXNOWL2: an index's now data,
    // its code number the reply's code as it is. Posts CKIndexData.
    void OnL2IndexNowReply(const qpl::TDFieldSet& reply);
    // Roles QPL_HQ_L2RealMin and QPL_SZHQ_L2RealMin: a stock's minute
    // statistics replace the held ones. Posts CKL2RealMin.
    void OnL2RealMinReply(const qpl::TDFieldSet& reply);
    // Role QPL_HQ_L2IndexRealMin: the same of a Shanghai index. Posts CKL2RealMin.
    void OnL2IndexRealMinReply(const qpl::TDFieldSet& reply);

private:
    QuoteStore::TQuoteStore& store_;
};

}  // namespace L2QuoteStore
