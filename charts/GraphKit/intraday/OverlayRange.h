#pragma once

#include "GraphKit_export.h"

#include "sharedtypes/Structure.h"

#include <span>

// The price range of an overlaid security on an intraday chart, as pure
// steps over its snapshot, its minutes and its earlier days. GraphKit's
// intraday graph and the level-2 chart window's intraday state compose the
// same steps; where they differ (how far today's minutes count, whether a
// stock without minutes stops early), the caller decides.
namespace GraphKit::OverlayRange {

struct TRange {
    float Top = 0;
    float Bottom = 99999.0F;
};

// The four snapshot values the range starts from.
struct TQuote {
    float PrevClose = 0;
    float High = 0;
    float Low = 0;
    float Now = 0;
};

template <typename TNowRecord>
TQuote QuoteOf(const TNowRecord& now)
{
    return {now.PrevClose, now.TodayHigh, now.TodayLow, now.NowPrice};
}

// The days of an overlay, day 0 the current one, each its minute items.
using TStockDays = std::span<const std::span<const TStockMinuteDataItem>>;
using TIndexDays = std::span<const std::span<const TIndexMinuteDataItem>>;
// Per day, the price row the scanned prices are recorded into; empty when not recorded.
using TPriceRows = std::span<const std::span<float>>;

// The overlays' tick: 0.001 for market types 1, 2, 8, 11, 12 and 18, else 0.01.
GRAPHKIT_EXPORT double Tick(int marketType);
// Markets whose prices of 0.01 or less are real prices (8 and 18).
GRAPHKIT_EXPORT bool TakesAnyPrice(int marketType);

// The day's high and low widen the range.
GRAPHKIT_EXPORT void TakeHighLow(TRange& range, const TQuote& quote);
// An index: symmetric about the previous close, at least one percent either
// way; false, range untouched, when the snapshot is incomplete.
GRAPHKIT_EXPORT bool CentreIndex(TRange& range, const TQuote& quote);
// Symmetric about the previous close, at least a tick per grid row or else one
// percent either way, whatever the snapshot holds.
GRAPHKIT_EXPORT void CentreWithTicks(TRange& range, const TQuote& quote, int gridRows, double tick);
// A stock: symmetric about the previous close, at least a tick per grid row or
// else one percent either way. With an incomplete snapshot a side without a
// range takes the previous close, and the result is false.
GRAPHKIT_EXPORT bool CentreStock(TRange& range, const TQuote& quote, int gridRows, double tick);

// Today's minutes (at most count of them) with a price above 0 widen the range.
GRAPHKIT_EXPORT void WidenByMinutes(TRange& range, std::span<const TStockMinuteDataItem> items);
// The same for an index; from minute 1 on an unweighted index takes the larger
// of its two prices.
GRAPHKIT_EXPORT void WidenByMinutes(TRange& range, std::span<const TIndexMinuteDataItem> items, bool unweighted);

// A multi-day stock range starts at day 0's first price; where that is 0.01 or
// less (and the market does not take any price), at the first day's first price
// above 0.01; untouched when no day has one.
GRAPHKIT_EXPORT void SeedFromDays(TRange& range, TStockDays days, bool anyPrice);
// Days 1.. of each day's slots (daySlots[d]) widen the range; a day whose first
// price is 0.01 or less and prices of 0.01 or less are left out unless the
// market takes any price. The prices taken go into rows with the day's first.
GRAPHKIT_EXPORT void WidenByDays(TRange& range, TStockDays days, std::span<const int> daySlots, bool anyPrice,
                                 TPriceRows rows = {});
// An index over several days: the range restarts at day 0's first price and is
// widened by the non-zero prices of every day, recorded into rows likewise.
GRAPHKIT_EXPORT void ScanIndexDays(TRange& range, TIndexDays days, std::span<const int> daySlots,
                                   TPriceRows rows = {});

// A bottom further below the close than the top lies above it raises the top
// to its mirror plus a tick; a difference below half a tick is the rounding of
// the single values (a fund unmoved at 1.000 keeps 1.007 over 0.993).
GRAPHKIT_EXPORT void MirrorLowerBottom(TRange& range, double preClose, double tick);

}  // namespace GraphKit::OverlayRange
