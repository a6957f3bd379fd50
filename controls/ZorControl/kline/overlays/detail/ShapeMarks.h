#pragma once

#include "ZorControl_export.h"

#include "sharedtypes/Structure.h"

#include <QRect>

#include <optional>
#include <vector>

class QPainter;

// The K-line shapes found by the owner's engine: a foot mark under the shape's
// last bar, an outline around its bars and its name as a label.
namespace ZorControl {
struct TKLineChartState;
}

namespace ZorControl::KLineOverlays {

// The items the chart's engine shows: by IsRight for KSDialyse, by
// KShapeFlagDate for KSSearch and KSBlock, none for KSNone.
ZORCONTROL_EXPORT bool IsShapeShown(const TKLineChartState& state, const TStockShapeDataItem& item);

// The box around a shape's bars, in Windows edges; none when its last bar is not in the window.
ZORCONTROL_EXPORT std::optional<QRect> ShapeBoxOf(const TKLineChartState& state, const TStockShapeDataItem& item);

// A label of a KSDialyse shape: its rectangle (Windows edges, the text at its
// top-left) for the box's centre x, top and bottom and the text width, moved
// below paneTop, left of paneRight, and below every earlier label it would
// overlap, again and again until it overlaps none.
struct TLabelLimits {
    int Top = 0;       // a label starting above this moves to TopTo
    int TopTo = 0;
    int Right = 0;     // a label ending right of this moves left to end there
};
ZORCONTROL_EXPORT QRect PlaceDialyseLabel(int centreX, const QRect& box, int textWidth, int labelPos,
                                          const TLabelLimits& limits, const std::vector<QRect>& earlier);

// A label of a KSSearch or KSBlock shape: where its text starts (top-left),
// its underline and its hit rectangle.
struct TSideLabel {
    QPoint Text;
    int LineFromX = 0;
    int LineToX = 0;
    int LineY = 0;
    int HitLeft = 0;
    int HitRight = 0;
};
// Right of centreX when it lies left of splitX, otherwise left of it.
ZORCONTROL_EXPORT TSideLabel PlaceSideLabel(int centreX, const QRect& box, int textWidth, int labelPos, int splitX);

// Draws the marks of the selected items of StockShape (fetched by the owner
// just before) and records every label's hit rectangle in KShapeInfoPos.
ZORCONTROL_EXPORT void DrawKShape(TKLineChartState& state, QPainter& canvas);
// "！" under each bar whose indicator marker follows the shape date (KSBlock with alerts on).
ZORCONTROL_EXPORT void DrawKShapeAlert(const TKLineChartState& state, QPainter& canvas);
// The foot of the indicator alert date and "！" under the bars of the markers after it.
ZORCONTROL_EXPORT void DrawAlert(const TKLineChartState& state, QPainter& canvas);

}  // namespace ZorControl::KLineOverlays
