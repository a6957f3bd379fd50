#include "GraphKit/drawing/TwoPartsNumbers.h"

#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <cstdint>
#include <span>

namespace GraphKit {

namespace {

using ZorControl::TTwoPartsStyle;
using ZorShare100::TUnitStep;
namespace Units = ZorShare100::UnitTables;

constexpr int PercentSlot = 9;
constexpr int RightAlignedInset = 7;  // DrawTwoPartsFloat0_LeftPoint's right-aligned form

QFont font(const char* family, int points, bool bold = false, bool underline = false)
{
    QFont f(QString::fromUtf8(family), points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

// A member's text rule and its look. Where the K-line chart has a painter of
// the same name (ZorControl::KLineFrame), the text rule is the same unless noted.
struct TMember {
    std::span<const TUnitStep> units;
    bool alwaysPoint;
    TTwoPartsStyle style;
};

using ZorControl::TTwoPartsLayout;

TTwoPartsStyle plain(const QFont& f, int percentSlot = 0)
{
    return {f, f, f, f, f, TTwoPartsLayout::FromRight, percentSlot};
}

TTwoPartsStyle underlinedFraction(const char* integerFamily, int integerPoints, bool bold, int fractionPoints,
                                  const QFont& measure)
{
    const QFont fraction = font("Arial", fractionPoints, false, true);
    const QFont suffix = font("Arial", fractionPoints);
    return {font(integerFamily, integerPoints, bold), fraction, measure, suffix, suffix};
}

std::array<TMember, 14> makeMembers()
{
    const QFont systemBold = font("System", 10, true);
    const QFont song = font("宋体", 9);
    const QFont arial = font("Arial", 10);

    const QFont systemRegular = font("System", 10);
    const TTwoPartsStyle leftPoint{systemBold,    systemRegular, systemRegular,
                                   systemRegular, systemRegular, TTwoPartsLayout::FromLeft};
    TTwoPartsStyle leftPointNotBold = plain(arial);
    leftPointNotBold.Layout = TTwoPartsLayout::FromLeft;
    TTwoPartsStyle float0 = underlinedFraction("System", 12, true, 9, font("System", 9));
    float0.PercentSlot = PercentSlot;
    float0.Shift = -1;
    float0.PercentDx = 1;
    TTwoPartsStyle floatTwo = underlinedFraction("System", 12, true, 9, font("Arial", 9));
    floatTwo.FractionDy = 1;
    TTwoPartsStyle float64 = floatTwo;
    float64.FractionMeasure = font("System", 9);
    TTwoPartsStyle float0Left = underlinedFraction("Arial", 12, false, 9, font("Arial", 9, false, true));
    float0Left.Layout = TTwoPartsLayout::FromLeft;
    float0Left.FractionGap = -2;
    const TTwoPartsStyle floatXPoint{systemBold, arial, systemRegular, arial, arial};
    const TTwoPartsStyle floatX = underlinedFraction("System", 12, true, 10, font("System", 10));

    return {{
        // The K-line chart's FloatPointNotBold drops the fraction from 1000 on; this one keeps it.
        {Units::WanYi, true, plain(song)},
        {Units::WanYiPositive, false, plain(systemBold, PercentSlot)},
        {Units::WanYiPositive, false, plain(song, PercentSlot)},
        {Units::WanYiPositive, false, plain(arial, PercentSlot)},
        {Units::WanYiPositive, true, plain(systemBold, PercentSlot)},
        {Units::WanYiPositive, false, leftPoint},
        {Units::WanYiPositive, false, leftPointNotBold},
        {{}, true, floatTwo},
        {{}, true, float64},
        {{}, true, float0},
        {{}, true, float0Left},
        {{}, true, floatXPoint},
        {{}, true, floatX},
        {{}, true, float0},
    }};
}

const TMember& memberOf(TTwoPartsMember member)
{
    static const std::array<TMember, 14> members = makeMembers();
    return members[std::size_t(member)];
}

QString zeroPadded(std::int64_t number, int width)
{
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// Hundredths shown as tenths, rounded half up; 0.95 and above carry into the integer.
void tenths(TTwoPartsRuns& runs, std::int64_t hundredths)
{
    const std::int64_t rest = hundredths % 100;
    std::int64_t whole = hundredths / 100;
    std::int64_t tenth = rest / 10 + (rest % 10 >= 5 ? 1 : 0);
    if (tenth == 10) {
        ++whole;
        tenth = 0;
    }
    runs.Integer = QString::number(whole);
    runs.Fraction = QString::number(tenth);
}

void hundredthsParts(TTwoPartsRuns& runs, std::int64_t n, int fractionMode)
{
    runs.Integer = QString::number(n / 100);
    if (fractionMode == 1)
        tenths(runs, n);
    else if (fractionMode == 2)
        runs.Fraction = zeroPadded(n % 100, 2);
    else
        runs.Fraction = QString::number(n);
}

void thousandthsParts(TTwoPartsRuns& runs, std::int64_t n, int fractionMode)
{
    runs.Integer = QString::number(n / 1000);
    if (runs.Unit == QStringLiteral("亿"))
        runs.Fraction = zeroPadded(n % 1000, 2);
    else if (runs.Unit.isEmpty())
        runs.Fraction = fractionMode != 0 ? zeroPadded(n % 1000, 3) : QString::number(n % 1000);
}

void draw(QPainter& canvas, TTwoPartsMember member, double value, int x, int y, TColor color, int decimals,
          bool percent, bool noDecimals = false)
{
    ZorControl::DrawTwoParts(canvas, TwoPartsText(member, value, decimals, percent, noDecimals),
                             memberOf(member).style, x, y, color);
}

void drawTwoOrThree(QPainter& canvas, TTwoPartsMember member, double value, int x, int y, TColor color,
                    bool threeDecimals, bool percent)
{
    draw(canvas, member, value, x, y, color, ZorControl::TwoOrThreeDecimals(threeDecimals, percent), percent);
}

}  // namespace

// ZorControl's quote-panel numberText and intraday TwoPartsFloatText are the
// other texts of this name: they reach 亿 from 10,000,000 on and keep values
// past 1000 whole; the panel's one-decimal form keeps a value below ten as it is.
TTwoPartsRuns FloatPointText(double value, int kind, bool percent, int fractionMode)
{
    if (!std::isfinite(value))
        value = 0;
    const ZorShare100::TUnitValue s = ZorShare100::scaleToUnit(value, Units::WanYi);
    TTwoPartsRuns runs{{}, {}, s.unit, percent};
    const bool hundredths = kind == 2 || percent;
    if (!hundredths && kind != 3 && kind != 4)
        return runs;
    const auto n = classlib::roundHalfEven(std::fabs(s.value) * (hundredths ? 100 : 1000));
    if (!n)  // past any integer: shown whole
        runs.Integer = classlib::formatFloat(u"0", std::fabs(s.value));
    else if (hundredths)
        hundredthsParts(runs, *n, fractionMode);
    else
        thousandthsParts(runs, *n, fractionMode);
    if (s.value < 0)
        runs.Integer.prepend(QLatin1Char('-'));
    if (fractionMode <= 0)
        runs.Integer.clear();
    else if (!runs.Fraction.isEmpty())
        runs.Integer.append(QLatin1Char('.'));
    return runs;
}

TTwoPartsRuns TwoPartsText(TTwoPartsMember member, double value, int decimals, bool percent, bool noDecimals)
{
    const TMember& m = memberOf(member);
    return ZorControl::TwoPartsRuns(value, {decimals, percent, m.alwaysPoint, m.units, noDecimals});
}

void DrawTwoPartsFloatPoint(QPainter& canvas, double value, int x, int y, TColor color, int kind, bool percent,
                            int fractionMode, int fractionSize)
{
    const QFont suffix = font("System", 10);
    const TTwoPartsStyle style{font("System", 10, true), font("System", fractionSize, true), font("Arial", 10), suffix,
                               suffix};
    ZorControl::DrawTwoParts(canvas, FloatPointText(value, kind, percent, fractionMode), style, x, y, color);
}

void DrawTwoPartsFloatPointNotBold(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals,
                                   bool percent, bool noDecimals)
{
    draw(canvas, TTwoPartsMember::FloatPointNotBold, value, x, y, color,
         ZorControl::TwoOrThreeDecimals(threeDecimals, percent), percent, noDecimals);
}

void DrawTwoPartsFloat0Point(QPainter& canvas, double value, int x, int y, TColor color, int kind, bool percent)
{
    draw(canvas, TTwoPartsMember::Float0Point, value, x, y, color, percent ? 2 : kind, percent);
}

void DrawTwoPartsFloat0PointNotBold(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals,
                                    bool percent)
{
    drawTwoOrThree(canvas, TTwoPartsMember::Float0PointNotBold, value, x, y, color, threeDecimals, percent);
}

void DrawTwoPartsFloat0Point_NotBold(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals,
                                     bool percent)
{
    drawTwoOrThree(canvas, TTwoPartsMember::Float0Point_NotBold, value, x, y, color, threeDecimals, percent);
}

void DrawTwoPartsFloat1Point(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals,
                             bool percent)
{
    drawTwoOrThree(canvas, TTwoPartsMember::Float1Point, value, x, y, color, threeDecimals, percent);
}

void DrawTwoPartsFloat0_LeftPoint(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals,
                                  bool percent, bool rightAligned)
{
    const TTwoPartsMember member = TTwoPartsMember::Float0_LeftPoint;
    const TTwoPartsRuns runs =
        TwoPartsText(member, value, ZorControl::TwoOrThreeDecimals(threeDecimals, percent), percent);
    const TTwoPartsStyle& style = memberOf(member).style;
    if (rightAligned) {
        using ZorControl::widthInFont;
        const int last = runs.Unit.isEmpty() && runs.Percent ? widthInFont(canvas, style.Percent, QStringLiteral("%"))
                                                             : widthInFont(canvas, style.Unit, runs.Unit);
        x -= widthInFont(canvas, style.Integer, runs.Integer) +
             widthInFont(canvas, style.FractionMeasure, runs.Fraction) + last + RightAlignedInset;
    }
    ZorControl::DrawTwoParts(canvas, runs, style, x, y, color);
}

void DrawTwoPartsFloat0_LeftPoint_NotBold(QPainter& canvas, double value, int x, int y, TColor color,
                                          bool threeDecimals, bool percent)
{
    drawTwoOrThree(canvas, TTwoPartsMember::Float0_LeftPoint_NotBold, value, x, y, color, threeDecimals, percent);
}

void DrawTwoPartsFloat(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals, bool percent)
{
    drawTwoOrThree(canvas, TTwoPartsMember::Float, value, x, y, color, threeDecimals, percent);
}

void DrawTwoPartsFloat64(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals, bool percent)
{
    drawTwoOrThree(canvas, TTwoPartsMember::Float64, value, x, y, color, threeDecimals, percent);
}

void DrawTwoPartsFloat0(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals, bool percent)
{
    drawTwoOrThree(canvas, TTwoPartsMember::Float0, value, x, y, color, threeDecimals, percent);
}

void DrawTwoPartsFloat0_Left(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals,
                             bool percent)
{
    drawTwoOrThree(canvas, TTwoPartsMember::Float0_Left, value, x, y, color, threeDecimals, percent);
}

void DrawTwoPartsFloatXPoint(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals,
                             bool percent)
{
    drawTwoOrThree(canvas, TTwoPartsMember::FloatXPoint, value, x, y, color, threeDecimals, percent);
}

void DrawTwoPartsFloatX(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals, bool percent)
{
    drawTwoOrThree(canvas, TTwoPartsMember::FloatX, value, x, y, color, threeDecimals, percent);
}

void DrawTwoPartsFloat0_Double(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals,
                               bool percent)
{
    drawTwoOrThree(canvas, TTwoPartsMember::Float0_Double, value, x, y, color, threeDecimals, percent);
}

}  // namespace GraphKit
