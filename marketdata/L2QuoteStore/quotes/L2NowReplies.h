#pragma once

// The level-2 now data and minute statistics replies as records. Each
// converter reads a reply whole or throws: a missing required field, a field
// of another type, or a value its record field cannot hold.

#include "L2QuoteStore_export.h"

#include "QuoteStore/quotes/MinuteData.h"

#include "sharedtypes/Structure.h"

#include "qpl/FieldSet.h"

#include <array>

namespace QuoteStore {
class TQuoteStore;
}

namespace L2QuoteStore {

using TL2StockRealMinSlots = std::array<TL2RealMinInfo, QuoteStore::DayMinuteSlots>;
using TL2IndexRealMinSlots = std::array<TL2IndexRealMinInfo, QuoteStore::DayMinuteSlots>;

// A stock's level-2 now record. "CodeNum" (0 when no number) and
// "MarketType" (the server's, converted by markets) are required; every other
// field reads as 0 when absent. "BuyLevel" and "SellLevel" entries fill the
// ten levels of each side in order; "Liangbi" is kept times 100;
// "IndustryCode" keeps its first four characters ("0" when absent). The
// price change and the code text are left zero.
L2QUOTESTORE_EXPORT TL2LocadStockNowData ConvertDMessageToL2StockNowData(const qpl::TDFieldSet& reply,
                                                                           QuoteStore::TQuoteStore& markets);
// An index's now record; every field required ("NowValue" is the price).
L2QUOTESTORE_EXPORT TIndexNowData ConvertQPLMessageToL2IndexNowData(const qpl::TDFieldSet& reply,
                                                                    QuoteStore::TQuoteStore& markets);

// The minute statistics of "L2RealMinInfos" (a stock) or "L2IndexRealMinItem"
// (an index), entry i in slot i whatever its time; slots without an entry are
// zero. More entries than slots throw std::range_error.
L2QUOTESTORE_EXPORT TL2StockRealMinSlots ConvertL2StockRealMin(const qpl::TDFieldSet& reply);
L2QUOTESTORE_EXPORT TL2IndexRealMinSlots ConvertL2IndexRealMin(const qpl::TDFieldSet& reply);

}  // namespace L2QuoteStore
