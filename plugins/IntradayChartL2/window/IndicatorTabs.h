#pragma once

#include "IntradayChartL2_export.h"

#include <QString>

namespace IntradayChartL2 {

struct TChartParts;
class IIndicatorTabsWindow;

// The indicator group of the composite tab strip under the K-line chart: a tab
// chosen shows its indicator in the pane, a level-2 indicator only where the
// code has level-2 data, and the strip follows the pane when the indicator
// state moves on by itself.
class INTRADAYCHARTL2_EXPORT TIndicatorTabs {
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
    // The indicator group's change event.
    void FTechIndexTabOnChange(int newTab, bool& allowChange);

private:
    const TChartParts& parts_;
    IIndicatorTabsWindow& window_;
};

}  // namespace IntradayChartL2
