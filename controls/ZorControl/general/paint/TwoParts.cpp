/*
 * Turns a number into text runs and draws them side by side in their own fonts. TwoPartsRuns
 * scales the value to a unit, rounds its magnitude to a 64-bit count of the smallest decimal,
 * splits that count into integer and fraction digits, and puts the sign and point on last.
 * DrawTwoParts measures all runs first, then passes the widths to the function of the style's
 * layout, since most positions depend on the widths of other runs. Measuring and drawing both
 * change the painter's font, so callers can't rely on the one they had set.
 */
#include "ZorControl/general/paint/TwoParts.h"

#include "ZorControl/general/paint/Fonts.h"
#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ZorControl {

namespace {

constexpr double WholeFrom = 1000;  // from here on the fraction gives way

std::int64_t powerOfTen(int digits)
{
    std::int64_t power = 1;
    for (int i = 0; i < digits; ++i)
        power *= 10;
    return power;
}

const QString& yi()
{
    static const QString unit = QStringLiteral("亿");
    return unit;
}

// The decimals a number is rounded to in its unit.
int decimalsIn(const QString& unit, const TTwoPartsRule& rule)
{
    // Only rules of three or four decimals lose digits in a unit; with two, the number keeps both
    // even in 万.
    if (rule.InUnit != TUnitDecimals::Fewer || rule.Decimals <= 2 || unit.isEmpty())
        return rule.Decimals;
    return unit == yi() ? 2 : 0;
}

QString zeroPadded(std::int64_t number, int width)
{
    // A width of 0 gives no digits instead of "0", so the number ends up with neither fraction nor
    // point. Otherwise the width is a minimum: 7 in two places is "07".
    return width > 0 ? QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0')) : QString();
}

// A number's digits before the sign and the point.
struct TNumberParts {
    QString integer;
    QString fraction;

