#include "GraphKit/intraday/GraphMinuteBase.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"

#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/general/paint/detail/Canvas.h"
#include "ZorControl/quote/intraday/scale/RangeRules.h"

#include <algorithm>
#include <cmath>

namespace GraphKit {

using namespace ZorControl::RangeRules;

namespace {

// The overlays' tick: market type 40 takes 0.01 here, where the graph's own
// scale and TMinuteVcl's take 0.001.
double OverlayPriceTick(int marketType)
{
    return marketType == 40 ? 0.01 : PriceTick(marketType);
}

// Markets whose first minute may carry a price of 0.01 or less.
bool TakesAnyPrice(int marketType)
{
    return marketType == 8 || marketType == 18;
}

// The symmetric range around the previous close: at least a tick per row,
// and one percent either way only where the tick rule did not apply (unlike
// TMinuteVcl's scale, which takes both).
void SymmetricRange(float& max, float& min, float close, float high, float low, int rows, double tick)
{
    CenterOnPreClose(max, min, close, high, low);
    if (!EnsureTickRange(max, min, close, rows, tick))
        EnsureOnePercent(max, min, close);
}

// Raises the top a tick above the mirror of a bottom that lies further from
// the close. A difference below half a tick is the rounding of the single
// values (a fund unmoved at 1.000 keeps 1.007 over 0.993).
void RaiseForLowerBottom(float& max, float min, double close, double tick)
{
    if (close - min > max - close + tick / 2)
        Raise(max, close + (close - min) + tick);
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
    if (items.empty())
        return;
    if (volumes.size() < items.size())
        volumes.resize(items.size());
    volumes[0] = items[0].Volume;
    volMax = volumes[0];
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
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
    volMax = days.empty() ? 0 : days[0].Items[0].Volume;
    for (std::size_t d = 0; d < days.size(); ++d) {
        const auto& items = days[d].Items;
        volumes[d][0] = items[0].Volume;
        for (int i = 1, end = daySlots(int(d)); i < end; ++i) {
            if (!countZero && items[i].Volume == 0)
                continue;
            volumes[d][std::size_t(i)] = std::max(items[i].Volume - items[i - 1].Volume, 0.0F);
            volMax = std::max(volumes[d][std::size_t(i)], volMax);
        }
    }
}

// A multi-day scale starts at today's first price (also at one of 0.01 or
// less for those markets), else at the first day's that is above 0.01.
void SeedFromFirstPrice(std::span<const TMultDayStockDataItem> days, bool anyPrice, float& max, float& min)
{
    const auto priced = std::find_if(days.begin(), days.end(),
                                     [](const TMultDayStockDataItem& day) { return day.Items[0].Price > 0.01F; });
    if (anyPrice || days[0].Items[0].Price > 0.01F)
        max = min = days[0].Items[0].Price;
    else if (priced != days.end())
        max = min = priced->Items[0].Price;
}

// Widens by the prices of the days whose first price is above 0.01 (any day
// for those markets), each from its minute 1 on, and records them in prices.
void WidenByDays(std::span<const TMultDayStockDataItem> days, const std::function<int(int)>& daySlots, bool anyPrice,
                 float& max, float& min, TMinuteDayBuffers::TDayValues* prices)
{
    for (std::size_t d = 0; d < days.size(); ++d) {
        const auto& items = days[d].Items;
        if (items[0].Price <= 0.01F && !anyPrice)
            continue;
        if (prices)
            (*prices)[d][0] = items[0].Price;
        for (int i = 1, end = daySlots(int(d)); i < end; ++i) {
            const float price = items[i].Price;
            if (!(price > 0.01F || anyPrice))
                continue;
            if (prices)
                (*prices)[d][std::size_t(i)] = price;
            if (price != 0)
                WidenFromZero(max, min, price);
        }
    }
}

template <typename TSeries>
std::span<const typename TSeries::value_type> ItemsOf(const std::shared_ptr<TSeries>& items)
{
    return items ? std::span(*items) : std::span<const typename TSeries::value_type>();
}

}  // namespace

int TGraphMinuteBase::ShownDays() const
{
    return std::clamp(MinuteGraphDays, 1, MinuteGraphMaxDays);
}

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
    VolMax = 0;
    if (MinuteGraphDays <= 1 && !SnapshotComplete(now.NowPrice, now.PrevClose, now.TodayHigh, now.TodayLow))
        return;
    SymmetricRange(max, min, now.PrevClose, now.TodayHigh, now.TodayLow, PriceRows, tick);
    const auto items = stock ? stock->GetMinuteDataItems() : nullptr;
    if (!items || items->empty()) {
        max = 0;
        min = 0;
        return;
    }
    VolumeBuf.resize(std::max(VolumeBuf.size(), std::size_t(LastMinuteIdx) + 1));
    MinuteVolumes(ItemsOf(items), VolumeBuf, VolMax, max, min);
    if (MinuteGraphDays >= 2)
        ScaleStockDays(max, min, marketType);
    RaiseForLowerBottom(max, min, now.PrevClose, tick);
    VolMax = VolMax < 0 ? 0 : float(VolMax * 1.1);
}

