#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/markers/detail/RedGreen.h"
#include "sharedtypes/Structure.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QPainter;
class QWidget;

// The red-green markers over the K-line bars: one marker control per triangle
// (Data.RedGreenMarkers) and the forecast marker, children of the chart widget.
namespace ZorControl {
struct TKLineChartState;
}

namespace ZorControl::KLineOverlays {

// The highest and lowest price labels as the bars draw them (empty when not drawn).
struct TExtremeLabels {
    QRect Highest;
    QRect Lowest;
};

// The top-left of a marker of size with stamp yyyymmddhhnn or yyyymmddhhnnss,
// or none while it is hidden: not an A share, not day period, no indicator
// date, the indicator alert on, or no bar of its day in the window. Green
// markers sit above the bar, the others below, clear of the extreme labels.
ZORCONTROL_EXPORT std::optional<QPoint> RedGreenMarkerPlace(const TKLineChartState& state, qint64 stamp,
                                                            TRedGreenType type, QSize size,
                                                            const TExtremeLabels& labels);

// One marker per triangle (made as children of chart when there are too few),
// the rest hidden and cleared; re-priced, placed and rendered.
ZORCONTROL_EXPORT void SetRedGreen(TKLineChartState& state, QWidget& chart, const TRedGreenTriangleDynArray& triangles);
// The forecast marker: shown for a triangle of the trading date, or any
// triangle when value is at most 150000.
ZORCONTROL_EXPORT void SetRedGreenFore(TKLineChartState& state, QWidget& chart, const TRedGreenTriangle& triangle,
                                       int value);
ZORCONTROL_EXPORT void ClearRedGreen(TKLineChartState& state, QWidget& chart);
// Places every marker and the forecast marker (under a red marker of its day)
// and renders the shown ones into the back buffer, with dotted lines through
// the volume pane when ShowRedGreenLines is set.
ZORCONTROL_EXPORT void ResetPosition(TKLineChartState& state, QPainter& canvas);
// The same with a painter of its own on the back buffer.
ZORCONTROL_EXPORT void ResetPosition(TKLineChartState& state);

}  // namespace ZorControl::KLineOverlays
