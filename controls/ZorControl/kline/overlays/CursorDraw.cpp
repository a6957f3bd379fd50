/*
 * Draws and erases the cursor in the back buffer: exclusive-or lines through the panes and the
 * read-out boxes. DrawCursor erases what the Drawn fields record, then adds the vertical line,
 * date box, chip box, horizontal line and price box; EraseCursor undoes these in reverse. That
 * order matters because a box saves pixels that already hold earlier lines, and a second flip
 * restores a line only on the pixels the first one left.
 */
#include "ZorControl/kline/overlays/detail/CursorDraw.h"

#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/overlays/AreaStatDisplay.h"
#include "ZorControl/kline/overlays/CursorBoxes.h"
#include "ZorControl/kline/overlays/detail/OverlayGeometry.h"

#include <QPainter>

namespace ZorControl::KLineOverlays {

namespace {

bool cursorDrawable(const TKLineChartState& state)
{
    const TKLineCursor& cursor = state.Cursor;
    const TKLineView& view = state.Data.View;
    if (!state.Data.HasWindow() || !(cursor.ShowCursor || cursor.IsCrossCursor))
        return false;
    // The range test comes first, so HisData is read just for a bar of the window.
    return cursor.CursorPos >= view.ViewStartPos && cursor.CursorPos <= view.ViewEndPos &&
           state.Data.HisData[cursor.CursorPos].Date != 0;
}

// The vertical line at x: through the K pane from a little above it down to
// the separator under it, and through the volume pane in the layouts with one.
void xorVertical(TKLineChartState& state, int x)
{
    const TPixelRect& pane = state.Geometry.KLineRect;
    const int m = state.Geometry.MarkerUnit;
    // Erasing computes the line anew, so margins, layout and the statistic flag must be as they
    // were when it was drawn; otherwise the second flip hits other pixels.
    const bool statistic = GetShowAreaStat(state);
    const XorCanvas::TXorPen pen = CursorPen(state);
    if (state.HasKPane()) {
        // With margin 20, pane top 30 and m 4 the line starts at 20 + 30 - 4 + 1 - 12 = 35, or at
        // 39 during a statistic.
        const int top = state.Data.GetMargin(1) + pane.Top - m + 1 - 12 + (statistic ? 4 : 0);
        const int bottom = pane.Bottom + 2 * m - (statistic ? 6 : 0);
        XorCanvas::Line(state.BackBuffer, {x, top}, {x, bottom}, pen);
    }
    const auto mode = state.Data.GetKLineDisplayMode();
    if (mode == kdmKVT || mode == kdmKV) {
        const TPixelRect& volume = state.Geometry.VolumeRect;
        XorCanvas::Line(state.BackBuffer, {x, volume.Top + 1}, {x, volume.Bottom}, pen);
    }
}

void xorHorizontal(TKLineChartState& state, int y)
{
    const TPixelRect& pane = state.Geometry.KLineRect;
    XorCanvas::Line(state.BackBuffer, {pane.Left + 1, y}, {pane.Right - 1, y}, CursorPen(state));
}

bool inKPane(const TKLineChartState& state, int y)
{
    const TPixelRect& pane = state.Geometry.KLineRect;
    return state.HasKPane() && y >= pane.Top + 1 && y <= pane.Bottom - 1;
}

// After a cursor key the horizontal line goes to the close of the cursor bar
// (a bar of the window), and the price read-out with it.
void followKeyboard(TKLineChartState& state)
{
    TKLineCursor& cursor = state.Cursor;
    if (!cursor.KeyboardMoved)
        return;
    // Cleared so that one key press moves the line once and later drawings keep the CursorY they
    // find.
    cursor.KeyboardMoved = false;
    const float close = state.Data.HisData[cursor.CursorPos].Close;
    cursor.CursorX = state.BarX(cursor.CursorPos);
    cursor.CursorY = PriceY(state, close);
    cursor.CursorPrice = close;
}

}  // namespace

void EraseCursor(TKLineChartState& state)
{
    TKLineCursor& cursor = state.Cursor;
    ErasePriceBox(state);
    if (cursor.DrawnHorzY != 0)
        xorHorizontal(state, cursor.DrawnHorzY);
    cursor.DrawnHorzY = 0;
    EraseChipBox(state);
    EraseDateBox(state);
    if (cursor.DrawnVertX != 0)
        xorVertical(state, cursor.DrawnVertX);
    cursor.DrawnVertX = 0;
}

void DrawCursor(TKLineChartState& state, QPainter& canvas)
{
    // Runs before the checks, so a cursor that may no longer be drawn still disappears.
    EraseCursor(state);
    if (!cursorDrawable(state) || !XorCanvas::CanXor(state.BackBuffer))
        return;
    TKLineCursor& cursor = state.Cursor;
    // Sets CursorX, CursorY and CursorPrice before the boxes and the horizontal line read them.
    followKeyboard(state);
    const int x = state.BarX(cursor.CursorPos);
    xorVertical(state, x);
    cursor.DrawnVertX = x;
    if (state.ShowRectDate)
        DrawDateBox(state, canvas);
    // Outside the K pane the vertical line and the date box are all that is drawn.
    if (!inKPane(state, cursor.CursorY))
        return;
    if (cursor.CursorY > state.Geometry.KLineRect.Top + 7 && !state.Data.IsIndex)
        DrawChipBox(state, canvas);
    xorHorizontal(state, cursor.CursorY);
    cursor.DrawnHorzY = cursor.CursorY;
    DrawPriceBox(state, canvas);
}

}  // namespace ZorControl::KLineOverlays
