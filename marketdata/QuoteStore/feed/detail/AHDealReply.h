#pragma once

#include "QuoteStore_export.h"

#include "sharedtypes/Structure.h"

namespace qpl {
class TDFieldSet;
}

// The deal lists of the A+H service's deal replies, every field 0 when
// absent: "DealData_List" of the deal request and "AH_DealDataSeq" of the
// extended one. A list that does not read (a field of the wrong type, a value
// no deal can have) is logged as "ConvertStreamToAHStockDealData" and ends
// the reply's handling quietly (classlib::EAbort): the held deals stay.
namespace QuoteStore {

QUOTESTORE_EXPORT TDealDataList ConvertQPLToAHStockDealData(const qpl::TDFieldSet& reply);
QUOTESTORE_EXPORT TDealDataList ConvertQPLToAHStockDealDataEX(const qpl::TDFieldSet& reply);

}  // namespace QuoteStore
