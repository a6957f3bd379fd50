#pragma once

#include "GraphKit_export.h"

#include "ZorControl/kline/klinedata/KLineTypes.h"

#include <optional>

// What the K-line graph's drawing pass ends with, chosen by the mouse drag mode.
namespace GraphKit {

struct TPassOverlayInputs {
    ZorControl::TMouseDragMode DragMode = ZorControl::mdmNone;
    bool CursorShown = false;   // the graph's or the base's cursor switch
    bool ZoomChanged = false;
    bool NoScopeStat = true;    // no range statistic is chosen
    bool SelectionVisible = false;
    bool IsAHCode = false;      // A and H share listings: no range result while dragging
    int CursorPos = 0;
    int LastBar = 0;            // the last bar in view
    int SelectionEnd = 0;       // the range selection's second index
};

struct TPassOverlays {
    // The cursor drawn afresh: nothing of an earlier cursor is erased.
    bool FreshCursor = false;
    // The cursor drawn while the fly-data box is dragged, also afresh (the pass
    // paints the chart anew), with the fly data always after it.
    bool Cursor = false;
    std::optional<int> ValueLinesAt;
    std::optional<int> FlyDataAt;
    bool ScopeStatResult = false;
    bool ResizeOutline = false;

    friend bool operator==(const TPassOverlays&, const TPassOverlays&) = default;
};

GRAPHKIT_EXPORT TPassOverlays PlanPassOverlays(const TPassOverlayInputs& in);

}  // namespace GraphKit
