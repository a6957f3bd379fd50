#pragma once

#include "ZorControl_export.h"

#include <QString>

#include <vector>

class QPainter;

// The labels under the intraday chart: clock times of the session's time
// grid, the call auction's start, and the dates of the older days.
namespace ZorControl {

class TMinuteData;

struct TTimeLabel {
    int X = 0;  // left edge of the text
    QString Text;

    friend bool operator==(const TTimeLabel&, const TTimeLabel&) = default;
};

// The labels for the chart's state, left to right.
ZORCONTROL_EXPORT std::vector<TTimeLabel> TimeCoorLabels(const TMinuteData& chart);
// Draws them in the bottom margin when the chart shows its bottom axis.
ZORCONTROL_EXPORT void DrawTimeCoor(TMinuteData& chart, QPainter& canvas);

}  // namespace ZorControl
