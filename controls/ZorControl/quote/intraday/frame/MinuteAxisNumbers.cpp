/*
 * Splits a price or percentage into an integer, a fraction and a unit, as text or painted. Two
 * builders, float0Runs for axis numbers and titleRuns for title numbers, fill in a rule and pass
 * it to TwoPartsRuns. The text functions and the draw functions go through the same builders, so a
 * change to a rule reaches the returned parts and the painted digits together.
 */
#include "ZorControl/quote/intraday/frame/detail/MinuteAxisNumbers.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/TwoParts.h"
#include "ZorShare100/UnitTables.h"

#include <QPainter>

#include <span>

namespace ZorControl {

namespace {

constexpr int PercentRoom = 9;

// The axis and title numbers: whole from 1000 on and from -1000 down,
// rounded to the nearest integer, and no "-" before a number shown as 0 (the
// K-line chart's keep a negative number's fraction, the integer part of the
// rounded digits and always sign).
TTwoPartsRule axisRule(int decimals, std::span<const ZorShare100::TUnitStep> units)
{
    TTwoPartsRule rule{decimals, false, false, units};
    rule.RoundWhole = true;
    rule.WholeBelowZero = true;
    rule.SignWhenShown = true;
    return rule;
}

TAxisNumberParts partsOf(const TTwoPartsRuns& runs)
{
    QString integer = runs.Integer;
    // The integer run can carry the decimal point at its end, while the parts are returned without
    // it: "12." becomes "12".
    if (integer.endsWith(QLatin1Char('.')))
        integer.chop(1);
    return {integer, runs.Fraction, runs.Unit, runs.Whole};
}

int decimalsOf(bool percent, int kind)
{
    if (percent)
        return 2;
    // Only 3 and 4 count as decimals in their own right; any other kind, 0 included, falls back to
    // 2.
    return kind == 3 || kind == 4 ? kind : 2;
}

QFont axisSystemFont(int points, bool bold)
{
    QFont font(QStringLiteral("System"), points);
    font.setBold(bold);
    return font;
}

TTwoPartsRuns float0Runs(bool percent, int kind, double value)
{
    TTwoPartsRule rule = axisRule(decimalsOf(percent, kind), ZorShare100::UnitTables::WanYi);
    rule.Percent = percent;
    return TwoPartsRuns(value, rule);
}

TTwoPartsRuns titleRuns(int type, bool percent, int kind, double value)
{
    TTwoPartsRule rule = axisRule(2, ZorShare100::UnitTables::Quote);
    rule.Percent = percent;
    // Tested before the type, so type 1 with kind 3 still gets three decimals. A percentage skips
    // this branch and is shaped by its type alone.
    if (!percent && (kind == 3 || kind == 4)) {
        rule.Decimals = 3;
        rule.InUnit = TUnitDecimals::Fewer;
    } else if (type == 1) {
        rule.Form = TFractionForm::Tenths;
    } else if (type != 2) {
        // Type 2 matches none of the branches and keeps the two decimals set at the start.
        rule.DropFraction = true;
    }
    return TwoPartsRuns(value, rule);
}

// The integer, the unit and "%" in "System" bold 10, the fraction in its own font.
void drawRuns(QPainter& canvas, int x, int y, const TTwoPartsRuns& runs, const QFont& fractionFont, TColor color)
{
    const QFont integerFont = axisSystemFont(10, true);
    const TTwoPartsStyle style{integerFont, fractionFont, fractionFont, integerFont, integerFont,
                               TTwoPartsLayout::AxisFromRight, PercentRoom};
    DrawTwoParts(canvas, runs, style, x, y, color);
}

}  // namespace

TAxisNumberParts TwoPartsFloat0Text(bool percent, int kind, double value)
{
    return partsOf(float0Runs(percent, kind, value));
}

TAxisNumberParts TwoPartsFloatText(int type, bool percent, int kind, double value)
{
    return partsOf(titleRuns(type, percent, kind, value));
}

void DrawTwoPartsFloat0Point(QPainter& canvas, int x, bool percent, int kind, TColor color, int y, double value)
{
    // The fraction takes the integer's bold 10 font, so an axis number has one size throughout.
    drawRuns(canvas, x, y, float0Runs(percent, kind, value), axisSystemFont(10, true), color);
}

void DrawTwoPartsFloatPoint(QPainter& canvas, int x, int fractionFontSize, int type, bool percent, int kind,
                            TColor color, int y, double value)
{
    drawRuns(canvas, x, y, titleRuns(type, percent, kind, value), axisSystemFont(fractionFontSize, false), color);
}

}  // namespace ZorControl
