// The big-order indicators and the day increment: the level-2 order statistics
// of the engine's security laid on its bars. Without a level-2 history they
// leave the values as they are; without a circulating share count their
// lines stay zero.
#include "GraphKit/techengine/indicators/IndicatorFamilies.h"
#include "GraphKit/techengine/indicators/detail/IndicatorSteps.h"
#include "GraphKit/techengine/indicators/detail/Level2History.h"

#include "GraphKit/techengine/TechValueFields.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace GraphKit {

namespace {

// Sums of the width values ending at end[0], end[1], ..., end[lanes - 1],
// each sum adding its terms from the newest back, divided by the divisor.
template <std::size_t lanes>
void AverageLanes(const float* end, std::size_t width, float divisor, float* r)
{
    std::array<float, lanes> sums{};
    for (std::size_t back = 0; back < width; ++back) {
        const float* terms = end - back;
        for (std::size_t lane = 0; lane < lanes; ++lane)
            sums[lane] += terms[lane];
    }
    for (std::size_t lane = 0; lane < lanes; ++lane)
        r[lane] = sums[lane] / divisor;
}

// (x[i] + x[i-1] + ... + x[i-period+1]) / period from i = period - 1 on, the
// sum kept as a float; 0 before, and everywhere for a period below 1.
// Several sums are formed side by side, each adding its terms in the order
// above. A float sum or quotient of two floats is the same whether formed at
// 32 or at 80 bits (80 bits exceed twice 24 by more than two), and a period
// no longer than the values is exact as a float.
std::vector<float> FloatSumAverage(std::span<const float> x, std::int32_t period)
{
    std::vector<float> r(x.size());
    if (period < 1 || static_cast<std::size_t>(period) > x.size())
        return r;
    const auto width = static_cast<std::size_t>(period);
    const auto divisor = static_cast<float>(period);
    constexpr std::size_t lanes = 8;
    std::size_t i = width - 1;
    for (; i + lanes <= x.size(); i += lanes)
        AverageLanes<lanes>(&x[i], width, divisor, &r[i]);
    for (; i < x.size(); ++i)
        AverageLanes<1>(&x[i], width, divisor, &r[i]);
    return r;
}

// From the last index down to first: each value becomes the sum of itself
// and the width - 1 values before it, which are still unchanged. The values
// before first become 0 when the line reaches first.
void SumBackwardWindows(std::vector<float>& line, std::size_t width, std::size_t first)
{
    for (std::size_t i = line.size(); i-- > first;) {
        Extended sum = line[i];
        for (std::size_t back = 1; back < width; ++back)
            sum += line[i - back];
        line[i] = static_cast<float>(sum);
    }
    if (line.size() >= first)
        std::fill_n(line.begin(), first, 0.0F);
}

// One value per item.
template <typename Item, typename Value>
void FillPerItem(std::vector<float>& line, const std::vector<Item>& items, Value value)
{
    std::ranges::transform(items, line.begin(), [&value](const Item& item) { return static_cast<float>(value(item)); });
}

// The engine's order statistics on its bars and the security's circulation.
struct TOrderStatistics {
    Extended Circulation = 0;
    std::vector<TL2ParaItem> Items;

