#pragma once

#include "QuoteStore_export.h"

#include "sharedtypes/Structure.h"

#include "qpl/FieldSet.h"

#include <QString>

#include <array>
#include <cstddef>
#include <stdexcept>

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
// data centre's) and "CodeNum" (the code's text).
struct TSnapshotSecurity {
    int marketType = 0;
    QString code;
};

// A snapshot reply of the snapshot roles with its fields found in one walk
// over it, whatever their order. Security() needs "CodeNum" and "MarketType";
// an absent "ErrCode" counts as 0; Converted() converts the record as
// ConvertQPLToStockAHNowData and ConvertQPLToIndexNowData do. The reply must
// outlive the object.
template <typename Snapshot>
class QUOTESTORE_EXPORT TNowReply {
public:
    explicit TNowReply(const qpl::TDFieldSet& reply);

    TSnapshotSecurity Security() const;
    bool Succeeded() const;
    Snapshot Converted() const;

private:
    static constexpr std::size_t FieldCount = 17;

    const qpl::TDFieldSet& reply_;
    std::array<int, FieldCount> values_{};  // the fields' positions in the reply, -1 when absent
};
using TStockNowReply = TNowReply<TStockNowData>;
using TIndexNowReply = TNowReply<TIndexNowData>;
extern template class TNowReply<TStockNowData>;
extern template class TNowReply<TIndexNowData>;

// A stock snapshot; absent numbers are 0. "BuyLevel"/"SellLevel" entries fill
// the levels from the first ("BuyPrice"/"BuyVol", "SellPrice"/"SellVol"),
// beyond the fifth ignored; "DealData_List" fills the deals, the first six of
// a longer list. A reply whose "ErrCode" is not 0 gives a zero record.
QUOTESTORE_EXPORT TStockNowData ConvertQPLToStockAHNowData(const qpl::TDFieldSet& reply);
// An index snapshot; every field optional, a failed reply a zero record.
QUOTESTORE_EXPORT TIndexNowData ConvertQPLToIndexNowData(const qpl::TDFieldSet& reply);

// The time of day (hhmmss) in a reply's field, which is required.
QUOTESTORE_EXPORT std::uint32_t ReplyMoment(const qpl::TDFieldSet& reply, const QString& field);

// The rows of "StockGridDataList" (none without it), the quote figures only:
// the financial columns are the caller's. WithChangeRate reads "ChangeRate".
QUOTESTORE_EXPORT TStockGridData ConvertQPLToStockGridData(const qpl::TDFieldSet& reply, bool withChangeRate);
// "IndexGridDataList", every field required.
QUOTESTORE_EXPORT TIndexGridData ConvertQPLToIndexGridData(const qpl::TDFieldSet& reply);
// The sorted pages' rows, every field required.
QUOTESTORE_EXPORT TStockGridDataEx ConvertQPLToStockSortGridData(const qpl::TDFieldSet& reply);
QUOTESTORE_EXPORT TIndexGridDataEx ConvertQPLToIndexSortGridData(const qpl::TDFieldSet& reply);

}  // namespace QuoteStore
