/*
 * Forwards the ex-rights operations to the namespace functions of the same names, giving each a
 * StockListLookUp over this store through which to find the stock objects.
 */
#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/exrights/detail/StockQuans.h"

namespace QuoteStore {

bool TQuoteStore::InitStockQuanData()
{
    const bool loaded = QuoteStore::InitStockQuanData(StockListLookUp(*this));
    // A failed load leaves the flag as it was.
    if (loaded)
        QGLoaded = true;
    return loaded;
}

bool TQuoteStore::SetOneStockQuanData(const QString& code, const QStringList& lines)
{
    return QuoteStore::SetOneStockQuanData(StockListLookUp(*this), code, lines);
}

THisData TQuoteStore::GetRehabilitationHisData(int codeNum, const THisData& hisData, int date,
                                               TUseQuanMethod method) const
{
    return QuoteStore::GetRehabilitationHisData(StockListLookUp(*this), codeNum, hisData, date, method);
}

}  // namespace QuoteStore
