#pragma once

#include "ZorControl_export.h"

class QPainter;

// The frame of the intraday chart: border, grid, axis labels and title.
namespace ZorControl {

class TMinuteData;

// The border of the panes, the previous-close line and the price/volume boundary.
ZORCONTROL_EXPORT void DrawBorder(TMinuteData& chart, QPainter& canvas);
// Price, time and volume grid lines; fills FFXGridX and FVolGridY and, on the
// split lower panes, places the pane under the middle volume line with its scale.
ZORCONTROL_EXPORT void DrawGrid(TMinuteData& chart, QPainter& canvas);
// The price, percentage and volume labels, after widening the range by the
// call auction, the overlays and the level-2 average prices.
ZORCONTROL_EXPORT void DrawCoor(TMinuteData& chart, QPainter& canvas);
// The same labels for the range as it is (pages that repaint the axes only).
ZORCONTROL_EXPORT void ReDrawCoor(TMinuteData& chart, QPainter& canvas);
// The title above the price pane and the rise and drop limit prices.
ZORCONTROL_EXPORT void DrawTitle(TMinuteData& chart, QPainter& canvas);

}  // namespace ZorControl