void TGraphMinuteBase::ScaleStockDays(float& max, float& min, int marketType)
{
    const std::span<const TMultDayStockDataItem> records(days_->StockDays.data(), std::size_t(ShownDays()));
    const bool anyPrice = TakesAnyPrice(marketType);
    const auto daySlots = [this](int d) { return DaySlots(d); };
    SeedFromFirstPrice(records, anyPrice, max, min);
    WidenByDays(records, daySlots, anyPrice, max, min, &days_->DayPrices);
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
    if (max - close < close - min)
        Raise(max, close + (close - min));
    max = float(max * 1.0002);
    min = float(min * 0.9998);
    VolMax = float(VolMax * 1.1);
}

void TGraphMinuteBase::ScaleIndexDays(float& max, float& min)
{
    const int days = ShownDays();
    const std::span<const TMultDayIndexDataItem> records(days_->IndexDays.data(), std::size_t(days));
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
        for (int i = 0, end = std::max(DaySlots(d), 1); i < end; ++i) {
            if (i > 0 && items[i].Price == 0)
                continue;
            const float value = std::max(items[i].Price, items[i].NPrice);
            prices[std::size_t(i)] = value;
            if (value != 0)
                WidenFromZero(max, min, value);
        }
    }
    DayVolumes<TMultDayIndexDataItem>(records, [this](int d) { return DaySlots(d); }, false, days_->DayVolumes,
                                      VolMax);
}

void TGraphMinuteBase::GetMultStockMaxMin(std::int32_t codeNum, int overlay)
{
    const auto store = QuoteStore::QuoteStore5.get();
    if (!store || overlay < 0 || overlay >= MinuteGraphOverlays)
        return;
    const auto stock = store->GetStockData(codeNum);
    const TLocadStockNowData now = stock->GetNowData();
    const double tick = OverlayPriceTick(stock->MarketType);
    TMultMaxMinRec& rec = MultMaxMin[std::size_t(overlay)];
    rec = {codeNum, std::max(now.TodayHigh, rec.Max), std::min(now.TodayLow, rec.Min)};
    if (SnapshotComplete(now.NowPrice, now.PrevClose, now.TodayHigh, now.TodayLow)) {
        SymmetricRange(rec.Max, rec.Min, now.PrevClose, now.TodayHigh, now.TodayLow, PriceRows, tick);
        const auto items = ItemsOf(stock->GetMinuteDataItems());
        for (std::size_t i = 0; i < items.size() && i <= std::size_t(LastMinuteIdx); ++i) {
            if (items[i].Price > 0)
                Widen(rec.Max, rec.Min, items[i].Price);
        }
        if (MinuteGraphDays >= 2) {
            // The seed follows the shown security's market, the days the overlay's own.
            const auto main = DataModule().GetStockData(Slot());
            const std::span<const TMultDayStockDataItem> records(
                days_->OverlayStock[std::size_t(overlay)].Days.data(), std::size_t(ShownDays()));
            SeedFromFirstPrice(records, TakesAnyPrice(main ? main->MarketType : 0), rec.Max, rec.Min);
            WidenByDays(records, [this](int d) { return DaySlots(d); }, TakesAnyPrice(stock->MarketType), rec.Max,
                        rec.Min, nullptr);
        }
        RaiseForLowerBottom(rec.Max, rec.Min, now.PrevClose, tick);
    } else {
        if (rec.Max == 0)
            rec.Max = now.PrevClose;
        if (rec.Min == 0)
            rec.Min = now.PrevClose;
    }
    if (!TechNA && TabIndex == mtBuySaleAvgPrice && codeNum == CodeNum)
        WidenByLevel2Averages();
}

