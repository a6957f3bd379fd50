/*
 * Keeps the five chart states alive and forwards the window's requests to the current one. The
 * states are owned here and freed with the centre; current_ merely points at one, and
 * SetDisplayType, SetState and the Use functions move it. The forwarding calls do not test it, so
 * it must point to a live state whenever one of them is made.
 */
#include "IntradayChartL2/control/ControlCenter.h"

#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/states/KLineControl.h"
#include "IntradayChartL2/states/MinuteControl.h"
#include "IntradayChartL2/states/RightControl.h"
#include "IntradayChartL2/states/TechControl.h"

#include "GraphKit/techparam/TechParam.h"

namespace IntradayChartL2 {

TMControlCenter* MControlCenter = nullptr;

const GraphKit::ITechParamSource& TStateContext::TechParamStore() const
{
    return TechParams ? *TechParams : GraphKit::CreateTechParam();
}

// Members are initialised in declaration order, so minute_ is ready when current_ takes its
// pointer; declaring current_ earlier would break that. The states receive *this while the centre
// is still being built, so their constructors must not ask it for the current state.
TMControlCenter::TMControlCenter(TStateContext context, int count, bool /*flag*/)
    : DispenseCount(count),
      context_(context),
      minute_(std::make_unique<TMinuteControl>(*this, context)),
      kLineOne_(std::make_unique<TKLineControl>(*this, context)),
      kLineTwo_(std::make_unique<TKLineControl>(*this, context)),
      tech_(std::make_unique<TTechControl>(*this, context)),
      right_(std::make_unique<TRightControl>(*this, context)),
      current_(minute_.get())
{
}

// Defined here, where the state headers are included: the header just declares the state classes,
// and unique_ptr needs the complete types to delete them.
TMControlCenter::~TMControlCenter() = default;

void TMControlCenter::SetDisplayType(TGraphDisplayType value)
{
    // A repeated type returns at once, so a tech or right state made current meanwhile stays
    // current. UseMinuteControl or UseKLineControl gets back from there without a type change.
    if (value == DisplayType)
        return;
    DisplayType = value;
    if (value == TGraphDisplayType::gdtMinute)
        UseMinuteControl();
    else if (value == TGraphDisplayType::gdtHistory)
        UseKLineControl();
}

void TMControlCenter::UseMinuteControl()
{
    current_ = minute_.get();
}

void TMControlCenter::UseKLineControl()
{
    // Going through GetKLineControl binds the state to the window's present chart; taking
    // kLineOne_ directly would keep an older binding.
    current_ = GetKLineControl();
}

void TMControlCenter::UseTechControl()
{
    current_ = tech_.get();
}

void TMControlCenter::UseRightControl()
{
    current_ = right_.get();
}

TKLineControl* TMControlCenter::GetKLineControl()
{
    kLineOne_->Bind(context_.Parts.KLineOne);
    return kLineOne_.get();
}

TKLineControl* TMControlCenter::GetKLineControlTwo()
{
    kLineTwo_->Bind(context_.Parts.KLineTwo);
    return kLineTwo_.get();
}

void TMControlCenter::ReleaseControl()
{
    if (DispenseCount > 0)
        --DispenseCount;
}

void TMControlCenter::InitData()
{
    current_->InitData();
}

void TMControlCenter::SysInitData()
{
    current_->SysInitData();
}

void TMControlCenter::RequestData()
{
    current_->RequestData();
}

void TMControlCenter::UpdateData()
{
    current_->UpdateData();
}

void TMControlCenter::UpdateThemeColor()
{
    current_->UpdateThemeColor();
}

void TMControlCenter::MinuteMultStock()
{
    current_->MinuteMultStock();
}

}  // namespace IntradayChartL2
