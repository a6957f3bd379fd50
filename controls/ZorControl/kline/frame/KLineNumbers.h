#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/TwoParts.h"

#include <QString>

class QPainter;

// The K-line chart's painters of two-part numbers (the composer is general/paint's
// TwoPartsRuns): "万" above 100,000, "亿" above 100,000,000, or a percent sign.
namespace ZorControl::KLineFrame {

// The rules of the four renderers: type 2, 3 or 4 decimals (2 with percent).
ZORCONTROL_EXPORT TTwoPartsRule Float0Rule(int type, bool percent);
ZORCONTROL_EXPORT TTwoPartsRule Float0PointRule(bool percent, bool threeDecimals);
ZORCONTROL_EXPORT TTwoPartsRule Float1PointRule(int type, bool percent);
ZORCONTROL_EXPORT TTwoPartsRule NotBoldRule(int type, bool percent, bool dropFraction);

// Right-aligned runs end this far left of their x.
inline constexpr int TwoPartsRightInset = 6;

// "System" 10 bold, the suffix in normal weight. Left-aligned the integer part
// starts at x; right-aligned the runs end TwoPartsRightInset left of x. Top at y.
ZORCONTROL_EXPORT void DrawTwoPartsFloat0_LeftPoint(QPainter& canvas, double value, int x, int y, TColor color,
                                                    int type, bool rightAligned, bool percent);
// Right-aligned at x: the unit at the end, a 9-pixel slot for "%" before it.
ZORCONTROL_EXPORT void DrawTwoPartsFloat0Point(QPainter& canvas, double value, int x, int y, TColor color,
                                               bool percent, bool threeDecimals);
// As the right-aligned DrawTwoPartsFloat0_LeftPoint, always with the point and fraction.
ZORCONTROL_EXPORT void DrawTwoPartsFloat1Point(QPainter& canvas, double value, int x, int y, TColor color, int type,
                                               bool percent);
// "System" 12 in normal weight, "%" in "宋体" 9, right-aligned as above.
ZORCONTROL_EXPORT void DrawTwoPartsFloatPointNotBold(QPainter& canvas, double value, int x, int y, TColor color,
                                                     int type, bool percent, bool dropFraction);

}  // namespace ZorControl::KLineFrame
