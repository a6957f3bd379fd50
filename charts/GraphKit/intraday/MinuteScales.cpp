/*
 * Works out the price and volume ranges of the graph and turns prices into y positions. GetVolMax
 * starts the main security's pass, which leaves its results in PriceMax, PriceMin, VolMax and
 * VolumeBuf, and for several days also in the DayPrices and DayVolumes buffers. Each overlay keeps
 * its own range in MultMaxMin, found again by code number. These ranges have to be ready before
 * painting, because NowPriceScale and MultNowPriceScale read them as they stand. A range is first
 * centred on the previous close, then widened by minutes and days, and mirrored last.
 */
#include "GraphKit/intraday/GraphMinuteBase.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/intraday/OverlayRange.h"

#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/quote/intraday/scale/RangeRules.h"

#include <algorithm>
#include <cmath>

namespace GraphKit {

using namespace ZorControl::RangeRules;

namespace {

// The main security's symmetric range follows the overlays' rule.
void SymmetricRange(float& max, float& min, float close, float high, float low, int rows, double tick)
{
    // The limits found so far go into the rule as its starting range, and both come back changed.
    OverlayRange::TRange range{max, min};
    OverlayRange::CentreWithTicks(range, {close, high, low, close}, rows, tick);
    max = range.Top;
    min = range.Bottom;
}

void RaiseForLowerBottom(float& max, float& min, double close, double tick)
{
    // Only the top is copied back, so min keeps its value whatever the rule does to the local
    // range.
    OverlayRange::TRange range{max, min};
    OverlayRange::MirrorLowerBottom(range, close, tick);
    max = range.Top;
}

void Widen(float& max, float& min, double price)
{
    Raise(max, price);
    Lower(min, price);
}

void WidenFromZero(float& max, float& min, double price)
{
    RaiseFromZero(max, price);
    LowerFromZero(min, price);
}

// Per-minute volumes from cumulative ones into volumes (grown to the items),
// the largest into volMax; positive prices widen the range.
template <typename TItem>
void MinuteVolumes(std::span<const TItem> items, std::vector<float>& volumes, float& volMax, float& max, float& min)
{
    // Without items, the volumes, volMax and the range all keep their earlier values.
    if (items.empty())
        return;
    // The buffer only grows; entries past the items keep what they held.
    if (volumes.size() < items.size())
        volumes.resize(items.size());
    // The first cumulative volume is that minute's own volume, and volMax starts again from it.
    // Cumulative volumes 100, 250, 250 and 400 become 100, 150, 0 and 150, with volMax 150.
    volumes[0] = items[0].Volume;
    volMax = volumes[0];
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            // A cumulative volume that falls gives 0, not a negative bar.
            volumes[i] = std::max(items[i].Volume - items[i - 1].Volume, 0.0F);
            volMax = std::max(volumes[i], volMax);
        }
        if (items[i].Price > 0)
            Widen(max, min, items[i].Price);
    }
}

// The per-day volumes of the day records; countZero false skips minutes without volume.
template <typename TDay>
void DayVolumes(std::span<const TDay> days, const std::function<int(int)>& daySlots, bool countZero,
                TMinuteDayBuffers::TDayValues& volumes, float& volMax)
{
    // Replaces whatever maximum the caller had, so the days' volumes decide VolMax when several
    // days are shown.
    volMax = days.empty() ? 0 : days[0].Items[0].Volume;
    for (std::size_t d = 0; d < days.size(); ++d) {
        const auto& items = days[d].Items;
        volumes[d][0] = items[0].Volume;
        // daySlots gives an exclusive end: if it returns 30, minutes 1 to 29 are worked out here.
        // Minute 0 is set above, since it has no predecessor to subtract.
        for (int i = 1, end = daySlots(int(d)); i < end; ++i) {
            if (!countZero && items[i].Volume == 0)
                continue;
            volumes[d][std::size_t(i)] = std::max(items[i].Volume - items[i - 1].Volume, 0.0F);
            volMax = std::max(volumes[d][std::size_t(i)], volMax);
        }
    }
}

template <typename TDay>
auto ItemSpans(std::span<const TDay> days)
{
    using TItem = std::remove_cvref_t<decltype(days[0].Items[0])>;
    // Days beyond the given records stay as empty spans, and callers cut the array down with
    // first(days). The spans point into the records and own nothing.
    std::array<std::span<const TItem>, MinuteGraphMaxDays> spans{};
    for (std::size_t d = 0; d < days.size() && d < spans.size(); ++d)
        spans[d] = std::span<const TItem>(days[d].Items);
    return spans;
}

