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

TRunWidths widthsOf(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style)
{
    TRunWidths w{widthInFont(canvas, style.Integer, runs.Integer),
                 widthInFont(canvas, style.FractionMeasure, runs.Fraction), 0,
                 widthInFont(canvas, style.Suffix, runs.Unit)};
    if (runs.Percent)
        w.percent = style.PercentSlot > 0 ? style.PercentSlot : widthInFont(canvas, style.Integer, QStringLiteral("%")) + 1;
    return w;
}

void drawRight(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style, const TRunWidths& w, int x,
               int y)
{
    const int base = x - w.fraction - w.percent - w.unit;
    textOutInFont(canvas, style.Integer, base + style.Shift - w.integer, y, runs.Integer);
    textOutInFont(canvas, style.Fraction, base + 1 + style.Shift, y + style.FractionDy, runs.Fraction);
    if (runs.Percent)
        textOutInFont(canvas, style.Suffix, x - w.percent + style.PercentDx, y, QStringLiteral("%"));
    textOutInFont(canvas, style.Suffix, x - w.unit + 3, y, runs.Unit);
}

void drawLeft(QPainter& canvas, const TTwoPartsRuns& runs, const TTwoPartsStyle& style, const TRunWidths& w, int x,
              int y)
{
    const int fractionX = x + w.integer + style.FractionGap;
    textOutInFont(canvas, style.Integer, x, y, runs.Integer);
    textOutInFont(canvas, style.Fraction, fractionX, y + style.FractionDy, runs.Fraction);
    if (runs.Percent)
        textOutInFont(canvas, style.Suffix, fractionX + w.fraction, y, QStringLiteral("%"));
    textOutInFont(canvas, style.Suffix, fractionX + w.fraction, y, runs.Unit);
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
    if (style.LeftAligned)
        drawLeft(canvas, runs, style, w, x, y);
    else
        drawRight(canvas, runs, style, w, x, y);
}

}  // namespace ZorControl
