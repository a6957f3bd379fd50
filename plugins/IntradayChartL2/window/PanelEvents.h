#pragma once

#include "IntradayChartL2/parts/ChartParts.h"

#include <QString>

#include <optional>

class QObject;
class QPainter;
class QPoint;

namespace GraphKit {
class TMinuteGraphDM;
}

namespace IntradayChartL2 {

class IPricePanelWindow;
class TPricePanelSwitch;

// What the price panels' and the lower grid's clicks, tabs and lists do. The
// double-click and mouse-down handlers take the cursor in the panel's own
// coordinates.
class TPanelEvents {
public:
    TPanelEvents(TChartParts& parts, GraphKit::TMinuteGraphDM& dm, IPricePanelWindow& window,
                 TPricePanelSwitch& panels);

    // --- Related codes ---
    void FOnRelaClick(QObject* sender);
    static void FOnRelaGetVarStrProc(QString& code);
    static void FOnClickRow(const QString& code);

    // --- Short-line signals ---
    static void FOnShortLineGetStrProc(const QString& code);
    void FOnShortLineOptClick();

    // --- Tabs and modes of the level-2 panel ---
    void FOnTabChange(QObject* sender, int newTab, QPainter* canvas, bool& allowChange);
    void FOnBillReviewChanged();
    // The order statistics: the level-2 panel on its bill-review tab.
    void ChangOrderTotal();
    static void FOnZBWTClick();
    void FOnCheckMinuteGraph();

    // --- Form events of the panels ---
    void L1VclLOneDblClick(const QPoint& cursor);
    void L1VclLTwoDblClick(const QPoint& cursor);
    void L2Vcl1DblClick(const QPoint& cursor);
    void L1VclLOneMouseDown();
    void L1VclLTwoMouseDown();
    void L2Vcl1MouseDown(const QPoint& cursor);
    void L1VclLTwoClick();
    void L2Vcl1Click();

    // Mouse down on the lower grid: the streams of the view it leaves are
    // cancelled and those of its new view subscribed.
    void LTabIndexChange();
    int GetLastL2BotTab() const { return FLastL2BotTab; }

private:
    struct TShortLineHit {
        int row;
        bool nearRightEdge;  // within the cell's rightmost 16 pixels
    };
    void level1DoubleClick(ZorControl::TL1Vcl& panel, int slot, const QPoint& cursor);
    void sendMarketKey(int slot);
    std::optional<TShortLineHit> shortLineHit(const QPoint& cursor);
    void markShortLine(int row);
    void cancelStreams(int view);

    TChartParts& parts_;
    GraphKit::TMinuteGraphDM& dm_;
    IPricePanelWindow& window_;
    TPricePanelSwitch& panels_;
    int FLastL2BotTab = 0;
};

}  // namespace IntradayChartL2
