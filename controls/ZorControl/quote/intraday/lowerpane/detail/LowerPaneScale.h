#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/detail/Colors.h"

#include <QString>

#include <vector>

class QPainter;

// The scales of the split lower panes: their maxima and their labels on the left.
namespace ZorControl {

class TMinuteData;

// The pane's maximum from its data up to LastOffset: FL2VolMax (buy/sell totals),
// FVolRatios and FMaxVolRatio (volume ratio), FUpDownMax (advances and declines).
ZORCONTROL_EXPORT void CalcLowerPaneScale(TMinuteData& chart);

struct TScaleLabel {
    QString text;
    int y = 0;  // the top of the text; it ends at FBottomRect's left - 2
    TColor color = 0;
};
// The labels of the selected split pane from the maxima of the last calculation.
ZORCONTROL_EXPORT std::vector<TScaleLabel> LowerPaneScaleLabels(const TMinuteData& chart);
ZORCONTROL_EXPORT void DrawLowerPaneScale(TMinuteData& chart, QPainter& canvas);

// What happens at the middle volume grid line: the lower pane of a split pane
// begins under it; its scale is calculated (recalculate) and, with data, labelled.
ZORCONTROL_EXPORT void AtMiddleVolumeLine(TMinuteData& chart, QPainter& canvas, bool recalculate);

// The volume grid's y values, the lower pane's top, its title strip and scale
// labels from the last full redraw's maxima, without any lines (cursor moves).
ZORCONTROL_EXPORT void ReDrawGrid(TMinuteData& chart, QPainter& canvas);

}  // namespace ZorControl
