#pragma once

// One level-2 stock in a published level-2 module, its level-2 day history
// made for the bars of a run: on each bar's date an order-statistics, a DDE
// and a day-increment record and a main-force and a disperse holding, drawn
// from the bar's volume; and the ICI and linkage value sets published for the
// same bars, as the level-2 chart window publishes them. The level-2
// indicators then compute whole lines over the bars.
#include "L2FullModule.h"

#include "GraphKit/techengine/Level2Globals.h"

#include "L2QuoteStore/history/L2HisData2.h"

#include "sharedtypes/Structure.h"

#include <cstdint>
#include <random>

namespace l2bench {

class Level2Security {
public:
    static constexpr int codeNum = 600000;  // a Shanghai A share
    static constexpr float circulation = 1e9F;  // shares

    explicit Level2Security(const THisData& bars)
    {
        module_.store->AddSecurity(StockMarketType(codeNum), codeNum, CodeText(codeNum), QStringLiteral("证券"),
                                   10.0F, 0, circulation);
        HoldHistory(*L2QuoteStore::FindL2Stock(*module_.store, codeNum)->L2HisData(), bars);
        PublishValueSets(bars.size());
    }
    ~Level2Security()
    {
        GraphKit::GICITechValues.clear();
        GraphKit::GWWLDTechValues.clear();
    }
    Level2Security(const Level2Security&) = delete;
    Level2Security& operator=(const Level2Security&) = delete;

private:
    // Buy and sell orders of the four sizes, each a share of the volume.
    template <typename Item>
    void SplitVolume(Item& item, float volume)
    {
        std::uniform_real_distribution<float> share(0.05F, 0.2F);
        for (float Item::*field : {&Item::BuyMinOrder, &Item::SelMinOrder, &Item::BuyMidOrder, &Item::SelMidOrder,
                                   &Item::BuyBigOrder, &Item::SelBigOrder, &Item::BuyLargeOrder,
                                   &Item::SelLargeOrder})
            item.*field = volume * share(random_);
    }

    void HoldHistory(L2QuoteStore::TL2HisData2& history, const THisData& bars)
    {
        std::uniform_real_distribution<float> deals(1000.0F, 20000.0F);
        std::uniform_real_distribution<float> increment(-0.05F, 0.05F);
        std::uniform_real_distribution<float> holding(10.0F, 60.0F);
        TL2ParaItems statistics(bars.size());
        TL2DDEItems dde(bars.size());
        TBigOrderEnergyList increments(bars.size());
        TStockMainHoldItems mainHold(bars.size());
        TStockMainHoldItems disperseHold(bars.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const auto date = static_cast<std::int32_t>(bars[i].Date);
            const float volume = bars[i].Volume;
            statistics[i].Date = dde[i].Date = date;
            SplitVolume(statistics[i], volume);
            statistics[i].DealCount = deals(random_);
            SplitVolume(dde[i], volume);
            dde[i].BuyCount = deals(random_);
            dde[i].SellCount = deals(random_);
            increments[i] = {date, volume * increment(random_)};
            mainHold[i] = {date, holding(random_)};
            disperseHold[i] = {date, holding(random_)};
        }
        constexpr THistoryPeriod day = THistoryPeriod::Day;
        history.SetL2HisData(day, std::move(statistics));
        history.SetL2DDEData(day, std::move(dde));
        history.SetL2DayIncData(day, std::move(increments));
        history.SetL2MainHoldItems(day, std::move(mainHold));
        history.SetL2DispHoldItems(day, std::move(disperseHold));
        // The first read of each kind looks for its file; done here, not in the timed runs.
        history.GetL2HisData(day);
        history.GetL2DDEData(day);
        history.GetL2DayIncData(day);
        history.GetL2MainHoldItems(day);
        history.GetL2DispHoldItems(day);
    }

    // ICI: one line of month values; linkage: two lines of coefficients.
    void PublishValueSets(std::size_t barCount)
    {
        std::uniform_real_distribution<float> ici(1000.0F, 9000.0F);
        std::uniform_real_distribution<float> coefficient(-1.0F, 1.0F);
        GraphKit::GICITechValues.assign(1, std::vector<float>(barCount));
        for (float& value : GraphKit::GICITechValues[0])
            value = ici(random_);
        GraphKit::GWWLDTechValues.assign(2, std::vector<float>(barCount));
        for (std::vector<float>& line : GraphKit::GWWLDTechValues)
            for (float& value : line)
                value = coefficient(random_);
    }

    PublishedLevel2Module module_;
    std::mt19937 random_{11};
};

}  // namespace l2bench
