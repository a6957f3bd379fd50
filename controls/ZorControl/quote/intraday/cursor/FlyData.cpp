/*
 * Collects the values shown for the slot under the cursor and stores them in the chart's FFlyData.
 * FillFlyData picks the one-day or the several-day series by the day count, and IsIndex picks the
 * index or the stock item type. Each route first builds a TSlotRef, which absorbs missing series
 * and out-of-range slots, and then hands it to indexFly or stockFly. CursorPrice follows the same
 * routes but only reads the price and leaves FFlyData alone.
 */
#include "ZorControl/quote/intraday/cursor/detail/FlyData.h"

#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <algorithm>

namespace ZorControl::MinuteCursor {

namespace {

// Where one slot's values are read: a series and the item index in it, -1 for none.
template <typename Item>
struct TSlotRef {
    // Not owned: the reference is valid only while the chart keeps the vector alive and unchanged.
    const std::vector<Item>* series = nullptr;
    int index = -1;

    const Item* item() const
    {
        // Null covers a missing series, a negative index and an index past the end, so callers
        // need a single check.
        return series && index >= 0 && index < int(series->size()) ? &(*series)[index] : nullptr;
    }
    // The slot's own part of a cumulative field: the first item's value, else
    // the rise from the item before; 0 when it fell.
    template <typename Field>
    float step(Field field) const
    {
        const Item* now = item();
        if (!now)
            return 0;
        if (index == 0)
            return now->*field;
        // Volume and amount are running totals: totals of 100, 250 and 240 give 100, 150 and 0 for
        // the three slots.
        const float rise = now->*field - (*series)[index - 1].*field;
        return rise > 0 ? rise : 0;
    }
};

template <typename Item>
TSlotRef<Item> oneDayRef(const std::shared_ptr<std::vector<Item>>& series, int slot)
{
    // The slot is passed on unclamped, so one with no item yet yields empty values rather than the
    // latest ones.
    return {series.get(), slot};
}

template <typename Day>
auto multiDayRef(const std::vector<Day>& days, int day, int slot)
{
    using Item = typename decltype(Day::Items)::value_type;
    // Both returns must have the same type for the deduced return type, hence the typed empty
    // reference.
    if (day < 0 || day >= int(days.size()) || days[day].Items.empty())
        return TSlotRef<Item>{};
    const auto& items = days[day].Items;
    // A day with 120 items asked for slot 200 reads item 119. A negative slot stays negative and
    // finds no item.
    return TSlotRef<Item>{&items, std::min(slot, int(items.size()) - 1)};
}

float changeOf(float price, float preClose)
{
    // A missing price is 0, so without this check a close of 10 would show as a fall of 10.
    return price > 0 && preClose > 0 ? price - preClose : 0;
}

bool priceHasThreeDecimals(int marketType)
{
    switch (marketType) {
    case 1: case 2: case 8: case 11: case 12: case 18: return true;
    default: return false;
    }
}

// Fills no average, high or low for an index; those fields keep the values TMinuteFlyData starts
// with.
TMinuteFlyData indexFly(const TMinuteData& chart, const TSlotRef<TIndexMinuteDataItem>& ref)
{
    TMinuteFlyData fly;
    if (const auto* item = ref.item())
        fly.Price = item->Price;
    fly.Change = changeOf(fly.Price, chart.PreClose);
    fly.Volume = ref.step(&TIndexMinuteDataItem::Volume);
    fly.Amount = ref.step(&TIndexMinuteDataItem::Amount);
    return fly;
}

TMinuteFlyData stockFly(const TMinuteData& chart, const TSlotRef<TStockMinuteDataItem>& ref)
{
    TMinuteFlyData fly;
    if (const auto* item = ref.item()) {
        fly.Price = item->Price;
        fly.AvePrice = item->AvePrice;
    }
    // High and low come from the current quote, not from the slot, so they are the same wherever
    // the cursor stands.
    fly.High = chart.FStockNowData[0].TodayHigh;
    fly.Low = chart.FStockNowData[0].TodayLow;
    fly.Change = changeOf(fly.Price, chart.PreClose);
    fly.Volume = ref.step(&TStockMinuteDataItem::Volume);
    fly.ThreeDecimals = priceHasThreeDecimals(chart.MarketType);
    return fly;
}

// Replaces FFlyData as a whole, so no field from the previous slot survives. The time text comes
// from the slot asked for, even where multiDayRef fell back to an earlier item.
void store(TMinuteData& chart, TMinuteFlyData fly, int slot)
{
    fly.TimeText = chart.Session().GetOffSetStr(slot);
    fly.PreClose = chart.PreClose;
    chart.FFlyData = fly;
}

bool severalDays(const TMinuteData& chart)
{
    return chart.GetMinuteGraphDays() > 1;
}

}  // namespace

void SetFlyData(TMinuteData& chart, int /*day*/, int slot)
{
    store(chart,
          chart.IsIndex ? indexFly(chart, oneDayRef(chart.FIndexMinuteData[0], slot))
                        : stockFly(chart, oneDayRef(chart.FStockMinuteData[0], slot)),
          slot);
}

void SetMultFlyData(TMinuteData& chart, int day, int slot)
{
    store(chart,
          chart.IsIndex ? indexFly(chart, multiDayRef(chart.FMultDayIndexData, day, slot))
                        : stockFly(chart, multiDayRef(chart.FMultDayStockData, day, slot)),
          slot);
}

void FillFlyData(TMinuteData& chart, TCursorSlot at)
{
    if (severalDays(chart))
        SetMultFlyData(chart, at.Day, at.Slot);
    else
        SetFlyData(chart, at.Day, at.Slot);
}

float CursorPrice(const TMinuteData& chart, TCursorSlot at)
{
    // Generic because index and stock references have different item types.
    const auto priceOf = [](const auto& ref) {
        const auto* item = ref.item();
        return item ? item->Price : 0.0F;
    };
    if (!severalDays(chart))
        return chart.IsIndex ? priceOf(oneDayRef(chart.FIndexMinuteData[0], at.Slot))
                             : priceOf(oneDayRef(chart.FStockMinuteData[0], at.Slot));
    return chart.IsIndex ? priceOf(multiDayRef(chart.FMultDayIndexData, at.Day, at.Slot))
                         : priceOf(multiDayRef(chart.FMultDayStockData, at.Day, at.Slot));
}

}  // namespace ZorControl::MinuteCursor
