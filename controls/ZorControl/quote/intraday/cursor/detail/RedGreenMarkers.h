#pragma once

#include "ZorControl_export.h"

#include "ZorControl/quote/intraday/model/MinuteTypes.h"

#include <QPoint>

#include <optional>

class QPainter;
class QWidget;

// The red-green markers over the intraday chart: one marker control per
// triangle, children of the chart widget, reused from one set to the next.
namespace ZorControl {
class TMinuteData;
}

namespace ZorControl::MinuteCursor {

// Gives every triangle a control (made as a child of `chart widget` when
// there are too few), hides and clears the rest, places them and repaints.
ZORCONTROL_EXPORT void SetRedGreen(TMinuteData& chart, QWidget& chartWidget, const TRedGreenTriangleDynArray& triangles);
ZORCONTROL_EXPORT void ClearRedGreen(TMinuteData& chart, QWidget& chartWidget);
ZORCONTROL_EXPORT void SetRedGreenState(TMinuteData& chart, bool value);

// The top left of a marker stamped yyyymmddhhmm, or none while it is not
// shown: markers off, its day not on the chart, or its minute not reached yet.
ZORCONTROL_EXPORT std::optional<QPoint> RedGreenPosition(const TMinuteData& chart, qint64 dateTime, int markerWidth);

// Shows and places every marker, and paints the shown ones with their dotted
// lines down to the plot's bottom into the back buffer.
ZORCONTROL_EXPORT void ResetPosition(TMinuteData& chart, QPainter& canvas);
// The same with a painter of its own on the back buffer.
ZORCONTROL_EXPORT void ResetPosition(TMinuteData& chart);

}  // namespace ZorControl::MinuteCursor
