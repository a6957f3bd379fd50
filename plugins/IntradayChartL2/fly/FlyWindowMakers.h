#pragma once

#include "IntradayChartL2/fly/FloatingWindow.h"

#include <memory>

class QWidget;

namespace IntradayChartL2 {

struct TChartParts;

// The chart window's floating windows with their own classes: each data
// window bound to its chart, the translucent panel to the indicator pane and
// KLineOne, and the range-statistics window made by areaStat.
std::unique_ptr<TFloatingWindows> MakeFloatingWindows(const TChartParts& parts,
                                                                             QWidget& chartWindow,
                                                                             TFloatingWindow::TMaker areaStat);

}  // namespace IntradayChartL2
