#pragma once

// Trading days for the intraday chart's tests and benchmarks: a stock, an
// index, ten days of history, six overlaid securities and the level-2 minute
// statistics, each written into the chart as a page writes them.

#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <QtMath>

#include <algorithm>

namespace ZorControl::MinuteScenarios {

inline constexpr int Today = 20261214;

// A price that wanders around base by up to 3 %, in cents.
// A marker as the feed gives it: the stamp is yyyymmddhhnnss.
inline TRedGreenTriangle triangle(float price, int date, int hhmmss, std::uint32_t flag)
{
    TRedGreenTriangle t;
    t.TriggerPrice = price;
    t.TriggerDateTime = std::uint64_t(date) * 1000000 + std::uint64_t(hhmmss);
    t.TradeFlag = flag;
    return t;
}

inline float priceAt(float base, int slot, int phase = 0)
{
    const double wave = 0.03 * std::sin((slot + phase) / 23.0) * std::cos((slot + 2 * phase) / 61.0);
    return float(std::round(base * (1 + wave) * 100) / 100);
}

inline TStockMinuteDataItems stockSeries(float preClose, int slotCount, int phase = 0)
{
    TStockMinuteDataItems items(slotCount);
    double amount = 0;
    float volume = 0;
    for (int i = 0; i < slotCount; ++i) {
        const float price = priceAt(preClose, i, phase);
        const float dealt = float(1000 + (i * 37 + phase) % 500 * 100);
        volume += dealt;
        amount += double(price) * dealt;
        items[i] = {price, float(amount / volume), volume};
    }
    return items;
}

inline TIndexMinuteDataItems indexSeries(float preClose, int slotCount, int phase = 0)
{
    TIndexMinuteDataItems items(slotCount);
    float volume = 0;
    float amount = 0;
    for (int i = 0; i < slotCount; ++i) {
        volume += float(50000 + (i * 53 + phase) % 900 * 1000);
        amount += volume * 10;
        const float ups = float(600 + (i * 7) % 400);
        items[i] = {priceAt(preClose, i, phase), priceAt(preClose, i, phase + 9), volume, amount, ups, 1000 - ups};
    }
    return items;
}

template <typename Items>
void snapshotOf(const Items& items, float preClose, int last, auto& snapshot)
{
    snapshot.PrevClose = preClose;
    snapshot.TodayOpen = items.empty() ? 0 : items[0].Price;
    snapshot.NowPrice = items.empty() ? 0 : items[std::min<int>(last, int(items.size()) - 1)].Price;
    snapshot.TodayHigh = snapshot.TodayLow = snapshot.TodayOpen;
    for (int i = 0; i <= last && i < int(items.size()); ++i) {
        snapshot.TodayHigh = std::max(snapshot.TodayHigh, items[i].Price);
        snapshot.TodayLow = std::min(snapshot.TodayLow, items[i].Price);
    }
}

// The last slot traded at the moment; the minutes after it are still empty.
template <typename Items>
int tradeUntil(const TMinuteData& chart, int moment, Items& items)
{
    const int last = std::min(std::max(chart.Session().GetMomentOffset(moment), 0), int(items.size()) - 1);
    std::fill(items.begin() + (last + 1), items.end(), typename Items::value_type{});
    return last;
}

// A stock's day up to the moment (hhmmss), previous close 10.00.
inline void stockDay(TMinuteData& chart, int moment = 150000)
{
    chart.IsIndex = false;
    chart.IsSHCode = true;
    chart.PreClose = 10;
    chart.Moment = moment;
    chart.RecDate = Today;
    auto series = std::make_shared<TStockMinuteDataItems>(stockSeries(10, chart.SessionCount()));
    snapshotOf(*series, 10, tradeUntil(chart, moment, *series), chart.FStockNowData[0]);
    chart.SetFStockMinuteData(0, series);
}

// An index's day up to the moment, previous close 3,000.
inline void indexDay(TMinuteData& chart, int moment = 150000)
{
    chart.IsIndex = true;
    chart.IsSHCode = true;
    chart.PreClose = 3000;
    chart.Moment = moment;
    chart.RecDate = Today;
    auto series = std::make_shared<TIndexMinuteDataItems>(indexSeries(3000, chart.SessionCount()));
    snapshotOf(*series, 3000, tradeUntil(chart, moment, *series), chart.FIndexNowData[0]);
    chart.FIndexNowData[0].UpNum = 700;
    chart.FIndexNowData[0].DownNum = 300;
    chart.SetIndexMinuteData(0, series);
}

// The last `days` days of the stock, day 0 today.
inline void stockDays(TMinuteData& chart, int days)
{
    chart.InitMultMinuteData();
    chart.FMultDayDates.clear();
    for (int d = 0; d < MinuteMaxDays; ++d) {
        auto& day = chart.FMultDayStockData[d];
        day.Date = d < days ? Today - d : 0;
        if (d < days) {
            day.Items = stockSeries(10, chart.SessionCount(), d * 17);
            chart.FMultDayDates.push_back(day.Date);
        }
    }
}

// Five securities overlaid on the main one (slot 0), each with its last `days` days.
inline void overlays(TMinuteData& chart, int days = 1)
{
    chart.MultStockMultDays = true;
    chart.InitMultMaxMin();
    chart.InitMultMinuteData();
    const TColor colors[] = {0xFFFFFF, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x0080FF, 0x80FF80};
    for (int slot = 0; slot < MinuteSlotCount; ++slot) {
        const int code = 600000 + slot;
        const float preClose = 10.0F + slot;
        chart.SetMultStock(slot, QString::number(code));
        chart.SetPriceLineColor(slot, colors[slot]);
        auto& range = chart.FMultMaxMin[slot];
        range.CodeNum = code;
        range.Name = QStringLiteral("证券%1").arg(slot);
        range.PreClose = preClose;
        auto& history = chart.FMultStockMultDayStockData[slot];
        history.CodeNum = code;
        for (int d = 0; d < days && d < MinuteMaxDays; ++d) {
            history.Days[d].Date = Today - d;
            history.Days[d].Items = stockSeries(preClose, chart.SessionCount(), slot * 31 + d * 7);
        }
        snapshotOf(history.Days[0].Items, preClose, chart.SessionCount() - 1, chart.FStockNowData[slot]);
        range.TopPrice = chart.FStockNowData[slot].TodayHigh;
        range.BottomPrice = chart.FStockNowData[slot].TodayLow;
    }
}

// Level-2 minute statistics of the stock day: buy and sell averages and totals.
inline void level2(TMinuteData& chart)
{
    chart.IsL2 = true;
    chart.Last5AV = 120000;
    for (int i = 0; i < int(chart.FL2RealMinInfos.size()); ++i) {
        auto& info = chart.FL2RealMinInfos[i];
        info.SelPriceAve = priceAt(10, i, 5) + 0.02F;
        info.BuyPriceAve = priceAt(10, i, 5) - 0.02F;
        info.SelPriceAll = float(100000 + i * 900);
        info.BuyPriceAll = float(120000 + i * 700);
    }
}

}  // namespace ZorControl::MinuteScenarios