// The perDay of each shown day, as DaySlots gives them.
template <typename TDaySlots>
std::array<int, MinuteGraphMaxDays> SlotsPerDay(int days, TDaySlots daySlots)
{
    // Starts at zero, so days that aren't shown have no slots to read.
    std::array<int, MinuteGraphMaxDays> perDay{};
    for (int d = 0; d < days && d < MinuteGraphMaxDays; ++d)
        perDay[std::size_t(d)] = daySlots(d);
    return perDay;
}

// A null series becomes an empty span, so callers need no separate test. The span doesn't keep the
// series alive; something else must own it for as long as the span is used.
template <typename TSeries>
std::span<const typename TSeries::value_type> ItemsOf(const std::shared_ptr<TSeries>& items)
{
    return items ? std::span(*items) : std::span<const typename TSeries::value_type>();
}

}  // namespace

// Never below 1 and never above the buffers' day count, so the result can be used both as a
// divisor and as a bound for the day arrays.
int TGraphMinuteBase::ShownDays() const
{
    return std::clamp(MinuteGraphDays, 1, MinuteGraphMaxDays);
}

// An exclusive end: today's newest minute isn't included, while earlier days run through the whole
// session. A LastMinuteIdx of 30 gives slots 0 to 29, and -1 gives none.
int TGraphMinuteBase::DaySlots(int day) const
{
    const int daySlots = day == 0 ? LastMinuteIdx : Session().GetTimeCount();
    return std::clamp(daySlots, 0, MinuteGraphDaySlots);
}

void TGraphMinuteBase::GetStockMaxMin()
{
    const auto stock = DataModule().GetStockData(Slot());
    const TLocadStockNowData now = stock ? stock->GetNowData() : TLocadStockNowData{};
    const int marketType = stock ? stock->MarketType : 0;
    const double tick = PriceTick(marketType);
    float& max = PriceMax;
    float& min = PriceMin;
    Raise(max, now.TodayHigh);
    Lower(min, now.TodayLow);
    // Cleared before the early returns, since DrawVolume draws nothing while VolMax is 0.
    VolMax = 0;
    // An incomplete quote ends the work only for a single day; with several days, the earlier ones
    // can still supply a range.
    if (MinuteGraphDays <= 1 && !SnapshotComplete(now.NowPrice, now.PrevClose, now.TodayHigh, now.TodayLow))
        return;
    SymmetricRange(max, min, now.PrevClose, now.TodayHigh, now.TodayLow, PriceRows, tick);
    const auto items = stock ? stock->GetMinuteDataItems() : nullptr;
    // Without minutes the range is set to 0, and the earlier days aren't scaled either.
    if (!items || items->empty()) {
        max = 0;
        min = 0;
        return;
    }
    // Only enlarges the buffer. With LastMinuteIdx -1, the cast and the addition wrap round to 0,
    // so no slot is asked for.
    VolumeBuf.resize(std::max(VolumeBuf.size(), std::size_t(LastMinuteIdx) + 1));
    MinuteVolumes(ItemsOf(items), VolumeBuf, VolMax, max, min);
    // Comes after the single-day pass because it takes over that range and replaces VolMax.
    if (MinuteGraphDays >= 2)
        ScaleStockDays(max, min, marketType);
    // Has to follow every widening, as each of them may have lowered the bottom.
    RaiseForLowerBottom(max, min, now.PrevClose, tick);
    // Leaves a tenth of headroom above the tallest bar: a largest volume of 1000 gives 1100, so
    // that bar fills 100 of 110 pixels.
    VolMax = VolMax < 0 ? 0 : float(VolMax * 1.1);
}

void TGraphMinuteBase::ScaleStockDays(float& max, float& min, int marketType)
{
    const std::size_t days = std::size_t(ShownDays());
    const std::span<const TMultDayStockDataItem> records(days_->StockDays.data(), days);
    const bool anyPrice = OverlayRange::TakesAnyPrice(marketType);
    const auto daySlots = [this](int d) { return DaySlots(d); };
    const auto spans = ItemSpans(records);
    std::array<std::span<float>, MinuteGraphMaxDays> rows{};
    // Writable views of the DayPrices rows, handed to WidenByDays with the day records.
    for (std::size_t d = 0; d < days; ++d)
        rows[d] = days_->DayPrices[d];
    OverlayRange::TRange range{max, min};
    // The seed sets the starting range from the days, so it has to come before the widening.
    OverlayRange::SeedFromDays(range, std::span(spans).first(days), anyPrice);
    OverlayRange::WidenByDays(range, std::span(spans).first(days), SlotsPerDay(int(days), daySlots), anyPrice,
                              std::span(rows).first(days));
    max = range.Top;
    min = range.Bottom;
    DayVolumes<TMultDayStockDataItem>(records, daySlots, true, days_->DayVolumes, VolMax);
}

