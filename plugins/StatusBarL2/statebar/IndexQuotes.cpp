/*
 * Passes the status bar's quote requests to QuoteStore5 and reads an index's figures back. The
 * store is looked up afresh on each call, so it may appear or go away between calls.
 */
#include "StatusBarL2/statebar/IndexQuotes.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

namespace StatusBarL2 {
namespace {

class TQuoteStoreIndexQuotes final : public IIndexQuotes {
public:
    void SendIndexNowData(int addressNo, const QString& codes) override
    {
        if (const auto store = QuoteStore::QuoteStore5.get())
            store->SendIndexNowData(addressNo, codes);
    }

    TIndexQuote IndexQuote(int codeNum) override
    {
        const auto store = QuoteStore::QuoteStore5.get();
        // Without the store the caller gets a default TIndexQuote rather than an error.
        if (!store)
            return {};
        const auto now = store->GetIndexData(codeNum)->GetNowData();
        // Filled by position, so the order must follow the fields of TIndexQuote.
        return {now.NowPrice, now.PrevClose, now.Amount};
    }
};

}  // namespace

std::unique_ptr<IIndexQuotes> MakeQuoteStoreIndexQuotes()
{
    return std::make_unique<TQuoteStoreIndexQuotes>();
}

}  // namespace StatusBarL2
