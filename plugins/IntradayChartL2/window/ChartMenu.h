#pragma once

#include "IntradayChartL2/package/ChartWindow.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace IntradayChartL2 {

struct TChartParts;
class IChartMenuWindow;

// The caption of a recent-focus item: the name and the code text, padded.
QString RecentFocusCaption(int codeNum, const QString& name);
// The recent-focus list of at most limit codes after focusing code: most
// recent first, still at most limit long; nullopt when it stays as it is.
std::optional<std::vector<int>> RecentFocusAfter(std::vector<int> codes, int code, int limit);

// The context menu HistoryPM of the chart area: its items, their
// preparation for the code and display in front when it opens, their check
// marks and their commands, most of which run a chart command address.
class TChartMenu {
public:
    TChartMenu(const TChartParts& parts, IChartMenuWindow& window, QWidget& owner);
    ~TChartMenu();

    QMenu& HistoryPM() { return *historyPM_; }
    QMenu& HistoryStat() { return *ppmHistoryStat_; }
    // The item of the design name ("N17", "miHisPeriod" ...); nullptr for none.
    QAction* Item(const QString& name) const;
    QAction& Item(TChartMenuItem item) const;

    // The chart area's context menu: the range menu over a selected range of
    // the K-line chart, else HistoryPM; pos in KLineOne's pixels.
    QMenu& MenuAt(QPoint pos) const;
    void HistoryPMPopup();

    // Check marks.
    void SetFQCheck(const QString& method);
    void SetMenuItemCheck();
    void CheckPeriodItem(int period);
    // The click of the period's item of "分析周期"; nothing for a period it lacks.
    void ClickPeriodItem(int period);
    void miHisPeriodClick();
    void N3Click();
    void N32Click();

    // Commands.
    void N17Click();
    void N18Click();
    void N47Click(QAction& item);
    void N48Click();
    void N34Click();
    void N4Click(QAction& item);
    void N8Click();
    void N7Click();
    void N78Click();
    void N10Click();
    void N11Click(QAction& item);
    void K1Click(QAction& item);
    void miMultKLineClick();
    void miFundStatClick();
    void F91Click();
    void N29Click();
    void N1801Click(QAction& item);
    void FZXGZClick(QAction& item);
    void ShowDrawLineTool();
    // Puts the current code first in the recent-focus group.
    void SaveMyFocus();

private:
    void build();
    void buildSwitchAndGroups();
    void buildOverlaysAndDays();
    void buildKLineItems();
    void buildTail();
    QAction* add(QMenu& menu, const char* name, const QString& caption, void (TChartMenu::*handler)());
    QAction* add(QMenu& menu, const char* name, const QString& caption, int tag, void (TChartMenu::*handler)(QAction&));
    QMenu* submenu(const char* name, const QString& caption);
    void check(const char* name);
    // The item of the period (1 to 7) in "分析周期"; nullptr for another.
    QAction* periodItem(int period) const;
    void fillRecentFocus();
    void fillUserModules();
    void prepareKLineItems(bool kLine);
    void switchQuan(int method);
    void runQuan(int method);

    const TChartParts& parts_;
    IChartMenuWindow& window_;
    QMenu* historyPM_;
    QMenu* ppmHistoryStat_;
    std::optional<QPoint> drawLineToolPos_;
};

}  // namespace IntradayChartL2
