/*
 * Derives what a redraw needs from the snapshot and the minute series: the last slot, the price
 * edges and the volume scale. SetData clears the volume state and passes the chart to the index or
 * the stock routine. Both widen the edges they find instead of resetting them, and both stop early
 * when a one-day snapshot is incomplete. The range is balanced around the previous close first;
 * minutes and older days come afterwards and can tip it, so each routine checks the balance again
 * near its end.
 */
#include "ZorControl/quote/intraday/scale/detail/PriceRange.h"

#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "ZorControl/quote/intraday/scale/detail/DayRanges.h"
#include "ZorControl/quote/intraday/scale/RangeRules.h"

#include <algorithm>

namespace ZorControl {

namespace {

using namespace RangeRules;

void widenByPrice(TMinuteData& chart, float price)
{
    // Zero and NaN both fail this test, so a minute without a price cannot pull the bottom down to
    // 0.
    if (price > 0) {
        Raise(chart.TopPrice, price);
        Lower(chart.BottomPrice, price);
    }
}

// The volume of each minute of the current day into FVolumes, the largest into
// FMaxVolume; positive prices widen the range. A running total that falls (or
// is no number) gives the minute no volume and is set back to the total before,
// in the page's series itself.
template <typename Item>
void takeMinuteVolumes(TMinuteData& chart, std::vector<Item>& series)
{
    // LastOffset + 1 is floored at 0 before it becomes unsigned, as a negative value would turn
    // into a huge size.
    const std::size_t needed = std::max<std::size_t>(std::max(chart.LastOffset + 1, 0), series.size());
    if (chart.FVolumes.size() < needed)
        chart.FVolumes.resize(needed, 0.0F);
    if (series.empty())
        return;
    const bool perMinute = VolumesPerMinute(chart.MarketType);

    chart.FVolumes[0] = series[0].Volume > 0 ? series[0].Volume : 0.0F;
    chart.FMaxVolume = chart.FVolumes[0];
    widenByPrice(chart, series[0].Price);
    float total = chart.FVolumes[0];
    for (std::size_t i = 1; i < series.size(); ++i) {
        // Running totals 100, 150, 140, 180 give the volumes 100, 50, 0 and 30: the third total is
        // set back to 150 and the fourth is measured from there.
        const double volume = perMinute ? series[i].Volume : double(series[i].Volume) - total;
        if (volume > 0) {
            chart.FVolumes[i] = float(volume);
            Raise(chart.FMaxVolume, volume);
            total = series[i].Volume;
        } else {
            chart.FVolumes[i] = 0;
            if (!perMinute)
                series[i].Volume = total;
        }
        widenByPrice(chart, series[i].Price);
    }
}

bool severalDays(const TMinuteData& chart)
{
    return chart.GetMinuteGraphDays() > 1;
}

}  // namespace

void SetData(TMinuteData& chart)
{
    const ZorShare100::TAnceTradeTime& session = chart.Session();
    chart.LastOffset = session.OverNight && chart.Moment == 0 ? 0 : session.GetMomentOffset(chart.Moment);
    // From slot 0 this gives -1, which takeMinuteVolumes allows for.
    if (session.TradeDistType != ZorShare100::tdCHN)
        --chart.LastOffset;
    // Cleared before the range routines run, because their early returns would otherwise leave the
    // volumes of the previous redraw in place.
    std::fill(chart.FVolumes.begin(), chart.FVolumes.end(), 0.0F);
    chart.FMaxVolume = 0;
    DayRanges::ResetDaySeries(chart);

    if (chart.IsIndex) {
        GetIndexMaxMin(chart);
        return;
    }
    // These market types draw up to the slot before the afternoon end whatever the moment says.
    if (chart.MarketType > 30 && chart.MarketType != 33)
        chart.LastOffset = session.GetTimeOffset(session.GetPMEnd()) - 1;
    GetStockMaxMin(chart);
}

void GetStockMaxMin(TMinuteData& chart)
{
    const TLocadStockNowData& now = chart.FStockNowData[0];
    const float pc = now.PrevClose;
    Raise(chart.TopPrice, now.TodayHigh);
    Lower(chart.BottomPrice, now.TodayLow);
    chart.FMaxVolume = 0;
    if (!severalDays(chart) && !SnapshotComplete(now.NowPrice, pc, now.TodayHigh, now.TodayLow))
        return;

    CenterOnPreClose(chart.TopPrice, chart.BottomPrice, pc, now.TodayHigh, now.TodayLow);
    const double tick = PriceTick(chart.MarketType);
    EnsureMinimumRange(chart.TopPrice, chart.BottomPrice, pc, chart.YGridNum, tick);
    if (const auto& series = chart.FStockMinuteData[0])
        takeMinuteVolumes(chart, *series);
    if (severalDays(chart))
        DayRanges::TakeStockDays(chart);
    // Minutes and older days may have moved the bottom further out than the top. With pc 10,
    // bottom 9.5, top 10.2 and a tick of 0.01, the top becomes 10.51.
    if (chart.TopPrice - pc < pc - chart.BottomPrice)
        Raise(chart.TopPrice, (double(pc) - chart.BottomPrice) + pc + tick);
    chart.FMaxVolume = chart.FMaxVolume >= 0 ? chart.FMaxVolume * 1.1F : 0.0F;
}

void GetIndexMaxMin(TMinuteData& chart)
{
    const TLocadIndexNowData& now = chart.FIndexNowData[0];
    const float pc = now.PrevClose;
    Raise(chart.TopPrice, now.TodayHigh);
    Lower(chart.BottomPrice, now.TodayLow);
    if (!severalDays(chart) && !SnapshotComplete(now.NowPrice, pc, now.TodayHigh, now.TodayLow))
        return;

    const auto& series = chart.FIndexMinuteData[0];
    if (chart.IsNoQuanIndex && series && !series->empty()) {
        // The unweighted line: a missing value continues the one before.
        float unweighted = series->front().NPrice != 0 ? series->front().NPrice : pc;
        for (const TIndexMinuteDataItem& item : *series) {
            if (item.NPrice != 0)
                unweighted = item.NPrice;
            Raise(chart.TopPrice, unweighted);
            Lower(chart.BottomPrice, unweighted);
        }
    }
    chart.FMaxVolume = 0;
    CenterOnPreClose(chart.TopPrice, chart.BottomPrice, pc, now.TodayHigh, now.TodayLow);
    EnsureOnePercent(chart.TopPrice, chart.BottomPrice, pc);
    if (series)
        takeMinuteVolumes(chart, *series);
    if (severalDays(chart))
        DayRanges::TakeIndexDays(chart);

    // Lower would keep a 0 against a positive price, so a bottom still at 0 takes the day's low
    // outright.
    if (chart.BottomPrice == 0)
        LowerFromZero(chart.BottomPrice, now.TodayLow);
    if (chart.TopPrice == 0)
        RaiseFromZero(chart.TopPrice, now.TodayHigh);
    if (pc - chart.BottomPrice > chart.TopPrice - pc)
        Raise(chart.TopPrice, double(pc) + (double(pc) - chart.BottomPrice));
    // Moves both edges out by 0.02 percent, so a top of 3000 becomes 3000.6. The factors apply to
    // the edges as found, so another call without fresh edges widens them again.
    chart.TopPrice *= 1.0002F;
    chart.BottomPrice *= 0.9998F;
    chart.FMaxVolume *= 1.1F;
}

}  // namespace ZorControl
