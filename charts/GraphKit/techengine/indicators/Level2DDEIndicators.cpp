// The DDE lines, the holding lines and the value sets the level-2 chart
// window publishes. Without a level-2 history the DDE and holding routines
// fail; without a circulating share count the DDE routines leave the values
// as they are.
#include "GraphKit/techengine/indicators/detail/Level2History.h"

#include "GraphKit/techengine/Level2Globals.h"
#include "GraphKit/techengine/indicators/detail/IndicatorSteps.h"
#include "GraphKit/techengine/TechValueFields.h"
#include "GraphKit/types/ChartGlobals.h"

#include <cstdint>
#include <vector>

namespace GraphKit {

namespace {

using TDDERatio = Extended (*)(const TL2DDEItem& item, Extended circulation);

// Line 0 holds the ratio of each bar with DDE data, line 1 its 60-period line
// and lines 2 and 3 that line's 5- and 10-period averages. firstDate, when
// given, receives the date of the first bar's record.
void CalcDDELines(const TTechCalcInput& input, TTechValue& values, TDDERatio ratio, std::int32_t* firstDate)
{
    const TLevel2History history = TLevel2History::Require(input);
    const std::vector<TL2DDEItem> items = history.DDE();
    const Extended circulation = history.Circulation();
    if (circulation == 0 || items.empty())
        return;
    if (firstDate)
        *firstDate = items.front().Date;
    SizeTechValue(values, 4, items.size());
    for (std::size_t i = items.size(); i-- > 0;) {
        if (items[i].Date > 0)
            values[0][i] = static_cast<float>(ratio(items[i], circulation));
    }
    values[1] = CalcSeededEMA(values[0], 60, true);
    values[2] = CalcMA(values[1], 5);
    values[3] = CalcMA(values[1], 10);
}

void CalcDDX(const TTechCalcInput& input, TTechValue& values)
{
    CalcDDELines(input, values, [](const TL2DDEItem& item, Extended circulation) {
        return BigOrderBalance(item) / circulation;
    }, nullptr);
}

void CalcDDY(const TTechCalcInput& input, TTechValue& values)
{
    CalcDDELines(input, values, [](const TL2DDEItem& item, Extended circulation) {
        return (Extended(item.SellCount) - item.BuyCount) * 100 / circulation;
    }, &GFirstDDYIdx);
}

// Writes d / s on bar i in its two scalings, 0 for a count sum below 0.000001.
void SetDealRatio(TTechValue& values, std::size_t i, double d, double s)
{
    const bool none = s < 0.000001;
    values[0][i] = none ? 0.0F : static_cast<float>(Extended(d) / s * 200);
    values[1][i] = none ? 0.0F : static_cast<float>(Extended(d) / s * 170);
}

// From the last bar down: the difference of the sell and buy deal counts over
// their sum. After each bar the running day's counts replace the held ones
// (and, when they are non-zero, the newest bar's values), so a bar without
// DDE data takes their ratio.
void CalcDDZ(const TTechCalcInput& input, TTechValue& values)
{
    const TLevel2History history = TLevel2History::Require(input);
    const std::vector<TL2DDEItem> items = history.DDE();
    if (history.Circulation() == 0 || items.empty())
        return;
    GFirstDDZIdx = items.front().Date;
    SizeTechValue(values, 2, items.size());
    double d = 0;
    double s = 0;
    for (std::size_t i = items.size(); i-- > 0;) {
        if (items[i].Date > 0) {
            d = static_cast<double>(Extended(items[i].SellCount) - items[i].BuyCount);
            s = static_cast<double>(Extended(items[i].SellCount) + items[i].BuyCount);
        }
        SetDealRatio(values, i, d, s);
        d = static_cast<double>(GBillDealCountSel) - GBillDealCountBuy;
        s = static_cast<double>(GBillDealCountSel) + GBillDealCountBuy;
        if (s != 0)
            SetDealRatio(values, items.size() - 1, d, s);
    }
}

using THoldItems = std::shared_ptr<const std::vector<TStockMainHoldItem>> (TLevel2History::*)() const;

// The holding of each bar's date, 0 on the others; an empty line without items.
void CalcHolding(const TTechCalcInput& input, TTechValue& values, THoldItems holdItems)
{
    const TLevel2History history = TLevel2History::Require(input);
    const auto items = (history.*holdItems)();
    SizeTechValue(values, 1, input.Bars.size());
    TSingleDynArray line;
    MapByDate(input.Bars, *items, line);
    values[0] = std::move(line);
}

void CalcMainHold(const TTechCalcInput& input, TTechValue& values)
{
    CalcHolding(input, values, &TLevel2History::MainHold);
}

void CalcDisperseHold(const TTechCalcInput& input, TTechValue& values)
{
    CalcHolding(input, values, &TLevel2History::DisperseHold);
}

// A copy: the publisher may change its set while the caller holds the values.
void CalcICI(const TTechCalcInput&, TTechValue& values) { values = GICITechValues; }
void CalcLinkage(const TTechCalcInput&, TTechValue& values) { values = GWWLDTechValues; }

}  // namespace

void RegisterLevel2DDEIndicators(TTechDispatchTable& routines)
{
    routines.Register(QStringLiteral("DDX"), CalcDDX);
    routines.Register(QStringLiteral("DDY"), CalcDDY);
    routines.Register(QStringLiteral("DDZ"), CalcDDZ);
    routines.Register(QStringLiteral("主力持仓"), CalcMainHold);
    routines.Register(QStringLiteral("散户线"), CalcDisperseHold);
    routines.Register(QStringLiteral("ICI"), CalcICI);
    routines.Register(QStringLiteral("联动系数"), CalcLinkage);
}

}  // namespace GraphKit
