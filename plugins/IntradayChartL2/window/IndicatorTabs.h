#pragma once

#include "IntradayChartL2/parts/WindowTimers.h"

#include <QString>

namespace IntradayChartL2 {

struct TChartParts;
class IIndicatorTabsWindow;

// The two groups of the composite tab strip under the K-line chart. A tab of
// the indicator group shows its indicator in the pane, a level-2 indicator
// only where the code has level-2 data; the template group, switched on
// through the strip's title, shows the main-hold or DDE template and keeps
// their level-2 data timers running. The strip follows the pane when the
// indicator state moves on by itself.
class TIndicatorTabs {
public:
    TIndicatorTabs(const TChartParts& parts, IIndicatorTabsWindow& window);

    // Marks the pane "not available" for a level-2 indicator the code has no
    // data for, and answers false then; otherwise clears the mark.
    bool CheckLevel2Tech(const QString& name);
    // Shows the indicator pane when it is hidden.
    void CheckTechLayout();
    // The strip shown with the tab of the name selected.
    void CheckTechTabs(const QString& name);
    // The indicator state moved to another indicator.
    void FOnTechChange();
    // The change event of both groups.
    void FTechIndexTabOnChange(int newTab, bool& allowChange);
    // The strip's title switch: newGroup 1 switches the template group on.
    void FOnTitleChange(int newGroup, bool& allowChange);

    // The template group's title is on.
    bool FTechTitleOn = false;
    // A template tab was chosen.
    bool FTechTabChanged = false;

private:
    void templateStep(int tab);
    void titleOn();
    void titleOff();
    void indexTabChosen(const QString& name);
    void requestHoldData(const QString& name);
    void setModule(int module);
    void startNow(TWindowTimer timer);
    void setRunning(TWindowTimer timer, bool running);
    void stopHoldStatistics();
    void showIndicatorTab();
    bool templateGroupActive() const;
    int transPanelLeft() const;

    const TChartParts& parts_;
    IIndicatorTabsWindow& window_;
};

}  // namespace IntradayChartL2
