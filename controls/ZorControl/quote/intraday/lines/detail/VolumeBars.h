#pragma once

#include "ZorControl_export.h"

class QPainter;

// The volume bars under the price pane: per minute of one day or of several
// days, and per six-second step of the call auction.
namespace ZorControl {

class TMinuteData;

// Where the bars stand: their base line and the height that the scale top reaches.
struct TVolumeArea {
    int base = 0;
    int height = 0;
};
// The volume section on the volume, call-auction and buy/sell average panes;
// above the lower pane (from its middle grid line up to the price pane) on the others.
ZORCONTROL_EXPORT TVolumeArea VolumeArea(const TMinuteData& chart);

// The call auction's bars (on its pane, with data), then the minute bars.
ZORCONTROL_EXPORT void DrawVolumeBars(TMinuteData& chart, QPainter& canvas);
ZORCONTROL_EXPORT void DrawVolume(TMinuteData& chart, QPainter& canvas);
ZORCONTROL_EXPORT void DrawMultDaysVolume(TMinuteData& chart, QPainter& canvas);
ZORCONTROL_EXPORT void DrawJHJJVolume(TMinuteData& chart, QPainter& canvas);

}  // namespace ZorControl
