#pragma once

#include "ZorControl_export.h"

#include <QString>
#include <Qt>

// What lies under a point of the K-line chart, from the positions its last
// drawing recorded, and the screen cursor the idle mouse shows there.
namespace ZorControl {
struct TKLineChartState;
struct TPixelRect;
}

namespace ZorControl::KLineInteraction {

// Inside a rectangle whose right and bottom edges lie just outside it.
ZORCONTROL_EXPORT bool PtInPixelRect(const TPixelRect& rect, int x, int y);

// An ex-rights marker above the K pane (day, week and month bars, at least two
// bars): index is the first entry dated within the bars under x ± the marker size.
ZORCONTROL_EXPORT bool IsInQuanArrowArea(const TKLineChartState& chart, int x, int y, int& index);
// The owner's stock-info result box.
ZORCONTROL_EXPORT bool IsInAreaStatResultArea(const TKLineChartState& chart, int x, int y);
// A shape label drawn by the shape engine: the label's side and shape id.
ZORCONTROL_EXPORT bool IsInKShapeInfoArea(const TKLineChartState& chart, int x, int y, int& side, int& id);
// A pane border that can be dragged.
ZORCONTROL_EXPORT bool IsInResizeArea(const TKLineChartState& chart, int x, int y);
// The price-average title ("MA<group>") or, with the volume pane, the volume
// averages' title ("VOLMA"); allowed is the owner's answer to CheckedAllow.
ZORCONTROL_EXPORT bool IsInTechParamArea(const TKLineChartState& chart, int x, int y, bool allowed, QString& name);
// A drawn info-mine mark: its index in the mine list and its kind.
ZORCONTROL_EXPORT bool IsInMine(const TKLineChartState& chart, int x, int y, int& index);
ZORCONTROL_EXPORT bool IsInMine(const TKLineChartState& chart, int x, int y, int& kind, int& index);
// The hover box is the owner's to hit-test.
inline bool IsInFlyDataArea(const TKLineChartState&, int, int) { return false; }
// The date strip (empty while hidden).
ZORCONTROL_EXPORT bool IsInDateRect(const TKLineChartState& chart, int x, int y);

// The screen cursor of the idle mouse: the hand over what a click acts on,
// the vertical split over a pane border, the horizontal size over the date
// strip (a drag there scrolls) and over a selection's side; the arrow elsewhere.
// It also records on the selection which side would be resized.
ZORCONTROL_EXPORT Qt::CursorShape IdleCursorShape(TKLineChartState& chart, int x, int y, bool techTitleAllowed);

}  // namespace ZorControl::KLineInteraction
