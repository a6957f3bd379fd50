#pragma once

#include "IntradayChartL2/parts/WindowTimers.h"

namespace ZorControl {
class TL1Vcl;
}

namespace IntradayChartL2 {

// What the related-securities and industry panes need of the chart window.
// The window serves it; the names are the window's routines.
class IRelatedSecuritiesWindow {
public:
    virtual ~IRelatedSecuritiesWindow() = default;

    virtual void StartTimer(TWindowTimer timer) = 0;
    virtual void StopTimer(TWindowTimer timer) = 0;
    // Runs the timer's handler once, now.
    virtual void RunTimer(TWindowTimer timer) = 0;
    virtual bool TimerActive(TWindowTimer timer) = 0;

    // The two-chart K-line layout is shown.
    virtual bool IsMultKLine() const = 0;
    virtual void Panel1Resize() = 0;
    // The level-1 panel in use (FCurL1Vcl).
    virtual ZorControl::TL1Vcl& GetCurPricePanel() = 0;
    // The menu item "删除叠加品种": enabled, and its click (removes every overlay).
    virtual void SetDelMultStockEnabled(bool value) = 0;
    virtual void N43Click() = 0;
    // FIndustDblClicked: the next code change leaves the industry grid where it is.
    virtual void SetIndustDblClicked(bool value) = 0;
};

}  // namespace IntradayChartL2
