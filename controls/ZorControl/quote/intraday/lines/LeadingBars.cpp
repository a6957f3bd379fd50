/*
 * Draws bars up or down from the previous-close line to show the short-term direction of the first
 * index. Prices are gap-filled and smoothed, their slot-to-slot moves are averaged again, and the
 * opening move is added. LeadingBarValues does this arithmetic in units of its own, and
 * DrawLingXian then scales the result to the price pane, where the tallest bar is held to about a
 * third of the range above the previous close.
 */
#include "ZorControl/quote/intraday/lines/detail/LeadingBars.h"

#include "ZorControl/kline/averages/MovingAverages.h"

#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ZorControl {

namespace {

constexpr int PmaPeriod = 3;

bool snapshotComplete(const TMinuteData& chart)
{
    const TLocadIndexNowData& now = chart.FIndexNowData[0];
    return now.PrevClose > 0 && now.TodayHigh > 0 && now.TodayLow > 0 && now.TodayHigh >= now.TodayLow &&
           now.NowPrice > 0 && chart.TopPrice != 0;
}

// The slot prices with a missing one (a zero, or no item) repeating the one before.
std::vector<float> filledPrices(const TIndexMinuteDataItems& items)
{
    // With fewer than three items the series is stretched to a full day, and the last known price
    // fills the rest. No items at all gives zeros.
    const std::size_t count = items.size() < 3 ? std::size_t(ZorShare100::AShareDay::SlotCount) : items.size();
    std::vector<float> prices(count, 0.0F);
    for (std::size_t i = 0; i < count; ++i) {
        prices[i] = i < items.size() ? items[i].Price : 0.0F;
        // The negated test also catches negative prices and NaN. Slot 0 has nothing before it and
        // keeps its value.
        if (i > 0 && !(prices[i] >= 1e-7F))
            prices[i] = prices[i - 1];
    }
    return prices;
}

std::vector<float> smoothed(const std::vector<float>& prices)
{
    std::vector<float> averages(prices.size(), 0.0F);
    TPMA::CalcPMA(prices, averages, PmaPeriod, 0, int(prices.size()) - 1);
    // The first slots lack a full period behind them, so they get the mean of what exists: prices
    // 10, 11, 12 give 10, 10.5, 11.
    float sum = 0;
    for (std::size_t i = 0; i < std::min<std::size_t>(PmaPeriod, prices.size()); ++i) {
        sum += prices[i];
        averages[i] = sum / float(i + 1);
    }
    return averages;
}

// The fill of a bar between two rows and two columns, the second ones excluded.
void fillBar(QPainter& canvas, int x1, int x2, int y1, int y2, TColor color)
{
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    if (right > left && bottom > top)
        canvas.fillRect(QRect(left, top, right - left, bottom - top), colorOf(color));
}

}  // namespace

std::vector<float> LeadingBarValues(const TMinuteData& chart)
{
    const auto series = chart.FIndexMinuteData[0];
    const std::vector<float> averages = smoothed(filledPrices(series ? *series : TIndexMinuteDataItems{}));
    const TLocadIndexNowData& now = chart.FIndexNowData[0];
    const float scale = chart.GetCodeNum().toLongLong() > 999999 ? 50.0F : 100.0F;
    const float openMove = now.TodayOpen - now.PrevClose;
    const std::size_t count = averages.size();
    std::vector<float> moves(count, 0.0F);
    std::vector<float> bars(count, 0.0F);
    // The first move is measured from the smoothed slot 0, or from the open when that is zero.
    float previous = averages.empty() || averages[0] == 0 ? now.TodayOpen : averages[0];
    for (std::size_t i = 1; i < count; ++i) {
        const float value = averages[i] != 0 ? averages[i] : previous;
        moves[i] = (value - previous) * scale;
        previous = value;
        // A slot without a move keeps a zero bar, even if the index opened away from the previous
        // close.
        if (moves[i] == 0)
            continue;
        const std::size_t from = i >= 3 ? i - 2 : 1;  // this move and up to two before it
        float sum = 0;
        for (std::size_t k = from; k <= i; ++k)
            sum += moves[k];
        // Moves of 2, 4 and -3 in slots 1 to 3 with an opening move of 5 give slot 3 the value 1 +
        // 5 = 6.
        bars[i] = sum / float(i - from + 1) + openMove;
    }
    return bars;
}

void DrawLingXian(TMinuteData& chart, QPainter& canvas)
{
    const int slotCount = chart.SessionCount();
    if (!snapshotComplete(chart) || slotCount <= 0)
        return;
    const std::vector<float> bars = LeadingBarValues(chart);
    float largest = 0;
    for (const float bar : bars)
        largest = std::max(largest, std::abs(bar / 10));
    if (!(largest > 0))
        return;
    const float preClose = chart.FIndexNowData[0].PrevClose;
    const float rise = chart.TopPrice - preClose;
    const float range = rise != 0 ? rise : 1;
    // With a rise of 30 and a largest value of 20, the factor is 20 / 10 = 2, so a raw bar of 200
    // is drawn as 200 / 20 = 10, a third of the rise.
    const float factor = largest <= rise / 3 ? 1.0F : largest / (range / 3);
    const TMinuteGeometry g = MinuteGeometry(chart);
    const int last = std::min(chart.LastOffset, int(bars.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        const float bar = bars[std::size_t(i)];
        if (bar == 0)
            continue;
        const int x1 = std::clamp(g.L - 2 + RoundReal(double(i) * g.W / slotCount), g.L, g.R - 1);
        // The end column is excluded and lies one pixel before the next bar's start, which leaves
        // a gap. At two pixels a slot, slot 10 runs from L + 18 to L + 19. When both ends coincide
        // the bar is widened to two pixels so that it stays visible.
        int x2 = std::min(g.L - 3 + RoundReal(double(i + 1) * g.W / slotCount), g.R - 2);
        if (x2 == x1)
            x2 = x1 + 2;
        const float value = bar / (factor * 10) + preClose;
        const int y = g.top + g.MT + RoundReal(g.section + (preClose - value) * g.section / range);
        // The excluded end at zeroY + 1 makes a rising bar cover the previous-close row, so even a
        // rise that rounds to nothing shows one row.
        fillBar(canvas, x1, x2, y, g.zeroY + 1, bar > 0 ? chart.Color_PriceUp : chart.Color_PriceDown);
    }
}

}  // namespace ZorControl