    // Whether the ratios to the circulation can be formed.
    bool HasRatios() const { return Circulation != 0 && !Items.empty(); }
};

enum class TLineLength { Bars, Items };

// The order statistics, values sized to lineCount lines of the bar or the
// item count first; nothing when the security has no level-2 history.
std::optional<TOrderStatistics> SizedOrderStatistics(const TTechCalcInput& input, TTechValue& values,
                                                     std::size_t lineCount, TLineLength length)
{
    const auto history = TLevel2History::Find(input);
    if (!history)
        return std::nullopt;
    TOrderStatistics statistics{history->Circulation(), history->OrderStatistics()};
    SizeTechValue(values, lineCount, length == TLineLength::Bars ? input.Bars.size() : statistics.Items.size());
    return statistics;
}

// BIG(i) / CIRC of every item.
std::vector<float> BalanceRatios(const TOrderStatistics& statistics)
{
    std::vector<float> line(statistics.Items.size());
    FillPerItem(line, statistics.Items, [circulation = statistics.Circulation](const TL2ParaItem& item) {
        return BigOrderBalance(item) / circulation;
    });
    return line;
}

// Items 1 to count of the indicator's entry.
template <std::size_t count>
std::array<std::int32_t, count> Level2Periods(const TTechCalcInput& input, const QString& name)
{
    std::array<std::int32_t, count> periods{};
    for (std::size_t k = 0; k < count; ++k)
        periods[k] = input.ParamItem(name, k + 1);
    return periods;
}

// Lines 1, 2, ... become the averages of line 0 over the periods.
template <std::size_t count>
void AverageLines(TTechValue& values, const std::array<std::int32_t, count>& periods)
{
    for (std::size_t k = 0; k < count; ++k)
        values[k + 1] = FloatSumAverage(values[0], periods[k]);
}

using TOrderField = float TL2ParaItem::*;

// (big + large) / CIRC of every item.
void CalcOrderRatio(const TTechCalcInput& input, TTechValue& values, TLineLength length, TOrderField big,
                    TOrderField large)
{
    const auto statistics = SizedOrderStatistics(input, values, 1, length);
    if (!statistics || !statistics->HasRatios())
        return;
    FillPerItem(values[0], statistics->Items, [&](const TL2ParaItem& item) {
        return (Extended(item.*big) + item.*large) / statistics->Circulation;
    });
}

void CalcBigBuy(const TTechCalcInput& input, TTechValue& values)
{
    CalcOrderRatio(input, values, TLineLength::Bars, &TL2ParaItem::BuyBigOrder, &TL2ParaItem::BuyLargeOrder);
}

void CalcBigSell(const TTechCalcInput& input, TTechValue& values)
{
    CalcOrderRatio(input, values, TLineLength::Items, &TL2ParaItem::SelBigOrder, &TL2ParaItem::SelLargeOrder);
}

// Four lines of the item count: line 0 the items' BIG / CIRC, lines 1 to
// count its averages over items 1 to count of the entry. False when the
// ratios were not formed.
template <std::size_t count>
bool CalcBalanceAverages(const TTechCalcInput& input, TTechValue& values, const QString& name)
{
    const auto statistics = SizedOrderStatistics(input, values, 4, TLineLength::Items);
    if (!statistics)
        return false;
    const auto periods = Level2Periods<count>(input, name);
    if (!statistics->HasRatios())
        return false;
    values[0] = BalanceRatios(*statistics);
    AverageLines(values, periods);
    return true;
}

void CalcBigOrderEnergy(const TTechCalcInput& input, TTechValue& values)
{
    CalcBalanceAverages<3>(input, values, QStringLiteral("大单动能"));
}

void CalcBigOrderTotal(const TTechCalcInput& input, TTechValue& values)
{
    if (!CalcBalanceAverages<2>(input, values, QStringLiteral("累计大单")))
        return;
    // Line 3 has no values to sum and stays zero.
    SumBackwardWindows(values[0], 2, 1);
    SumBackwardWindows(values[1], 3, 2);
    SumBackwardWindows(values[2], 5, 4);
}

void CalcDayIncrement(const TTechCalcInput& input, TTechValue& values)
{
    const auto history = TLevel2History::Find(input);
    if (!history)
        return;
    const std::vector<TBigOrderEnergyItem> items = history->DayIncrements();
    SizeTechValue(values, 1, input.Bars.size());
    FillPerItem(values[0], items, [](const TBigOrderEnergyItem& item) { return item.DayOfInc; });
}

// The sum of all eight order fields of every item, kept as a float.
float OrderTotal(const std::vector<TL2ParaItem>& items)
{
    float total = 0;
    for (const TL2ParaItem& item : items)
        total = static_cast<float>(Extended(total) + item.BuyMinOrder + item.SelMinOrder + item.BuyMidOrder +
                                   item.SelMidOrder + item.BuyBigOrder + item.SelBigOrder + item.BuyLargeOrder +
                                   item.SelLargeOrder);
    return total;
}

void CalcBigOrderShare(const TTechCalcInput& input, TTechValue& values)
{
    const auto statistics = SizedOrderStatistics(input, values, 4, TLineLength::Bars);
    if (!statistics)
        return;
    const auto periods = Level2Periods<3>(input, QStringLiteral("大单占比"));
    if (!statistics->HasRatios())
        return;
    const Extended total = OrderTotal(statistics->Items);
    FillPerItem(values[0], statistics->Items, [circulation = statistics->Circulation, total](const TL2ParaItem& item) {
        if (item.DealCount <= 0.0001L || circulation <= 0.0001L)
            return Extended(0);
        const Extended buy = Extended(item.BuyBigOrder) + item.BuyLargeOrder + item.BuyMidOrder + item.BuyMinOrder;
        const Extended sell = Extended(item.SelBigOrder) + item.SelLargeOrder + item.SelMidOrder + item.SelMinOrder;
        return (buy - sell) * total / (circulation * item.DealCount);
    });
    AverageLines(values, periods);
}

void CalcBigOrderBalance(const TTechCalcInput& input, TTechValue& values)
{
    const auto statistics = SizedOrderStatistics(input, values, 1, TLineLength::Items);
    if (statistics)
        FillPerItem(values[0], statistics->Items, [](const TL2ParaItem& item) { return BigOrderBalance(item); });
}

}  // namespace

void RegisterLevel2Indicators(TTechDispatchTable& routines)
{
    routines.Register(QStringLiteral("大单买入"), CalcBigBuy);
    routines.Register(QStringLiteral("大单卖出"), CalcBigSell);
    routines.Register(QStringLiteral("大单动能"), CalcBigOrderEnergy);
    routines.Register(QStringLiteral("累计大单"), CalcBigOrderTotal);
    routines.Register(QStringLiteral("当日增量"), CalcDayIncrement);
    routines.Register(QStringLiteral("大单占比"), CalcBigOrderShare);
    routines.Register(QStringLiteral("大单量差"), CalcBigOrderBalance);
    RegisterLevel2DDEIndicators(routines);
}

}  // namespace GraphKit
