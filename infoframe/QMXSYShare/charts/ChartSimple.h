#pragma once

#include "QMXSYShare_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/quote/panelcharts/PricePanChart.h"

#include <QStringList>

#include <vector>

// The small charts the information pages draw into a rectangle of a canvas
// they own, mostly an extended panel's from its OnDraw handler: a bar chart
// with a rating mode, a flat pie and an elliptic pie with depth. They are the
// third family of ZorControl's price-panel charts (quote/panelcharts; GraphKit's
// smallcharts are the second), and differ from them where this file says.
namespace QMXSYShare {

class TPanel;

using ZorControl::TChartCanvas;
using ZorControl::TColor;

// The range a reset gives: +-2147483647 (the price panel's is 1.7e308 and the
// smallest positive double, GraphKit's small charts' +-9999999999999).
inline constexpr ZorControl::TChartEmptyRange ChartSimpleEmptyRange{2147483647.0, -2147483647.0};

// The painter of the panel's paint in progress: a chart made on it draws
// while the panel paints (its OnDraw handler) and nothing at any other time,
// nor once the panel is gone.
QMXSYSHARE_EXPORT TChartCanvas CanvasOf(const TPanel& panel);

// What the three charts share: a black background, the range above, and a
// redraw whenever their bounds, visibility or look change.
class QMXSYSHARE_EXPORT TZorChartSimpleBase : public ZorControl::TPricePanChartBase {
public:
    explicit TZorChartSimpleBase(TChartCanvas canvas);
};

// The bar chart inside its bounds: each bar ends at its column's centre line,
// the grid lines are in AxisColor, the texts in "宋体" of 9 points in
// TextColor (black), and the background also fills the canvas's clipping
// rectangle below the bounds' top. In the rating mode (Ctl3D) a bar is painted
// from the pole strip by its label: "中性" (or five bytes ending in "A") the
// third look, "减持" and "卖出" the second.
class QMXSYSHARE_EXPORT TZorBarChartSimple : public ZorControl::TBarChartSimple {
public:
    explicit TZorBarChartSimple(TChartCanvas canvas);

    void Invalidate() override;
};

// The flat pie from 12 o'clock counter-clockwise, each slice rounded to whole
// degrees on its own.
class QMXSYSHARE_EXPORT TZorPieChartSimple : public ZorControl::TPricePanChart {
public:
    explicit TZorPieChartSimple(TChartCanvas canvas);
};

// The elliptic pie with a side AxisZHeight pixels deep, slices from 3 o'clock
// counter-clockwise in the section colours of their index mod 10, the side
// darkened by Shadow per cent. The angles are those SetAngle last worked out.
class QMXSYSHARE_EXPORT TZorPieChart3D : public TZorChartSimpleBase {
public:
    explicit TZorPieChart3D(TChartCanvas canvas);

    // A new depth moves the bounds' bottom edge by the difference.
    int GetAxisZHeight() const { return FAxisZHeight; }
    void SetAxisZHeight(int value);
    // The whole degrees of each value's share, then the chart drawn.
    const std::vector<int>& GetAngles() const { return FAngles; }
    void SetAngle();
    // The legend: each text of LabelTexts right of the pie with a box in its colour.
    bool GetLabelVisible() const { return FLabelVisible; }
    void SetLabelVisible(bool value) { FLabelVisible = value; }
    const QStringList& GetLabelTexts() const { return FLabelTexts; }
    void SetLabelTexts(const QStringList& value) { FLabelTexts = value; }
    // Each slice's angle in degrees at the end of a white line towards it.
    bool GetTipVisible() const { return FTipVisible; }
    void SetTipVisible(bool value) { FTipVisible = value; }
    int GetShadow() const { return FShadow; }
    void SetShadow(int value);

    void Invalidate() override;

private:
    void drawLegend(QPainter& canvas, int left) const;

    std::vector<int> FAngles;
    bool FLabelVisible = false;
    bool FTipVisible = false;
    QStringList FLabelTexts;
    int FShadow = 50;
    int FAxisZHeight = 24;
};

}  // namespace QMXSYShare
