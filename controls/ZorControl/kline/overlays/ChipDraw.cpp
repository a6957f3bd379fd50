/*
 * Draws the chip distribution as horizontal bars that grow leftwards from the right end of a
 * window of bars. DrawChip picks the window, fetches its chip, stores the totals on either side of
 * the cursor price for the percentage box, and paints runs of equal buckets scaled to the largest
 * value. Buckets are one cent each, counted from ChipLow. Runs and totals share one above-or-below
 * test, so the colours and the percentages split at the same price.
 */
#include "ZorControl/kline/overlays/detail/ChipDraw.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/bars/PixelSink.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/overlays/detail/OverlayGeometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZorControl::KLineOverlays {

namespace {

constexpr int MinChipBars = 3;

bool cursorShown(const TKLineChartState& state)
{
    return state.Cursor.ShowCursor || state.Cursor.IsCrossCursor;
}

// std::clamp needs ViewStartPos not to exceed ViewEndPos; both callers return earlier when there
// is no window.
int clampedCursorBar(const TKLineChartState& state)
{
    const TKLineView& view = state.Data.View;
    return std::clamp(state.Cursor.CursorPos, view.ViewStartPos, view.ViewEndPos);
}

// Dividing by a double keeps the cents: 1234 becomes 12.34, where an integer division would give
// 12.
bool atOrAbove(std::int64_t cents, float cursorPrice)
{
    return cents / 100.0 >= double(cursorPrice);
}

// Buckets to draw, each of whose cents is an int.
bool drawable(const TVolumeChip& chip)
{
    return !chip.ChipBuckets.empty() && chip.ChipMax > 0 && std::isfinite(chip.ChipMax) &&
           chip.ChipHigh >= chip.ChipLow && chip.ChipCount == int(chip.ChipBuckets.size()) &&
           std::int64_t(chip.ChipLow) + chip.ChipCount <= std::numeric_limits<int>::max();
}

// Y(c): the y of cent c between the y of the lowest and the highest price, inside the pane.
class TChipYs {
public:
    // The count is held at 1 or more because it is a divisor, and bottom_ is never less than top_
    // because std::clamp needs ordered bounds even in a flat pane.
    TChipYs(const TKLineChartState& state, const TVolumeChip& chip)
        : lowY_(PriceYFromBottom(state, chip.ChipLow / 100.0)),
          span_(lowY_ - PriceYFromBottom(state, chip.ChipHigh / 100.0)),
          low_(chip.ChipLow),
          count_(std::max(chip.ChipCount, 1)),
          top_(state.Geometry.KLineRect.Top + 1),
          bottom_(std::max(top_, state.Geometry.KLineRect.Bottom - 1))
    {
    }
    int operator()(int cents) const
    {
        // With lowY_ 300, span_ 200, low_ 1000 and count_ 100, cent 1050 gives 300 - 50 * 200 /
        // 100 - 1 = 199. The product is taken in 64 bits so that a wide price range can't overflow
        // it.
        const std::int64_t y = lowY_ - std::int64_t(cents - low_) * span_ / count_ - 1;
        return int(std::clamp<std::int64_t>(y, top_, bottom_));
    }

private:
    int lowY_;
    int span_;
    int low_;
    int count_;
    int top_;
    int bottom_;
};

TColor runColor(const TKLineChartState& state, const TChipRun& run)
{
    if (!state.Cursor.IsCrossCursor)
        return state.Colors.Color_ChipsColor;
    return run.AtOrAboveCursor ? state.Colors.Color_ChipsUp : state.Colors.Color_ChipsDown;
}

// Thousands of runs on a wide range: written to the back buffer's pixels where it can.
void drawRuns(const TKLineChartState& state, QPainter& canvas, const TVolumeChip& chip, const TChipWindow& window)
{
    const TChipYs chipY(state, chip);
    const int width = window.Right - window.Left;
    KLineBars::TCanvasSink sink(canvas);
    for (const TChipRun& run : ChipRuns(chip, state.Cursor.IsCrossCursor, state.Cursor.CursorPrice)) {
        // The largest value fills half the window: at width 200 and ChipMax 8, a value of 2 gives
        // 2 * 200 / 8 / 2 = 25 pixels.
        const int length = std::min(RoundReal(double(run.Value) * width / chip.ChipMax / 2), width / 2);
        // Empty buckets form runs too; they end here, as do values that round to no pixel.
        if (length <= 0)
            continue;
        const int top = chipY(run.ToCent);
        const int bottom = std::max(chipY(run.FromCent), top + 1);  // equal ys: a one-pixel line
        (*sink).FillRect(window.Right - length, top, window.Right, bottom, colorOf(runColor(state, run)).rgb());
    }
}

}  // namespace

