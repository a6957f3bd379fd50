/*
 * Adjusts the chart's price range for call-auction steps, overlaid securities and buy/sell
 * averages. The functions work in place on TopPrice and BottomPrice of TMinuteData. The auction
 * and average steps start from the range already there, while the overlay step replaces it with
 * one centred on PreClose. Overlay ranges live in FMultMaxMin and are kept in proportion to the
 * main one, so that equal percentages stay comparable.
 */
#include "ZorControl/quote/intraday/scale/detail/OverlayRanges.h"

#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "ZorControl/quote/intraday/scale/RangeRules.h"

#include <algorithm>
#include <cmath>

namespace ZorControl {

namespace {

using namespace RangeRules;

constexpr float validPrice = 0.01F;

// The overlay codes of slots 0 .. MaxMultStock; 0 for an empty slot.
std::vector<int> overlayCodes(const TMinuteData& chart)
{
    std::vector<int> codes;
    for (int slot = 0; slot <= chart.MaxMultStock && slot < int(chart.FMultStock.size()); ++slot) {
        // Empty or non-numeric text converts to 0 and is passed over.
        if (const int code = chart.FMultStock[slot].toInt(); code != 0)
            codes.push_back(code);
    }
    return codes;
}

// An item without a previous close has no percentage to share.
float rateOf(const TMultMaxMinItem& item, int gridNum)
{
    return item.PreClose > 0 ? CalcMaxRate(item.TopPrice, item.BottomPrice, item.PreClose, gridNum) : 0.0F;
}

}  // namespace

float CalcMaxRate(float top, float bottom, float preClose, int gridNum)
{
    const double pc = preClose;
    const int rows = std::max(gridNum, 1);
    // The larger distance from the previous close counts for both sides. With top 10.5, bottom
    // 9.8, close 10 and 5 rows the step is 0.1 and the rate 5 percent.
    double step = std::max(double(top) - pc, pc - bottom) / rows;
    // A flat price would give a range of no height. At a close of 10 the step becomes 0.125, so 5
    // rows give 6.25 percent.
    if (step == 0)
        step = pc / 80;
    const double rate = pc == 0 ? (pc + rows * step) * 100 : (pc + rows * step - pc) / pc * 100;
    return std::isfinite(rate) ? float(rate) : 0.0F;
}

bool ApplyCallAuctionRange(TMinuteData& chart)
{
    const TStockJHJJData& steps = chart.FStockJHJJData;
    const int count = CallAuctionStepsRun(chart.Moment, int(steps.size()));
    float top = steps.empty() ? 0.0F : steps[0].Price;
    float bottom = top;
    // The bottom starts at the first positive price, because a step priced 0 would otherwise drag
    // it to 0.
    const auto firstPositive = std::find_if(steps.begin(), steps.begin() + count,
                                            [](const TCAMinuteDataItem& step) { return step.Price > 0; });
    if (firstPositive != steps.begin() + count)
        bottom = firstPositive->Price;
    for (int i = 1; i < count; ++i) {
        Raise(top, steps[i].Price);
        if (steps[i].Price > 0)
            Lower(bottom, steps[i].Price);
    }
    if (top > 0 && bottom > 0)
        EnsureMinimumRange(top, bottom, chart.PreClose, chart.YGridNum, PriceTick(chart.MarketType));
    chart.FJHJJTopPrice = top;
    chart.FJHJJBottomPrice = bottom;

    chart.FJHJJMaxVolume = 0;
    for (int i = 0; i < count; ++i)
        Raise(chart.FJHJJMaxVolume, std::trunc(steps[i].Volume));

    Raise(chart.TopPrice, top);
    // A bottom of 0 is still open and takes any value; otherwise the auction may only lower it,
    // and only with a price above validPrice. The initial 99999 is thus replaced by 9.9.
    if (chart.BottomPrice == 0 || (chart.BottomPrice > bottom && bottom > validPrice))
        chart.BottomPrice = bottom;
    return chart.TopPrice > 0 || chart.BottomPrice > 0;
}

void ApplyOverlayRanges(TMinuteData& chart)
{
    const float mainRate = rateOf(chart.GetMultMaxMin(chart.MainCodeNumber()), chart.YGridNum);
    const std::vector<int> codes = overlayCodes(chart);
    float largest = 0;
    // A code without an entry in FMultMaxMin comes back with both prices 0 and has no influence on
    // the rate.
    for (const int code : codes) {
        const TMultMaxMinItem item = chart.GetMultMaxMin(code);
        if (item.TopPrice != 0 && item.BottomPrice != 0)
            Raise(largest, rateOf(item, chart.YGridNum));
    }
    if (largest == 100.0F)
        return;
    // The widest rate serves everyone: with 5 for the overlays and 3 for the main security, a
    // close of 10 spans 9.5 to 10.5 and an overlay's close of 20 spans 19 to 21.
    const double share = std::max(largest, mainRate) / 100.0;
    chart.TopPrice = float(chart.PreClose * (1 + share));
    chart.BottomPrice = float(chart.PreClose * (1 - share));
    for (const int code : codes) {
        const float preClose = chart.GetMultMaxMin(code).PreClose;
        chart.SetMultMaxMin(code, float(preClose * (1 + share)), float(preClose * (1 - share)));
    }
}

void ApplyBuySellAverageRange(TMinuteData& chart)
{
    // WidenByAverages changes the range in place, so the old bounds must be saved first to measure
    // the growth.
    const float oldTop = chart.TopPrice;
    const float oldBottom = chart.BottomPrice;
    // Only minutes up to LastOffset count, and no more than the list holds; an offset below 0
    // gives an empty span.
    const int count = std::clamp(chart.LastOffset + 1, 0, int(chart.FL2RealMinInfos.size()));
    WidenByAverages(chart.TopPrice, chart.BottomPrice, std::span(chart.FL2RealMinInfos).first(std::size_t(count)));
    if (!chart.MultStockMultDays)
        return;

    // The overlays move by the same share as the main range.
    const double topGrowth = double(chart.TopPrice) - oldTop;
    // A top going from 10 to 11 gives 0.1, which lifts an overlay's top from 20 to 22. A zero
    // bound gives no share, which avoids dividing by zero.
    const double topShare = oldTop != 0 ? topGrowth / oldTop : 0;
    const double bottomShare = oldBottom != 0 ? (double(oldBottom) - chart.BottomPrice) / oldBottom : 0;
    if (topGrowth == 0 && bottomShare == 0)
        return;
    const int main = chart.MainCodeNumber();
    for (TMultMaxMinItem& item : chart.FMultMaxMin) {
        if (item.CodeNum == 0)
            continue;
        // The main security's entry copies the new range directly, so it matches the chart exactly
        // without rounding from scaling.
        if (item.CodeNum == main) {
            item.TopPrice = chart.TopPrice;
            item.BottomPrice = chart.BottomPrice;
            continue;
        }
        if (topGrowth != 0)
            item.TopPrice = float(item.TopPrice * (1 + topShare));
        if (bottomShare != 0)
            item.BottomPrice = float(item.BottomPrice * (1 - bottomShare));
    }
}

}  // namespace ZorControl
