#pragma once

#include "IntradayChartL2/layout/LayoutGeometry.h"

#include "GraphKit/types/ChartTypes.h"

#include <QRect>

namespace IntradayChartL2 {

struct TChartParts;

// What the layout asks of the chart window.
class ILayoutWindow {
public:
    virtual ~ILayoutWindow() = default;
    // The current code's market and index flag, as the chart data module has them.
    virtual TCodeMarket CurrentCodeMarket() const = 0;
    virtual bool CurrentCodeIsIndex() const = 0;
    // The control centre's two-chart K-line layout and display type.
    virtual bool IsMultKLine() const = 0;
    virtual GraphKit::TGraphDisplayType GetDisplayType() const = 0;
    // Re-applies the K-line page's main chart type.
    virtual void ChangKLineType() = 0;
    // Sets the dock-button states of both tab strips again.
    virtual void DoVisibleChanged() = 0;
};

// The parts the layout needs before it may run; the window makes them one by
// one while it is built, and layout requests meanwhile are ignored.
bool LayoutPartsExist(const TChartParts& parts);

// Gives the parts the geometry, visibility and marks of a computed layout; the
// parts must exist.
void ApplyLayout(TChartParts& parts, const TLayoutResult& layout);

// Places the chart window's children by code: every handler that shows, hides
// or docks one of them runs Panel1Resize again.
class TChartLayout {
public:
    TChartLayout(TChartParts& parts, ILayoutWindow& window) : parts_(parts), window_(window) {}

    // A full layout pass; expnl1's resize event.
    void Panel1Resize();
    // Divides the intraday chart's rectangle between KLineOne and TechVcl1.
    void SetTechPanleSize(bool Big);
    // panInfoForm's resize event.
    void panInfoFormResize();

    // True while the template group of the composite tabs is active; chooses
    // the larger indicator pane.
    bool FTemplateActive = false;
    // Area of the range-statistics grid in Panel1's coordinates, recomputed on
    // every pass of the level-2 layout.
    QRect FScopeAggrRect;

private:
    TChartParts& parts_;
    ILayoutWindow& window_;
};

}  // namespace IntradayChartL2
