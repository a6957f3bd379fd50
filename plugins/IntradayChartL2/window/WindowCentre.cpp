// The chart window's control centre: the display type and the two-K-line
// layout, and the states each request reaches.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/states/KLineControl.h"
#include "IntradayChartL2/states/MinuteControl.h"
#include "IntradayChartL2/states/TechControl.h"
#include "IntradayChartL2/window/CodeChange.h"
#include "IntradayChartL2/window/PanelEvents.h"
#include "IntradayChartL2/window/detail/WindowCentre.h"

namespace IntradayChartL2 {

using GraphKit::TGraphDisplayType;

void TIntradayChartL2WL::SetCurAddressNo(int addressNo)
{
    // The page number is only stored in the centre; no state is told here.
    centre_->Centre.PageAddressNo = addressNo;
}

void TIntradayChartL2WL::SetDisplayType(int displayType)
{
    // Any value other than KLineDisplay selects the intraday display, and GetDisplayType then
    // returns 0, not the value given.
    centre_->Centre.SetDisplayType(displayType == KLineDisplay ? TGraphDisplayType::gdtHistory
                                                               : TGraphDisplayType::gdtMinute);
}

// Two overloads differ only in const: a call on a non-const window gets this int, a call on a
// const one the enumeration. Dropping or adding a const at a caller changes the type it receives.
int TIntradayChartL2WL::GetDisplayType()
{
    return IsKLineDisplay() ? KLineDisplay : 0;
}

TGraphDisplayType TIntradayChartL2WL::GetDisplayType() const
{
    return centre_->Centre.GetDisplayType();
}

bool TIntradayChartL2WL::IsKLineDisplay() const
{
    // This method is const, so the call picks the overload that returns the enumeration.
    return GetDisplayType() == TGraphDisplayType::gdtHistory;
}

bool TIntradayChartL2WL::IsMultKLine()
{
    return centre_->Centre.MultKLine;
}

bool TIntradayChartL2WL::IsMultKLine() const
{
    return centre_->Centre.MultKLine;
}

void TIntradayChartL2WL::UpdateThemeColor()
{
    centre_->Centre.UpdateThemeColor();
}

void TIntradayChartL2WL::InitData()
{
    centre_->Centre.InitData();
}

void TIntradayChartL2WL::RightPanelInitData()
{
    // Only the right panel's state is initialised, without the others that belong to the centre.
    centre_->Centre.GetRightControlState()->InitData();
}

void TIntradayChartL2WL::UpdateData()
{
    centre_->Centre.UpdateData();
}

void TIntradayChartL2WL::TechUpdateData()
{
    centre_->Centre.GetTechControlState()->UpdateData();
}

void TIntradayChartL2WL::PriorTech()
{
    centre_->Centre.GetTechControlState()->PriorTech();
}

void TIntradayChartL2WL::NextTech()
{
    centre_->Centre.GetTechControlState()->NextTech();
}

void TIntradayChartL2WL::UnsubscribeCommand(const QString& stream)
{
    // Unsubscribing, the level-2 request and the multi-stock request all go to the intraday state,
    // whichever display is active.
    centre_->Centre.GetMinuteControlState()->UnsubscribeCommand(stream);
}

void TIntradayChartL2WL::RequestL2NowDataEx()
{
    centre_->Centre.GetMinuteControlState()->RequestL2NowDataEx();
}

void TIntradayChartL2WL::ReqMultStock()
{
    centre_->Centre.GetMinuteControlState()->ReqMultStock();
}

void TIntradayChartL2WL::KLineStateInitData()
{
    centre_->Centre.GetKLineControl()->InitData();
}

void TIntradayChartL2WL::KLineTwoStateRefresh()
{
    // The second chart is initialised and coloured before its data is requested, so that an answer
    // meets a prepared chart. The two-chart layout is not tested here; that is left to the caller.
    TKLineControl& second = *centre_->Centre.GetKLineControlTwo();
    second.InitData();
    second.UpdateThemeColor();
    second.RequestData();
}

void TIntradayChartL2WL::KLineTwoUpdateThemeColor()
{
    centre_->Centre.GetKLineControlTwo()->UpdateThemeColor();
}

void TIntradayChartL2WL::KLineStateRequest()
{
    TKLineControl& first = *centre_->Centre.GetKLineControl();
    // The first chart is updated before its request goes out. The second gets a request only, and
    // only in the two-chart layout.
    first.UpdateData();
    first.RequestData();
    if (IsMultKLine())
        centre_->Centre.GetKLineControlTwo()->RequestData();
}

INoticeState& TIntradayChartL2WL::GetMinuteControlState()
{
    // The notice states returned from here on are members of centre_, so a reference must not be
    // kept beyond the life of centre_.
    return centre_->Minute;
}

INoticeState& TIntradayChartL2WL::GetKLineControl()
{
    return centre_->KLine;
}

INoticeState& TIntradayChartL2WL::GetKLineControlTwo()
{
    return centre_->KLineTwo;
}

INoticeState& TIntradayChartL2WL::GetTechControlState()
{
    return centre_->Tech;
}

INoticeRightState& TIntradayChartL2WL::GetRightControlState()
{
    return centre_->Right;
}

// --- What the states ask of the window ---

int TIntradayChartL2WL::FPriorBotTab() const
{
    // The last lower tab is kept by the panel events; the window holds no copy.
    return panelEvents_->GetLastL2BotTab();
}

void TIntradayChartL2WL::tmrCKOREDERSTATL2Timer()
{
    // The timer's work is started through RunTimer, under the timer's own identifier.
    RunTimer(TWindowTimer::tmrCKOREDERSTATL2);
}

int TIntradayChartL2WL::LastChangedCode() const
{
    // The states may ask before the code change object exists; 0 then stands for no code.
    return codeChange_ ? codeChange_->GetLastCodeNum() : 0;
}

}  // namespace IntradayChartL2
