// The data module's deal operations, forwarded to its deal feed.

#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/feed/detail/DealFeed.h"

namespace QuoteStore {

void TQuoteStore::SendStockDealExData(int codeNum, int count, int marketType)
{
    dealFeed_->SendStockDealExData(codeNum, count, marketType);
}

// A negative marketType passes through unchanged; the feed resolves it from the code number.
void TQuoteStore::ReceiveQPLStockDealData(int codeNum, const qpl::TDMessage& msg, int marketType)
{
    dealFeed_->ReceiveQPLStockDealData(codeNum, msg, marketType);
}

// The feed takes the module lock itself for the extended form, so none is taken here.
void TQuoteStore::ReceiveQPLStockDealDataEX(int codeNum, const qpl::TDMessage& msg, int marketType)
{
    dealFeed_->ReceiveQPLStockDealDataEX(codeNum, msg, marketType);
}

}  // namespace QuoteStore
