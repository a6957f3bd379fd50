#pragma once

#include "GraphKit_export.h"

#include "ZorControl/general/paint/TwoParts.h"

class QPainter;

// The chart base's painters of two-part numbers: an integer part, a smaller
// fraction, then "%" and a unit word (万, 亿). Each painter's text comes from
// one of the text functions below, apart from its drawing; the composing and
// the drawing are ZorControl's TwoPartsRuns and DrawTwoParts, which the K-line
// chart's painters share. Negative values get "-" before the integer part;
// values that are not finite draw as 0.
namespace GraphKit {

using ZorControl::TColor;
using ZorControl::TTwoPartsRuns;

enum class TTwoPartsMember {
    FloatPointNotBold,
    Float0Point,
    Float0PointNotBold,
    Float0Point_NotBold,
    Float1Point,
    Float0_LeftPoint,
    Float0_LeftPoint_NotBold,
    Float,
    Float64,
    Float0,
    Float0_Left,
    FloatXPoint,
    FloatX,
    Float0_Double,
};

// DrawTwoPartsFloatPoint's text. kind 2 (or percent): hundredths, shown by
// fractionMode as tenths (1), two digits (2) or all the hundredths as one
// number (other); kind 3 or 4: thousandths, two digits in 亿, none in 万, three
// (fractionMode != 0) or plain without a unit. A fractionMode of 0 or below
// leaves the integer part out.
GRAPHKIT_EXPORT TTwoPartsRuns FloatPointText(double value, int kind, bool percent, int fractionMode);
// The text of any other member. decimals: 2, 3 or 4 (see the painters);
// noDecimals gives the integer part alone.
GRAPHKIT_EXPORT TTwoPartsRuns TwoPartsText(TTwoPartsMember member, double value, int decimals, bool percent,
                                           bool noDecimals = false);

// Right-aligned at x, top at y. The fraction in "System" of fractionSize points.
GRAPHKIT_EXPORT void DrawTwoPartsFloatPoint(QPainter& canvas, double value, int x, int y, TColor color, int kind,
                                            bool percent, int fractionMode, int fractionSize);
GRAPHKIT_EXPORT void DrawTwoPartsFloatPointNotBold(QPainter& canvas, double value, int x, int y, TColor color,
                                                   bool threeDecimals, bool percent, bool noDecimals);
// kind: 2, 3 or 4 decimals; percent forces 2.
GRAPHKIT_EXPORT void DrawTwoPartsFloat0Point(QPainter& canvas, double value, int x, int y, TColor color, int kind,
                                             bool percent);
GRAPHKIT_EXPORT void DrawTwoPartsFloat0PointNotBold(QPainter& canvas, double value, int x, int y, TColor color,
                                                    bool threeDecimals, bool percent);
GRAPHKIT_EXPORT void DrawTwoPartsFloat0Point_NotBold(QPainter& canvas, double value, int x, int y, TColor color,
                                                     bool threeDecimals, bool percent);
GRAPHKIT_EXPORT void DrawTwoPartsFloat1Point(QPainter& canvas, double value, int x, int y, TColor color,
                                             bool threeDecimals, bool percent);
// Left-aligned at x; right-aligned the runs start left of x by their width and 7 pixels.
GRAPHKIT_EXPORT void DrawTwoPartsFloat0_LeftPoint(QPainter& canvas, double value, int x, int y, TColor color,
                                                  bool threeDecimals, bool percent, bool rightAligned);
GRAPHKIT_EXPORT void DrawTwoPartsFloat0_LeftPoint_NotBold(QPainter& canvas, double value, int x, int y, TColor color,
                                                          bool threeDecimals, bool percent);
GRAPHKIT_EXPORT void DrawTwoPartsFloat(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals,
                                       bool percent);
GRAPHKIT_EXPORT void DrawTwoPartsFloat64(QPainter& canvas, double value, int x, int y, TColor color,
                                         bool threeDecimals, bool percent);
GRAPHKIT_EXPORT void DrawTwoPartsFloat0(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals,
                                        bool percent);
GRAPHKIT_EXPORT void DrawTwoPartsFloat0_Left(QPainter& canvas, double value, int x, int y, TColor color,
                                             bool threeDecimals, bool percent);
GRAPHKIT_EXPORT void DrawTwoPartsFloatXPoint(QPainter& canvas, double value, int x, int y, TColor color,
                                             bool threeDecimals, bool percent);
GRAPHKIT_EXPORT void DrawTwoPartsFloatX(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals,
                                        bool percent);
GRAPHKIT_EXPORT void DrawTwoPartsFloat0_Double(QPainter& canvas, double value, int x, int y, TColor color,
                                               bool threeDecimals, bool percent);

}  // namespace GraphKit
