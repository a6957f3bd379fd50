#pragma once

#include "GraphKit_export.h"

#include "GraphKit/klinemarks/KLineGeometry.h"

#include "sharedtypes/Structure.h"

#include <QPoint>
#include <QString>

#include <cstdint>

#include <span>

class QPainter;

// What the parts of the K-line graph's drawing pass share.
namespace GraphKit {

// y of volume in the volume area: top + R((H × max − H × volume) / max);
// -1 without a volume scale (max not above 0).
GRAPHKIT_EXPORT int VolumeY(const TPixelRect& area, float maxVolume, float volume);

// Lines through points, the last point left out: anti-aliased on the main chart
// form, else stepped straight into the canvas's image (ZorControl's pixel writer).
void DrawPassLine(QPainter& canvas, std::span<const QPoint> points, ZorControl::TColor color, bool antialiased);

// The date span at the top right: "first-last(count unit)" with the dates as
// yyyy/mm/dd for day, week and month bars (the first one empty when it is 0),
// and "hh:mm-hh:mm(minutes分钟)" for minute bars; empty for the other periods.
GRAPHKIT_EXPORT QString DateSpanText(THistoryPeriod period, std::int32_t firstDate, std::int32_t lastDate,
                                     std::int64_t count);

}  // namespace GraphKit
