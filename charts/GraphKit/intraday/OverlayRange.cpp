/*
 * Builds a price range in place: the steps share a TRange and move its Top and Bottom, so callers
 * chain them in the order they need. Snapshot steps centre the range on the previous close, minute
 * steps stretch it price by price, and the multi-day steps seed both edges from a first price
 * before ScanDay runs over the days. ScanDay widens the range and fills the caller's price rows in
 * one pass. SeedFromDays overwrites both edges, so it belongs before WidenByDays.
 */
#include "GraphKit/intraday/OverlayRange.h"

#include "ZorControl/quote/intraday/scale/RangeRules.h"

#include <algorithm>
#include <utility>

namespace GraphKit::OverlayRange {

using namespace ZorControl::RangeRules;

namespace {

// Tests against this are strictly greater, so a price of exactly 0.01F does not pass.
constexpr float validPrice = 0.01F;

void Widen(TRange& range, double price)
{
    Raise(range.Top, price);
    Lower(range.Bottom, price);
}

void WidenFromZero(TRange& range, double price)
{
    RaiseFromZero(range.Top, price);
    LowerFromZero(range.Bottom, price);
}

// The day's price row (empty when none is recorded) and where its scan ends:
// at its slots, within its items and its row.
std::pair<std::span<float>, int> RowAndEnd(TPriceRows rows, std::span<const int> daySlots, std::size_t day,
                                          std::size_t items)
{
    const std::span<float> row = day < rows.size() ? rows[day] : std::span<float>();
    const int count = day < daySlots.size() ? daySlots[day] : 0;
    // The least of slots, items and row length wins: 300 slots over 240 items with a row of 200
    // end at 200. An empty row sets no limit, and a negative count becomes 0.
    return {row, std::clamp(count, 0, int(std::min(items, row.empty() ? items : row.size())))};
}

// One day of minutes: its first price and every later one kept are recorded
// in its row, and the kept non-zero prices widen the range.
template <typename Item, typename Keep>
void ScanDay(TRange& range, std::span<const Item> items, std::pair<std::span<float>, int> rowAndEnd, Keep keep)
{
    const auto [row, end] = rowAndEnd;
    // Callers skip empty days, so items[0] exists. The first price is recorded even when end is 0,
    // but does not itself widen the range.
    if (!row.empty())
        row[0] = items[0].Price;
    for (int i = 1; i < end; ++i) {
        const float price = items[std::size_t(i)].Price;
        // A refused price leaves its slot in the row as it was.
        if (!keep(price))
            continue;
        if (!row.empty())
            row[std::size_t(i)] = price;
        // When any price is taken, a 0 passes keep and is recorded, yet it must not count towards
        // the range.
        if (price != 0)
            WidenFromZero(range, price);
    }
}

}  // namespace

double Tick(int marketType)
{
    return marketType == 40 ? 0.01 : PriceTick(marketType);
}

bool TakesAnyPrice(int marketType)
{
    return marketType == 8 || marketType == 18;
}

void TakeHighLow(TRange& range, const TQuote& quote)
{
    Raise(range.Top, quote.High);
    Lower(range.Bottom, quote.Low);
}

bool CentreIndex(TRange& range, const TQuote& quote)
{
    if (!SnapshotComplete(quote.Now, quote.PrevClose, quote.High, quote.Low))
        return false;
    CenterOnPreClose(range.Top, range.Bottom, quote.PrevClose, quote.High, quote.Low);
    EnsureOnePercent(range.Top, range.Bottom, quote.PrevClose);
    return true;
}

void CentreWithTicks(TRange& range, const TQuote& quote, int gridRows, double tick)
{
    CenterOnPreClose(range.Top, range.Bottom, quote.PrevClose, quote.High, quote.Low);
    // One percent is the fallback, applied only when EnsureTickRange returns false.
    if (!EnsureTickRange(range.Top, range.Bottom, quote.PrevClose, gridRows, tick))
        EnsureOnePercent(range.Top, range.Bottom, quote.PrevClose);
}

bool CentreStock(TRange& range, const TQuote& quote, int gridRows, double tick)
{
    if (!SnapshotComplete(quote.Now, quote.PrevClose, quote.High, quote.Low)) {
        // Only an edge at exactly 0 is filled; an edge holding any other value keeps it.
        if (range.Top == 0)
            range.Top = quote.PrevClose;
        if (range.Bottom == 0)
            range.Bottom = quote.PrevClose;
        return false;
    }
    CentreWithTicks(range, quote, gridRows, tick);
    return true;
}

void WidenByMinutes(TRange& range, std::span<const TStockMinuteDataItem> items)
{
    for (const TStockMinuteDataItem& item : items) {
        if (item.Price > 0)
            Widen(range, item.Price);
    }
}

void WidenByMinutes(TRange& range, std::span<const TIndexMinuteDataItem> items, bool unweighted)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Price alone decides whether the minute counts. For a later minute of an unweighted index
        // with Price 3000 and NPrice 3010, both edges are offered 3010.
        if (items[i].Price > 0)
            Widen(range, i > 0 && unweighted ? std::max(items[i].Price, items[i].NPrice) : items[i].Price);
    }
}

void SeedFromDays(TRange& range, TStockDays days, bool anyPrice)
{
    const auto firstPrice = [](std::span<const TStockMinuteDataItem> day) { return day.empty() ? 0 : day[0].Price; };
    if (days.empty())
        return;
    if (anyPrice || firstPrice(days[0]) > validPrice) {
        range.Top = range.Bottom = firstPrice(days[0]);
        return;
    }
    // With first prices 0, 0.01 and 5.2 on days 0 to 2, both edges start at 5.2.
    const auto priced = std::find_if(days.begin(), days.end(), [&](auto day) { return firstPrice(day) > validPrice; });
    if (priced != days.end())
        range.Top = range.Bottom = firstPrice(*priced);
}

void WidenByDays(TRange& range, TStockDays days, std::span<const int> daySlots, bool anyPrice, TPriceRows rows)
{
    for (std::size_t d = 0; d < days.size(); ++d) {
        const auto items = days[d];
        // The first price decides for the whole day, so a day left out writes nothing into its row
        // either.
        if (items.empty() || (items[0].Price <= validPrice && !anyPrice))
            continue;
        ScanDay(range, items, RowAndEnd(rows, daySlots, d, items.size()),
                [anyPrice](float price) { return price > validPrice || anyPrice; });
    }
}

void ScanIndexDays(TRange& range, TIndexDays days, std::span<const int> daySlots, TPriceRows rows)
{
    if (days.empty() || days[0].empty())
        return;
    range.Top = range.Bottom = days[0][0].Price;
    for (std::size_t d = 0; d < days.size(); ++d) {
        const auto items = days[d];
        if (items.empty())
            continue;
        ScanDay(range, items, RowAndEnd(rows, daySlots, d, items.size()), [](float price) { return price != 0; });
    }
}

void MirrorLowerBottom(TRange& range, double preClose, double tick)
{
    // With a close of 1.000, a bottom of 0.990, a top of 1.005 and a tick of 0.001, 0.010 exceeds
    // 0.0055 and the top goes to 1.011.
    if (preClose - range.Bottom > range.Top - preClose + tick / 2)
        Raise(range.Top, preClose + (preClose - range.Bottom) + tick);
}

}  // namespace GraphKit::OverlayRange
