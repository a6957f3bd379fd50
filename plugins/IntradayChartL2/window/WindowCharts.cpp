// The chart window's intraday and K-line charts as the pages show, hide and set them.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/parts/CodeHelpers.h"
#include "IntradayChartL2/window/ChartDocks.h"
#include "IntradayChartL2/window/ChartEvents.h"
#include "IntradayChartL2/window/CodeChange.h"
#include "IntradayChartL2/window/IntradayOverlays.h"

#include "GraphKit/techtabs/TechIndexTabs.h"

#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"

namespace IntradayChartL2 {

// --- Intraday chart ---

void TIntradayChartL2WL::ShowMinuteChart()
{
    parts_.MinuteVcl1->show();
    parts_.TechVcl1->hide();
    parts_.KLineOne->hide();
    parts_.KLineTwo->hide();
}

bool TIntradayChartL2WL::HaveMultMin(int) { return CodeHelpers::HaveMultMin(); }
bool TIntradayChartL2WL::HaveMultMin() { return CodeHelpers::HaveMultMin(); }
void TIntradayChartL2WL::SetMinuteOneDay() { parts_.MinuteVcl1->SetMinuteGraphDays(1); }
int TIntradayChartL2WL::MinuteDays() { return parts_.MinuteVcl1->GetMinuteGraphDays(); }
void TIntradayChartL2WL::MinuteClearMine() { parts_.MinuteVcl1->ClearMine(); }
void TIntradayChartL2WL::MinuteInitCompetePrice() { parts_.MinuteVcl1->InitCompetePrice(); }
// The chart keeps no entered mark of its own; its right-panel-shown mark
// follows the layout and the fold button.
void TIntradayChartL2WL::SetMinuteEntered(bool) {}
bool TIntradayChartL2WL::HasMineRect() { return !parts_.MinuteVcl1->MineRect.empty(); }
void TIntradayChartL2WL::DelMineRect() { codeChange_->MultDays().DelMineRect(); }
bool TIntradayChartL2WL::CheckIsMultStockMultDays() { return codeChange_->MultDays().CheckIsMultStockMultDays(); }
bool TIntradayChartL2WL::CheckHaveWarrant(const QString& codeNum) { return CodeHelpers::CheckHaveWarrant(codeNum); }
void TIntradayChartL2WL::ChangeToMinuteDisplay(int codeNum) { codeChange_->MultDays().ChangeToMinuteDisplay(codeNum); }

bool TIntradayChartL2WL::CheckExistMultStock(int codeNum, int& slot)
{
    return codeChange_->MultDays().CheckExistMultStock(codeNum, slot);
}

void TIntradayChartL2WL::SetMultStock(int slot, int codeNum)
{
    parts_.MinuteVcl1->SetMultStock(slot, TMultDayMinutes::OverlayKey(codeNum));
}

bool TIntradayChartL2WL::IsMultIndex() { return parts_.MinuteVcl1->MultIndex; }
bool TIntradayChartL2WL::MinuteIsSHCode() { return parts_.MinuteVcl1->IsSHCode; }

void TIntradayChartL2WL::UpdateCurrMultStock(const QString& codeNum) { overlays_->UpdateCurrMultStock(codeNum); }

void TIntradayChartL2WL::UpdateMultStockIndex(const QString& oldCode, const QString& newCode)
{
    overlays_->UpdateMultStockIndex(oldCode, newCode);
}

// The strip's tab, whose change event gives the chart the pane of its caption
// with the pane's height and data; a tab the strip lacks changes nothing.
void TIntradayChartL2WL::SelectMinuteTab(int tab)
{
    GraphKit::TTechIndexTabs& strip = *parts_.FTechIndexTabs;
    if (tab >= 0 && tab < strip.Tabs().Count())
        strip.SetTabIndex(tab);
}

// When changed: stored and handed to the charts.
void TIntradayChartL2WL::SetRedGreenState(bool state)
{
    if (state == FRedGreenState)
        return;
    FRedGreenState = state;
    events_->ShowRedGreen(state);
}

// --- K-line charts ---

void TIntradayChartL2WL::ShowKLineChart() { parts_.KLineOne->show(); }

void TIntradayChartL2WL::ShowKLineCharts()
{
    parts_.MinuteVcl1->hide();
    parts_.TechVcl1->setVisible(!IsMultKLine());
}

void TIntradayChartL2WL::HideKLineTwo() { parts_.KLineTwo->hide(); }

void TIntradayChartL2WL::HideKLineCharts()
{
    parts_.KLineOne->hide();
    parts_.KLineTwo->hide();
    parts_.TechVcl1->hide();
}

void TIntradayChartL2WL::SetZoomFactor(int factor) { parts_.KLineOne->Data.View.SetZoomFactor(factor); }
void TIntradayChartL2WL::SetUseQuanDate(int date) { parts_.KLineOne->Data.SetUseQuanDate(date); }
int TIntradayChartL2WL::KLinePeriod() { return int(parts_.KLineOne->Data.GetPeriod()); }
void TIntradayChartL2WL::SetKLineFlyData(bool allowed) { parts_.KLineOne->SetMiniFlyData(!allowed); }
bool TIntradayChartL2WL::IsMinorKLineChanged() { return docks_->IsMinorKLineChanged(); }
void TIntradayChartL2WL::KLineClearMine() { parts_.KLineOne->MineList.clear(); }
void TIntradayChartL2WL::KLineTwoClearMine() { parts_.KLineTwo->MineList.clear(); }

// A mode the chart lacks, as a command's parameter may give, is ignored.
void TIntradayChartL2WL::SetKLineDisplayMode(int mode)
{
    if (mode >= ZorControl::kdmKVT && mode <= ZorControl::kdmV)
        parts_.KLineOne->Data.SetKLineDisplayMode(static_cast<ZorControl::TKLineDisplayMode>(mode));
}

void TIntradayChartL2WL::ChangKLineType() { events_->ChangKLineType(); }
void TIntradayChartL2WL::ChangePMAGroup(int group) { parts_.KLineOne->Data.ChangePMAGroup(group); }

void TIntradayChartL2WL::SetChartPeriod(int period)
{
    const auto value = static_cast<ZorControl::THistoryPeriod>(period);
    // The cursor's bar and its data window belong to the bars of the old period.
    if (value != parts_.KLineOne->Data.GetPeriod() && parts_.KLineOne->Cursor.ShowCursor)
        events_->KLineCursorOff();
    parts_.KLineOne->Data.SetPeriod(value);
    parts_.TechVcl1->Period = value;
    if (IsMultKLine())
        parts_.KLineTwo->Data.SetPeriod(value);
}

void TIntradayChartL2WL::CheckWWLD() { docks_->CheckWWLD(); }

}  // namespace IntradayChartL2
