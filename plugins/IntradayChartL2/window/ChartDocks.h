#pragma once

#include <QString>

class QWidget;

namespace IntradayChartL2 {

struct TChartParts;
class IChartDocksWindow;

// The two tab strips under the charts, each with two dock buttons.
enum class TDockStrip { TechIndexTabs, CompositeTabs };

// The switches around the charts: the dock buttons of the two tab strips
// (lower area and information strip), folding the price panel away and back,
// the intraday chart's sub-chart tabs, the two-chart K-line mode and the
// translucent panel that follows the K-line cursor. Main thread only.
class TChartDocks {
public:
    TChartDocks(TChartParts& parts, IChartDocksWindow& window);

    // --- Dock buttons of the tab strips ---
    // The first dock buttons open or close the lower area: the industry grids
    // for an index, else the level-2 lower grid.
    void FOnTeckMinuteDockClick();
    void FOnTeckModuleDockClick();
    // The second dock buttons open or close the information strip. Each strip
    // keeps its own open flag: its Tag stays the skin manager's mark.
    void FOnDock2Click(TDockStrip strip);
    bool InfoDockOpen(TDockStrip strip) const;
    // The strips' dock states follow the lower areas and the information strip.
    void DoVisibleChanged();

    // --- Folding the price panel ---
    void FOnGraphDockBtnZoomClick();
    void FOnKLineDockBtnZoomClick();
    void FOnMinuteFoldClick();

    // --- Intraday sub-chart tabs ---
    void FMinuteTabsOnChange(int newTab, bool& allowChange);
    // The tab last chosen for index codes, level-2 codes and the others.
    int FMinTabIndex = 0;
    int FMinTabL2 = 0;
    int FMinTabL1 = 0;

    // --- Two-chart K-line mode ---
    void FOnChangeToMultK();
    // The second chart is the active one of the combination.
    bool IsMinorKLineChanged() const;

    // --- Translucent panel ---
    // The K-line cursor moved to x.
    void FOnHistCursorStateChanged(int x);
    // The confidence index is monthly: the panel goes with another period.
    void CheckWWLD();

private:
    void openLowerArea(bool isIndex, bool dockState1, bool composite);
    bool someLevel1PanelShown() const;
    // Folds the panel when it is beside the chart, else unfolds it; answers whether it is beside now.
    bool switchFold(bool beside, QWidget& chart);
    void relayoutAfterFold(bool unfolded);
    void foldPricePanel();
    // Gives the price panel its width back, taken from the chart beside it.
    void unfoldPricePanel(QWidget& chart);
    void leaveMultKLine();
    void enterMultKLine();
    QString compositeActiveTab() const;

    TChartParts& parts_;
    IChartDocksWindow& window_;
    bool techTabsInfoOpen_ = false;
    bool compositeInfoOpen_ = false;
};

}  // namespace IntradayChartL2