void TGraphMinuteBase::GetIndexMaxMin()
{
    const auto index = RefIndexData;
    const TLocadIndexNowData now = index ? index->GetNowData() : TLocadIndexNowData{};
    const auto items = index ? index->GetMinuteDataItems() : nullptr;
    float& max = PriceMax;
    float& min = PriceMin;
    Raise(max, now.TodayHigh);
    Lower(min, now.TodayLow);
    if (IsNoQuanIndex()) {
        if (!items || items->empty())
            return;
        // The unweighted price carries over the minutes without one.
        float carried = items->front().NPrice != 0 ? items->front().NPrice : now.PrevClose;
        // With a previous close of 3000 and unweighted prices 0, 0 and 3010, the range is widened
        // by 3000, 3000 and 3010. A zero never pulls the bottom down.
        for (const TIndexMinuteDataItem& item : *items) {
            if (item.NPrice != 0)
                carried = item.NPrice;
            Widen(max, min, carried);
        }
    }
    VolMax = 0;
    if (MinuteGraphDays <= 1 && !SnapshotComplete(now.NowPrice, now.PrevClose, now.TodayHigh, now.TodayLow))
        return;
    CenterOnPreClose(max, min, now.PrevClose, now.TodayHigh, now.TodayLow);
    EnsureOnePercent(max, min, now.PrevClose);
    if (items && !items->empty()) {
        VolumeBuf.resize(std::max(VolumeBuf.size(), std::size_t(LastMinuteIdx) + 1));
        MinuteVolumes(ItemsOf(items), VolumeBuf, VolMax, max, min);
    }
    if (MinuteGraphDays >= 2)
        ScaleIndexDays(max, min);
    const double close = now.PrevClose;
    // Keeps the top at least as far from the close as the bottom. The index price line uses an
    // upOnly scale that ignores min, so a deeper fall has to show up in max: close 100, max 102
    // and min 97 raise max to 103.
    if (max - close < close - min)
        Raise(max, close + (close - min));
    // Adds a margin of 0.02 percent on each side: a top of 3000 becomes 3000.6, and a bottom of
    // 3000 becomes 2999.4.
    max = float(max * 1.0002);
    min = float(min * 0.9998);
    VolMax = float(VolMax * 1.1);
}

void TGraphMinuteBase::ScaleIndexDays(float& max, float& min)
{
    const int days = ShownDays();
    const std::span<const TMultDayIndexDataItem> records(days_->IndexDays.data(), std::size_t(days));
    // The range starts afresh from the first minute of the newest day. An unweighted price under
    // 0.1 counts as absent, so 3010 with 0 gives 3010 for both limits.
    const float price = records[0].Items[0].Price;
    const float unweighted = records[0].Items[0].NPrice;
    if (price > unweighted) {
        max = price;
        min = unweighted < 0.1F ? price : unweighted;
    } else {
        max = unweighted < 0.1F ? price : unweighted;
        min = price;
    }
    for (int d = 0; d < days; ++d) {
        const auto& items = records[std::size_t(d)].Items;
        auto& prices = days_->DayPrices[std::size_t(d)];
        // The first minute is handled even when the day has no slots yet, so DayPrices always gets
        // its entry 0.
        for (int i = 0, end = std::max(DaySlots(d), 1); i < end; ++i) {
            if (i > 0 && items[i].Price == 0)
                continue;
            // The larger of the two prices stands for the minute, so one that is missing as 0 has
            // no effect: 3010 and 0 give 3010.
            const float value = std::max(items[i].Price, items[i].NPrice);
            prices[std::size_t(i)] = value;
            if (value != 0)
                WidenFromZero(max, min, value);
        }
    }
    // Passing false makes DayVolumes treat an index minute with a cumulative volume of 0 as having
    // no data.
    DayVolumes<TMultDayIndexDataItem>(records, [this](int d) { return DaySlots(d); }, false, days_->DayVolumes,
                                      VolMax);
}

