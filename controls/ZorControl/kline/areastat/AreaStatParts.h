#pragma once

#include "ZorControl_export.h"

#include <cstdint>

class QImage;
class QRect;

// What the range selections of both K-line families share (this library's
// TAreaStat and GraphKit's): the rectangle and mouse types, the bar grid their
// sides snap to, and the highlighted copy of the chart painted under them.
namespace ZorControl {

enum TMouseBehavior : std::uint8_t { mbNone, mbResizeLeft, mbResizeRight };

// Chart pixels; Right and Bottom lie just outside the rectangle.
struct TPixelRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    // Left and top inside, right and bottom outside.
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }

    friend bool operator==(const TPixelRect&, const TPixelRect&) = default;
};

// The width and height of a rectangle whichever way round its sides are.
ZORCONTROL_EXPORT int AbsWidth(const TPixelRect& rect);
ZORCONTROL_EXPORT int AbsHeight(const TPixelRect& rect);

// Whether x lies within 6 pixels of the selection's left or right side, where
// the mouse takes the side to resize it.
ZORCONTROL_EXPORT bool InResizeReach(const TPixelRect& selection, int x);

// Where the visible bars of a K-line plot lie: bars first to last, step8
// eighths of a pixel apart, bar i's candle centre at plot left + candle half
// + 1 + (i - first) x step8 div 8.
class ZORCONTROL_EXPORT TBarGrid {
public:
    TBarGrid() = default;
    TBarGrid(int plotLeft, int first, int last, int step8, int candleHalf);

    int First() const { return first_; }
    int Last() const { return last_; }
    int Step8() const { return step8_; }
    // Pixels from bar to bar; 0 while several bars share a pixel.
    int Step() const { return step8_ / 8; }
    bool WholePixelBars() const { return step8_ >= 8; }

    int AreaPos(int index) const;
    // The furthest a selection's right side reaches: the end of the last bar.
    int RightLimit() const { return rightLimit_; }
    // x moved to the nearer bar boundary (a tie to the left one) when bars lie
    // whole pixels apart, then kept within [plot left, RightLimit()].
    int Snap(int x) const;

    // The bar whose slot starts at x, a tie to the right one; for whole-pixel bars.
    std::int64_t IndexAt(int x) const;
    // The bars that many pixels of a plot width pixels wide hold, halves to
    // even, saturating at int's ends; for several bars per pixel. 0 for a plot
    // of no width.
    int BarsIn(double pixels, double width) const;

private:
    int plotLeft_ = 0;
    int first_ = 0;
    int last_ = 0;
    int step8_ = 0;
    int candleHalf_ = 0;
    int rightLimit_ = 0;
};

// The canvas pixels in area as 24-bit pixels, every channel c turned into
// round(c x 0.65) + round(k x 0.35) with k the channel of orange
// (255, 180, 0); the part of area beyond the canvas comes out as tinted
// black. Null for an empty area.
ZORCONTROL_EXPORT QImage HighlightedCopy(const QImage& canvas, const QRect& area);

}  // namespace ZorControl
