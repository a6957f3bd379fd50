// The K-line page's requests and subscriptions.
#include "IntradayChartL2/states/KLineControl.h"

#include "IntradayChartL2/states/StateRequests.h"
#include "IntradayChartL2/states/StateWindow.h"
#include "IntradayChartL2/control/RequestTerms.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/detail/Shown.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <algorithm>
#include <array>

namespace IntradayChartL2 {

namespace {

// Code numbers of the two comparison indexes; RequestData asks for the history of one of them
// alongside the chart's own bars.
constexpr int ShanghaiComposite = 1;
constexpr int ShenzhenComponent = 1399001;

bool IsMinutePeriod(THistoryPeriod period)
{
    return period >= THistoryPeriod::Min5 && period <= THistoryPeriod::Min60;
}

}  // namespace

// Takes the code, the period and the level-2 flag from the chart, so InitData has to load the
// chart first. On a same-code page switch the requests guarded by sameCode are skipped, while the
// history is requested again.
void TKLineControl::RequestData()
{
    IStateRequests& requests = context_.Requests;
    IStateWindow& window = context_.Window;
    const ZorControl::TKLineVcl& chart = Chart();
    const int codeNum = chart.GetCodeNum();
    const QString codeText = QString::number(codeNum);
    const auto period = THistoryPeriod(chart.Data.GetPeriod());
    const int rightTab = window.FPriorRightTab();
    const bool sameCode = requests.SameCodePageSwitch();
    const int address = centre_.PageAddressNo;
    const GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM();

    requests.SetChartCode(codeNum);
    requests.SendCloseZjFlowsData(address, 1);
    if (chart.IsLevle2) {
        if (rightTab == OrderStatisticsTab)
            window.tmrCKOREDERSTATL2Timer();
        if (!sameCode) {
            requests.SendL2NowData(address, codeText, OwnMarket);
            requests.SendL2NowDataEx(address, codeText, OwnMarket, window.FPriorBotTab(), rightTab,
                                     context_.Parts.L2Vcl1->GetRowCount());
        }
        // The big-order indicator asks for level-2 data of the chart's period and calls the timer
        // handler directly, even if the order-statistics tab above has already done so.
        if (context_.Parts.TechVcl1 && IsBigOrderIndicator(context_.Parts.TechVcl1->GetTechName())) {
            requests.SendParaL2Data(codeNum, period, OwnMarket, false);
            window.tmrCKOREDERSTATL2Timer();
        }
        if (chart.Data.MarkType < 3 || chart.Data.MarkType == 8)
            requests.SendSZPreName(address, MarketCode(codeNum, chart.Data.MarkType));
        if (module && (module->GetISAStock(0) || module->GetISBStock(0)) && !sameCode)
            requests.SendZjFlowsNowRealData(address, codeNum, OwnMarket);
    } else {
        requests.DeleteL2ReCommandList(address, chart.Data.MarkType, sameCode);
    }

    if (chart.Data.IsIndex)
        RegHisIndexData(codeNum, period);
    else
        RegHisStockData(codeNum, period);
    requests.SendHistoryData(codeNum, period, OwnMarket, false, false);
    // A stock on monthly bars therefore sends three history requests: month and day for itself,
    // month for the index. An index or a daily chart sends two.
    if (!chart.Data.IsIndex && (period == THistoryPeriod::Week || period == THistoryPeriod::Month))
        requests.SendHistoryData(codeNum, THistoryPeriod::Day, OwnMarket, false, false);  // adjusted weeks fold days
    // The comparison index follows the chart's exchange: 1 when IsSHCode is set, 1399001 for
    // anything else.
    requests.SendHistoryData(chart.IsSHCode ? ShanghaiComposite : ShenzhenComponent, period, OwnMarket, false, false);

    if (chart.IsAHCode) {
        if (rightTab == MinutesTab || IsMinutePeriod(period))
            requests.SendAHMinuteData(codeNum, OwnMarket);
        if (rightTab == TicksTab)
            requests.SendAHStockDealExData(codeNum, OwnMarket);
    } else {
        const ZorControl::TL1Vcl* levelOne = context_.Parts.L1VclLOne;
        // The minutes tab or a minute period is enough to need minute data; a chart without level
        // 2 has a third reason, tab 0 of the level-one panel.
        if (rightTab == MinutesTab || IsMinutePeriod(period) || (!chart.IsLevle2 && levelOne->GetTabIndex() == 0))
            requests.SendMinuteData(codeNum, OwnMarket);
        if (!sameCode && (!chart.IsLevle2 || rightTab == TicksTab)) {
            // The row count comes from the panel on screen, the level-2 one if it is shown and
            // otherwise the level-one panel.
            const ZorControl::TL1Vcl* panel = IsShown(context_.Parts.L2Vcl1) ? context_.Parts.L2Vcl1 : levelOne;
            requests.SendStockDealExData(codeNum, panel->GetRowCount(), OwnMarket);
        }
    }

    if (module && module->GetIsLevle2(0)) {
        // False goes out first and true follows only while the short-line tab is open, so the last
        // command sent matches the tab.
        window.SendShortLineCommand(false);
        if (rightTab == ShortLineTab)
            window.SendShortLineCommand(true);
    }
    if (!sameCode)
        requests.SendRedGreen(codeText, OwnMarket);
}

// Without the code service the market type is -1. An empty key sends nothing, but a same-code
// switch does not hold the request back, unlike for a plain stock.
void TKLineControl::RegHisIndexData(int codeNum, THistoryPeriod /*period*/)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    const QString key = MarketCode(codeNum, codes ? codes->GetMarketType(codeNum) : -1);
    if (!key.isEmpty())
        context_.Requests.SendNowData(centre_.PageAddressNo, key, OwnMarket, centre_.MultKLine);
}

void TKLineControl::RegHisStockData(int codeNum, THistoryPeriod /*period*/)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    const int marketType = codes ? codes->GetMarketType(codeNum) : -1;
    const ZorControl::TKLineVcl* main = context_.Parts.KLineOne;
    const QString key = SubscriptionKey(codeNum, marketType, main && main->IsAHCode);
    const int address = centre_.PageAddressNo;
    const bool keep = centre_.MultKLine;
    // This test and the next return after sending, so a code gets at most one of the three
    // requests. Both send without looking at the key or the same-code switch, which only the plain
    // request checks.
    if (codes && (codes->IsSHAH(codeNum) || (main && main->IsHIndexCode)))
        return context_.Requests.SendAHNowData(address, key, OwnMarket, keep);
    if (codes && codes->IsSZAH(codeNum))
        return context_.Requests.SendSZAHNowData(address, key, OwnMarket, keep);
    if (!key.isEmpty() && !context_.Requests.SameCodePageSwitch())
        context_.Requests.SendNowData(address, key, OwnMarket, keep);
}

}  // namespace IntradayChartL2