void TGraphMinuteBase::GetMultStockMaxMin(std::int32_t codeNum, int overlay)
{
    const auto store = QuoteStore::QuoteStore5.get();
    if (!store || overlay < 0 || overlay >= MinuteGraphOverlays)
        return;
    const auto stock = store->GetStockData(codeNum);
    const auto quote = OverlayRange::QuoteOf(stock->GetNowData());
    const double tick = OverlayRange::Tick(stock->MarketType);
    TMultMaxMinRec& rec = MultMaxMin[std::size_t(overlay)];
    // Starts from the record's current limits, so a fresh range needs InitMultMaxMin first.
    OverlayRange::TRange range{rec.Max, rec.Min};
    OverlayRange::TakeHighLow(range, quote);
    if (OverlayRange::CentreStock(range, quote, PriceRows, tick)) {
        const auto items = ItemsOf(stock->GetMinuteDataItems());
        // Cuts the overlay's minutes at the main security's newest minute, that one included. With
        // LastMinuteIdx 30 and 241 items, 31 are used.
        const std::size_t shown = std::min(items.size(), std::size_t(std::max(LastMinuteIdx + 1, 0)));
        OverlayRange::WidenByMinutes(range, items.first(shown));
        if (MinuteGraphDays >= 2) {
            // The seed follows the shown security's market, the days the overlay's own.
            const auto main = DataModule().GetStockData(Slot());
            const std::size_t days = std::size_t(ShownDays());
            const auto spans = ItemSpans(std::span<const TMultDayStockDataItem>(
                days_->OverlayStock[std::size_t(overlay)].Days.data(), days));
            OverlayRange::SeedFromDays(range, std::span(spans).first(days),
                                       OverlayRange::TakesAnyPrice(main ? main->MarketType : 0));
            OverlayRange::WidenByDays(range, std::span(spans).first(days),
                                      SlotsPerDay(int(days), [this](int d) { return DaySlots(d); }),
                                      OverlayRange::TakesAnyPrice(stock->MarketType));
        }
        OverlayRange::MirrorLowerBottom(range, quote.PrevClose, tick);
    }
    // Stored even when the centring fails, so GetMultMaxMin can find the code in any case.
    rec = {codeNum, range.Top, range.Bottom};
    if (!TechNA && TabIndex == mtBuySaleAvgPrice && codeNum == CodeNum)
        WidenByLevel2Averages();
}

// Widens PriceMax and PriceMin, not the overlay's record. Without level 2 data the range stays as
// it is.
void TGraphMinuteBase::WidenByLevel2Averages()
{
    const auto store = QuoteStore::QuoteStore5.get();
    const auto level2 = store ? L2QuoteStore::FindL2Stock(*store, CodeNum) : nullptr;
    if (!level2 || !level2->L2MinuteData())
        return;
    const auto infos = level2->L2MinuteData()->GetL2RealMinInfoItems();
    if (!infos)
        return;
    // Takes at least the first item when there is one: LastMinuteIdx -1 gives 1, and 30 gives 31.
    const std::size_t count = std::min(infos->size(), std::size_t(std::max(LastMinuteIdx, 0)) + 1);
    WidenByAverages(PriceMax, PriceMin, std::span(*infos).first(count));
}

void TGraphMinuteBase::GetMultIndexMaxMin(std::int32_t codeNum, int overlay)
{
    const auto store = QuoteStore::QuoteStore5.get();
    if (!store || overlay < 0 || overlay >= MinuteGraphOverlays)
        return;
    const auto index = store->GetIndexData(codeNum);
    const auto quote = OverlayRange::QuoteOf(index->GetNowData());
    TMultMaxMinRec& rec = MultMaxMin[std::size_t(overlay)];
    OverlayRange::TRange range{rec.Max, rec.Min};
    OverlayRange::TakeHighLow(range, quote);
    if (OverlayRange::CentreIndex(range, quote)) {
        // Passes the whole series, where the stock overlay is cut at LastMinuteIdx.
        OverlayRange::WidenByMinutes(range, ItemsOf(index->GetMinuteDataItems()), IsNoQuanIndex2(codeNum));
        if (MinuteGraphDays >= 2) {
            const std::size_t days = std::size_t(ShownDays());
            const auto spans = ItemSpans(std::span<const TMultDayIndexDataItem>(
                days_->OverlayIndex[std::size_t(overlay)].Days.data(), days));
            // One scan over the days stands where the stock overlay needs a seed and a widening
            // step.
            OverlayRange::ScanIndexDays(range, std::span(spans).first(days),
                                        SlotsPerDay(int(days), [this](int d) { return DaySlots(d); }));
        }
        // An index passes a tick of 0 where a stock passes the tick of its market.
        OverlayRange::MirrorLowerBottom(range, quote.PrevClose, 0);
    }
    rec = {codeNum, range.Top, range.Bottom};
}

