#pragma once

// The ex-rights events of the stock quote objects: loading them from the quan
// file or from text lines, and the adjusted copy of a stock's bars.

#include "QuoteStore_export.h"

#include "QuoteStore/exrights/detail/QuanData.h"

#include "sharedtypes/Structure.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

namespace QuoteStore {

class TNStockData;
class TQuoteStore;

// The stock quote object of a code number in the stock list; nullptr when
// there is none.
using TNStockLookUp = std::function<std::shared_ptr<TNStockData>(int codeNum)>;

// The stock list of the data module, holding store while it is used.
QUOTESTORE_EXPORT TNStockLookUp StockListLookUp(const TQuoteStore& store);

// Set after every complete run of InitStockQuanData, a missing file included;
// the download of the quan file tests it.
extern QUOTESTORE_EXPORT std::atomic<bool> StockQuanLoaded;

// Reads the work data folder's quan file and gives each stock found the
// events of its code; stocks without an entry keep theirs. A missing file
// changes no stock. A file that cannot be read is logged, changes no stock
// and gives false without setting StockQuanLoaded.
QUOTESTORE_EXPORT bool InitStockQuanData(const TNStockLookUp& stocks);

// Replaces the events of the stock whose full code number is code with the
// events of lines (see QuanDataFromLines). Nothing happens for a code that
// is no number or has no stock. Lines that do not read are logged and the
// stock keeps its events; the result is then false.
QUOTESTORE_EXPORT bool SetOneStockQuanData(const TNStockLookUp& stocks, const QString& code,
                                           const QStringList& lines);

// The copy of hisData adjusted by the stock's events (see AdjustHisData);
// empty when codeNum has no stock.
QUOTESTORE_EXPORT THisData GetRehabilitationHisData(const TNStockLookUp& stocks, int codeNum,
                                                    const THisData& hisData, int date, TUseQuanMethod method);

}  // namespace QuoteStore
