#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/markers/detail/RedGreen.h"

#include <QPointer>

#include <cstddef>
#include <vector>

class QPainter;

// The red-green marker controls a chart keeps as children and reuses from one
// set of triangles to the next, and their rendering into the chart's picture.
namespace ZorControl::RedGreenMarkerList {

using TMarkers = std::vector<QPointer<TRedGreenHintControl>>;

// Marker index, made as a child of parent when the list is too short or the
// marker is gone, and moved to parent when it has another.
ZORCONTROL_EXPORT TRedGreenHintControl& MarkerAt(TMarkers& markers, QWidget& parent, std::size_t index);
// Hides the markers from index from on and clears their stamps.
ZORCONTROL_EXPORT void RetireFrom(TMarkers& markers, std::size_t from);
// Paints the marker at its place on canvas; what lies around its triangle stays.
ZORCONTROL_EXPORT void PaintAtPlace(QPainter& canvas, TRedGreenHintControl& marker);

}  // namespace ZorControl::RedGreenMarkerList
