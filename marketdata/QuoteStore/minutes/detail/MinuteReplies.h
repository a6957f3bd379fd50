#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/quotes/MinuteData.h"

#include "sharedtypes/Structure.h"

#include <QByteArrayView>

#include <array>
#include <optional>
#include <span>

namespace qpl {
class TDFieldSet;
}

// The minute lists of the quote service's replies and downloaded day files.
// A list is taken whole or not at all: a missing required field, a field of
// the wrong type, a value no minute can have (negative, infinite, beyond a
// Single) or more entries than the day has slots throws, and nothing of the
// reply is used.
namespace QuoteStore {

using TStockDaySlots = std::array<TStockMinuteDataItem, DayMinuteSlots>;
using TIndexDaySlots = std::array<TIndexMinuteDataItem, DayMinuteSlots>;
// A Hong Kong day as its files hold it: 301 slots.
inline constexpr int HKFileSlots = 301;
using THKDayFileSlots = std::array<TStockMinuteDataItem, HKFileSlots>;

// Whether every figure of the minute items is one a quote can have: finite
// and not negative.
QUOTESTORE_EXPORT bool AreQuoteFigures(std::span<const TStockMinuteDataItem> items);
QUOTESTORE_EXPORT bool AreQuoteFigures(std::span<const TIndexMinuteDataItem> items);

// Entries of a call-auction series: 100 steps of six seconds.
inline constexpr int CallAuctionSteps = 100;

// Today's series, entry i in slot i: "REAL_STOCKDATALIST" ("Price",
// "AvePrice", "Volume") and "REAL_INDEXDATALIST" ("Price", "NPrice", "Volume",
// "Amount", "UpCount", "DownCount"). Nothing when the reply has no list.
QUOTESTORE_EXPORT std::optional<TStockMinuteDataItems> ConvertQPLToStockMinData(const qpl::TDFieldSet& reply);
QUOTESTORE_EXPORT std::optional<TIndexMinuteDataItems> ConvertQPLToIndexMinData(const qpl::TDFieldSet& reply);

// A past day from "HISDATE_MIN_LIST", zero slots after its last entry. Stocks:
// "Price", "AvePrice", "Volume" (64-bit); indexes also "Amount", "UpCount" and
// "DownCount", 0 when absent, "AvePrice" going to NPrice.
QUOTESTORE_EXPORT TStockDaySlots ConvertQPLToStockPastDay(const qpl::TDFieldSet& reply);
QUOTESTORE_EXPORT TIndexDaySlots ConvertQPLToIndexPastDay(const qpl::TDFieldSet& reply);

// A past day from a downloaded file (compressed): a 12-byte head and a block
// of the day's closing figures, neither used, then the day's slots. Nothing
// when the file does not inflate, is shorter than that or holds a figure no
// quote can have. The Hong Kong day
// of an A+H security has the stock's layout with 301 slots.
QUOTESTORE_EXPORT std::optional<TStockDaySlots> ReadStockPastDayFile(QByteArrayView compressed);
QUOTESTORE_EXPORT std::optional<TIndexDaySlots> ReadIndexPastDayFile(QByteArrayView compressed);
QUOTESTORE_EXPORT std::optional<THKDayFileSlots> ReadHongKongDayFile(QByteArrayView compressed);

// "CAMinuteDataList" ("Price", "AvePrice", "Volume", "Direction") as exactly
// CallAuctionSteps items, entry i in item i; an empty series without the list.
QUOTESTORE_EXPORT TStockJHJJData ConvertQPLToStockJHJJData(const qpl::TDFieldSet& reply);

}  // namespace QuoteStore
