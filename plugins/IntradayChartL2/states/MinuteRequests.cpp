// The intraday page's requests and subscriptions.
#include "IntradayChartL2/states/MinuteControl.h"

#include "IntradayChartL2/states/StateRequests.h"
#include "IntradayChartL2/states/StateWindow.h"
#include "IntradayChartL2/control/RequestTerms.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/detail/Shown.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace IntradayChartL2 {

namespace {

// Gives -1 when the code service is absent, a value that lies in none of the market ranges tested
// by SubscriptionKey.
int MarketTypeOf(int codeNum)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetMarketType(codeNum) : -1;
}

}  // namespace

int TMinuteControl::L2VclRowCount() const
{
    return context_.Parts.L2Vcl1->GetRowCount();
}

// Sends what the page needs for the chart's security, in the order level 2, quote, minutes, ticks
// and side panels. Several requests are left out when SameCodePageSwitch reports that the page
// changed but the security did not; the minute requests are sent in both cases.
void TMinuteControl::RequestData()
{
    IStateRequests& requests = context_.Requests;
    const ZorControl::TMinuteVcl& chart = Chart();
    const int rightTab = context_.Window.FPriorRightTab();
    const int bottomTab = context_.Window.FPriorBotTab();
    const bool sameCode = requests.SameCodePageSwitch();
    const int address = centre_.PageAddressNo;
    const QString codeText = chart.GetCodeNum();
    const int codeNum = codeText.toInt();
    const GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM();

    requests.SetChartCode(codeNum);
    if (chart.IsL2) {
        if (!sameCode) {
            requests.SendL2NowData(address, codeText, OwnMarket);
            requests.SendL2NowDataEx(address, codeText, OwnMarket, bottomTab, rightTab, L2VclRowCount());
        }
        // The timer handler is called directly, so the statistics tab does not wait for the next
        // tick. This happens on a same-code switch too.
        if (rightTab == OrderStatisticsTab)
            context_.Window.tmrCKOREDERSTATL2Timer();
        if (chart.MarketType < 3 || chart.MarketType == 8)
            requests.SendSZPreName(address, MarketCode(codeNum, chart.MarketType));
        if (module && (module->GetISAStock(0) || module->GetISBStock(0)) && !sameCode)
            requests.SendZjFlowsNowRealData(address, codeNum, OwnMarket);
    } else {
        // A chart without level 2 drops its level 2 commands instead of sending new ones.
        requests.DeleteL2ReCommandList(address, chart.MarketType, sameCode);
    }

    if (chart.IsIndex)
        RegIndexStockData(codeNum);
    else
        RegMinuteStockData(codeNum);

    // AH codes have their own minute and tick requests, and do not reach the call auction request
    // in the other branch.
    if (chart.IsAHCode) {
        requests.SendAHMinuteData(codeNum, OwnMarket);
        if (rightTab == TicksTab)
            requests.SendAHStockDealExData(codeNum, OwnMarket);
    } else {
        requests.SendMinuteData(codeNum, OwnMarket);
        // A level 1 chart asks for ticks whichever tab is open; a level 2 chart asks just when the
        // ticks tab is in front.
        if (!sameCode && (!chart.IsL2 || rightTab == TicksTab)) {
            // The number of deals to request is the row count of the panel on screen: L2Vcl1 if
            // shown, otherwise L1VclLOne.
            const ZorControl::TL1Vcl* panel =
                IsShown(context_.Parts.L2Vcl1) ? context_.Parts.L2Vcl1 : context_.Parts.L1VclLOne;
            requests.SendStockDealExData(codeNum, panel->GetRowCount(), OwnMarket);
        }
        if (chart.GetTabIndex() == ZorControl::mtGatherCompetePrice)
            requests.SendJHJJData(codeNum, OwnMarket);
    }

    if (module && module->GetIsLevle2(0)) {
        // The call with false goes out for a level 2 security whatever the tab; the call with true
        // is added when the short line tab is open.
        context_.Window.SendShortLineCommand(false);
        if (rightTab == ShortLineTab)
            context_.Window.SendShortLineCommand(true);
    }
    if (!sameCode)
        requests.SendRedGreen(codeText, OwnMarket);
}

void TMinuteControl::RegMinuteStockData(int codeNum)
{
    const int marketType = MarketTypeOf(codeNum);
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    // False when the code service is missing, which also protects the two codes-> calls below, as
    // they are reached only if isAH is true.
    const bool isAH = codes && codes->IsAHCode(codeNum);
    const QString key = SubscriptionKey(codeNum, marketType, isAH);
    const int address = centre_.PageAddressNo;
    if (isAH && codes->IsSHAH(codeNum))
        return context_.Requests.SendAHNowData(address, key, OwnMarket, false);
    if (isAH && codes->IsSZAH(codeNum))
        return context_.Requests.SendSZAHNowData(address, key, OwnMarket, false);
    // An AH code that is neither SHAH nor SZAH also ends here. The same-code test applies to this
    // request alone: the two AH requests above are repeated on a page switch.
    if (!key.isEmpty() && !context_.Requests.SameCodePageSwitch())
        context_.Requests.SendNowData(address, key, OwnMarket, false);
}

// Unlike RegMinuteStockData, this subscribes again on a same-code page switch.
void TMinuteControl::RegIndexStockData(int codeNum)
{
    const QString key = SubscriptionKey(codeNum, MarketTypeOf(codeNum), false);
    if (!key.isEmpty())
        context_.Requests.SendNowData(centre_.PageAddressNo, key, OwnMarket, false);
}

// Asks for minutes overlay by overlay, but gathers the codes into one list so that their quotes
// need a single request.
void TMinuteControl::ReqMultStock()
{
    const ZorControl::TMinuteVcl& chart = Chart();
    QString codes;
    // MaxMultStock is itself a valid slot, hence the <=; MinuteSlotCount guards the end of the
    // slots. Empty slots may lie between used ones, so the loop skips them and goes on.
    for (int slot = 0; slot <= chart.MaxMultStock && slot < ZorControl::MinuteSlotCount; ++slot) {
        const QString code = chart.GetMultStock(slot);
        if (code.isEmpty())
            continue;
        const int codeNum = code.toInt();
        codes += QLatin1Char(',') + MarketCode(codeNum, MarketTypeOf(codeNum));
        context_.Requests.SendMinuteData(codeNum, OwnMarket);
    }
    // Each code was added with a comma in front, so overlays A and B gave ",A,B" and this leaves
    // "A,B". With no overlays the string is empty, the call does nothing, and no quote request is
    // sent.
    codes.remove(0, 1);
    if (!codes.isEmpty())
        context_.Requests.SendNowData(centre_.PageAddressNo, codes, OwnMarket, false);
}

void TMinuteControl::RequestL2NowDataEx()
{
    if (!Chart().IsL2)
        return;
    const GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM();
    // Takes the code from slot 0 of the data module, where RequestData reads it from the chart,
    // and falls back to 0 without a module. There is no same-code test here, so a call on a level
    // 2 chart sends the request.
    const QString code = QString::number(module ? module->GetCodeNum(0) : 0);
    context_.Requests.SendL2NowDataEx(centre_.PageAddressNo, code, OwnMarket, context_.Window.FPriorBotTab(),
                                      context_.Window.FPriorRightTab(), L2VclRowCount());
}

void TMinuteControl::UnsubscribeCommand(const QString& name)
{
    context_.Requests.DeleteCommand(centre_.PageAddressNo, name);
}

}  // namespace IntradayChartL2
