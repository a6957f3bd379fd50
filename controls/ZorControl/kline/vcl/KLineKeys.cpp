/*
 * Turns cursor keys into changes of the cursor bar, the selection or the view's scroll offset.
 * Scrolling takes two steps: MoveOffset is changed first, then ResetWindow passes the unscrolled
 * last window to SetKLineDrawPos. The cursor is placed from the window's new ends after that, and
 * its date is read from its bar last.
 */
#include "ZorControl/kline/vcl/KLineKeys.h"

#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/vcl/KLinePositions.h"

#include <algorithm>

namespace ZorControl::KLineInteraction {

namespace {

void ShowCursorOn(TKLineChartState& chart, int bar)
{
    chart.Cursor.CursorPos = ClampToBars(chart, bar);
    chart.Cursor.ShowCursor = true;
    chart.Cursor.IsCrossCursor = true;
    SyncCursorDate(chart);
}

void ResetWindow(TKLineView& view)
{
    // With 500 bars and 100 in the window this passes 400 and 499.
    view.SetKLineDrawPos(view.KLineLen - view.KLineDrawNum, view.KLineLen - 1);
}

}  // namespace

void ScrollToFirstWindow(TKLineView& view)
{
    // Only limits the offset: with 500 bars and 100 in the window, -450 becomes -400, while -20
    // stays as it is.
    view.MoveOffset = std::max(view.MoveOffset, -(view.KLineLen - view.KLineDrawNum));
}

void ScrollToLastWindow(TKLineView& view)
{
    view.MoveOffset = std::min(view.MoveOffset, 0);
}

void SyncCursorDate(TKLineChartState& chart)
{
    chart.Cursor.CursorDate = chart.Data.GetData(chart.Cursor.CursorPos).Date;
}

void MoveCursor(TKLineChartState& chart, TKeyDirection direction, int step)
{
    if (chart.Data.HisData.empty())
        return;
    TKLineView& view = chart.Data.View;
    TKLineCursor& cursor = chart.Cursor;
    const bool left = direction == TKeyDirection::Left;
    const int signedStep = left ? -step : step;
    if (cursor.ShowCursor) {
        cursor.KeyboardMoved = true;
        // Clamping comes before the window test, so a cursor already on the first or last bar
        // stays there and does not scroll the window past the data.
        cursor.CursorPos = ClampToBars(chart, ClampToInt(std::int64_t(cursor.CursorPos) + signedStep));
        const bool leftWindow = left ? cursor.CursorPos < view.ViewStartPos : cursor.CursorPos > view.ViewEndPos;
        if (leftWindow) {
            view.MoveOffset = ClampToInt(std::int64_t(view.MoveOffset) + signedStep);
            ResetWindow(view);
            // The cursor goes to the window's edge, not to the bar counted above. From bar 405 in
            // a window starting at 400, ten bars left count to 395; if the window then starts at
            // 390, the cursor lands on 390.
            cursor.CursorPos = ClampToBars(chart, left ? view.ViewStartPos : view.ViewEndPos);
        }
        SyncCursorDate(chart);
    } else if (chart.Data.AreaStat.Active) {
        // BarSpacing8 is in eighths of a pixel. A spacing of 60 gives 7 whole pixels a bar, so
        // three bars left move the selection by -21; very narrow bars still move it one pixel
        // each.
        const std::int64_t pixels = std::int64_t(signedStep) * std::max(view.BarSpacing8 / 8, 1);
        chart.Data.AreaStat.OffsetBounds(ClampToInt(pixels), 0);
    } else {
        ShowCursorOn(chart, left ? view.ViewEndPos : view.ViewStartPos);
    }
}

void MoveFirst(TKLineChartState& chart)
{
    TKLineView& view = chart.Data.View;
    chart.Cursor.KeyboardMoved = true;
    ScrollToFirstWindow(view);
    ResetWindow(view);
    ShowCursorOn(chart, view.ViewStartPos);
}

void MoveLast(TKLineChartState& chart)
{
    TKLineView& view = chart.Data.View;
    chart.Cursor.KeyboardMoved = true;
    ScrollToLastWindow(view);
    ResetWindow(view);
    ShowCursorOn(chart, view.ViewEndPos);
}

}  // namespace ZorControl::KLineInteraction
