#pragma once

#include "IntradayChartL2/parts/ChartParts.h"

namespace GraphKit {
class TMinuteGraphDM;
}

namespace IntradayChartL2 {

class IPricePanelWindow;

// The right side of the chart window: which price panel is in use (the
// level-1 panel L1VclLOne, or the level-2 panel L2Vcl1 with the lower grid)
// and the switches between them.
class TPricePanelSwitch {
public:
    TPricePanelSwitch(TChartParts& parts, GraphKit::TMinuteGraphDM& dm, IPricePanelWindow& window);

    ZorControl::TL1Vcl* GetCurPricePanel() const { return FCurPricePanel; }
    void SetCurPricePanel(ZorControl::TL1Vcl* panel) { FCurPricePanel = panel; }

    void FOnChangeToL1Click();
    void FOnChangeToL2Click();
    // The level switch of a chart's dock button: level 2 for a level-2 code
    // whose K-line chart offers it, else level 1 (with level-2 content for a
    // level-2 code).
    void FOnGraphDockBtnL1L2Click();

    // A hidden panel comes back through the charts' dock buttons.
    void FOnHideL1Click();
    void FOnHideL2Click();
    void FOnHideBotClick();

    // The level-2 panel's data, asked in the single K-line display when its
    // current tab needs the day's minutes.
    void FOnUpdatePricePanel();

private:
    void showLevel1(bool level2Content);
    void showLevel2();
    void setLevel2Flags(bool value);
    void hidePanel(ZorControl::TL1Vcl* panel);
    void checkLowerGridBars();

    TChartParts& parts_;
    GraphKit::TMinuteGraphDM& dm_;
    IPricePanelWindow& window_;
    ZorControl::TL1Vcl* FCurPricePanel;
};

}  // namespace IntradayChartL2
