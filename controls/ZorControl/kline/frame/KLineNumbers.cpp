/*
 * Draws a number in two parts, integer and fraction, with an optional unit or percent sign, in
 * four styles. Each painter takes a rule for the decimals, units and percent sign, has
 * TwoPartsRuns split the value by it, and passes the runs to DrawTwoParts with a style of fonts
 * and spacing. The rules are built apart from the painters and need no canvas. Nothing is kept
 * between calls.
 */
#include "ZorControl/kline/frame/KLineNumbers.h"

#include <QFont>

namespace ZorControl::KLineFrame {

namespace {

constexpr int PercentSlot = 9;  // DrawTwoPartsFloat0Point keeps this room for "%"

// Percent wins over type: type 4 with percent gives 2 decimals, without it 4. A type other than 2,
// 3 or 4 gives 0.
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

// "System" 10 bold, the unit and "%" in normal weight, one after the other.
TTwoPartsStyle boldStyle(bool rightAligned)
{
    const QFont number = systemFont(10, true);
    const QFont normal = systemFont(10, false);
    TTwoPartsStyle style{number, number, number, normal, normal, TTwoPartsLayout::Chained};
    style.RightAligned = rightAligned;
    style.RightInset = TwoPartsRightInset;
    return style;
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
    // Built on Float0Rule, so a change to its decimals reaches this rule and NotBoldRule too.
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
    DrawTwoParts(canvas, TwoPartsRuns(value, Float0Rule(type, percent)), boldStyle(rightAligned), x, y, color);
}

void DrawTwoPartsFloat0Point(QPainter& canvas, double value, int x, int y, TColor color, bool percent,
                             bool threeDecimals)
{
    TTwoPartsStyle style = boldStyle(true);
    style.PercentSlot = PercentSlot;
    // These settings undo the inset of boldStyle, so the runs end at x itself and not 6 pixels
    // left of it.
    style.FractionGap = 0;
    style.RightInset = 0;
    style.UnitFirst = false;
    DrawTwoParts(canvas, TwoPartsRuns(value, Float0PointRule(percent, threeDecimals)), style, x, y, color);
}

void DrawTwoPartsFloat1Point(QPainter& canvas, double value, int x, int y, TColor color, int type, bool percent)
{
    DrawTwoParts(canvas, TwoPartsRuns(value, Float1PointRule(type, percent)), boldStyle(true), x, y, color);
}

void DrawTwoPartsFloatPointNotBold(QPainter& canvas, double value, int x, int y, TColor color, int type,
                                   bool percent, bool dropFraction)
{
    TTwoPartsStyle style = boldStyle(true);
    const QFont number = systemFont(12, false);
    // The measuring font has to change with the others, because boldStyle leaves the bold 10 point
    // one in it.
    style.Integer = style.Fraction = style.FractionMeasure = style.Unit = number;
    style.Percent = QFont(QStringLiteral("宋体"), 9);
    DrawTwoParts(canvas, TwoPartsRuns(value, NotBoldRule(type, percent, dropFraction)), style, x, y, color);
}

}  // namespace ZorControl::KLineFrame
