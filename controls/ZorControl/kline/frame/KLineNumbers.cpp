#include "ZorControl/kline/frame/detail/KLineNumbers.h"

#include "ZorControl/general/paint/detail/Canvas.h"
#include "ZorControl/general/paint/detail/Fonts.h"

#include <QPainter>

namespace ZorControl::KLineFrame {

namespace {

constexpr int PercentSlot = 9;      // DrawTwoPartsFloat0Point keeps this room for "%"
constexpr int FractionGap = 1;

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

struct TRunWidths {
    int integer = 0;
    int fraction = 0;
    int unit = 0;
    int percent = 0;
};

TRunWidths widthsOf(QPainter& canvas, const TTwoPartsRuns& runs, const TRunFonts& fonts)
{
    return {widthInFont(canvas, fonts.number, runs.Integer), widthInFont(canvas, fonts.number, runs.Fraction),
            widthInFont(canvas, fonts.unit, runs.Unit),
            runs.Percent ? widthInFont(canvas, fonts.percent, QStringLiteral("%")) : 0};
}

// The suffix: the unit, then the percent sign.
void drawSuffix(QPainter& canvas, const TTwoPartsRuns& runs, const TRunFonts& fonts, const TRunWidths& w, int x, int y)
{
    textOutInFont(canvas, fonts.unit, x, y, runs.Unit);
    if (runs.Percent)
        textOutInFont(canvas, fonts.percent, x + w.unit, y, QStringLiteral("%"));
}

void drawRuns(QPainter& canvas, const TTwoPartsRuns& runs, const TRunFonts& fonts, TColor color, int x, int y,
              bool rightAligned)
{
    canvas.setPen(colorOf(color));
    const TRunWidths w = widthsOf(canvas, runs, fonts);
    const int suffix = w.unit + w.percent;
    const int fractionX = rightAligned ? x - suffix - w.fraction - TwoPartsRightInset : x + w.integer + FractionGap;
    textOutInFont(canvas, fonts.number, fractionX - FractionGap - w.integer, y, runs.Integer);
    textOutInFont(canvas, fonts.number, fractionX, y, runs.Fraction);
    drawSuffix(canvas, runs, fonts, w, fractionX + w.fraction, y);
}

}  // namespace

TTwoPartsRule Float0Rule(int type, bool percent)
{
    return {decimalsOfType(type, percent), percent};
}

TTwoPartsRule Float0PointRule(bool percent, bool threeDecimals)
{
    return {TwoOrThreeDecimals(threeDecimals, percent), percent};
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
    rule.Units = ZorShare100::UnitTables::WanYi;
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
    textOutInFont(canvas, fonts.unit, unitX, y, runs.Unit);
    const int fractionRight = unitX - (percent ? PercentSlot : 0);
    if (percent)
        textOutInFont(canvas, fonts.percent, fractionRight, y, QStringLiteral("%"));
    textOutInFont(canvas, fonts.number, fractionRight - w.fraction, y, runs.Fraction);
    textOutInFont(canvas, fonts.number, fractionRight - w.fraction - w.integer, y, runs.Integer);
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
