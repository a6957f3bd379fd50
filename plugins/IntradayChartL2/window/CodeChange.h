#pragma once

#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/WindowTimers.h"
#include "IntradayChartL2/window/MultDayMinutes.h"

namespace GraphKit {
class TMinuteGraphDM;
class TTabParam;
}  // namespace GraphKit

namespace IntradayChartL2 {

class ICodeChangeWindow;
class TPricePanelSwitch;

// Brings every part of the chart window in line with a new security: the
// price panels and their code type, the level-1 or level-2 display, the
// "not available" states of the level-2 sub-charts and indicators, the tab
// strips, the industry and information areas and the timers of the level-2
// indicator data.
class TCodeChange {
public:
    TCodeChange(TChartParts& parts, GraphKit::TMinuteGraphDM& dm, ICodeChangeWindow& window,
                TPricePanelSwitch& panels);

    void CodeNumChangeTo(int codeNum);
    // Makes the index the current code and tells the pages.
    static void ChangeToIndex(int codeNum);

    TMultDayMinutes& MultDays() { return multDays_; }
    // The lower grid's first-level big orders for a warrant, an A or a B
    // share market, and its price decimals for the market.
    void ApplyLowerGridMarket(int marketType);

    int GetLastCodeNum() const { return FLastCodeNum; }
    // Set to skip the next locate of the current code in the industry grid.
    void SetSkipLocate(bool value) { FSkipLocate = value; }
    bool GetSkipLocate() const { return FSkipLocate; }
    // The intraday sub-chart tab last chosen for indices, level-1 and level-2 stocks.
    int FMinTabIndex = 0;
    int FMinTabL1 = 0;
    int FMinTabL2 = 0;

private:
    bool tenLevelShown() const;
    void arrangePricePanels(int codeNum, int marketType, bool tenLevel);
    void showPricePanels(int codeNum);
    void keepLevel2Content(int marketType, bool tenLevel);
    void showLevel1Content(int marketType, bool tenLevel);
    void switchToLevel2(int marketType, bool tenLevel);
    void setPanelFlags(bool tenLevel);
    void restoreMinuteTab(int codeNum);
    void arrangeIndustryArea(int codeNum);
    void showOrHideIndustryArea(int codeNum);
    void arrangeIndicatorGroup();
    void setLinkageTabs(GraphKit::TTabParam& group, bool isComposite);
    void requestIndicatorModule();
    void arrangeInformation(int codeNum);
    void startLevel2Timers();
    void refreshIndustryRelations();
    void hideTransPanelOffComposite();
    void startNow(TWindowTimer timer);
    bool compositeFirstGroupActive() const;

    TChartParts& parts_;
    GraphKit::TMinuteGraphDM& dm_;
    ICodeChangeWindow& window_;
    TPricePanelSwitch& panels_;
    TMultDayMinutes multDays_;

    int FLastCodeNum = 0;
    bool FSkipLocate = false;
};

}  // namespace IntradayChartL2
