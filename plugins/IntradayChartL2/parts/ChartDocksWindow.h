#pragma once

#include "IntradayChartL2/parts/TransPanelType.h"
#include "IntradayChartL2/parts/WindowTimers.h"

#include <QString>

namespace ZorControl {
class TL1Vcl;
}

namespace IntradayChartL2 {

// What the docks, the fold buttons and the two-chart K-line mode need of the
// chart window, its control centre and its other collaborators.
class IChartDocksWindow {
public:
    virtual ~IChartDocksWindow() = default;

    virtual void Panel1Resize() = 0;
    virtual void CheckScrollBar() = 0;
    virtual void ReflushRight() = 0;

    // The control centre: the K-line display (else the intraday one) and the
    // two-chart K-line flag.
    virtual bool IsKLineDisplay() const = 0;
    virtual bool IsMultKLine() const = 0;
    virtual void SetMultKLine(bool value) = 0;

    // The price panels and the lower areas.
    virtual void FOnHideL1Click() = 0;
    virtual void FOnHideL2Click() = 0;
    virtual void FOnHideBotClick() = 0;
    virtual void SetCurPricePanel(ZorControl::TL1Vcl* panel) = 0;
    // Closes both industry grids and docks the tab strips.
    virtual void FOnIndustBidDockClicked() = 0;
    // Opens or closes the information strip.
    virtual void lblOpenInfoFormClick() = 0;
    // The information strip may be switched for the code in front.
    virtual bool InfoStripSwitchable() = 0;
    // The quote store's industry ranking, by its '|'-separated request text.
    virtual void SendIndustrySort(const QString& params) = 0;
    // The quote store's call-auction data of the intraday chart's code.
    virtual void SendJHJJData() = 0;

    // The code in front and the chart pages.
    virtual void SetCurCodeNum(int codeNum) = 0;
    virtual void EnterAddressByName(const QString& name, const QString& param) = 0;
    virtual void CodeNumChangeTo(int codeNum) = 0;
    // The level-1 panel of the second chart shows the code.
    virtual void ShowSecondCodeInfo(int codeNum) = 0;
    // The data module's second slot holds the code for the K-line display.
    virtual void SetSecondSlotCode(int codeNum) = 0;
    virtual void RightPanelInitData() = 0;
    // The second K-line state: themed, initialised and its data requested.
    virtual void KLineTwoStateRefresh() = 0;
    // The indicator state: initialised and themed.
    virtual void TechStateRefresh() = 0;
    virtual void SetMenuMinuteOneDay() = 0;
    virtual void ReqMinuteBotEx(const QString& tabCaption) = 0;
    // The code in front: a level-2 code, a warrant, a level-2 index.
    virtual bool IsLevel2Code() = 0;
    virtual bool IsWarrantCode() = 0;
    virtual bool IsLevel2IndexCode() = 0;

    // The floating windows; their own classes do the showing.
    virtual void HideFlyWin() = 0;
    virtual void HideKLineFlyWindows() = 0;
    virtual void HideFlyWindowTwo() = 0;
    virtual void ShowTransPanel(TTransPanelType kind, int x) = 0;
    virtual void HideTransPanel() = 0;
    virtual bool TransPanelVisible() = 0;

    virtual void StartTimer(TWindowTimer timer) = 0;
    virtual void StopTimer(TWindowTimer timer) = 0;
};

}  // namespace IntradayChartL2