void TGraphMinuteBase::WidenByLevel2Averages()
{
    const auto store = QuoteStore::QuoteStore5.get();
    const auto level2 = store ? L2QuoteStore::FindL2Stock(*store, CodeNum) : nullptr;
    if (!level2 || !level2->L2MinuteData())
        return;
    const auto infos = level2->L2MinuteData()->GetL2RealMinInfoItems();
    if (!infos)
        return;
    const std::size_t count = std::min(infos->size(), std::size_t(std::max(LastMinuteIdx, 0)) + 1);
    for (std::size_t i = 0; i < count; ++i) {
        for (const float average : {(*infos)[i].SelPriceAve, (*infos)[i].BuyPriceAve}) {
            Raise(PriceMax, average);
            if (average > 0)
                Lower(PriceMin, average);
        }
    }
}

void TGraphMinuteBase::GetMultIndexMaxMin(std::int32_t codeNum, int overlay)
{
    const auto store = QuoteStore::QuoteStore5.get();
    if (!store || overlay < 0 || overlay >= MinuteGraphOverlays)
        return;
    const auto index = store->GetIndexData(codeNum);
    const TLocadIndexNowData now = index->GetNowData();
    TMultMaxMinRec& rec = MultMaxMin[std::size_t(overlay)];
    rec = {codeNum, std::max(now.TodayHigh, rec.Max), std::min(now.TodayLow, rec.Min)};
    if (!SnapshotComplete(now.NowPrice, now.PrevClose, now.TodayHigh, now.TodayLow))
        return;
    CenterOnPreClose(rec.Max, rec.Min, now.PrevClose, now.TodayHigh, now.TodayLow);
    EnsureOnePercent(rec.Max, rec.Min, now.PrevClose);
    const bool unweighted = IsNoQuanIndex2(codeNum);
    const auto items = ItemsOf(index->GetMinuteDataItems());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!(items[i].Price > 0))
            continue;
        Widen(rec.Max, rec.Min, i > 0 && unweighted ? std::max(items[i].Price, items[i].NPrice) : items[i].Price);
    }
    if (MinuteGraphDays >= 2) {
        const auto& records = days_->OverlayIndex[std::size_t(overlay)].Days;
        rec.Max = rec.Min = records[0].Items[0].Price;
        for (int d = 0; d < ShownDays(); ++d) {
            for (int i = 1, end = DaySlots(d); i < end; ++i) {
                if (const float price = records[std::size_t(d)].Items[i].Price; price != 0)
                    WidenFromZero(rec.Max, rec.Min, price);
            }
        }
    }
    const double close = now.PrevClose;
    if (rec.Max - close < close - rec.Min)
        Raise(rec.Max, close + (close - rec.Min));
}

void TGraphMinuteBase::GetVolMax(float& max)
{
    if (IsIndex)
        GetIndexMaxMin();
    else
        GetStockMaxMin();
    max = VolMax;
}

void TGraphMinuteBase::InitMultMaxMin()
{
    for (TMultMaxMinRec& rec : MultMaxMin) {
        rec.Max = 0;
        rec.Min = 99999;
    }
}

void TGraphMinuteBase::SetMultMaxMin(std::int32_t codeNum, float max, float min)
{
    const auto found = std::find_if(MultMaxMin.begin(), MultMaxMin.end(),
                                    [codeNum](const TMultMaxMinRec& rec) { return rec.CodeNum == codeNum; });
    if (found != MultMaxMin.end()) {
        found->Max = max;
        found->Min = min;
    }
}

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
    GetMultMaxMin(codeNum, rec);
    return PriceScale(base, rec.Max, rec.Min, upOnly);
}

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
    if (step == 0)
        step = double(close) / 80;
    const double top = close + rows * step;
    return close == 0 ? top * 100 : (top - close) / close * 100;
}

}  // namespace GraphKit
