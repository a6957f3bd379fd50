#pragma once

#include "QuoteStore_export.h"

#include "sharedtypes/Structure.h"

namespace qpl {
class TDFieldSet;
}

// The deal lists of the quote service's deal replies. A reply's list is taken
// whole or not at all: a missing required field, a field of the wrong type or
// a value no deal can have (a time of day past 23:59:59, a negative, infinite
// or out-of-range price or volume) throws, and nothing of the reply is used.
namespace QuoteStore {

// "DealData_List": "FlagMoment" and "DealCount" required, "Price" and "Volume"
// 0 when absent. No list gives no deals.
QUOTESTORE_EXPORT TDealDataList ConvertQPLToStockDealData(const qpl::TDFieldSet& reply);
// "AH_DealDataSeq", every field 0 when absent.
QUOTESTORE_EXPORT TDealDataList ConvertQPLToStockDealDataEX(const qpl::TDFieldSet& reply);

}  // namespace QuoteStore
