#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/detail/Colors.h"
#include "ZorShare100/UnitTables.h"

#include <QFont>
#include <QString>

#include <span>

class QPainter;

// Numbers the charts draw in two parts: an integer part (ending with the
// decimal point while a fraction follows), a fraction usually drawn smaller,
// and a unit word or percent sign after them.
namespace ZorControl {

struct TTwoPartsRuns {
    QString Integer;   // with the sign and, when a fraction follows, the point
    QString Fraction;  // empty when the number is shown whole
    QString Unit;      // "万", "亿" or empty
    bool Percent = false;

    QString Suffix() const { return Percent ? Unit + QLatin1Char('%') : Unit; }
    friend bool operator==(const TTwoPartsRuns&, const TTwoPartsRuns&) = default;
};

// How one painter splits a number.
struct TTwoPartsRule {
    int Decimals = 2;            // 2, 3 or 4; any other count gives no text at all
    bool Percent = false;
    bool AlwaysPoint = false;    // keep the point and fraction at 1000 and above
    std::span<const ZorShare100::TUnitStep> Units = ZorShare100::UnitTables::WanYiPositive;  // empty: no unit
    bool DropFraction = false;   // the integer part alone
};

// The runs of value under rule; a value that is not finite counts as 0, one
// whose scaled digits pass any integer is shown whole.
ZORCONTROL_EXPORT TTwoPartsRuns TwoPartsRuns(double value, const TTwoPartsRule& rule);

// Two decimals, or three when asked for and the number is no percentage.
inline int TwoOrThreeDecimals(bool threeDecimals, bool percent) { return threeDecimals && !percent ? 3 : 2; }

// The width of text in font, 0 for no text; the painter takes the font.
ZORCONTROL_EXPORT int widthInFont(QPainter& canvas, const QFont& font, const QString& text);
// Draws text (if any) in font with its top-left corner at (x, y).
ZORCONTROL_EXPORT void textOutInFont(QPainter& canvas, const QFont& font, int x, int y, const QString& text);

// Where a painter puts the runs.
enum class TTwoPartsLayout {
    // The chart base's right-aligned painters: with base = x - fraction width -
    // percent width - unit width, the integer ends at base + Shift, the fraction
    // starts at base + 1 + Shift, "%" at x - percent width + PercentDx and the
    // unit at x - unit width + 3. The percent width is that of "%" in the
    // integer's font + 1.
    FromRight,
    // The chart base's left-aligned painters: the integer starts at x, the
    // fraction FractionGap after it, "%" and the unit both where the fraction ends.
    FromLeft,
    // The K-line chart's painters: integer, FractionGap, fraction, then the
    // unit and "%" one after the other (UnitFirst) or "%" and the unit; the
    // percent width is that of "%" in its font. Right-aligned the last ends
    // RightInset left of x, left-aligned the integer starts at x.
    Chained,
};

// A painter's look and layout.
struct TTwoPartsStyle {
    QFont Integer;
    QFont Fraction;
    QFont FractionMeasure;  // the font the fraction's width is taken in
    QFont Unit;
    QFont Percent;
    TTwoPartsLayout Layout = TTwoPartsLayout::FromRight;
    int PercentSlot = 0;    // a fixed width for "%" instead of its measured one
    int FractionGap = 1;
    int FractionDy = 0;
    int Shift = 0;          // FromRight
    int PercentDx = 3;      // FromRight
    bool RightAligned = true;  // Chained
    int RightInset = 0;        // Chained
    bool UnitFirst = true;     // Chained
};

// Draws runs in color with their top at y; the painter keeps the last font.
ZORCONTROL_EXPORT void DrawTwoParts(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style, int x,
                                    int y, TColor color);

}  // namespace ZorControl