// Does more than return the maximum: each call works out the main security's price range and
// volumes again.
void TGraphMinuteBase::GetVolMax(float& max)
{
    if (IsIndex)
        GetIndexMaxMin();
    else
        GetStockMaxMin();
    max = VolMax;
}

// The limits are deliberately the wrong way round, so that real prices can replace both. CodeNum
// stays, so until the range is worked out again a lookup still finds the record with these limits.
void TGraphMinuteBase::InitMultMaxMin()
{
    for (TMultMaxMinRec& rec : MultMaxMin) {
        rec.Max = 0;
        rec.Min = 99999;
    }
}

// Changes the first record with this code and does nothing for an unknown code; it never adds a
// record.
void TGraphMinuteBase::SetMultMaxMin(std::int32_t codeNum, float max, float min)
{
    const auto found = std::find_if(MultMaxMin.begin(), MultMaxMin.end(),
                                    [codeNum](const TMultMaxMinRec& rec) { return rec.CodeNum == codeNum; });
    if (found != MultMaxMin.end()) {
        found->Max = max;
        found->Min = min;
    }
}

// On false, rec is left untouched, which MultNowPriceScale relies on for its default.
bool TGraphMinuteBase::GetMultMaxMin(std::int32_t codeNum, TMultMaxMinRec& rec) const
{
    const auto found = std::find_if(MultMaxMin.begin(), MultMaxMin.end(),
                                    [codeNum](const TMultMaxMinRec& item) { return item.CodeNum == codeNum; });
    if (found == MultMaxMin.end())
        return false;
    rec = *found;
    return true;
}

ZorControl::TPriceScale TGraphMinuteBase::PriceScale(float base, float max, float min, bool upOnly) const
{
    // The price distance that fills half the price area. With base 10, max 10.5 and min 9.2 it is
    // 0.5 for upOnly and otherwise 0.8, the larger side, so both directions fit.
    const double range = upOnly ? double(max) - base : std::max(double(max) - base, double(base) - min);
    const int section = GetSectHeight(0);
    const int top = BoundsRect.y() + Margin[1];
    // The lowest y lies a price half above the bottom margin (TMinuteVcl stops
    // at the bottom of the price area).
    return {base, range, top + section, section, top + 1, ZorControl::BottomEdge(BoundsRect) - Margin[3] - section - 1};
}

ZorControl::TPriceScale TGraphMinuteBase::NowPriceScale(float base, bool upOnly) const
{
    return PriceScale(base, PriceMax, PriceMin, upOnly);
}

ZorControl::TPriceScale TGraphMinuteBase::MultNowPriceScale(float base, bool upOnly, std::int32_t codeNum) const
{
    // A code without a scale lies on the middle line.
    TMultMaxMinRec rec{codeNum, base, base};
    // The result can be ignored: if the code isn't found, rec keeps base as both limits and the
    // range is 0.
    GetMultMaxMin(codeNum, rec);
    return PriceScale(base, rec.Max, rec.Min, upOnly);
}

// Builds the scale anew for each price; the painting passes build it once and keep it in a lambda.
int TGraphMinuteBase::CalcNowPriceY(float base, float price, bool upOnly) const
{
    return NowPriceScale(base, upOnly).Y(price);
}

int TGraphMinuteBase::CalcMultNowPriceY(float base, float price, bool upOnly, std::int32_t codeNum) const
{
    return MultNowPriceScale(base, upOnly, codeNum).Y(price);
}

double TGraphMinuteBase::CalcMaxRate(float max, float min, float close, int rows)
{
    double step = std::max(double(max) - close, double(close) - min) / rows;
    // A flat range would give a rate of 0, so the step becomes an eightieth of the close: with 4
    // rows the rate is 5.
    if (step == 0)
        step = double(close) / 80;
    const double top = close + rows * step;
    // A close of 0 can't be a divisor, so the top itself, times 100, is returned.
    return close == 0 ? top * 100 : (top - close) / close * 100;
}

}  // namespace GraphKit
