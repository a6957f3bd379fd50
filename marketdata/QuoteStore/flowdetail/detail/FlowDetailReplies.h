#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/history/detail/FundsFlowItems.h"

#include "qpl/FieldSet.h"

#include <optional>
#include <vector>

// Reading the funds-flow detail and history replies. Every reader reads a
// reply whole or throws: an entry that lacks a field, has one of another type
// or an impossible value (a negative amount, a date or moment out of range)
// fails the reply, and its caller changes nothing.
namespace QuoteStore {

// The first moment of the five-minute points, and the least step between two
// points, both counted on the hhmmss numbers themselves.
inline constexpr std::uint32_t FirstFivePointMoment = 93000;
inline constexpr std::uint32_t FivePointStep = 420;

// One detail point: "Date" (a day, or whatever the service sent) and the eight amounts.
QUOTESTORE_EXPORT TStockOneFinaItem ReadFlowDetail(const qpl::TDFieldSet& entry);

// The entries of "GGFINAFIVE_MoneyDataList" ("Moment" hhmmss and the eight
// amounts); nothing when the reply has no such list.
QUOTESTORE_EXPORT std::optional<std::vector<TStockOneFinaItem>> ReadFivePoints(const qpl::TDFieldSet& reply);

// The received points after the stored ones: a point is taken when its moment
// is at least FivePointStep past the last one kept (FirstFivePointMoment
// before the first). No points received empties the series.
QUOTESTORE_EXPORT std::vector<TStockOneFinaItem> MergeFivePoints(const std::vector<TStockOneFinaItem>& stored,
                                                                 const std::vector<TStockOneFinaItem>& received);

// How a history list carries its dates.
enum class TFlowDateForm {
    WithStopFlag,  // "Date" plus "StopBit" × 100000000 when "StopBit" is set
    PlainDate,     // "Date" modulo 100000000
};

// The days of "HISLIST" (an empty list when the reply has none); nothing when
// "HISLIST" is there without entries.
QUOTESTORE_EXPORT std::optional<std::vector<TStockFinaItemnDay>> ReadFlowDays(const qpl::TDFieldSet& reply,
                                                                            TFlowDateForm form);
// The same days as detail points, for the five-minute series.
QUOTESTORE_EXPORT std::optional<std::vector<TStockOneFinaItem>> ReadFlowDayPoints(const qpl::TDFieldSet& reply);

}  // namespace QuoteStore
