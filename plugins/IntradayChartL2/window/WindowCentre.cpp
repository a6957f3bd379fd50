// The chart window's control centre: the display type and the two-K-line
// layout, and the states each request reaches.
#include "IntradayChartL2/window/IntradayChartL2WL.h"
#include "IntradayChartL2/window/detail/WindowCentre.h"

namespace IntradayChartL2 {

using GraphKit::TGraphDisplayType;

void TIntradayChartL2WL::SetCurAddressNo(int addressNo) { centre_->PageAddressNo = addressNo; }

void TIntradayChartL2WL::SetDisplayType(int displayType)
{
    centre_->DisplayType = displayType == KLineDisplay ? TGraphDisplayType::gdtHistory : TGraphDisplayType::gdtMinute;
}

int TIntradayChartL2WL::GetDisplayType() { return IsKLineDisplay() ? KLineDisplay : 0; }
TGraphDisplayType TIntradayChartL2WL::GetDisplayType() const { return centre_->DisplayType; }
bool TIntradayChartL2WL::IsKLineDisplay() const { return centre_->DisplayType == TGraphDisplayType::gdtHistory; }
bool TIntradayChartL2WL::IsMultKLine() { return centre_->MultKLine; }
bool TIntradayChartL2WL::IsMultKLine() const { return centre_->MultKLine; }

void TIntradayChartL2WL::miMultKLineClick()
{
    centre_->MultKLine = !centre_->MultKLine;
    Panel1Resize();
}

void TIntradayChartL2WL::UpdateThemeColor() {}
void TIntradayChartL2WL::InitData() {}
void TIntradayChartL2WL::RightPanelInitData() {}
void TIntradayChartL2WL::UpdateData() {}
void TIntradayChartL2WL::TechUpdateData() {}
void TIntradayChartL2WL::PriorTech() {}
void TIntradayChartL2WL::NextTech() {}
void TIntradayChartL2WL::UnsubscribeCommand(const QString&) {}
void TIntradayChartL2WL::RequestL2NowDataEx() {}
void TIntradayChartL2WL::KLineStateInitData() {}
void TIntradayChartL2WL::KLineTwoStateRefresh() {}
void TIntradayChartL2WL::KLineTwoUpdateThemeColor() {}
void TIntradayChartL2WL::KLineStateRequest() {}
void TIntradayChartL2WL::ReqMultStock() {}

INoticeState& TIntradayChartL2WL::GetMinuteControlState() { return centre_->Idle; }
INoticeState& TIntradayChartL2WL::GetKLineControl() { return centre_->Idle; }
INoticeState& TIntradayChartL2WL::GetKLineControlTwo() { return centre_->Idle; }
INoticeState& TIntradayChartL2WL::GetTechControlState() { return centre_->Idle; }
INoticeRightState& TIntradayChartL2WL::GetRightControlState() { return centre_->Idle; }

}  // namespace IntradayChartL2
