#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QString>

class QPainter;

// The numbers of the intraday chart's price axis and title: an integer part,
// a fraction drawn after it and a unit (亿, 万) at the right end.
namespace ZorControl {

struct TAxisNumberParts {
    QString integer;   // with its sign, without the decimal point
    QString fraction;  // empty when the number is shown without one
    QString unit;      // "亿", "万" or empty
    bool whole = false;  // too large for a fraction: the integer stands alone

    friend bool operator==(const TAxisNumberParts&, const TAxisNumberParts&) = default;
};

// Axis numbers: kind 2, 3 or 4 decimals (two with percent); 亿 above 1e8, 万 above 100,000.
ZORCONTROL_EXPORT TAxisNumberParts TwoPartsFloat0Text(bool percent, int kind, double value);
// Title numbers: 亿 already above 1e7 (and below -1e8), 万 above 100,000 (and below -100,000).
// Two decimals by type: 1 one rounded decimal, 2 both decimals, other types the whole number.
// Kinds 3 and 4 give three decimals, two with 亿 and none with 万.
// Type 1 carries a tenth of .95 or more into the integer ("0.96" shows "1.0"), and
// kinds 3 and 4 pad the thousandths for every type ("3.05" with kind 3 shows "3.050").
ZORCONTROL_EXPORT TAxisNumberParts TwoPartsFloatText(int type, bool percent, int kind, double value);

// Right-aligned at x with the top at y, in "System" bold 10.
ZORCONTROL_EXPORT void DrawTwoPartsFloat0Point(QPainter& canvas, int x, bool percent, int kind, TColor color, int y,
                                               double value);
// The same with the fraction in a font of its own size.
ZORCONTROL_EXPORT void DrawTwoPartsFloatPoint(QPainter& canvas, int x, int fractionFontSize, int type, bool percent,
                                              int kind, TColor color, int y, double value);

}  // namespace ZorControl