TChipWindow ChipWindowOf(const TKLineChartState& state)
{
    if (!state.Data.HasWindow())
        return {};
    const TKLineView& view = state.Data.View;
    const TPixelRect& pane = state.Geometry.KLineRect;
    // Without a cursor the whole view counts and the pane's edges bound it; with one, both x come
    // from the bars.
    if (!cursorShown(state))
        return {view.ViewStartPos, view.ViewEndPos, pane.Left - 1, pane.Right - 1};
    int first = view.ViewStartPos;
    const int selected = state.Data.AreaStat.GetIndex(0);
    if (state.ScopeStatType == sstStockInfo && selected >= 0)
        first = std::clamp(selected, view.ViewStartPos, view.ViewEndPos);
    const int cursor = clampedCursorBar(state);
    // The cursor may stand left of the selected bar, so the two are put in order.
    const int from = std::min(first, cursor);
    const int to = std::max(first, cursor);
    // Bars 10 to 12 make 3 and pass; 10 to 11 do not.
    if (to - from + 1 < MinChipBars)
        return {};
    return {from, to, state.BarX(from), state.BarX(to)};
}

std::vector<TChipRun> ChipRuns(const TVolumeChip& chip, bool splitAtCursor, float cursorPrice)
{
    std::vector<TChipRun> runs;
    if (!drawable(chip))
        return runs;
    for (int k = 0; k < chip.ChipCount; ++k) {
        const int cents = chip.ChipLow + k;
        const float value = chip.ChipBuckets[k];
        const bool above = splitAtCursor && atOrAbove(cents, cursorPrice);
        // Buckets 5, 5, 3 from cent 1000 open runs at 1000 and 1002; ToCent is exclusive, so the
        // first ends at 1002. A run also breaks where the cursor price splits equal values.
        if (runs.empty() || runs.back().Value != value || runs.back().AtOrAboveCursor != above)
            runs.push_back({cents, cents, value, above});
        runs.back().ToCent = cents + 1;
    }
    // The last run ends at ChipHigh whatever the loop gave. back() is valid because drawable has
    // ruled out an empty bucket list.
    runs.back().ToCent = chip.ChipHigh;
    return runs;
}

TChipTotals ChipTotalsOf(const TVolumeChip& chip, float cursorPrice)
{
    TChipTotals totals;
    // The smaller of the two counts keeps the index inside the buckets even for a chip that
    // drawable has not passed.
    const int count = std::min(chip.ChipCount, int(chip.ChipBuckets.size()));
    for (int k = 0; k < count; ++k)
        (atOrAbove(std::int64_t(chip.ChipLow) + k, cursorPrice) ? totals.Above : totals.Below) += chip.ChipBuckets[k];
    return totals;
}

void DrawChip(TKLineChartState& state, QPainter& canvas)
{
    // Cleared before the early returns, or the percentage box would go on showing the totals of an
    // earlier drawing.
    state.Cursor.ChipsAbove = 0;
    state.Cursor.ChipsBelow = 0;
    if (!state.Data.HasWindow() || !HasPriceScale(state))
        return;
    // Stored in state, so whoever reads CursorPos afterwards also gets a bar inside the view.
    if (cursorShown(state))
        state.Cursor.CursorPos = clampedCursorBar(state);
    const TChipWindow window = ChipWindowOf(state);
    if (window.IsEmpty())
        return;
    const TVolumeChip chip = state.Data.GetChip(window.From, window.To);
    if (!drawable(chip))
        return;
    if (state.Cursor.IsCrossCursor) {
        const TChipTotals totals = ChipTotalsOf(chip, state.Cursor.CursorPrice);
        state.Cursor.ChipsAbove = totals.Above;
        state.Cursor.ChipsBelow = totals.Below;
    }
    drawRuns(state, canvas, chip, window);
}

}  // namespace ZorControl::KLineOverlays
