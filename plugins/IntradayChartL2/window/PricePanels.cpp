/*
 * Switches the right side of the chart window between the level-1 panel and the level-2 panel with
 * its lower grid. showLevel1 and showLevel2 set visibility, width and FCurPricePanel together, and
 * the callers then have the window lay itself out again through Panel1Resize. The hide handlers
 * work differently: they leave FCurPricePanel alone, so the panel in use is remembered while it
 * has no width.
 */
#include "IntradayChartL2/window/PricePanels.h"

#include "IntradayChartL2/parts/PricePanelWindow.h"
#include "IntradayChartL2/parts/detail/Shown.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorControl/quote/panel/PricePanRela.h"

namespace IntradayChartL2 {

using ZorControl::TL1Vcl;

TPricePanelSwitch::TPricePanelSwitch(TChartParts& parts, GraphKit::TMinuteGraphDM& dm, IPricePanelWindow& window)
    : parts_(parts), dm_(dm), window_(window), FCurPricePanel(parts.L1VclLOne)
{
}

void TPricePanelSwitch::FOnChangeToL1Click()
{
    // Copied before the switch so that the level-1 panel offers the same related codes as the
    // level-2 panel being left.
    parts_.L1VclLOne->PricePanRela->SetRelaList(parts_.L2Vcl1->PricePanRela->GetRelaList());
    // Passing the panel's own flag back leaves its kind of content unchanged.
    showLevel1(parts_.L1VclLOne->GetIsL2());
    setLevel2Flags(false);
    window_.Panel1Resize();
    window_.RequestHQData();
}

void TPricePanelSwitch::FOnChangeToL2Click()
{
    parts_.L1VclLOne->hide();
    // The width is set again because hidePanel may have left it at zero.
    SetPartWidth(parts_.L2Vcl1, TL1Vcl::L2Width);
    parts_.L2Vcl1->show();
    parts_.FStringgridL2Bot->show();
    setLevel2Flags(true);
    FCurPricePanel = parts_.L2Vcl1;
    window_.Panel1Resize();
    window_.RequestHQData();
}

void TPricePanelSwitch::FOnGraphDockBtnL1L2Click()
{
    // A code without level 2 goes to level 1 whatever the dock button offers. The charts' level
    // flags are not touched on this path.
    if (!dm_.GetIsLevle2(0))
        showLevel1(false);
    else if (parts_.KLineOne->DockBtnType.contains(ZorControl::dbtL2))
        showLevel2();
    else
        showLevel1(true);
    window_.CheckScrollBar();
    window_.Panel1Resize();
}

void TPricePanelSwitch::FOnHideL1Click()
{
    hidePanel(parts_.L1VclLOne);
}

void TPricePanelSwitch::FOnHideL2Click()
{
    hidePanel(parts_.L2Vcl1);
}

void TPricePanelSwitch::FOnHideBotClick()
{
    parts_.FStringgridL2Bot->hide();
    checkLowerGridBars();
    window_.Panel1Resize();
    window_.UpdateData();
    parts_.FCompositeTabs->DockClicked = true;
    parts_.FTechIndexTabs->SetDocked(true);
}

void TPricePanelSwitch::FOnUpdatePricePanel()
{
    TL1Vcl* panel = parts_.L2Vcl1;
    if (!window_.IsKLineDisplay() || window_.IsMultKLine() || FCurPricePanel != panel)
        return;
    const int tab = panel->GetTabIndex();
    const bool dealTab = tab == panel->GetDealTabIndex();
    const bool stockTab = tab == panel->GetStockTabIndex();
    // The stock tab needs the minutes each time, the deal tab only while the panel does not want
    // deal data. If both indexes were equal, the deal tab's rule would decide.
    if ((!dealTab && stockTab) || (dealTab && !panel->GetNeedDealData())) {
        bool ok = false;
        const int code = panel->GetCodeNum().toInt(&ok);
        // A code text that is not a number is requested as code 1.
        QuoteStore::QuoteStore5->ReqMinuteData(ok ? code : 1, -1);
    }
}

void TPricePanelSwitch::showLevel1(bool level2Content)
{
    parts_.L2Vcl1->hide();
    SetPartWidth(parts_.L1VclLOne, TL1Vcl::L1Width);
    parts_.FStringgridL2Bot->hide();
    parts_.FStringgridL2Bot->HideScrollBar();
    parts_.L1VclLOne->show();
    parts_.L1VclLOne->SetIsL2(level2Content);
    FCurPricePanel = parts_.L1VclLOne;
}

void TPricePanelSwitch::showLevel2()
{
    parts_.L1VclLOne->hide();
    SetPartWidth(parts_.L2Vcl1, TL1Vcl::L2Width);
    parts_.FStringgridL2Bot->show();
    checkLowerGridBars();
    parts_.L2Vcl1->show();
    FCurPricePanel = parts_.L2Vcl1;
}

void TPricePanelSwitch::setLevel2Flags(bool value)
{
    parts_.MinuteVcl1->IsL2 = value;
    parts_.KLineOne->IsLevle2 = value;
    parts_.KLineTwo->IsLevle2 = value;
}

void TPricePanelSwitch::hidePanel(TL1Vcl* panel)
{
    // The panel is narrowed to nothing, not hidden, and the three charts then show their dock
    // buttons as the way back.
    SetPartWidth(panel, 0);
    window_.Panel1Resize();
    parts_.KLineOne->SetShowDockBtn(true);
    parts_.KLineTwo->SetShowDockBtn(true);
    parts_.MinuteVcl1->SetShowDockBtn(true);
    window_.CheckScrollBar();
}

void TPricePanelSwitch::checkLowerGridBars()
{
    parts_.FStringgridL2Bot->CheckScrollBarVisible(true);
    parts_.FStringgridL2Bot->CheckScrollBarVisible(false);
}

}  // namespace IntradayChartL2
