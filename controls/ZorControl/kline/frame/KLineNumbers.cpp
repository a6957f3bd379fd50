#include "ZorControl/kline/frame/detail/KLineNumbers.h"

#include "ZorControl/general/paint/detail/Canvas.h"
#include "ZorControl/general/paint/detail/Fonts.h"
#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"

#include <QPainter>

#include <cmath>
#include <cstdint>

namespace ZorControl::KLineFrame {

namespace {

constexpr double Yi = 100000000;
constexpr double Wan = 10000;
constexpr double WanFrom = 100000;
constexpr double WholeFrom = 1000;  // from here on the fraction gives way
constexpr int PercentSlot = 9;      // DrawTwoPartsFloat0Point keeps this room for "%"
constexpr int FractionGap = 1;

struct TScaled {
    double value = 0;
    QString unit;
};

TScaled scaled(double value, bool negatives)
{
    if (value > Yi || (negatives && value < -Yi))
        return {value / Yi, QStringLiteral("亿")};
    if (value > WanFrom || (negatives && value < -WanFrom))
        return {value / Wan, QStringLiteral("万")};
    return {value, {}};
}

std::int64_t powerOfTen(int digits)
{
    std::int64_t power = 1;
    for (int i = 0; i < digits; ++i)
        power *= 10;
    return power;
}

int decimalsOfType(int type, bool percent)
{
    if (percent || type == 2)
        return 2;
    return type == 3 || type == 4 ? type : 0;
}

QFont systemFont(int points, bool bold)
{
    QFont font(QStringLiteral("System"), points);
    font.setBold(bold);
    return font;
}

struct TRunFonts {
    QFont number;
    QFont unit;
    QFont percent;
};

TRunFonts boldFonts()
{
    const QFont normal = systemFont(10, false);
    return {systemFont(10, true), normal, normal};
}

int widthIn(QPainter& canvas, const QFont& font, const QString& text)
{
    if (text.isEmpty())
        return 0;
    canvas.setFont(font);
    return Canvas::TextWidth(canvas, text);
}

void textIn(QPainter& canvas, const QFont& font, int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    canvas.setFont(font);
    textOut(canvas, x, y, text);
}

struct TRunWidths {
    int integer = 0;
    int fraction = 0;
    int unit = 0;
    int percent = 0;
};

TRunWidths widthsOf(QPainter& canvas, const TTwoPartsRuns& runs, const TRunFonts& fonts)
{
    return {widthIn(canvas, fonts.number, runs.Integer), widthIn(canvas, fonts.number, runs.Fraction),
            widthIn(canvas, fonts.unit, runs.Unit),
            runs.Percent ? widthIn(canvas, fonts.percent, QStringLiteral("%")) : 0};
}

// The suffix: the unit, then the percent sign.
void drawSuffix(QPainter& canvas, const TTwoPartsRuns& runs, const TRunFonts& fonts, const TRunWidths& w, int x, int y)
{
    textIn(canvas, fonts.unit, x, y, runs.Unit);
    if (runs.Percent)
        textIn(canvas, fonts.percent, x + w.unit, y, QStringLiteral("%"));
}

void drawRuns(QPainter& canvas, const TTwoPartsRuns& runs, const TRunFonts& fonts, TColor color, int x, int y,
              bool rightAligned)
{
    canvas.setPen(colorOf(color));
    const TRunWidths w = widthsOf(canvas, runs, fonts);
    const int suffix = w.unit + w.percent;
    const int fractionX = rightAligned ? x - suffix - w.fraction - TwoPartsRightInset : x + w.integer + FractionGap;
    textIn(canvas, fonts.number, fractionX - FractionGap - w.integer, y, runs.Integer);
    textIn(canvas, fonts.number, fractionX, y, runs.Fraction);
    drawSuffix(canvas, runs, fonts, w, fractionX + w.fraction, y);
}

}  // namespace

TTwoPartsRuns TwoPartsRuns(double value, const TTwoPartsRule& rule)
{
    if (rule.Decimals < 2 || rule.Decimals > 4)
        return {};
    if (!std::isfinite(value))
        value = 0;
    const TScaled s = scaled(value, rule.ScaleNegatives);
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

TTwoPartsRule Float0Rule(int type, bool percent)
{
    return {decimalsOfType(type, percent), percent};
}

TTwoPartsRule Float0PointRule(bool percent, bool threeDecimals)
{
    return {threeDecimals && !percent ? 3 : 2, percent};
}

TTwoPartsRule Float1PointRule(int type, bool percent)
{
    TTwoPartsRule rule = Float0Rule(type, percent);
    rule.AlwaysPoint = true;
    return rule;
}

TTwoPartsRule NotBoldRule(int type, bool percent, bool dropFraction)
{
    TTwoPartsRule rule = Float0Rule(type, percent);
    rule.ScaleNegatives = true;
    rule.DropFraction = dropFraction;
    return rule;
}

void DrawTwoPartsFloat0_LeftPoint(QPainter& canvas, double value, int x, int y, TColor color, int type,
                                  bool rightAligned, bool percent)
{
    drawRuns(canvas, TwoPartsRuns(value, Float0Rule(type, percent)), boldFonts(), color, x, y, rightAligned);
}

void DrawTwoPartsFloat0Point(QPainter& canvas, double value, int x, int y, TColor color, bool percent,
                             bool threeDecimals)
{
    const TTwoPartsRuns runs = TwoPartsRuns(value, Float0PointRule(percent, threeDecimals));
    const TRunFonts fonts = boldFonts();
    canvas.setPen(colorOf(color));
    const TRunWidths w = widthsOf(canvas, runs, fonts);
    const int unitX = x - w.unit;
    textIn(canvas, fonts.unit, unitX, y, runs.Unit);
    const int fractionRight = unitX - (percent ? PercentSlot : 0);
    if (percent)
        textIn(canvas, fonts.percent, fractionRight, y, QStringLiteral("%"));
    textIn(canvas, fonts.number, fractionRight - w.fraction, y, runs.Fraction);
    textIn(canvas, fonts.number, fractionRight - w.fraction - w.integer, y, runs.Integer);
}

void DrawTwoPartsFloat1Point(QPainter& canvas, double value, int x, int y, TColor color, int type, bool percent)
{
    drawRuns(canvas, TwoPartsRuns(value, Float1PointRule(type, percent)), boldFonts(), color, x, y, true);
}

void DrawTwoPartsFloatPointNotBold(QPainter& canvas, double value, int x, int y, TColor color, int type,
                                   bool percent, bool dropFraction)
{
    const QFont number = systemFont(12, false);
    drawRuns(canvas, TwoPartsRuns(value, NotBoldRule(type, percent, dropFraction)),
             {number, number, QFont(QStringLiteral("宋体"), 9)}, color, x, y, true);
}

}  // namespace ZorControl::KLineFrame
