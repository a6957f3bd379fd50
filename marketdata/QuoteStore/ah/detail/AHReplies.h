#pragma once

#include "QuoteStore_export.h"

#include "sharedtypes/Structure.h"

#include <cstdint>
#include <optional>

namespace qpl {
class TDFieldSet;
}

// The A+H service's minute lists and grid rows. A
// reply is taken whole or not at all: a missing required field, a field of
// the wrong type or a figure no quote can have throws, and nothing of the
// reply is used.
namespace QuoteStore {

// An A+H code number is this base + the six-digit code.
inline constexpr int AHCodeNumBase = 3000000;

// Today's Hong Kong series: the items by slot, as many as the newest slot
// reached + 1, and the time (hhmmss) of the last entry placed in list order.
struct TAHMinuteSeries {
    TStockMinuteDataItems items;
    std::int32_t moment = 0;
};

// "AHREAL_STOCKDATALIST": each entry ("Time" hhmmss, "Price", "AvePrice",
// "Volume") goes to the Hong Kong slot of its time, no further than the
// list's length allows; entries whose time lies outside the Hong Kong day are
// skipped with one debug line for the reply. Nothing without the list.
QUOTESTORE_EXPORT std::optional<TAHMinuteSeries> ConvertQPLToAHStockMinData(const qpl::TDFieldSet& reply);

// "HQ_AHTYPE_LIST": one row per entry, the code number "3" + "CodeNum" and
// the quote figures "PrevClose" to "SellVol1" (0 when absent).
QUOTESTORE_EXPORT TStockGridData ConvertQPLToAHStockGridData(const qpl::TDFieldSet& reply);

}  // namespace QuoteStore
