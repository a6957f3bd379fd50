#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorShare100/UnitTables.h"

#include <QFont>
#include <QString>

#include <span>

class QPainter;

// Numbers the charts and tables draw in two parts: an integer part (ending
// with the decimal point while a fraction follows), a fraction usually drawn
// smaller, and a unit word or percent sign after them. One composer writes
// them all; each text's differences are fields of its rule.
namespace ZorControl {

struct TTwoPartsRuns {
    QString Integer{};   // with the sign and, when a fraction follows, the point
    QString Fraction{};  // empty when the number is shown whole
    QString Unit{};      // "万", "亿" or empty
    bool Percent = false;
    bool Whole = false;  // too large for a fraction (1000 and above, or past any integer)

    QString Suffix() const { return Percent ? Unit + QLatin1Char('%') : Unit; }
    friend bool operator==(const TTwoPartsRuns&, const TTwoPartsRuns&) = default;
};

// How the fraction run writes the number rounded to the rule's decimals.
enum class TFractionForm {
    Padded,       // the decimals, zero-padded
    Tenths,       // hundredths as one digit rounded half up; .95 and above carry into the integer
    AllDigits,    // every digit of the rounded number, integer part included
    Unpadded,     // the decimals without their leading zeros
};

// The decimals of a number in a unit word, for rules of three or four decimals.
enum class TUnitDecimals {
    Same,         // as without a unit
    QuotePanel,   // none in 万; in 亿 the same digits, padded to two (the quote panel and the side table)
    Fewer,        // none in 万, two in 亿, rounded again (the intraday title)
};

// How one text splits a number. The defaults are the K-line chart's painters.
struct TTwoPartsRule {
    int Decimals = 2;            // 2, 3 or 4; any other count gives no number
    bool Percent = false;
    bool AlwaysPoint = false;    // keep the point and fraction at 1000 and above
    std::span<const ZorShare100::TUnitStep> Units = ZorShare100::UnitTables::WanYiPositive;  // empty: no unit
    bool DropFraction = false;   // the integer part alone
    TFractionForm Form = TFractionForm::Padded;
    TUnitDecimals InUnit = TUnitDecimals::Same;
    bool DropInteger = false;    // the fraction run alone
    bool RoundWhole = false;     // a number shown whole rounds to the nearest integer, else keeps its integer part
    bool WholeBelowZero = false; // whole from -1000 down too, else only a positive number is
    bool SignWhenShown = false;  // no "-" before a number shown as 0
    bool ZeroPastIntegers = false;  // a number past any 64-bit integer shows as 0, else whole
    bool UnitWithoutNumber = false;  // without a number the unit and "%" still show
};

// The runs of value under rule; a value that is not finite counts as 0.
ZORCONTROL_EXPORT TTwoPartsRuns TwoPartsRuns(double value, const TTwoPartsRule& rule);

// The rule of the quote texts: the quote panel's number formatter, the side
// table's and the chart base's DrawTwoPartsFloatPoint. Hundredths for a
// percentage or accuracy 2, else accuracy decimals; in a unit as
// TUnitDecimals::QuotePanel; 亿 above 10,000,000 (UnitTables::Quote); a number
// past any integer shows as 0; without a number the unit still shows.
// For hundredths, fractionMode 2 writes both digits, 1 one digit in the tenths
// form given, 0 or less every hundredth as the fraction run alone, any other
// every hundredth after the integer; finer decimals are padded, or unpadded
// and alone for 0 or less.
ZORCONTROL_EXPORT TTwoPartsRule QuoteRule(int accuracy, bool percent, int fractionMode = 2,
                                          TFractionForm tenths = TFractionForm::Tenths);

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
    // The intraday chart's axis and title painters: the unit ends at x; a
    // whole number ends percent width + 1 left of the unit; else the fraction
    // ends percent width left of the unit with its bottom on the integer's,
    // "%" starts where it ends, and the integer ends where it starts.
    AxisFromRight,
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
