// The chart window as its price panels see it, and the keys that switch them.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/window/Level2Panes.h"
#include "IntradayChartL2/window/CodeChange.h"
#include "IntradayChartL2/window/PanelEvents.h"
#include "IntradayChartL2/window/PricePanels.h"
#include "IntradayChartL2/shortline/ShortLineOptions.h"
#include "IntradayChartL2/shortline/ShortLineRole.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/intraday/GraphMinuteBase.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"

#include "ZorControl/quote/panel/L1Vcl.h"

namespace IntradayChartL2 {

void TIntradayChartL2WL::CheckScrollBar()
{
    parts_.FSGridRelationBid->CheckLayout();
}

void TIntradayChartL2WL::RTabIndexChange()
{
    level2Panes_->RTabIndexChange();
}

int TIntradayChartL2WL::FPriorRightTab() const
{
    return level2Panes_->FPriorRightTab();
}

void TIntradayChartL2WL::ReflushRight()
{
    level2Panes_->ReflushRight();
}

// A hidden panel comes back through the charts' dock buttons; a shown one
// switches between level-1 and level-2 quotes, and the level-2 displays are
// marked "not available" for a code without first-level big orders.
void TIntradayChartL2WL::AltL1L2()
{
    ZorControl::TL1Vcl* panel = panels_->GetCurPricePanel();
    if (panel->width() == 0) {
        panels_->FOnGraphDockBtnL1L2Click();
    } else {
        if (panel == parts_.L1VclLOne)
            panels_->FOnChangeToL2Click();
        else
            panels_->FOnChangeToL1Click();
        if (const auto codes = ZorPlugInterface::CodeNumServices.get())
            codeChange_->ApplyLowerGridMarket(codes->GetMarketType(panel->GetCodeNum()));
        parts_.L2Vcl1->SetNA(!parts_.FStringgridL2Bot->GetNumOneHugeActive());
        parts_.MinuteVcl1->SetTechNA(parts_.L2Vcl1->GetNA());
        parts_.TechVcl1->SetTechNA(parts_.L2Vcl1->GetNA());
    }
    panels_->FOnUpdatePricePanel();
    CheckScrollBar();
}

// Folds the price panel in use; a folded one comes back as the dock button does.
void TIntradayChartL2WL::AltRight()
{
    ZorControl::TL1Vcl* panel = panels_->GetCurPricePanel();
    if (panel->width() == 0)
        panels_->FOnGraphDockBtnL1L2Click();
    else if (panel == parts_.L1VclLOne)
        panels_->FOnHideL1Click();
    else
        panels_->FOnHideL2Click();
    CheckScrollBar();
}

// The price decimals of the current security on its panels and charts; the
// second panel and K-line chart follow the second security in the two-chart
// layout, the level-2 panel's small intraday graph its own code.
void TIntradayChartL2WL::SetAccuracyThree()
{
    const int decimals = accuracy_.getValue(dataModule_->GetCodeNum(0));
    const int second = IsMultKLine() ? accuracy_.getValue(dataModule_->GetCodeNum(1)) : decimals;
    for (ZorControl::TL1Vcl* panel : {parts_.L1VclLOne, parts_.L2Vcl1})
        panel->SetAccuracyThree(decimals == 3);
    parts_.L1VclLTwo->SetAccuracyThree(second == 3);
    parts_.MinuteVcl1->Accuracy = decimals;
    parts_.KLineOne->Accuracy = decimals;
    parts_.KLineTwo->Accuracy = second;
    if (GraphKit::TGraphMinuteBase* graph = parts_.FL2MiniGraph)
        graph->PriceDigits = accuracy_.getValue(graph->GetCodeNum());
}

bool TIntradayChartL2WL::ShowShortLineOptions() { return TfmShortLineOpt::ShowX(); }

void TIntradayChartL2WL::SendShortLineCommand(bool subscribe)
{
    if (HQ_SHORTRVL2DownDataRole)
        HQ_SHORTRVL2DownDataRole->SendCommand(subscribe);
}

}  // namespace IntradayChartL2
