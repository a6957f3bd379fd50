// The K-line chart's security and its history series.
#include "IntradayChartL2/states/KLineControl.h"

#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/states/StateRequests.h"
#include "IntradayChartL2/states/StateWindow.h"
#include "IntradayChartL2/states/TechControl.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techengine/TechCalcEngine.h"
#include "GraphKit/techparam/ChartParamSet.h"
#include "GraphKit/types/StaticData.h"
#include "QuoteStore/history/HisData2.h"
#include "QuoteStore/quotes/BaseData.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"

#include <optional>

namespace IntradayChartL2 {

namespace {

// The series of the period; nothing for a period outside day to 60 minutes.
std::optional<THisData> SeriesOf(const QuoteStore::IHisData2Ptr& history, THistoryPeriod period)
{
    if (!history)
        return std::nullopt;
    // Day, week and month bars each have their own series, while the minute periods share one
    // minute series, because the history was already fetched for its period in HistoriesOf.
    switch (period) {
    case THistoryPeriod::Day:
        return history->GetDayHisData();
    case THistoryPeriod::Week:
        return history->GetWeekHisData();
    case THistoryPeriod::Month:
        return history->GetMonthHisData();
    default:
        // The range test counts on Min5 to Min60 being consecutive enumerators, both ends
        // included; a period added between them would also be read from the minute series.
        if (period >= THistoryPeriod::Min5 && period <= THistoryPeriod::Min60)
            return history->GetMinHisData();
        return std::nullopt;
    }
}

// Either pointer may be null, for example when the slot holds no stock; SeriesOf then yields
// nothing and UpdateData leaves that series of the chart alone.
struct TSlotHistories {
    QuoteStore::IHisData2Ptr Own;
    QuoteStore::IHisData2Ptr Index;
};

// An index chart shows its own index in both series; a stock chart compares
// its bars with its market's index.
TSlotHistories HistoriesOf(const GraphKit::TStaticData& slot, bool isIndex, THistoryPeriod period)
{
    const auto index = slot.GetPIndexData();
    QuoteStore::IHisData2Ptr indexHistory = index ? index->GetHistoryData(period) : nullptr;
    if (isIndex)
        return {indexHistory, indexHistory};
    const auto stock = slot.GetStockData();
    return {stock ? stock->GetHistoryData(period) : nullptr, std::move(indexHistory)};
}

// Puts the slot's code and market flags on the chart. RequestData takes its code from the chart,
// so it has to run after this.
void LoadSecurity(ZorControl::TKLineVcl& chart, const GraphKit::TMinuteGraphDM& module, int slot, bool level2,
                  const GraphKit::ITechParamSource& params)
{
    chart.Data.MarkType = module.GetMarkType(slot);
    chart.SetCodeNum(module.GetCodeNum(slot));
    chart.CodeName = module.GetCodeName(slot);
    chart.Data.IsIndex = module.GetIsIndex(slot);
    chart.ISBStock = module.GetISBStock(slot);
    chart.IsHIndexCode = module.GetIsHIndexCode(slot);
    chart.IsAHCode = module.GetIsAHCode(slot);
    chart.IsAStock = module.GetISAStock(slot);
    chart.IsSHCode = module.GetIsSHCode(slot);
    chart.IsDrawLeaf = true;
    // Without the level-2 flag the chart keeps the IsLevle2 it had, and RequestData goes on
    // choosing its subscriptions by that value.
    if (level2)
        chart.IsLevle2 = module.GetIsLevle2(slot);
    chart.Circulation = module.GetCirculation(slot);
    chart.DrawMine = true;
    chart.Data.RecDate = GraphKit::TMinuteGraphDM::GetRecDate();
    chart.Data.SetTechParamName(GraphKit::ChartParamSet(params.GetParamSet()));
}

void ShowSecurityKind(GraphKit::TCompositeTabs& tabs, const GraphKit::TMinuteGraphDM& module, int slot)
{
    tabs.SetIsIndex(module.GetIsIndex(slot));
    tabs.IsHCode = module.GetIsHCode(slot);
    tabs.IsAHCode = module.GetIsAHCode(slot);
    tabs.IsSZ = module.GetIsSZ(slot);
    tabs.IsSH = module.GetIsSH(slot);
    tabs.update();
}

}  // namespace

void TKLineControl::InitData()
{
    // Only an unbound state takes KLineOne, so a chart set through Bind survives; the slot below
    // then follows from that chart's name.
    if (!chart_)
        chart_ = context_.Parts.KLineOne;
    const GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM();
    if (!module)
        return;
    const int slot = Slot();
    ZorControl::TKLineVcl& chart = Chart();
    // The indicator pane is left to the single-chart layout: with MultKLine set it is not cleared,
    // initialised or updated from here.
    if (!centre_.MultKLine)
        context_.Parts.TechVcl1->ClearData();
    LoadSecurity(chart, *module, slot, context_.Window.L2RefreshFlag(), context_.TechParamStore());
    TQuanData quan;
    module->GetQuan(slot, quan);
    chart.Data.SetQuan(quan);
    chart.ShowDataSpan = true;
    // A record date of 0 stops after the chart is loaded: the indicator state is not initialised,
    // and the tabs and the bottom grid stay as they were.
    if (chart.Data.RecDate == 0)
        return;

    if (!centre_.MultKLine)
        centre_.GetTechControlState()->InitData();
    ShowSecurityKind(*context_.Parts.FCompositeTabs, *module, slot);
    if (!context_.Requests.SameCodePageSwitch())
        context_.Parts.FStringgridL2Bot->ClearData();
    context_.Window.SetAccuracyThree();
}

void TKLineControl::UpdateData()
{
    const GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM();
    if (!module)
        return;
    const int slot = Slot();
    ZorControl::TKLineVcl& chart = Chart();
    chart.Data.IsIndex = module->GetIsIndex(slot);
    const auto period = THistoryPeriod(chart.Data.GetPeriod());
    const TSlotHistories histories = HistoriesOf(*module->GetStaticData(slot), chart.Data.IsIndex, period);
    // A stock also gets its day series whatever the period, set before the period's bars; on a day
    // chart both calls deliver the same series.
    if (histories.Own && !chart.Data.IsIndex)
        chart.Data.SetDayHisData(histories.Own->GetDayHisData());
    if (std::optional<THisData> bars = SeriesOf(histories.Own, period))
        chart.SetHisData(*bars);
    // For an index this is the same history as above, so a weekly index chart receives its weekly
    // bars twice, as bars and as comparison.
    if (std::optional<THisData> bars = SeriesOf(histories.Index, period))
        chart.Data.SetIndexHisData(*bars);
    if (!centre_.MultKLine)
        centre_.GetTechControlState()->UpdateData();
}

}  // namespace IntradayChartL2
