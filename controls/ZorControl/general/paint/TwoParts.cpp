#include "ZorControl/general/paint/detail/TwoParts.h"

#include "ZorControl/general/paint/detail/Fonts.h"
#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"

#include <QPainter>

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
    if (style.PercentSlot > 0)
        return style.PercentSlot;
    if (style.Layout == TTwoPartsLayout::Chained)
        return widthInFont(canvas, style.Percent, percentSign());
    return widthInFont(canvas, style.Integer, percentSign()) + 1;
}

TRunWidths widthsOf(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style)
{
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
    const int base = x - w.fraction - w.percent - w.unit;
    drawNumber(canvas, runs, style, w, base + 1 + style.Shift, 1, y);
    drawPercent(canvas, runs, style, x - w.percent + style.PercentDx, y);
    textOutInFont(canvas, style.Unit, x - w.unit + 3, y, runs.Unit);
}

void drawFromLeft(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style, const TRunWidths& w,
                  int x, int y)
{
    const int fractionX = x + w.integer + style.FractionGap;
    drawNumber(canvas, runs, style, w, fractionX, style.FractionGap, y);
    drawPercent(canvas, runs, style, fractionX + w.fraction, y);
    textOutInFont(canvas, style.Unit, fractionX + w.fraction, y, runs.Unit);
}

void drawChained(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style, const TRunWidths& w,
                 int x, int y)
{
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

}  // namespace

int widthInFont(QPainter& canvas, const QFont& font, const QString& text)
{
    if (text.isEmpty())
        return 0;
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
    if (rule.Decimals < 2 || rule.Decimals > 4)
        return {};
    if (!std::isfinite(value))
        value = 0;
    const ZorShare100::TUnitValue s = ZorShare100::scaleToUnit(value, rule.Units);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    TTwoPartsRuns runs{{}, {}, s.unit, rule.Percent};
    const bool whole = rule.DropFraction || (!rule.AlwaysPoint && s.value >= WholeFrom);
    const std::int64_t power = powerOfTen(rule.Decimals);
    const auto all = classlib::roundHalfEven(std::fabs(s.value) * double(power));
    if (!all) {  // beyond any integer: shown whole
        runs.Integer = sign + classlib::formatFloat(u"0", std::fabs(s.value));
        return runs;
    }
    runs.Integer = sign + QString::number(*all / power);
    if (!whole) {
        runs.Integer += QLatin1Char('.');
        runs.Fraction = QStringLiteral("%1").arg(*all % power, rule.Decimals, 10, QLatin1Char('0'));
    }
    return runs;
}

void DrawTwoParts(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style, int x, int y, TColor color)
{
    canvas.setPen(colorOf(color));
    const TRunWidths w = widthsOf(canvas, runs, style);
    switch (style.Layout) {
    case TTwoPartsLayout::FromRight: drawFromRight(canvas, runs, style, w, x, y); break;
    case TTwoPartsLayout::FromLeft: drawFromLeft(canvas, runs, style, w, x, y); break;
    case TTwoPartsLayout::Chained: drawChained(canvas, runs, style, w, x, y); break;
    }
}

}  // namespace ZorControl
