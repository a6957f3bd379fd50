// The chart window as the command items drive it.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/dialogs/MACfgDlg.h"
#include "IntradayChartL2/dialogs/TechParamChartsVcl.h"
#include "IntradayChartL2/overlay/MultStockChooser.h"
#include "IntradayChartL2/states/TechControl.h"
#include "IntradayChartL2/window/CodeChange.h"
#include "IntradayChartL2/window/MultDayMinutes.h"
#include "IntradayChartL2/window/PanelEvents.h"
#include "IntradayChartL2/window/detail/WindowCentre.h"

#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/tabs/TabParam.h"

#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"

namespace IntradayChartL2 {

void TIntradayChartL2WL::TechStateInitData()
{
    // Only the indicator state is initialised; InitData of the window goes through the whole
    // control centre.
    centre_->Centre.GetTechControlState()->InitData();
}

// --- K-line chart ---

// A type the chart lacks, as a command's parameter may give, is ignored.
void TIntradayChartL2WL::SetKLineType(int type)
{
    // The test relies on ktCandle being the lowest and ktSingle the highest type. A type added
    // outside these two would be ignored until the bounds are moved.
    if (type >= ZorControl::ktCandle && type <= ZorControl::ktSingle)
        parts_.KLineOne->Data.SetKLineType(static_cast<ZorControl::TKLineType>(type));
}

void TIntradayChartL2WL::SetDrawingMode(int mode)
{
    // The number is cast as it stands, without the range test of SetKLineType, so the caller must
    // pass a value of TDrawingMode.
    parts_.KLineOne->SetDrawingMode(static_cast<ZorControl::TDrawingMode>(mode));
}

bool TIntradayChartL2WL::GetShowChip() { return parts_.KLineOne->ShowChip; }
void TIntradayChartL2WL::SetShowChip(bool show) { parts_.KLineOne->ShowChip = show; }

void TIntradayChartL2WL::SetScopeStatType(int type)
{
    // As with the drawing mode, the caller must pass a value of the enumeration.
    parts_.KLineOne->SetScopeStatType(static_cast<ZorControl::TScopeStatType>(type));
}

// isHidden tells only whether the chart itself is hidden. While its page is not on the screen the
// chart still counts as visible here, which isVisible would deny.
bool TIntradayChartL2WL::KLineOneVisible() { return !parts_.KLineOne->isHidden(); }
void TIntradayChartL2WL::DrawKLineOne() { parts_.KLineOne->DrawInterface(); }

void TIntradayChartL2WL::ResetIndiFirstDate()
{
    // The K-line chart and the indicator pane each keep their own first date, so both are reset,
    // each before its redraw so that the drawing starts from the reset value.
    parts_.KLineOne->IndiFirstDate = -1;
    parts_.KLineOne->DrawInterface();
    parts_.TechVcl1->IndiFirstDate = -1;
    parts_.TechVcl1->DrawInterface();
}

// The price adjustment methods from here to SetAutoQuan work on the first K-line chart only;
// KLineTwo is not touched.
int TIntradayChartL2WL::GetUseQuanMethod() { return parts_.KLineOne->Data.GetUseQuanMethod(); }
void TIntradayChartL2WL::SetUseQuanMethod(int method) { parts_.KLineOne->Data.SetUseQuanMethod(method); }
int TIntradayChartL2WL::GetUseQuanDate() { return parts_.KLineOne->Data.UseQuanDate; }
bool TIntradayChartL2WL::GetAutoQuan() { return parts_.KLineOne->Data.GetAutoQuan(); }
void TIntradayChartL2WL::SetAutoQuan(bool autoQuan) { parts_.KLineOne->Data.SetAutoQuan(autoQuan); }

// --- Indicator pane and composite tab strip ---

void TIntradayChartL2WL::SetTechName(const QString& name) { parts_.TechVcl1->SetTechName(name); }

void TIntradayChartL2WL::ShowOuterPanelTab(const QString& name)
{
    GraphKit::TCompositeTabs& tabs = *parts_.FCompositeTabs;
    GraphKit::TTabParam& group = *tabs.GetTabParam(0);
    // The first group is made active before its tabs are searched, since the tab selected at the
    // end belongs to it.
    tabs.SetActiveTabParam(&group);
    qsizetype index = group.Tabs().Strings().indexOf(name);
    // The two extra tabs are added on first need. In a group of five tabs that lacks them, they
    // get the indexes 5 and 6, so asking for "ICI" selects 6; a later call finds the name and adds
    // nothing.
    if (index < 0) {
        // The group's handler must not see the tabs appended.
        GraphKit::TTabChangeEvent onChange = std::exchange(group.OnChange, nullptr);
        group.Tabs().AddStrings({QStringLiteral("联动系数"), QStringLiteral("ICI")});
        index = group.Tabs().Strings().indexOf(name);
        // The handler must be back before SetTabIndex below, or the selection would not reach it.
        group.OnChange = std::move(onChange);
    }
    // The strip is shown before the layout runs, so that the layout works with its new visibility.
    tabs.show();
    Panel1Resize();
    group.SetTabIndex(int(index));
}

// --- Intraday chart ---

bool TIntradayChartL2WL::MinuteIsIndex() { return parts_.MinuteVcl1->IsIndex; }
void TIntradayChartL2WL::SetMinuteGraphDays(int days) { parts_.MinuteVcl1->SetMinuteGraphDays(days); }
void TIntradayChartL2WL::InitMultMinuteData() { parts_.MinuteVcl1->InitMultMinuteData(); }
int TIntradayChartL2WL::MaxMultStock() { return parts_.MinuteVcl1->MaxMultStock; }
QString TIntradayChartL2WL::GetMultStock(int slot) { return parts_.MinuteVcl1->GetMultStock(slot); }
// This goes through the code change's multi-day part, not straight to the chart as
// InitMultMinuteData does.
void TIntradayChartL2WL::DelMultStockMultDays() { codeChange_->MultDays().DelMultStockMultDays(); }
void TIntradayChartL2WL::ShowMultStockChooser(const QString& codes) { ShowModelX(codes); }

// --- Panes ---

// The related-bid list opens with the information strip.
void TIntradayChartL2WL::CheckRelationBid() { lblOpenInfoFormClick(); }
void TIntradayChartL2WL::ChangOrderTotal() { panelEvents_->ChangOrderTotal(); }

// --- Dialogs ---

void TIntradayChartL2WL::ShowMACfg(const QString& name)
{
    // The adapter around the first K-line chart lives only until this method returns, so the
    // dialog must be finished with it when ShowX returns.
    TMACfgChartVcl chart(*parts_.KLineOne);
    TfmMACfg::ShowX(chart, int(parts_.KLineOne->Data.GetPeriod()), name);
}

}  // namespace IntradayChartL2
