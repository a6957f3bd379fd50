#include "ZorControl/quote/intraday/scale/detail/DayRanges.h"

#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "ZorControl/quote/intraday/scale/RangeRules.h"

#include <algorithm>
#include <cmath>

namespace ZorControl::DayRanges {

namespace {

using namespace RangeRules;

constexpr float validPrice = 0.01F;      // a stock's first price above this marks a day with data
constexpr float validUnweighted = 0.1F;  // an unweighted index value below this is missing

// Market types whose prices count whatever their size.
bool anyPriceCounts(int marketType)
{
    return marketType == 8 || marketType == 18;
}

int shownDays(const TMinuteData& chart, std::size_t daysHeld)
{
    return std::min({chart.GetMinuteGraphDays(), int(daysHeld), MinuteMaxDays});
}

// The slots of a day that hold data: up to the last drawn slot today, the whole day before.
template <typename Day>
int slotsOf(const TMinuteData& chart, const std::vector<Day>& days, int day)
{
    const int wanted = day == 0 ? chart.LastOffset + 1 : chart.SessionCount() + chart.OffSet;
    const int held = int(std::min(days[day].Items.size(), chart.FMultDayPrices[day].size()));
    return std::max(0, std::min(wanted, held));
}

void widenFromZero(TMinuteData& chart, double price)
{
    RaiseFromZero(chart.TopPrice, price);
    LowerFromZero(chart.BottomPrice, price);
}

// The volume of each minute of one day; a running total is measured against
// the highest total before it, so a total that falls or is missing adds nothing.
template <typename Day>
void takeDayVolumes(TMinuteData& chart, const std::vector<Day>& days, int day)
{
    const int slotCount = slotsOf(chart, days, day);
    if (slotCount <= 0)
        return;
    const auto& items = days[day].Items;
    std::vector<float>& volumes = chart.FMultDayVolumes[day];
    const bool perMinute = VolumesPerMinute(chart.MarketType);
    volumes[0] = items[0].Volume > 0 ? items[0].Volume : 0.0F;
    if (day == 0)
        chart.FMaxVolume = volumes[0];
    double total = volumes[0];
    for (int j = 1; j < slotCount; ++j) {
        const double reported = items[j].Volume;
        const double volume = perMinute ? reported : reported - total;
        volumes[j] = volume > 0 ? float(volume) : 0.0F;
        Raise(chart.FMaxVolume, volumes[j]);
        if (!perMinute && reported > total)
            total = reported;
    }
}

}  // namespace

void ResetDaySeries(TMinuteData& chart)
{
    const std::size_t slotCount = std::max(chart.SessionCount() + chart.OffSet, 0);
    for (int day = 0; day < MinuteMaxDays; ++day) {
        chart.FMultDayPrices[day].assign(slotCount, 0.0F);
        chart.FMultDayVolumes[day].assign(slotCount, 0.0F);
    }
}

void TakeStockDays(TMinuteData& chart)
{
    const TMultDayStockDataEX& days = chart.FMultDayStockData;
    const int shown = shownDays(chart, days.size());
    const bool anyPrice = anyPriceCounts(chart.MarketType);
    const auto counts = [anyPrice](float price) { return anyPrice ? !std::isnan(price) : price > validPrice; };
    const auto opensAbove = [&days](int day) { return !days[day].Items.empty() && days[day].Items[0].Price > validPrice; };
    const auto hasData = [&](int day) { return !days[day].Items.empty() && counts(days[day].Items[0].Price); };

    // The range opens at today's first price, or at the first day's that has one.
    for (int day = 0; day < shown; ++day) {
        if (day == 0 ? hasData(day) : opensAbove(day)) {
            chart.TopPrice = chart.BottomPrice = days[day].Items[0].Price;
            break;
        }
    }
    for (int day = 0; day < shown; ++day) {
        const int slotCount = slotsOf(chart, days, day);
        if (slotCount <= 0 || !hasData(day))
            continue;
        const TStockMinuteDataItems& items = days[day].Items;
        std::vector<float>& prices = chart.FMultDayPrices[day];
        prices[0] = items[0].Price;
        for (int j = 1; j < slotCount; ++j) {
            const float price = items[j].Price;
            if (!counts(price))
                continue;
            prices[j] = price;
            if (price != 0)
                widenFromZero(chart, price);
        }
    }
    for (int day = 0; day < shown; ++day)
        takeDayVolumes(chart, days, day);
}

void TakeIndexDays(TMinuteData& chart)
{
    const TMultDayIndexDataEX& days = chart.FMultDayIndexData;
    const int shown = shownDays(chart, days.size());
    if (shown > 0 && !days[0].Items.empty() && !std::isnan(days[0].Items[0].Price)) {
        // Without an unweighted value the bottom stays open (0) for the first price to take.
        const float price = days[0].Items[0].Price;
        const float unweighted = days[0].Items[0].NPrice;
        const bool hasUnweighted = unweighted >= validUnweighted;
        if (price > unweighted) {
            chart.TopPrice = price;
            chart.BottomPrice = hasUnweighted ? price : 0.0F;
        } else {
            chart.TopPrice = hasUnweighted ? unweighted : price;
            chart.BottomPrice = price;
        }
    }
    for (int day = 0; day < shown; ++day) {
        const int slotCount = slotsOf(chart, days, day);
        if (slotCount <= 0)
            continue;
        const TIndexMinuteDataItems& items = days[day].Items;
        std::vector<float>& prices = chart.FMultDayPrices[day];
        // The higher of the weighted and the unweighted value.
        const float first = std::fmax(items[0].Price, items[0].NPrice);
        prices[0] = std::isnan(first) ? 0.0F : first;
        for (int j = 1; j < slotCount; ++j) {
            if (items[j].Price == 0 || std::isnan(items[j].Price))
                continue;
            prices[j] = std::fmax(items[j].Price, items[j].NPrice);
            widenFromZero(chart, prices[j]);
        }
    }
    for (int day = 0; day < shown; ++day)
        takeDayVolumes(chart, days, day);
}

}  // namespace ZorControl::DayRanges
