#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QPoint>
#include <QRect>

#include <functional>
#include <span>
#include <vector>

class QPainter;

// The elliptic pie with a depth of the chart controls (TZorPieChart3D) and of
// the information pages' canvas charts (QMXSYShare): the shares in whole
// degrees, the shaded side and the slices drawn counter-clockwise from three
// o'clock.
namespace ZorControl {

// The whole-degree angle of each value's share of their sum (taken in single
// precision): 0 for a value below 0.00001, else the share of 360 to the nearest
// degree, halves to even. A total short of 360 goes to the item minIndex, an
// excess over 360 (modulo 360) comes off the item maxIndex. A sum of 0 gives
// every value the angle 0.
ZORCONTROL_EXPORT std::vector<int> pieAngles(std::span<const double> values, int minIndex, int maxIndex);

// color with each of red, green and blue taken to (1 - shadow / 100) of itself,
// to the nearest whole number and kept within 0 to 255.
ZORCONTROL_EXPORT TColor shadedColor(TColor color, int shadow);

// Where the top of a pie lies: the ellipse box (left, top, w, h) and its centre.
struct ZORCONTROL_EXPORT TPieEllipse {
    int left = 0;
    int top = 0;
    int w = 0;
    int h = 0;
    int cx = 0;
    int cy = 0;

    // The box at (left, top) of w x h and its centre (left + w div 2, top + h div 2).
    static TPieEllipse Of(int left, int top, int w, int h);
    // The point at degrees on the ellipse of radii w / divisor and h / divisor around the centre.
    QPoint PointAt(double degrees, double divisor) const;
    QRect Box(int down) const { return QRect(left, top + down, w, h); }
};

// The colour of slice index.
using TPieSliceColor = std::function<TColor(int index)>;

// The pie of angles: its side, depth times the pie one pixel higher each time
// in the slices' colours darkened by shadow per cent, and the top over it.
// Slices of 0 degrees draw nothing.
ZORCONTROL_EXPORT void drawPie3D(QPainter& canvas, const TPieEllipse& ellipse, const std::vector<int>& angles,
                                 int depth, int shadow, const TPieSliceColor& sliceColor);

// A white line towards the middle of each slice and, at its outer end, the
// slice's angle in degrees.
ZORCONTROL_EXPORT void drawPieTips(QPainter& canvas, const TPieEllipse& ellipse, const std::vector<int>& angles);

}  // namespace ZorControl
