// The data module's red-green operations, forwarded to its red-green feed.

#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/redgreen/detail/RedGreenFeed.h"

namespace QuoteStore {

void TQuoteStore::SendRedGreen(const QString& code, int marketType)
{
    redGreenFeed_->SendRedGreen(code, marketType);
}

void TQuoteStore::UnsubRedGreen()
{
    redGreenFeed_->UnsubRedGreen();
}

}  // namespace QuoteStore
