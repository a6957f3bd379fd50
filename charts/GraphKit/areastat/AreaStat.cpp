#include "GraphKit/areastat/AreaStat.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace GraphKit {

using ZorControl::ClampToInt;

void TAreaStat::UpdateKLineProp(const TPixelRect& kLineRect, int viewStartPos, int viewEndPos, int zoom)
{
    // The price area keeps its right side (ZorControl's lowers it to the last
    // bar's end), so bars several to a pixel are counted over its whole width.
    KLineRect = kLineRect;
    Grid = ZorControl::TBarGrid(kLineRect.Left, viewStartPos, viewEndPos, zoom, CandleWidth / 2);
}

double TAreaStat::areaWidth() const
{
    return static_cast<double>(KLineRect.Right) - KLineRect.Left;
}

std::int64_t TAreaStat::leftIndexAt(int x) const
{
    if (Grid.WholePixelBars())
        return Grid.IndexAt(x);
    return std::int64_t{Grid.First()} + Grid.BarsIn(static_cast<double>(x) - KLineRect.Left, areaWidth());
}

std::int64_t TAreaStat::rightIndexAt(int x) const
{
    if (Grid.WholePixelBars())
        return Grid.IndexAt(x);
    // Counted on from the stored start index; ZorControl's counts on from the
    // bar at its left side.
    return std::int64_t{StartIndex} + Grid.BarsIn(std::abs(static_cast<double>(x) - Bounds.Left), areaWidth());
}

void TAreaStat::SetBound(int side, int value)
{
    switch (side) {
    case sdLeft:
        setLeft(value);
        break;
    case sdTop:
        Bounds.Top = std::max(value, KLineRect.Top);
        break;
    case sdRight:
        setRight(value);
        break;
    case sdBottom:
        Bounds.Bottom = std::min(value, KLineRect.Bottom);
        break;
    default:
        break;
    }
}

void TAreaStat::setLeft(int value)
{
    if (value == 0) {
        StartIndex = 0;
        Bounds.Left = 0;
        return;
    }
    Bounds.Left = Grid.Snap(value);  // the area's left edge for a value left of it
    StartIndex = ClampToInt(leftIndexAt(Bounds.Left));
    CheckBound();
    if (StartIndex > 0 && StartIndex < Grid.First())
        StartIndex = Grid.First();
}

void TAreaStat::setRight(int value)
{
    Bounds.Right = rightSideFor(value);
    const std::int64_t index = value == 0 ? 0 : rightIndexAt(Bounds.Right) - 1;
    EndIndex = ClampToInt(std::min<std::int64_t>(index, Grid.Last()));
    CheckBound();
}

int TAreaStat::rightSideFor(int value) const
{
    if (value > Grid.RightLimit())
        return Grid.RightLimit();
    const int snapped = Grid.Snap(value);
    // Never at or left of the left side: one step on from it instead.
    if (value < Bounds.Left || snapped <= Bounds.Left)
        return ClampToInt(std::int64_t{Bounds.Left} + Grid.Step());
    return snapped;
}

void TAreaStat::SetBounds(const TPixelRect& bounds)
{
    SetBound(sdLeft, bounds.Left);
    SetBound(sdTop, bounds.Top);
    SetBound(sdRight, bounds.Right);
    SetBound(sdBottom, bounds.Bottom);
}

int TAreaStat::GetBound(int side) const
{
    switch (side) {
    case sdLeft:
        return Bounds.Left;
    case sdTop:
        return Bounds.Top;
    case sdRight:
        return Bounds.Right;
    case sdBottom:
        return Bounds.Bottom;
    default:
        return 0;
    }
}

TPixelRect TAreaStat::GetBounds()
{
    if (Bounds.Right < Bounds.Left)
        std::swap(Bounds.Left, Bounds.Right);
    if (Bounds.Bottom < Bounds.Top)
        std::swap(Bounds.Top, Bounds.Bottom);
    if (EndIndex < StartIndex)
        std::swap(StartIndex, EndIndex);
    return Bounds;
}

void TAreaStat::SetIndex(bool last, int index)
{
    if (last) {
        EndIndex = index;
        Bounds.Right = index == 0 ? 0 : ClampToInt(std::int64_t{GetAreaPos(index)} + Grid.Step());
    } else {
        StartIndex = index;
        Bounds.Left = index == 0 ? 0 : GetAreaPos(index);
    }
    CheckBound();
}

int TAreaStat::GetIndexCount() const
{
    return ClampToInt(std::int64_t{EndIndex} - StartIndex + 1);
}

void TAreaStat::SetIndexCount(int count)
{
    SetIndex(true, ClampToInt(std::int64_t{StartIndex} + count));
}

void TAreaStat::SetWidth(int width)
{
    SetBound(sdRight, ClampToInt(std::int64_t{Bounds.Left} + width));
}

void TAreaStat::SetHeight(int height)
{
    Bounds.Bottom = ClampToInt(std::int64_t{Bounds.Top} + height);
}

void TAreaStat::SetVisible(bool visible)
{
    if (visible)
        return;
    // All zero, not SetBounds of zeros: that would keep the top at the price
    // area's and the right side at its left edge, where a new left side from
    // that edge would meet it and take the cleared end index as its start.
    Bounds = {};
    StartIndex = 0;
    EndIndex = 0;
}

bool TAreaStat::PtIn(int x, int y) const
{
    // A start index of 0 means "no range" to the whole graph (its statistics
    // switches and its click rule), so a selection from bar 0 is not hit either.
    return StartIndex > 0 && Bounds.Contains(x, y);
}

bool TAreaStat::OnEdge(int x, int y)
{
    MouseBehavior = mbNone;
    const bool onEdge = PtIn(x, y) && ZorControl::InResizeReach(Bounds, x);
    if (onEdge) {
        // x > Right - Zoom / 8 taken exactly; ZorControl's rule takes the whole
        // step (Zoom div 8), which leaves the right side a pixel less when Zoom
        // is no multiple of 8.
        const bool nearRight = std::int64_t{x} * 8 > std::int64_t{Bounds.Right} * 8 - Grid.Step8();
        MouseBehavior = nearRight ? mbResizeRight : mbResizeLeft;
    }
    return onEdge;
}

void TAreaStat::CheckBound()
{
    if (Bounds.Right != Bounds.Left)
        return;
    Bounds.Right = ClampToInt(std::int64_t{Bounds.Left} + Grid.Step());
    StartIndex = EndIndex;
    EndIndex = ClampToInt(std::int64_t{EndIndex} + 1);
}

void TAreaStat::CheckBoundZoomed()
{
    if (!Grid.WholePixelBars())
        return;
    const int step = Grid.Step();
    SetBound(sdLeft, Bounds.Left - Bounds.Left % step);
    SetBound(sdRight, Bounds.Right - Bounds.Right % step);
}

const QImage& TAreaStat::GetBackground(const QPainter& canvas)
{
    const QRect area(std::min(Bounds.Left, Bounds.Right), std::min(Bounds.Top, Bounds.Bottom), GetWidth(), GetHeight());
    const QImage* pixels = ZorControl::Canvas::ImageBehind(canvas);
    Background = ZorControl::HighlightedCopy(pixels ? *pixels : QImage(), area);
    return Background;
}

}  // namespace GraphKit
