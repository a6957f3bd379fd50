#pragma once

// The rows of the funds-flow replies. Each reader takes one entry of a
// reply's list and throws for a missing field, a field of another type or a
// value its row cannot hold, so that the caller drops the reply whole.

#include "QuoteStore_export.h"

#include "QuoteStore/fundsflow/detail/FundsFlowRecords.h"
#include "QuoteStore/fundsflow/detail/FundsFlowStore.h"

#include "qpl/FieldSet.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace QuoteStore {

class TQuoteStore;

// A stock's "CodeNum" (six digits) and "MarketType" (the server's type) as
// the row keeps them: the code number and the local market type.
struct TFinaRowHead {
    std::int32_t codeNum = 0;
    std::uint8_t marketType = 0;
};
QUOTESTORE_EXPORT TFinaRowHead ReadFinaRowHead(const qpl::TDFieldSet& entry, TQuoteStore& store);

QUOTESTORE_EXPORT TToptradeFinaItem ReadTopSlot(const qpl::TDFieldSet& entry);
// A "TopCodeNum" that is no number counts as 0.
QUOTESTORE_EXPORT TtradeFinaRecord ReadBoardRow(const qpl::TDFieldSet& entry);
QUOTESTORE_EXPORT TStockDPFXFinaItem ReadMarketRow(const qpl::TDFieldSet& entry);
QUOTESTORE_EXPORT TStockFinaItem ReadStockRow(const qpl::TDFieldSet& entry, TQuoteStore& store);
QUOTESTORE_EXPORT TStockZLZCFinaItem ReadMainForceRow(const qpl::TDFieldSet& entry, TQuoteStore& store);
QUOTESTORE_EXPORT TStockLXZCFinaItem ReadContinuousRow(const qpl::TDFieldSet& entry, TQuoteStore& store);
QUOTESTORE_EXPORT TStockFinaExItem ReadNetFlowRow(const qpl::TDFieldSet& entry, TQuoteStore& store);

// The board analysis's top ten: the first ten entries fill the slots in
// order, further entries are ignored, slots without an entry stay empty.
QUOTESTORE_EXPORT std::array<TToptradeFinaItem, TFundsFlowStore::TopCount> ReadTopSlots(const qpl::TDSequence& list);

// "Total" (0 when absent) as a row count; throws beyond a 32-bit integer.
QUOTESTORE_EXPORT std::int32_t ReadTotal(const qpl::TDFieldSet& reply);
// "MaxValue" (0 when absent) as a Single; throws for a value beyond one.
QUOTESTORE_EXPORT float ReadMaxValue(const qpl::TDFieldSet& reply);

// The rows of a reply's list, or nothing when the reply has no such list.
template <class Read>
auto ReadRows(const qpl::TDFieldSet& reply, const QString& listName, Read read)
    -> std::optional<std::vector<decltype(read(qpl::TDFieldSet{}))>>
{
    if (!reply.IsHasField(listName))
        return std::nullopt;
    std::vector<decltype(read(qpl::TDFieldSet{}))> rows;
    const qpl::TDSequence list = reply.GetSequence(listName);
    rows.reserve(list.entries().size());
    for (const qpl::TDFieldSet& entry : list.entries())
        rows.push_back(read(entry));
    return rows;
}

}  // namespace QuoteStore
