#pragma once

#include "GraphKit_export.h"

#include "GraphKit/klinemarks/KLineGeometry.h"
#include "GraphKit/klinemarks/MarkerPlan.h"

class QPainter;

// The marks the K-line graph draws over its price area: the yellow triangle
// under the marked date, the indicator's crossing markers with their dotted
// lines down the lower areas, the alert foot and the "！" notices.
namespace GraphKit {

// Nine lines (five for the alert foot) rising from base, the tallest at x.
GRAPHKIT_EXPORT void DrawWedge(QPainter& canvas, int x, int base, ZorControl::TColor color, int lines = 9);

GRAPHKIT_EXPORT void DrawMark(QPainter& canvas, const TKLineGeometry& geometry, TBarSpan bars, const TMarkState& state);
GRAPHKIT_EXPORT void DrawMarker(QPainter& canvas, const TKLineGeometry& geometry, TBarSpan bars,
                                const TTechMarkerData& markers, const TMarkState& state, const TMarkColors& colors);
GRAPHKIT_EXPORT void DrawAlert(QPainter& canvas, const TKLineGeometry& geometry, TBarSpan bars,
                               const TTechMarkerData& markers, const TMarkState& state, const TMarkColors& colors);
GRAPHKIT_EXPORT void DrawKShapeAlert(QPainter& canvas, const TKLineGeometry& geometry, TBarSpan bars,
                                     const TTechMarkerData& markers, int minIndiPos, const TKShapeState& shapes,
                                     const TMarkColors& colors);

}  // namespace GraphKit
