#pragma once

#include "ZorControl_export.h"

#include <QPoint>

#include <functional>
#include <vector>

// Where a moving average's line runs over the bars in view.
namespace ZorControl {
class TBaseMA;
}

namespace ZorControl::KLineBars {

// The window the line is drawn over and the values that may start it.
struct TAverageWindow {
    int ViewStartPos = 0;
    int ViewEndPos = -1;
    int BarCount = 0;   // bars of the series
    float Low = 0;      // the line starts at the first value within Low..High
    float High = 0;
};

// The points of ma's line: from the first value within Low..High at or after
// bar max(N, ViewStartPos), through every later bar of the window (and of the
// average), each placed by pointOf(bar, value). Empty for an average of period
// 1 or less, one longer than the window reaches, or when that first value is
// not before the last bar.
ZORCONTROL_EXPORT std::vector<QPoint> AverageLinePoints(const TBaseMA& ma, const TAverageWindow& window,
                                                        const std::function<QPoint(int bar, float value)>& pointOf);

}  // namespace ZorControl::KLineBars