    bool shownNonZero() const
    {
        const auto nonZero = [](QChar c) { return c != QLatin1Char('0'); };
        return std::any_of(integer.begin(), integer.end(), nonZero) ||
               std::any_of(fraction.begin(), fraction.end(), nonZero);
    }
};

// One digit from the hundredths, rounded half up.
std::int64_t tenthOf(std::int64_t hundredths)
{
    // The result can be 10, from 95 hundredths up, and the caller must carry it.
    return hundredths / 10 + (hundredths % 10 >= 5 ? 1 : 0);
}

// The digits of rounded, a number of 10^-decimals, as rule writes them in unit.
TNumberParts splitDigits(std::int64_t rounded, int decimals, const QString& unit, const TTwoPartsRule& rule)
{
    const std::int64_t power = powerOfTen(decimals);
    std::int64_t integer = rounded / power;
    const std::int64_t rest = rounded % power;
    QString fraction;
    if (rule.InUnit == TUnitDecimals::QuotePanel && rule.Decimals > 2 && !unit.isEmpty()) {
        // Without a fraction the integer is cut, not rounded again: 12.789 万 at three decimals
        // arrives as 12789 and shows 12.
        fraction = unit == yi() ? zeroPadded(rest, 2) : QString();
    } else {
        switch (rule.Form) {
        case TFractionForm::Padded: fraction = zeroPadded(rest, decimals); break;
        case TFractionForm::Tenths: {
            const std::int64_t tenth = tenthOf(rest);
            // Carries a full ten tenths: 1.96 arrives as 196, its rest 96 becomes tenth 10, so the
            // integer turns 2 and the fraction "0".
            integer += tenth / 10;
            fraction = QString::number(tenth % 10);
            break;
        }
        // 3.07 at two decimals gives "307".
        case TFractionForm::AllDigits: fraction = QString::number(rounded); break;
        case TFractionForm::Unpadded: fraction = QString::number(rest); break;
        }
    }
    return {QString::number(integer), fraction};
}

struct TRunWidths {
    int integer = 0;
    int fraction = 0;
    int percent = 0;
    int unit = 0;
};

const QString& percentSign()
{
    static const QString sign = QStringLiteral("%");
    return sign;
}

int percentWidth(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style)
{
    if (!runs.Percent)
        return 0;
    // A fixed slot counts only when the sign is shown; without it the width is 0 and nothing is
    // reserved.
    if (style.PercentSlot > 0)
        return style.PercentSlot;
    if (style.Layout == TTwoPartsLayout::Chained)
        return widthInFont(canvas, style.Percent, percentSign());
    return widthInFont(canvas, style.Integer, percentSign()) + 1;
}

TRunWidths widthsOf(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style)
{
    // The fraction is measured in FractionMeasure but drawn in Fraction, so its reserved room can
    // differ from its drawn width.
    return {widthInFont(canvas, style.Integer, runs.Integer), widthInFont(canvas, style.FractionMeasure, runs.Fraction),
            percentWidth(canvas, runs, style), widthInFont(canvas, style.Unit, runs.Unit)};
}

void drawPercent(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style, int x, int y)
{
    if (runs.Percent)
        textOutInFont(canvas, style.Percent, x, y, percentSign());
}

// The integer ending gap pixels before fractionX, the fraction from fractionX.
void drawNumber(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style, const TRunWidths& w,
                int fractionX, int gap, int y)
{
    textOutInFont(canvas, style.Integer, fractionX - gap - w.integer, y, runs.Integer);
    textOutInFont(canvas, style.Fraction, fractionX, y + style.FractionDy, runs.Fraction);
}

void drawFromRight(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style, const TRunWidths& w,
                   int x, int y)
{
    // With x 100, a fraction 12 wide, no percent, a unit 10 wide and no Shift, base is 78: the
    // integer ends there, the fraction starts at 79 and the unit at 93.
    const int base = x - w.fraction - w.percent - w.unit;
    drawNumber(canvas, runs, style, w, base + 1 + style.Shift, 1, y);
    drawPercent(canvas, runs, style, x - w.percent + style.PercentDx, y);
    textOutInFont(canvas, style.Unit, x - w.unit + 3, y, runs.Unit);
}

void drawFromLeft(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style, const TRunWidths& w,
                  int x, int y)
{
    const int fractionX = x + w.integer + style.FractionGap;
    // The gap added to fractionX is taken off again in drawNumber, which puts the integer's left
    // edge exactly at x.
    drawNumber(canvas, runs, style, w, fractionX, style.FractionGap, y);
    drawPercent(canvas, runs, style, fractionX + w.fraction, y);
    textOutInFont(canvas, style.Unit, fractionX + w.fraction, y, runs.Unit);
}

void drawChained(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style, const TRunWidths& w,
                 int x, int y)
{
    // Right-aligned, the sum works back from the end: with x 100, a unit 10 wide, no percent, a
    // fraction 12 wide and an inset of 2, the fraction starts at 76 and the unit runs from 88 to
    // 98.
    const int fractionX = style.RightAligned ? x - w.unit - w.percent - w.fraction - style.RightInset
                                             : x + w.integer + style.FractionGap;
    drawNumber(canvas, runs, style, w, fractionX, style.FractionGap, y);
    const int suffixX = fractionX + w.fraction;
    if (style.UnitFirst) {
        textOutInFont(canvas, style.Unit, suffixX, y, runs.Unit);
        drawPercent(canvas, runs, style, suffixX + w.unit, y);
    } else {
        drawPercent(canvas, runs, style, suffixX, y);
        textOutInFont(canvas, style.Unit, suffixX + w.percent, y, runs.Unit);
    }
}

// How far a fraction in a smaller font lies below the integer's top.
int bottomOffset(QPainter& canvas, const TTwoPartsStyle& style)
{
    const int integer = QFontMetrics(style.Integer, canvas.device()).height();
    // Heights of 20 and 14 move the fraction down 6 pixels; a fraction font taller than the
    // integer's is not moved up.
    return std::max(integer - QFontMetrics(style.Fraction, canvas.device()).height(), 0);
}

void drawAxis(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style, const TRunWidths& w, int x,
              int y)
{
    textOutInFont(canvas, style.Unit, x - w.unit, y, runs.Unit);
    const int fractionRight = x - w.percent - w.unit;
    // A whole number draws neither fraction nor "%", yet the percent width stays reserved between
    // integer and unit.
    if (runs.Whole) {
        textOutInFont(canvas, style.Integer, fractionRight - 1 - w.integer, y, runs.Integer);
        return;
    }
    drawPercent(canvas, runs, style, fractionRight, y);
    textOutInFont(canvas, style.Fraction, fractionRight - w.fraction, y + bottomOffset(canvas, style), runs.Fraction);
    textOutInFont(canvas, style.Integer, fractionRight - w.fraction - w.integer, y, runs.Integer);
}

}  // namespace

int widthInFont(QPainter& canvas, const QFont& font, const QString& text)
{
    if (text.isEmpty())
        return 0;
    // The font must be set before measuring, as textWidth is given only the painter. Empty text
    // returns earlier and leaves the painter's font alone.
    canvas.setFont(font);
    return textWidth(canvas, text);
}

void textOutInFont(QPainter& canvas, const QFont& font, int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    canvas.setFont(font);
    textOut(canvas, x, y, text);
}

