#pragma once

#include <QObject>

class QAction;
class QMenu;
class QImage;
class QRect;
class QWidget;

namespace ZorControl {
class TKLineVcl;
}
namespace GraphKit {
class TSGridScopeAggr;
}

namespace IntradayChartL2 {

class IRangeStatWindow;

// The window's parts the range statistics work on: the window's own slots,
// so that a chart or grid the window replaces or clears is seen here too.
struct TRangeStatParts {
    ZorControl::TKLineVcl*& KLineOne;
    QWidget*& Panel1;                            // the big-order grid's parent
    GraphKit::TSGridScopeAggr*& FSGridScopeAggr;  // made on demand
};

// The range statistics of KLineOne's selection: the menu that starts them
// when the mouse is released on the selection, the big-order grid beside the
// chart (made on first use, kept for the window's life) and the chart events
// that fill it or show the range-statistics window. Main thread only.
class TRangeStat {
public:
    // Fills menu with its items and binds KLineOne's range events.
    TRangeStat(const TRangeStatParts& parts, IRangeStatWindow& window, QMenu& menu);
    ~TRangeStat();
    TRangeStat(const TRangeStat&) = delete;
    TRangeStat& operator=(const TRangeStat&) = delete;

    QMenu& ppmHistoryStat() { return menu_; }
    QAction& Item(const char* name) const;

    void ppmHistoryStatPopup();
    void MiAreaFundClick();
    void MenuItem1Click();
    void MenuItem2Click();
    void MenuItem4Click();

    // True shows the grid (level-2 charts only); false hides it and frees the
    // range-statistics window.
    void ShowScopeAggr(bool show);
    void ShowSGridScopeAggr(QWidget& parent, const QRect& rect, const QImage& pole, bool show);
    void OnDrawScopeStatHugeBillResult();
    void OnDrawAreaStatResultEvent();

private:
    void addItem(const char* name, const QString& caption, void (TRangeStat::*handler)());
    void startSelection();

    TRangeStatParts parts_;
    IRangeStatWindow& window_;
    QMenu& menu_;
};

}  // namespace IntradayChartL2
