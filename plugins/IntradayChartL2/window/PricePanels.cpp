#include "IntradayChartL2/window/PricePanels.h"

#include "IntradayChartL2/window/PricePanelWindow.h"
#include "IntradayChartL2/window/detail/Shown.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"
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
    parts_.L1VclLOne->PricePanRela->SetRelaList(parts_.L2Vcl1->PricePanRela->GetRelaList());
    parts_.L2Vcl1->hide();
    parts_.FStringgridL2Bot->hide();
    parts_.FStringgridL2Bot->HideScrollBar();
    SetPartWidth(parts_.L1VclLOne, TL1Vcl::L1Width);
    parts_.L1VclLOne->show();
    setLevel2Flags(false);
    FCurPricePanel = parts_.L1VclLOne;
    window_.Panel1Resize();
    window_.RequestHQData();
}

void TPricePanelSwitch::FOnChangeToL2Click()
{
    parts_.L1VclLOne->hide();
    SetPartWidth(parts_.L2Vcl1, TL1Vcl::L2Width);
    parts_.L2Vcl1->show();
    parts_.FStringgridL2Bot->show();
    setLevel2Flags(true);
    FCurPricePanel = parts_.L2Vcl1;
    window_.Panel1Resize();
    window_.RequestHQData();
}

void TPricePanelSwitch::setLevel2Flags(bool value)
{
    parts_.MinuteVcl1->IsL2 = value;
    parts_.KLineOne->IsLevle2 = value;
    parts_.KLineTwo->IsLevle2 = value;
}

}  // namespace IntradayChartL2