TTwoPartsRuns TwoPartsRuns(double value, const TTwoPartsRule& rule)
{
    // Must come before the scaling, so that infinity and NaN get the unit and digits of a plain 0.
    if (!std::isfinite(value))
        value = 0;
    const ZorShare100::TUnitValue s = ZorShare100::scaleToUnit(value, rule.Units);
    // Unit and percent are filled in at once, because a rule with UnitWithoutNumber returns these
    // runs with empty digits when the count of decimals is out of range.
    TTwoPartsRuns runs{{}, {}, s.unit, rule.Percent};
    if (rule.Decimals < 2 || rule.Decimals > 4)
        return rule.UnitWithoutNumber ? runs : TTwoPartsRuns{};
    const double magnitude = std::fabs(s.value);
    // Tested on the scaled value before rounding, so 999.996 at two decimals is not whole: it
    // rounds to 99999.6, then 100000 hundredths, and shows "1000." and "00".
    runs.Whole = !rule.AlwaysPoint && (rule.WholeBelowZero ? magnitude : s.value) >= WholeFrom;
    const bool integerOnly = runs.Whole || rule.DropFraction;
    // Zero decimals make the rounding itself yield the nearest integer: 1234.7 becomes 1235.
    // Without RoundWhole it becomes 123470 hundredths, and the division below cuts it to 1234.
    const int decimals = integerOnly && rule.RoundWhole ? 0 : decimalsIn(s.unit, rule);
    const std::int64_t power = powerOfTen(decimals);
    const auto rounded = classlib::roundHalfEven(magnitude * double(power));
    TNumberParts parts;
    // An empty result means the scaled magnitude has no 64-bit count. It is then written straight
    // from the double, without a fraction; under ZeroPastIntegers the value_or calls below supply
    // 0 instead.
    if (!rounded && !rule.ZeroPastIntegers) {
        runs.Whole = true;
        parts.integer = classlib::formatFloat(u"0", magnitude);
    } else if (integerOnly) {
        parts.integer = QString::number(rounded.value_or(0) / power);
    } else {
        parts = splitDigits(rounded.value_or(0), decimals, s.unit, rule);
    }
    // The digits were made from the magnitude, so the sign is decided here. At two decimals -0.004
    // shows "-0.00", or "0.00" under SignWhenShown, which looks at the finished digits.
    const bool minus = s.value < 0 && (!rule.SignWhenShown || parts.shownNonZero());
    runs.Integer = (minus ? QStringLiteral("-") : QString()) + parts.integer;
    runs.Fraction = parts.fraction;
    // Dropping the integer drops the minus with it, as the sign is part of that run.
    if (rule.DropInteger)
        runs.Integer.clear();
    else if (!runs.Fraction.isEmpty())
        runs.Integer += QLatin1Char('.');
    return runs;
}

// A percentage overrides accuracy: 3 with percent still gives two decimals. An accuracy outside 2
// to 4 is passed on as it is, and TwoPartsRuns then returns the unit and percent without digits.
TTwoPartsRule QuoteRule(int accuracy, bool percent, int fractionMode, TFractionForm tenths)
{
    const bool hundredths = percent || accuracy == 2;
    TTwoPartsRule rule{hundredths ? 2 : accuracy, percent, true, ZorShare100::UnitTables::Quote};
    rule.InUnit = TUnitDecimals::QuotePanel;
    rule.ZeroPastIntegers = true;
    rule.UnitWithoutNumber = true;
    rule.DropInteger = fractionMode <= 0;
    // Cases not named here keep the default Padded: hundredths in mode 2, and finer decimals in
    // every mode above 0.
    if (fractionMode <= 0)
        rule.Form = hundredths ? TFractionForm::AllDigits : TFractionForm::Unpadded;
    else if (hundredths && fractionMode == 1)
        rule.Form = tenths;
    else if (hundredths && fractionMode != 2)
        rule.Form = TFractionForm::AllDigits;
    return rule;
}

void DrawTwoParts(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style, int x, int y, TColor color)
{
    // One pen serves all runs; the helpers change only the font.
    canvas.setPen(colorOf(color));
    const TRunWidths w = widthsOf(canvas, runs, style);
    switch (style.Layout) {
    case TTwoPartsLayout::FromRight: drawFromRight(canvas, runs, style, w, x, y); break;
    case TTwoPartsLayout::FromLeft: drawFromLeft(canvas, runs, style, w, x, y); break;
    case TTwoPartsLayout::Chained: drawChained(canvas, runs, style, w, x, y); break;
    case TTwoPartsLayout::AxisFromRight: drawAxis(canvas, runs, style, w, x, y); break;
    }
}

}  // namespace ZorControl
