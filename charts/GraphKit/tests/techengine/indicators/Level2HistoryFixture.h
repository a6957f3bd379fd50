#pragma once

// A level-2 data centre whose stocks carry the level-2 records a test gives
// them, and an engine of the default table holding day bars of one of them.

#include "IndicatorFixture.h"
#include "DataCentreFixture.h"

#include <vector>

namespace GraphKit::testing {

// Day bars dated as given, closing at 10.
inline THisData DayBars(std::initializer_list<std::uint32_t> dates)
{
    THisData bars;
    for (const std::uint32_t date : dates)
        bars.push_back({date, 10, 10, 10, 10, 0, 0});
    return bars;
}

// count consecutive day numbers from 20240101 (calendar gaps do not matter here).
inline THisData ConsecutiveDayBars(std::size_t count)
{
    THisData bars;
    for (std::uint32_t k = 0; k < count; ++k)
        bars.push_back({20240101 + k, 10, 10, 10, 10, 0, 0});
    return bars;
}

// Order statistics with the big and large orders as given, the other fields 0.
inline TL2ParaItem ParaItem(std::int32_t date, float bigBuy, float largeBuy = 0, float bigSell = 0, float largeSell = 0)
{
    TL2ParaItem item;
    item.Date = date;
    item.BuyBigOrder = bigBuy;
    item.BuyLargeOrder = largeBuy;
    item.SelBigOrder = bigSell;
    item.SelLargeOrder = largeSell;
    return item;
}

inline TL2DDEItem DDEItem(std::int32_t date, float bigBuy, float buyCount = 0, float sellCount = 0)
{
    TL2DDEItem item;
    item.Date = date;
    item.BuyBigOrder = bigBuy;
    item.BuyCount = buyCount;
    item.SellCount = sellCount;
    return item;
}

class Level2Centre {
public:
    static constexpr float PufaCirculation = 2000;  // as the data centre fixture adds it

    explicit Level2Centre(bool withLevel2 = true) : centre(withLevel2) {}

    // The level-2 history of a stock of the centre.
    L2QuoteStore::TL2HisData2& History(int codeNum = graphkittest::Pufa) const
    {
        return *centre.level2Stock(codeNum)->L2HisData();
    }
    void SetCirculation(float circulation, int codeNum = graphkittest::Pufa) const
    {
        centre.level2Stock(codeNum)->SetCirculation(circulation);
    }

    // Runs the indicator with the given items over day bars of the security
    // (0: the terminal's current code), starting from values.
    TTechValue Calc(const QString& name, const THisData& bars, std::vector<std::int32_t> items = {},
                    std::int32_t codeNum = graphkittest::Pufa, TTechValue values = {}) const
    {
        FixedParams params;
        params.entries[name] = std::move(items);
        TStaticTechCalcEngine engine{DefaultTechDispatchTable()};
        engine.SetTechParam(&params);
        engine.SetPeriod(THistoryPeriod::Day);
        engine.SetData(bars, codeNum);
        engine.Calc(name, values);
        return values;
    }

    graphkittest::DataCentre centre;
};

}  // namespace GraphKit::testing
