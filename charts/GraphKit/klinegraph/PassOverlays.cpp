/*
 * Decides what is laid over the chart once a pass has painted it, as a plan computed from the
 * inputs alone. PlanPassOverlays switches on the drag mode, and two of the modes start from
 * CursorOrLastBar before adding their own flags.
 */
#include "GraphKit/klinegraph/PassOverlays.h"

namespace GraphKit {

namespace {

// The cursor with its value lines when it is shown and the zoom stayed,
// else the value lines of the last bar in view.
TPassOverlays CursorOrLastBar(const TPassOverlayInputs& in)
{
    TPassOverlays overlays;
    // A zoom change overrides a shown cursor: with CursorPos 40 and LastBar 99 the value lines go
    // to 99.
    if (in.CursorShown && !in.ZoomChanged) {
        overlays.FreshCursor = true;
        overlays.ValueLinesAt = in.CursorPos;
        if (in.NoScopeStat)
            overlays.FlyDataAt = in.CursorPos;
    } else {
        overlays.ValueLinesAt = in.LastBar;
    }
    return overlays;
}

}  // namespace

TPassOverlays PlanPassOverlays(const TPassOverlayInputs& in)
{
    // Starts empty, so a mode without a case below adds no overlay.
    TPassOverlays overlays;
    switch (in.DragMode) {
    case ZorControl::mdmNone:
        overlays = CursorOrLastBar(in);
        overlays.ScopeStatResult = true;
        break;
    case ZorControl::mdmFlyData:
        overlays.Cursor = true;
        overlays.ValueLinesAt = in.CursorPos;
        overlays.FlyDataAt = in.CursorPos;
        break;
    case ZorControl::mdmAreaStatResult:
        overlays.ValueLinesAt = in.SelectionEnd;
        overlays.ScopeStatResult = true;
        break;
    case ZorControl::mdmResize:
        overlays.ResizeOutline = true;
        break;
    case ZorControl::mdmKLIne:
        overlays = CursorOrLastBar(in);
        // Reads FreshCursor, so the plan must be filled first; a fresh cursor rules out the range
        // result here.
        overlays.ScopeStatResult = !overlays.FreshCursor && in.SelectionVisible && !in.IsAHCode;
        break;
    case ZorControl::mdmAreaStat:
    case ZorControl::mdmAreaStatResize:
        overlays.ScopeStatResult = !in.IsAHCode;
        break;
    }
    return overlays;
}

}  // namespace GraphKit
