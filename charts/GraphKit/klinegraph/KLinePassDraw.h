#pragma once

#include "GraphKit_export.h"

#include "GraphKit/klinemarks/KLineGeometry.h"

#include <QPoint>

#include <span>

class QPainter;

// What the K-line graph's bars and average lines share.
namespace GraphKit {

// y of volume in the volume area: top + R((H × max − H × volume) / max);
// -1 without a volume scale (max not above 0).
GRAPHKIT_EXPORT int VolumeY(const TPixelRect& area, float maxVolume, float volume);

// Lines through points, the last point left out: anti-aliased on the main chart
// form, else stepped straight into the canvas's image (ZorControl's pixel writer).
void DrawPassLine(QPainter& canvas, std::span<const QPoint> points, ZorControl::TColor color, bool antialiased);

}  // namespace GraphKit
