#pragma once

#include "GraphKit_export.h"

#include "ZorControl/kline/areastat/AreaStatParts.h"

#include <QImage>

class QPainter;

namespace GraphKit {

using ZorControl::TMouseBehavior;
using ZorControl::TPixelRect;
using enum ZorControl::TMouseBehavior;

// The run of bars the user drags out over the K-line graph's price area for
// range statistics: its sides snap to the bar grid and stay in the price
// area, and it hands the graph its bars and its highlighted background.
//
// It shares the grid, the hit tests and the highlight with ZorControl's
// TAreaStat but differs from it: the graph sets one side at a time and the
// selection keeps the bar indices those sides were set to (ZorControl's works
// them out of its pixels when asked), and it is visible while its left side
// is set, with no flag of its own.
class GRAPHKIT_EXPORT TAreaStat {
public:
    enum TSide { sdLeft, sdTop, sdRight, sdBottom };

    // The graph's layout: its price area, first and last visible bar and zoom
    // (eight times the pixels from bar to bar). Call on every layout change.
    void UpdateKLineProp(const TPixelRect& kLineRect, int viewStartPos, int viewEndPos, int zoom);
    int GetAreaPos(int index) const { return Grid.AreaPos(index); }
    // The largest x the right side may take.
    int GetRightLimit() const { return Grid.RightLimit(); }

    // side is a TSide; left and right also set the bar they lie on. A left
    // side of 0 clears the selection.
    void SetBound(int side, int value);
    // Left, top, right, bottom in this order.
    void SetBounds(const TPixelRect& bounds);
    // 0 for a side that is not a TSide.
    int GetBound(int side) const;
    // The sides and the indices put in order first.
    TPixelRect GetBounds();

    int GetIndex(bool last) const { return last ? EndIndex : StartIndex; }
    // The bar index's side follows; index 0 sets the side to 0.
    void SetIndex(bool last, int index);
    int GetIndexCount() const;
    // The end index count bars after the start index.
    void SetIndexCount(int count);

    int GetWidth() const { return ZorControl::AbsWidth(Bounds); }
    int GetHeight() const { return ZorControl::AbsHeight(Bounds); }
    void SetWidth(int width);
    void SetHeight(int height);

    bool GetVisible() const { return Bounds.Left > 0; }
    // Only hiding does anything: it clears the selection.
    void SetVisible(bool visible);

    bool PtIn(int x, int y) const;
    // Whether (x, y) lies within 6 pixels of the left or right side; sets the
    // mouse behaviour to the side it would resize, or to mbNone.
    bool OnEdge(int x, int y);
    TMouseBehavior GetMouseBehavior() const { return MouseBehavior; }
    void SetMouseBehavior(TMouseBehavior behavior) { MouseBehavior = behavior; }
    // Set while the user drags out the selection.
    bool GetResizing() const { return Resizing; }
    void SetResizing(bool resizing) { Resizing = resizing; }
    // Takes effect with the next UpdateKLineProp.
    void SetCandleWidth(int width) { CandleWidth = width; }

    // Sides that met: the right one a step on, the indices following.
    void CheckBound();
    // After a zoom: both sides moved back onto a multiple of the step.
    void CheckBoundZoomed();

    // The canvas pixels under the selection, highlighted, for the graph to
    // draw in their place. Only a painter on an image has pixels to read;
    // on anything else the background is null.
    const QImage& GetBackground(const QPainter& canvas);

private:
    void setLeft(int value);
    void setRight(int value);
    int rightSideFor(int value) const;
    // The bar the left or the right side at x lies on.
    std::int64_t leftIndexAt(int x) const;
    std::int64_t rightIndexAt(int x) const;
    double areaWidth() const;

    QImage Background;
    TPixelRect Bounds;
    int StartIndex = 0;
    int EndIndex = 0;
    int CandleWidth = 0;
    TMouseBehavior MouseBehavior = mbNone;
    TPixelRect KLineRect;
    // ViewStartPos, ViewEndPos, Zoom, the half candle and RightLimit.
    ZorControl::TBarGrid Grid;
    bool Resizing = false;
};

}  // namespace GraphKit
