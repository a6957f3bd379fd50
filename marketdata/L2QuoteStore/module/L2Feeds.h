#pragma once

// The level-2 module's reply areas and the roles they answer.

#include "L2QuoteStore/historyfeed/detail/L2HistoryFeed.h"
#include "L2QuoteStore/lists/L2ListFeed.h"
#include "L2QuoteStore/quotes/L2QuoteFeed.h"
#include "L2QuoteStore/streams/L2LeaveOrderItems.h"
#include "L2QuoteStore/streams/L2StreamFeed.h"

namespace QuoteStore {
class TDataRoles;
class TQuoteStore;
}  // namespace QuoteStore

namespace L2QuoteStore {

// Each area keeps what its replies write and reads the module's quote
// objects; every reply role gets its handler at construction. The module
// stops the roles' events before the feeds go.
class TL2Feeds {
public:
    TL2Feeds(QuoteStore::TQuoteStore& store, QuoteStore::TDataRoles& roles);

    TL2LeaveOrderItems& LeaveOrders() { return leaveOrders_; }
    TL2ListFeed& Lists() { return lists_; }
    TL2HistoryFeed& History() { return history_; }

private:
    void AttachHandlers(QuoteStore::TDataRoles& roles);

    TL2LeaveOrderItems leaveOrders_;
    TL2QuoteFeed quotes_;
    TL2StreamFeed streams_;
    TL2ListFeed lists_;
    TL2HistoryFeed history_;
};

}  // namespace L2QuoteStore
