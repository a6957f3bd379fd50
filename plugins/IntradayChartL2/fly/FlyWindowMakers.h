#pragma once

#include "IntradayChartL2_export.h"

#include <memory>

class QWidget;

namespace IntradayChartL2 {

struct TChartParts;
struct TFloatingWindows;

// The chart window's floating windows with their own classes: each data
// window bound to its chart, the translucent panel to the indicator pane and
// KLineOne. The range-statistics window has no maker here.
INTRADAYCHARTL2_EXPORT std::unique_ptr<TFloatingWindows> MakeFloatingWindows(const TChartParts& parts,
                                                                             QWidget& chartWindow);

}  // namespace IntradayChartL2
