#pragma once

#include "IntradayChartL2/parts/ChartParts.h"

class QWidget;

namespace IntradayChartL2 {

// Makes the chart window's parts as children of the window, with the settings
// they start with: the main panel and the panel every part sits on, the
// charts, the three price panels, the lower grid, the tab strips, the industry
// and related grids and the information strip. All hidden parts start hidden;
// where each goes is the layout's business, what they do the window's.
TChartParts MakeChartParts(QWidget& window);

}  // namespace IntradayChartL2
