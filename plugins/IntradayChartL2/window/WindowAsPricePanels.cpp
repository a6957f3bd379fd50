// The chart window as its price panels see it, and the keys that switch them.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/window/PanelEvents.h"
#include "IntradayChartL2/window/PricePanels.h"

#include "GraphKit/listgrids/SGridRelationBid.h"

#include "ZorControl/quote/panel/L1Vcl.h"

namespace IntradayChartL2 {

void TIntradayChartL2WL::CheckScrollBar()
{
    parts_.FSGridRelationBid->update();
}

// The level-2 panel's streams follow its new tab.
void TIntradayChartL2WL::RTabIndexChange()
{
    RequestL2NowDataEx();
}

void TIntradayChartL2WL::ReflushRight()
{
    GetRightControlState().UpdateData(1, false);
}

// A hidden panel comes back through the charts' dock buttons; a shown one
// switches between level-1 and level-2 quotes.
void TIntradayChartL2WL::AltL1L2()
{
    ZorControl::TL1Vcl* panel = panels_->GetCurPricePanel();
    if (panel->width() == 0)
        panels_->FOnGraphDockBtnL1L2Click();
    else if (panel == parts_.L1VclLOne)
        panels_->FOnChangeToL2Click();
    else
        panels_->FOnChangeToL1Click();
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

// The short-line options dialog and the short-line role are not carried yet.
bool TIntradayChartL2WL::ShowShortLineOptions() { return false; }
void TIntradayChartL2WL::SendShortLineCommand(bool) {}

}  // namespace IntradayChartL2
