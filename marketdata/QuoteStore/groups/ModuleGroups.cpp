// The data module's stock groups and its roles of the server's stock list.

#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/groups/detail/MyStockFeed.h"

namespace QuoteStore {

TStockGroup& TQuoteStore::StockGroup() const
{
    return *stockGroup_;
}

void TQuoteStore::SendMystockList(const QString& params)
{
    myStockFeed_->SendMystockList(params);
}

}  // namespace QuoteStore
