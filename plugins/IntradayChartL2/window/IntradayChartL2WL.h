#pragma once

#include "IntradayChartL2_export.h"

#include "IntradayChartL2/window/ChartParts.h"

#include <QWidget>

#include <memory>

namespace GraphKit {
class TMinuteGraphDM;
class TZorHintInstaller;
}  // namespace GraphKit

namespace IntradayChartL2 {

// The one window of the package: the intraday chart, the K-line charts with
// their indicator pane, the level-1 and level-2 price panels, the lower grid,
// the industry and related grids and the information strip. It is never shown
// on its own: its main panel Panel1 is handed to the host when a chart page is
// entered and taken back when the page is left. It holds the chart data module
// for as long as it lives. Main thread only.
class INTRADAYCHARTL2_EXPORT TIntradayChartL2WL : public QWidget {
public:
    explicit TIntradayChartL2WL(QWidget* owner = nullptr);
    ~TIntradayChartL2WL() override;

    TChartParts& Parts() { return parts_; }
    const TChartParts& Parts() const { return parts_; }

    // A level-2 panel is in use: the level-1 panel shows level-2 content, or
    // the level-2 panel is shown.
    bool GetIsL2() const;
    // The level-2 panel is shown.
    bool GetIsL2HQ() const;

    // The dock buttons of both tab strips follow the lower areas: the first
    // opens or closes the lower grid (the industry grid for an index), the
    // second the information strip.
    void DoVisibleChanged();
    // The hint style for the control under the pointer.
    void FOnZorShowHint(const QWidget& control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchVisibility();

    std::shared_ptr<GraphKit::TMinuteGraphDM> dataModule_;
    TChartParts parts_;
    std::unique_ptr<GraphKit::TZorHintInstaller> hints_;
};

// The package's window, made by the package entry or the first page entered.
extern INTRADAYCHARTL2_EXPORT TIntradayChartL2WL* IntradayChartL2WL;

}  // namespace IntradayChartL2
