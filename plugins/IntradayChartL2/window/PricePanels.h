#pragma once

#include "IntradayChartL2_export.h"

#include "IntradayChartL2/window/ChartParts.h"

namespace GraphKit {
class TMinuteGraphDM;
}

namespace IntradayChartL2 {

class IPricePanelWindow;

// The right side of the chart window: which price panel is in use (the
// level-1 panel L1VclLOne or the level-2 panel L2Vcl1 with the lower grid),
// the switches between them, and the panels' events.
class INTRADAYCHARTL2_EXPORT TPricePanelSwitch {
public:
    TPricePanelSwitch(TChartParts& parts, GraphKit::TMinuteGraphDM& dm, IPricePanelWindow& window);

    ZorControl::TL1Vcl* GetCurPricePanel() const { return FCurPricePanel; }
    void SetCurPricePanel(ZorControl::TL1Vcl* panel) { FCurPricePanel = panel; }

    // --- Level switching ---
    void FOnChangeToL1Click();
    void FOnChangeToL2Click();

private:
    void setLevel2Flags(bool value);

    TChartParts& parts_;
    GraphKit::TMinuteGraphDM& dm_;
    IPricePanelWindow& window_;
    ZorControl::TL1Vcl* FCurPricePanel;
};

}  // namespace IntradayChartL2
