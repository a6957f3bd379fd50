#pragma once

#include <QString>

namespace IntradayChartL2 {

// What the indicator tabs need of the chart window.
class IIndicatorTabsWindow {
public:
    virtual ~IIndicatorTabsWindow() = default;

    virtual bool IsKLineDisplay() const = 0;
    // The code in front is a warrant, or a level-2 code that is an A or a B share.
    virtual bool Level2IndicatorsAvailable() = 0;
    // The display mode command entered with "0": the K-line chart with its volume and indicator panes.
    virtual void EnterTechLayout() = 0;
    // The indicator command item keeps the name as its work position.
    virtual void SetIndicatorWorkPos(const QString& name) = 0;
    virtual void tmrCKOREDERSTATL2Timer() = 0;
    // The level-2 history of the code in front for a big-order indicator, by the pane's period.
    virtual void ReqParaL2Data(const QString& techName) = 0;
    virtual void TechUpdateData() = 0;
    virtual void Panel1Resize() = 0;
};

}  // namespace IntradayChartL2
