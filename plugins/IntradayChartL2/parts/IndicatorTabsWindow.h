#pragma once

#include "IntradayChartL2/parts/TransPanelType.h"
#include "IntradayChartL2/parts/WindowTimers.h"

#include <QString>

namespace IntradayChartL2 {

// What the indicator tabs need of the chart window.
class IIndicatorTabsWindow {
public:
    virtual ~IIndicatorTabsWindow() = default;

    virtual bool IsKLineDisplay() const = 0;
    // The code in front is a warrant, or a level-2 code that is an A or a B share.
    virtual bool Level2IndicatorsAvailable() = 0;
    // The code in front is an index.
    virtual bool CurrentCodeIsIndex() const = 0;
    // The host has a page or command of the name.
    virtual bool AddressExists(const QString& name) = 0;
    // The display mode command entered with "0": the K-line chart with its volume and indicator panes.
    virtual void EnterTechLayout() = 0;
    // The menu's display-mode item follows the K-line chart's mode.
    virtual void TickDisplayModeItem() = 0;
    // The period's menu item ticked and its period entered, unless it is ticked already.
    virtual void TickPeriodItem(int period) = 0;
    // The indicator command item keeps the name as its work position.
    virtual void SetIndicatorWorkPos(const QString& name) = 0;
    virtual void tmrCKOREDERSTATL2Timer() = 0;
    // The level-2 history of the code in front for a big-order indicator, by the pane's period.
    virtual void ReqParaL2Data(const QString& techName) = 0;
    virtual void ReqDDEL2Data(const QString& techName) = 0;
    virtual void TechUpdateData() = 0;
    virtual void Panel1Resize() = 0;
    // Divides the room between the K-line chart and the indicator pane, larger for a template.
    virtual void SetTechPanleSize(bool templateActive) = 0;

    virtual void StartTimer(TWindowTimer timer) = 0;
    virtual void StopTimer(TWindowTimer timer) = 0;
    // Runs the timer's handler once, now.
    virtual void RunTimer(TWindowTimer timer) = 0;
    virtual bool TimerActive(TWindowTimer timer) = 0;

    // The translucent panel over the K-line chart and the monthly files it shows.
    virtual void ShowTransPanel(TTransPanelType kind, int x) = 0;
    virtual void HideTransPanel() = 0;
    virtual bool TransPanelVisible() = 0;
    // The window's client width, where the panel goes when no level-2 panel is shown.
    virtual int ClientWidth() const = 0;
    virtual void StartConfIndexDownload(const QString& serverPath) = 0;
    virtual void StartOutRemarkDownload(const QString& serverPath) = 0;
};

}  // namespace IntradayChartL2
