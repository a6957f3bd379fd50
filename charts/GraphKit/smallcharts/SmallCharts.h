#pragma once

#include "GraphKit_export.h"

#include "ZorControl/quote/panelcharts/PricePanChart.h"

class QPainter;

namespace GraphKit {

// The small bar and pie charts a caller draws into a rectangle of its own canvas.
// They are ZorControl's price-panel charts (quote/panelcharts) with two differences,
// kept here: the range a reset gives is +-9999999999999 instead of 1.7e308 and the
// smallest positive double, and the pie rounds every slice on its own, so its last
// slice need not close the circle as the price panel's does.
inline constexpr ZorControl::TChartEmptyRange SmallChartEmptyRange{9999999999999.0, -9999999999999.0};

class GRAPHKIT_EXPORT TZorChartSimpleBase : public ZorControl::TPricePanChartBase {
public:
    explicit TZorChartSimpleBase(QPainter* canvas);
};

class GRAPHKIT_EXPORT TZorBarChartSimple : public ZorControl::TBarChartSimple {
public:
    explicit TZorBarChartSimple(QPainter* canvas);
};

class GRAPHKIT_EXPORT TZorPieChartSimple : public ZorControl::TPricePanChart {
public:
    explicit TZorPieChartSimple(QPainter* canvas);
};

}  // namespace GraphKit
