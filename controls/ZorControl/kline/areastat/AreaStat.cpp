/*
 * Keeps a range selection as a pixel rectangle and works out bar indices from it on demand.
 * UpdateKLineProp builds the grid these conversions use, so it must run before the selection is
 * set or read. Changes to the rectangle go through SetBounds, which clamps and snaps it; GetIndex
 * turns its sides back into bars.
 */
#include "ZorControl/kline/areastat/detail/AreaStat.h"

#include "ZorControl/general/paint/RoundReal.h"

#include <algorithm>
#include <cstdlib>

namespace ZorControl {

namespace {

// x kept within [low, high]; low wins when the range is empty.
int within(int x, int low, int high)
{
    return std::max(low, std::min(x, high));
}

}  // namespace

void TAreaStat::UpdateKLineProp(const TPixelRect& areaRect, int first, int last, int step8)
{
    // The grid comes first because its right limit trims the plot. The selection keeps its old
    // pixels.
    FGrid = TBarGrid(areaRect.Left, first, last, step8, FCandleWidth / 2);
    FAreaRect = areaRect;
    FAreaRect.Right = std::min(FAreaRect.Right, FGrid.RightLimit());
}

void TAreaStat::SetCandleWidth(int width)
{
    FCandleWidth = width;
}

void TAreaStat::SetBounds(const TPixelRect& rect)
{
    const auto [left, right] = std::minmax(rect.Left, rect.Right);
    const auto [top, bottom] = std::minmax(rect.Top, rect.Bottom);
    // Clamped before snapping, so Snap gets no x left of the plot. With the plot at 0 and 8-pixel
    // bars, 19 snaps to 16 and 21 to 24.
    FSelRect.Left = FGrid.Snap(within(left, FAreaRect.Left, FAreaRect.Right));
    FSelRect.Right = FGrid.Snap(within(right, FAreaRect.Left, FAreaRect.Right));
    FSelRect.Top = within(top, FAreaRect.Top, FAreaRect.Bottom);
    FSelRect.Bottom = within(bottom, FAreaRect.Top, FAreaRect.Bottom);
    // Both sides can snap to one boundary: 17 and 19 give 16, so Right becomes 24.
    if (FSelRect.Left >= FSelRect.Right)
        FSelRect.Right = ClampToInt(std::int64_t{FSelRect.Left} + std::max(1, FGrid.Step()));
}

int TAreaStat::GetBound(int k) const
{
    switch (k) {
    case 1:
        return FSelRect.Top;
    case 2:
        return FSelRect.Right;
    case 3:
        return FSelRect.Bottom;
    default:
        return FSelRect.Left;
    }
}

int TAreaStat::GetWidth() const
{
    return AbsWidth(FSelRect);
}

int TAreaStat::GetHeight() const
{
    return AbsHeight(FSelRect);
}

void TAreaStat::OffsetBounds(int dx, int dy)
{
    std::int64_t left = std::int64_t{FSelRect.Left} + dx;
    std::int64_t right = std::int64_t{FSelRect.Right} + dx;
    std::int64_t top = std::int64_t{FSelRect.Top} + dy;
    std::int64_t bottom = std::int64_t{FSelRect.Bottom} + dy;
    // Moves both sides together, so a selection that fits the plot keeps its size: 102 to 118
    // against a right edge of 104 becomes 88 to 104.
    const auto shift = [](std::int64_t& low, std::int64_t& high, std::int64_t by) {
        low += by;
        high += by;
    };
    if (left < FAreaRect.Left)
        shift(left, right, FAreaRect.Left - left);
    if (right > FAreaRect.Right)
        shift(left, right, FAreaRect.Right - right);
    if (top < FAreaRect.Top)
        shift(top, bottom, FAreaRect.Top - top);
    if (bottom > FAreaRect.Bottom)
        shift(top, bottom, FAreaRect.Bottom - bottom);
    SetBounds({ClampToInt(left), ClampToInt(top), ClampToInt(right), ClampToInt(bottom)});
}

void TAreaStat::CheckBoundZoomed()
{
    // Step() is 0 while bars share a pixel, and the remainders below would divide by zero.
    if (!FGrid.WholePixelBars())
        return;
    const int width = FGrid.Step();
    SetBounds({FSelRect.Left - FSelRect.Left % width, FSelRect.Top, FSelRect.Right - FSelRect.Right % width,
               FSelRect.Bottom});
}

int TAreaStat::barsInPixels(double pixels) const
{
    return FGrid.BarsIn(pixels, static_cast<double>(FAreaRect.Right) - FAreaRect.Left);
}

int TAreaStat::GetIndex(int k) const
{
    if (!Active)
        return -1;
    std::int64_t index = 0;
    if (FGrid.WholePixelBars()) {
        index = FGrid.IndexAt(k == 0 ? FSelRect.Left : FSelRect.Right);
    } else {
        // Counts by share of the plot's width: 25 pixels into a 100-pixel plot of 400 bars is 100
        // bars.
        index = std::int64_t{FGrid.First()} + barsInPixels(static_cast<double>(FSelRect.Left) - FAreaRect.Left);
        if (k != 0)
            index += barsInPixels(std::abs(static_cast<double>(FSelRect.Right) - FSelRect.Left));
    }
    // The right side starts the slot after the selection, hence the minus one. With the plot at 0,
    // first bar 100, 8-pixel bars and candle half 3, sides 16 and 40 give bars 102 and 104.
    return ClampToInt(k == 0 ? index : index - 1);
}

int TAreaStat::GetIndexCount() const
{
    return ClampToInt(std::llabs(std::int64_t{GetIndex(1)} - GetIndex(0)) + 1);
}

void TAreaStat::SetIndexs(int first, int last)
{
    // These are candle centres, which SetBounds snaps to slot starts: in GetIndex's example, bars
    // 102 to 104 give 20 and 44, then 16 and 40.
    const std::int64_t right = std::int64_t{GetAreaPos(last)} + FGrid.Step();
    SetBounds({GetAreaPos(first), FSelRect.Top, ClampToInt(right), FSelRect.Bottom});
}

void TAreaStat::SetIndexCount(int count)
{
    const int first = GetIndex(0);
    SetIndexs(first, ClampToInt(std::int64_t{first} + count));
}

bool TAreaStat::PtIn(int x, int y) const
{
    return Active && FSelRect.Contains(x, y);
}

bool TAreaStat::OnEdge(int x, int y)
{
    // Cleared first so a miss leaves no old side for GetMouseBehavior to return.
    FMouseBehavior = mbNone;
    const bool onEdge = PtIn(x, y) && InResizeReach(FSelRect, x);
    if (onEdge)
        FMouseBehavior = x > std::int64_t(FSelRect.Right) - FGrid.Step() ? mbResizeRight : mbResizeLeft;
    return onEdge;
}

TMouseBehavior TAreaStat::GetMouseBehavior(int, int) const
{
    return FMouseBehavior;
}

void TAreaStat::SetMouseBehavior(TMouseBehavior behavior)
{
    FMouseBehavior = behavior;
}

const QImage& TAreaStat::GetBackground(const QImage& canvas)
{
    // Held in a member because the caller gets a reference; the next call replaces the picture.
    FBackground = HighlightedCopy(canvas, QRect(FSelRect.Left, FSelRect.Top, GetWidth(), GetHeight()));
    return FBackground;
}

}  // namespace ZorControl
