// The chart window's moves to the previous or next security and the other
// securities and days its intraday chart shows.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/parts/detail/FormGuard.h"
#include "IntradayChartL2/window/IntradayOverlays.h"
#include "IntradayChartL2/window/PricePanels.h"
#include "IntradayChartL2/window/detail/WindowCentre.h"

#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"

namespace IntradayChartL2 {

namespace {

// The host moves its pages to the code service's current code; the price
// panel in use starts empty until the new code's data come.
void NavigationFollowCurrentCode(ZorControl::TL1Vcl& panel, ZorControl::TL1Vcl& levelOnePanel)
{
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->ChangeCurCode(QString(), 1, 0);
    panel.ClearData();
    if (panel.GetIsCurL2Form()) {
        panel.update();
        return;
    }
    panel.DrawData();
    levelOnePanel.RefreshInterface(-1);
}

}  // namespace

void TIntradayChartL2WL::N15Click()
{
    if (const auto codes = ZorPlugInterface::CodeNumServices.get())
        codes->PriorCodeNum();
    NavigationFollowCurrentCode(*panels_->GetCurPricePanel(), *parts_.L1VclLOne);
}

void TIntradayChartL2WL::N16Click()
{
    if (const auto codes = ZorPlugInterface::CodeNumServices.get())
        codes->NextCodeNum();
    NavigationFollowCurrentCode(*panels_->GetCurPricePanel(), *parts_.L1VclLOne);
}

void TIntradayChartL2WL::SetMultStockMultDays(bool value, const QString& codes)
{
    overlays_->SetMultStockMultDays(value, codes);
}

void TIntradayChartL2WL::AddMultIndex() { overlays_->AddMultIndex(); }
void TIntradayChartL2WL::AddWarrantToStockRela() { overlays_->AddWarrantToStockRela(); }
void TIntradayChartL2WL::N36Click(int tag, bool checked) { overlays_->N36Click(tag, checked); }
void TIntradayChartL2WL::N40Click() { overlays_->N40Click(); }
void TIntradayChartL2WL::N43Click() { overlays_->N43Click(); }
void TIntradayChartL2WL::N44Click() { overlays_->N44Click(); }
void TIntradayChartL2WL::N45Click() { overlays_->N45Click(); }
void TIntradayChartL2WL::MinuteMultStock() { centre_->Centre.MinuteMultStock(); }

int TIntradayChartL2WL::Zor_MessageBox(const QString& text, const QString& caption, int buttons, int icon)
{
    return ZorPlugInterface::ZorMessageBox::Zor_MessageBox(text, caption, buttons, icon);
}

// A label click on the chart may run while the window goes: the overlays go first.
void TIntradayChartL2WL::wireOverlays()
{
    ZorControl::TMinuteVcl& chart = *parts_.MinuteVcl1;
    chart.MultCodeClickNotifyEvent = detail::FormGuarded("MinuteVcl1MultCodeClickNotifyEvent", [this](int codeNum) {
        if (overlays_)
            overlays_->MinuteVcl1MultCodeClickNotifyEvent(codeNum);
    });
    chart.OnAfterPaintMultStockEvent = detail::FormGuarded("FOnAfterPaintMultStockEvent", [this](QObject*) {
        if (overlays_)
            overlays_->FOnAfterPaintMultStockEvent();
    });
}

}  // namespace IntradayChartL2
