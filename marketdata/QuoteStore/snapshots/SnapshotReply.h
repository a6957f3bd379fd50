#pragma once

#include "QuoteStore_export.h"

#include "sharedtypes/Structure.h"

#include <QString>

#include <stdexcept>

namespace qpl {
class TDFieldSet;
}

// The records of the level-1 snapshot and grid replies. Every converter reads a
// reply whole or not at all: a missing required field, a field of the wrong
// type or a value no quote can have (not finite, beyond a float, a negative
// price or volume, a time of day past 23:59:59) throws TReplyError, and the
// caller keeps nothing of the reply. Values a record merely cannot hold (a
// member count beyond 16 bits, a rise speed beyond the object's 32-bit figure)
// are clamped and logged instead.
namespace QuoteStore {

class QUOTESTORE_EXPORT TReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The security a reply or row names: "MarketType" (the server's type, as the
// data centre's) and "CodeNum" (six-digit text). Both required.
struct TReplySecurity {
    int marketType = 0;
    QString code;
};
QUOTESTORE_EXPORT TReplySecurity ReplySecurityOf(const qpl::TDFieldSet& fields);

// A stock snapshot; absent numbers are 0. "BuyLevel"/"SellLevel" entries fill
// the levels from the first ("BuyPrice"/"BuyVol", "SellPrice"/"SellVol"),
// beyond the fifth ignored; "DealData_List" fills the deals, and a seventh deal
// is an error. A reply whose "ErrCode" is not 0 gives a zero record.
QUOTESTORE_EXPORT TStockNowData ConvertQPLToStockAHNowData(const qpl::TDFieldSet& reply);
// An index snapshot; every field optional.
QUOTESTORE_EXPORT TIndexNowData ConvertQPLToIndexNowData(const qpl::TDFieldSet& reply);

// The rows of "StockGridDataList" (none without it), the quote figures only:
// the financial columns are the caller's. WithChangeRate reads "ChangeRate".
QUOTESTORE_EXPORT TStockGridData ConvertQPLToStockGridData(const qpl::TDFieldSet& reply, bool withChangeRate);
// "IndexGridDataList", every field required.
QUOTESTORE_EXPORT TIndexGridData ConvertQPLToIndexGridData(const qpl::TDFieldSet& reply);
// The sorted pages' rows, every field required.
QUOTESTORE_EXPORT TStockGridDataEx ConvertQPLToStockSortGridData(const qpl::TDFieldSet& reply);
QUOTESTORE_EXPORT TIndexGridDataEx ConvertQPLToIndexSortGridData(const qpl::TDFieldSet& reply);

}  // namespace QuoteStore
