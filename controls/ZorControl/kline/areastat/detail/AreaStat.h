#pragma once

#include "ZorControl/kline/areastat/AreaStatParts.h"
#include "ZorControl_export.h"

#include <QImage>

// The range of bars the user selects on the K-line chart: kept on whole bars
// and inside the plot, converted between pixels and bar indices, and painted
// as a highlighted copy of the chart underneath.
namespace ZorControl {

class ZORCONTROL_EXPORT TAreaStat {
public:
    // The K-line layout: the plot, the first and last visible bar and the bar
    // spacing in eighths of a pixel. Call after every change of the layout or
    // view, before the selection is set or read.
    void UpdateKLineProp(const TPixelRect& areaRect, int first, int last, int step8);
    // Takes effect with the next UpdateKLineProp.
    void SetCandleWidth(int width);
    // The plot, its right side lowered to the end of the last visible bar.
    const TPixelRect& GetAreaRect() const { return FAreaRect; }
    // The x of bar index's candle centre.
    int GetAreaPos(int index) const { return FGrid.AreaPos(index); }

    // Normalised, kept inside the plot, its sides snapped to the nearer bar
    // boundary, and at least one bar (one pixel) wide.
    void SetBounds(const TPixelRect& rect);
    // 0 Left, 1 Top, 2 Right, 3 Bottom; any other k Left.
    int GetBound(int k) const;
    int GetWidth() const;
    int GetHeight() const;
    // Moves the selection, shifting it back into the plot where it leaves it.
    void OffsetBounds(int dx, int dy);
    // Re-snaps the sides after a zoom.
    void CheckBoundZoomed();

    // The first bar (k = 0) or the last bar (k != 0) of the selection; -1 while
    // no selection is active.
    int GetIndex(int k) const;
    int GetIndexCount() const;
    // Selects the bars first to last, keeping Top and Bottom.
    void SetIndexs(int first, int last);
    // Moves the end to count bars after the current first one.
    void SetIndexCount(int count);

    // Active and (x, y) inside the selection.
    bool PtIn(int x, int y) const;
    // Whether (x, y) lies within 6 pixels of a side; sets the mouse behaviour
    // to the side it would resize, or to mbNone.
    bool OnEdge(int x, int y);
    TMouseBehavior GetMouseBehavior(int x, int y) const;
    void SetMouseBehavior(TMouseBehavior behavior);

    // The selected area of canvas, tinted orange, in 24-bit pixels; the caller
    // draws it in place of the area. Null while the selection is empty.
    const QImage& GetBackground(const QImage& canvas);

    // Set by the K-line control while the user drags out a new selection.
    bool Creating = false;
    // A selection exists; set and cleared by the K-line control.
    bool Active = false;

private:
    // Several bars a pixel: the bars a run of pixels of the (lowered) plot holds.
    int barsInPixels(double pixels) const;

    QImage FBackground;
    TPixelRect FSelRect;
    int FCandleWidth = 0;
    TMouseBehavior FMouseBehavior = mbNone;
    TPixelRect FAreaRect;
    TBarGrid FGrid;
};

}  // namespace ZorControl
