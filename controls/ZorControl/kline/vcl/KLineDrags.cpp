/*
 * Applies mouse drags to the K-line chart's state: the pane divider, the statistics box, the area
 * selection and the scrolling plot. Nothing is painted here; the functions change geometry,
 * selection, view or cursor. They measure against what the state holds from the start of the drag,
 * such as DownPoint, DownSelRect, GrabOffset and GrabbedBarDate, so these must be set before the
 * first move.
 */
#include "ZorControl/kline/vcl/KLineDrags.h"

#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/vcl/KLinePositions.h"

#include <algorithm>

namespace ZorControl::KLineInteraction {

namespace {

constexpr int MinKPaneHeight = 40;
constexpr int LayoutReserve = 49;       // title and spacing rows outside the panes' share
constexpr int VolumePaneReserve = 90;   // the volume pane and date strip keep at least this
constexpr int ClientBottomReserve = 40;
constexpr int VolumeTitleHeight = 14;

// value kept within low .. high; low wins when they cross.
int Within(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

}  // namespace

void ResizeRect(TKLineChartState& chart)
{
    TKLineGeometry& g = chart.Geometry;
    TPixelRect& pane = g.KLineRect;
    switch (chart.Data.GetKLineDisplayMode()) {
    case kdmKVT:
    case kdmKV: {
        // In a client area too low for both reserves the K-line pane's 40 pixels win over the
        // volume pane's 90.
        pane.Bottom = Within(g.ResizeY, pane.Top + MinKPaneHeight, g.ClientRect.Bottom - VolumePaneReserve);
        const int usable = g.ClientRect.Bottom - g.ClientRect.Top - LayoutReserve;
        // With no usable height the former ratio stays. For a client of 0 to 600 and a pane of 20
        // to 400, it becomes 380 / 551, about 0.69.
        if (usable > 0)
            g.KPaneRatio = float(pane.Bottom - pane.Top) / float(usable);
        g.VolumeRect.Top = pane.Bottom + VolumeTitleHeight;
        g.VolumeRect.Bottom = g.DateRect.Top - 1;
        break;
    }
    case kdmKT:
        pane.Bottom = Within(g.ResizeY, pane.Top + MinKPaneHeight, g.ClientRect.Bottom - ClientBottomReserve);
        break;
    default:
        break;
    }
}

void MoveAreaStatResult(TKLineChartState& chart, int x, int y)
{
    // Taking off the grab offset keeps the grabbed point under the mouse: offset 12 and x 112 put
    // the left edge at 100, before the limits.
    const QPoint corner = ResultBoxCorner(x - chart.GrabOffset.x(), y - chart.GrabOffset.y(), chart.Geometry.ClientRect);
    chart.AreaStatResultLeft = corner.x();
    chart.AreaStatResultTop = corner.y();
}

QPoint ResultBoxCorner(int left, int top, const TPixelRect& client, TResultBoxEdges edges)
{
    constexpr int KeptWidth = 29;
    constexpr int TopReserve = 15;
    constexpr int BottomReserve = 161;
    // Strict lets a corner one pixel beyond the left, top or bottom limit stand. For a client
    // height of 0 to 600, top 440 stays with Strict and otherwise becomes 439.
    const std::int64_t slack = edges == TResultBoxEdges::Strict ? 1 : 0;
    if (left < client.Left - slack)
        left = client.Left;
    // The right limit comes after the left one and so wins in a narrow client. With Right 800, 772
    // stays and 773 becomes 771.
    if (left > std::int64_t(client.Right) - (KeptWidth - 1))
        left = ClampToInt(std::int64_t(client.Right) - KeptWidth);
    if (top < std::int64_t(client.Top) + TopReserve - slack)
        top = ClampToInt(std::int64_t(client.Top) + TopReserve);
    if (top > std::int64_t(client.Bottom) - BottomReserve + slack)
        top = ClampToInt(std::int64_t(client.Bottom) - BottomReserve);
    return {left, top};
}

void MoveAreaStat(TKLineChartState& chart, int x, int y)
{
    TAreaStat& selection = chart.Data.AreaStat;
    if (!selection.Active || selection.Creating || x == chart.DownPoint.x())
        return;
    // Each move starts again from the rectangle at the press, because the offset is the whole
    // distance; adding 5 and then 8 to the moving bounds would give 13.
    selection.SetBounds(chart.DownSelRect);
    selection.OffsetBounds(x - chart.DownPoint.x(), y - chart.DownPoint.y());
}

void ResizeAreaStat(TKLineChartState& chart, int x)
{
    TAreaStat& selection = chart.Data.AreaStat;
    TPixelRect bounds{selection.GetBound(0), selection.GetBound(1), selection.GetBound(2), selection.GetBound(3)};
    // The side is chosen on every call, and any answer other than mbResizeRight moves the left
    // one.
    const bool right = selection.GetMouseBehavior(x, 0) == mbResizeRight;
    const int side = ResizedSelectionSide(right, x, bounds.Left, bounds.Right, chart.Data.View.BarSpacing8);
    (right ? bounds.Right : bounds.Left) = side;
    selection.SetBounds(bounds);
}

int ResizedSelectionSide(bool resizeRight, int x, int left, int right, int spacing8)
{
    // One pixel less than a bar's spacing, but at least 1: spacing 64 gives 7, so with left 100 a
    // right side dragged to 103 stops at 107.
    const int minWidth = spacing8 > 15 ? spacing8 / 8 - 1 : 1;
    if (resizeRight)
        return std::max(x, ClampToInt(std::int64_t(left) + minWidth));
    return std::min(x, ClampToInt(std::int64_t(right) - minWidth));
}

TDragScroll DragScroll(TKLineChartState& chart, int x)
{
    TKLineView& view = chart.Data.View;
    const TPixelRect& pane = chart.Geometry.KLineRect;
    if (x < pane.Left + view.CandleHalf || x > pane.Right - view.CandleHalf)
        return TDragScroll::OutOfReach;
    // The owner may have pushed older bars during the drag, which renumbers the grabbed one.
    if (const THisDataItem held = chart.Data.GetData(chart.Cursor.CursorDragPos); held.Date != chart.GrabbedBarDate) {
        // With 200 older bars added, grabbed bar 120 is found at 320. If the date is not found,
        // the old number stays.
        if (const int found = chart.Data.LookForPos(chart.GrabbedBarDate); found >= 0)
            chart.Cursor.CursorDragPos = found;
    }
    const int bar = SlotAt(chart, x);
    const int grabbed = chart.Cursor.CursorDragPos;
    if (bar == grabbed)
        return TDragScroll::Unchanged;
    // Read before SetKLineDrawPos moves the window, as the cursor estimate below needs both
    // starts.
    const int oldStart = view.ViewStartPos;
    view.MoveOffset = ClampToInt(std::int64_t(view.MoveOffset) + grabbed - bar);
    view.SetKLineDrawPos(view.KLineLen - view.KLineDrawNum, view.KLineLen - 1);
    TKLineCursor& cursor = chart.Cursor;
    if (cursor.ShowCursor) {
        cursor.CursorPos = ClampToBars(chart, ClampToInt(std::int64_t(oldStart) + grabbed - view.ViewStartPos));
        // The bar of the cursor's date replaces the estimate; the estimate stands only when no
        // such bar is found.
        if (const int dated = BarOfCursorDate(chart, cursor.CursorDate); dated >= 0)
            cursor.CursorPos = dated;
    }
    return TDragScroll::Scrolled;
}

}  // namespace ZorControl::KLineInteraction
