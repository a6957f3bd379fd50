#pragma once

// Folding the live quote into the newest bars of a history array. Each
// function changes only the array (and base bar) it is given.

#include "QuoteStore/history/detail/HistoryBuckets.h"
#include "QuoteStore_export.h"
#include "ZorShare100/AShareDay.h"
#include "sharedtypes/Structure.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace QuoteStore {

// Minute slots of the mainland and the Hong Kong trading day.
inline constexpr std::size_t MainlandSlotCount = ZorShare100::AShareDay::SlotCount;
inline constexpr std::size_t HongKongSlotCount = 301;

// The running day from the now record, dated yyyymmdd: open, high, low,
// close, amount and volume of the day so far.
using TRunningQuote = THisDataItem;

// Keeps the last day bar current; true when the array changed.
QUOTESTORE_EXPORT bool FoldRunningDay(THisData& bars, const TRunningQuote& quote);

// Keeps the last week or month bar current from its base bar (the bar of the
// running bucket without the running day); true when the array changed.
QUOTESTORE_EXPORT bool FoldRunningBucket(THisData& bars, THisDataItem& base, const TRunningQuote& quote,
                                         BucketTest sameBucket);

// Rebuilds the running day's five-minute bars of a stock from its minute
// slots (slot 0 is 09:30, volumes cumulative). Bars of earlier days stay.
// Bars are labelled mmdd * 10000 + hhmm of their last minute.
QUOTESTORE_EXPORT void RebuildStockFiveMinuteBars(THisData& bars, std::uint32_t date, float todayOpen,
                                                  std::span<const TStockMinuteDataItem> minutes);

// The minute of the trading day that labels slot k of a minute series.
using SlotMoment = int (*)(int slot);

// The same for an index or A+H minute series (volumes and amounts
// cumulative); the last bar takes the final slots of the day.
QUOTESTORE_EXPORT void RebuildIndexFiveMinuteBars(THisData& bars, std::uint32_t date, float todayOpen,
                                                  std::span<const TIndexMinuteDataItem> minutes,
                                                  std::size_t slotCount, SlotMoment slotMoment);

// hhmm of a Hong Kong minute slot (0 is 09:30, 150 is 12:00, 151 is 13:30,
// 301 is 16:00); -1 for a moment before the day, as its inverse.
QUOTESTORE_EXPORT int HongKongSlotMoment(int slot);
QUOTESTORE_EXPORT int HongKongMomentToSlot(int moment);

}  // namespace QuoteStore
