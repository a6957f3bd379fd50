/*
 * Turns numbers into text runs and draws them in the fonts of the chosen member. A table built
 * once and indexed by TTwoPartsMember pairs a text rule with a style; TwoPartsText reads the rule,
 * and draw passes the runs and the style to ZorControl's DrawTwoParts. Most painters only name
 * their member and go through drawTwoOrThree. DrawTwoPartsFloatPoint stays outside the table, as
 * its caller picks the fraction's size, and DrawTwoPartsFloat0_LeftPoint may move x before it
 * draws.
 */
#include "GraphKit/drawing/TwoPartsNumbers.h"


#include <QPainter>

#include <array>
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
    // The family name is decoded as UTF-8 so that 宋体 arrives intact; sizes are in points, not
    // pixels.
    QFont f(QString::fromUtf8(family), points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

// A member's text rule and its look. Where the K-line chart has a painter of
// the same name (ZorControl::KLineFrame), the text rule is the same unless noted.
struct TMember {
    // Only a view: the unit table it refers to must outlive the static member table. Members with
    // an empty span have no unit steps.
    std::span<const TUnitStep> units;
    bool alwaysPoint;
    TTwoPartsStyle style;
};

using ZorControl::TTwoPartsLayout;

// One font fills all five font places, so integer, fraction and suffixes look alike and the
// fraction is measured in the font it is drawn in.
TTwoPartsStyle plain(const QFont& f, int percentSlot = 0)
{
    return {f, f, f, f, f, TTwoPartsLayout::FromRight, percentSlot};
}

// The fraction is drawn underlined in Arial but measured in a font of its own, given by measure.
// The unit and the percent sign share the fraction's size without its underline.
TTwoPartsStyle underlinedFraction(const char* integerFamily, int integerPoints, bool bold, int fractionPoints,
                                  const QFont& measure)
{
    const QFont fraction = font("Arial", fractionPoints, false, true);
    const QFont suffix = font("Arial", fractionPoints);
    return {font(integerFamily, integerPoints, bold), fraction, measure, suffix, suffix};
}

// The rows must stand in the order of TTwoPartsMember, because memberOf uses the enumerator's
// value as the index. A new member needs its row at the same position and the 14 raised both here
// and in memberOf; a forgotten row is not sure to stop the build, since std::array accepts fewer
// initialisers than elements.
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
    // Copied after FractionDy is set, so it takes that over; the font the fraction is measured in
    // is then the sole difference from floatTwo.
    TTwoPartsStyle float64 = floatTwo;
    float64.FractionMeasure = font("System", 9);
    // Here the fraction is measured in the same underlined Arial 9 it is drawn in.
    TTwoPartsStyle float0Left = underlinedFraction("Arial", 12, false, 9, font("Arial", 9, false, true));
    float0Left.Layout = TTwoPartsLayout::FromLeft;
    float0Left.FractionGap = -2;
    const TTwoPartsStyle floatXPoint{systemBold, arial, systemRegular, arial, arial};
    const TTwoPartsStyle floatX = underlinedFraction("System", 12, true, 10, font("System", 10));

    // float0 stands in two rows, so Float0 and Float0_Double look the same and an edit to that
    // style reaches both.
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
    // Built on the first call and not at load time, because Qt wants its application object to
    // exist before a QFont is made. The index is not range-checked, so member has to be a declared
    // enumerator.
    static const std::array<TMember, 14> members = makeMembers();
    return members[std::size_t(member)];
}

// One member selects both the text rule and the style, which keeps the two from being mixed
// between rows.
void draw(QPainter& canvas, TTwoPartsMember member, double value, int x, int y, TColor color, int decimals,
          bool percent, bool noDecimals = false)
{
    ZorControl::DrawTwoParts(canvas, TwoPartsText(member, value, decimals, percent, noDecimals),
                             memberOf(member).style, x, y, color);
}

void drawTwoOrThree(QPainter& canvas, TTwoPartsMember member, double value, int x, int y, TColor color,
                    bool threeDecimals, bool percent)
{
    // percent is passed twice: it takes part in the choice of decimals and also goes into the text
    // rule.
    draw(canvas, member, value, x, y, color, ZorControl::TwoOrThreeDecimals(threeDecimals, percent), percent);
}

}  // namespace

// The quote texts' rule (ZorControl's QuoteRule, from which the quote
// panel's numberText and the side table's TwoPartsText start too) with three
// decimals for kind 4 (as the side table), 亿 only above 100,000,000, whole
// digits past any integer and tenths that carry into the integer.
TTwoPartsRuns FloatPointText(double value, int kind, bool percent, int fractionMode)
{
    // Kind 4 enters the shared rule as 3; other kinds pass as they are. The two fields below have
    // to be set afterwards, as QuoteRule returns a complete rule that would replace them.
    ZorControl::TTwoPartsRule rule =
        ZorControl::QuoteRule(kind == 4 ? 3 : kind, percent, fractionMode, ZorControl::TFractionForm::Tenths);
    rule.Units = Units::WanYi;
    rule.ZeroPastIntegers = false;
    return ZorControl::TwoPartsRuns(value, rule);
}

TTwoPartsRuns TwoPartsText(TTwoPartsMember member, double value, int decimals, bool percent, bool noDecimals)
{
    const TMember& m = memberOf(member);
    // The initialiser is positional, with two flags side by side: percent comes before
    // alwaysPoint.
    return ZorControl::TwoPartsRuns(value, {decimals, percent, m.alwaysPoint, m.units, noDecimals});
}

void DrawTwoPartsFloatPoint(QPainter& canvas, double value, int x, int y, TColor color, int kind, bool percent,
                            int fractionMode, int fractionSize)
{
    // The style is made anew on each call because fractionSize varies. The fraction is measured in
    // Arial 10 whatever that size is.
    const QFont suffix = font("System", 10);
    const TTwoPartsStyle style{font("System", 10, true), font("System", fractionSize, true), font("Arial", 10), suffix,
                               suffix};
    ZorControl::DrawTwoParts(canvas, FloatPointText(value, kind, percent, fractionMode), style, x, y, color);
}

void DrawTwoPartsFloatPointNotBold(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals,
                                   bool percent, bool noDecimals)
{
    // Calls draw directly, since drawTwoOrThree has no way to pass noDecimals on.
    draw(canvas, TTwoPartsMember::FloatPointNotBold, value, x, y, color,
         ZorControl::TwoOrThreeDecimals(threeDecimals, percent), percent, noDecimals);
}

void DrawTwoPartsFloat0Point(QPainter& canvas, double value, int x, int y, TColor color, int kind, bool percent)
{
    // The kind is itself the number of decimals: 4 stays 4 here, unlike in FloatPointText, and
    // becomes 2 with percent.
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
    // Same text rule as Float0PointNotBold; the row differs in its font, Arial 10 in place of 宋体
    // 9.
    drawTwoOrThree(canvas, TTwoPartsMember::Float0Point_NotBold, value, x, y, color, threeDecimals, percent);
}

void DrawTwoPartsFloat1Point(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals,
                             bool percent)
{
    // Looks like Float0Point, but its row sets alwaysPoint and the decimals come from a flag.
    drawTwoOrThree(canvas, TTwoPartsMember::Float1Point, value, x, y, color, threeDecimals, percent);
}

void DrawTwoPartsFloat0_LeftPoint(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals,
                                  bool percent, bool rightAligned)
{
    const TTwoPartsMember member = TTwoPartsMember::Float0_LeftPoint;
    // The runs are composed once and serve both the measuring and the drawing, so the shift fits
    // the text that appears.
    const TTwoPartsRuns runs =
        TwoPartsText(member, value, ZorControl::TwoOrThreeDecimals(threeDecimals, percent), percent);
    const TTwoPartsStyle& style = memberOf(member).style;
    if (rightAligned) {
        using ZorControl::widthInFont;
        // Only one suffix is counted: the percent sign when there is no unit, otherwise the unit.
        const int last = runs.Unit.isEmpty() && runs.Percent ? widthInFont(canvas, style.Percent, QStringLiteral("%"))
                                                             : widthInFont(canvas, style.Unit, runs.Unit);
        // The style lays out from the left, so right alignment is done by moving the start. Widths
        // of 30, 12 and 8 with the inset of 7 take x from 200 to 143.
        x -= widthInFont(canvas, style.Integer, runs.Integer) +
             widthInFont(canvas, style.FractionMeasure, runs.Fraction) + last + RightAlignedInset;
    }
    ZorControl::DrawTwoParts(canvas, runs, style, x, y, color);
}

void DrawTwoPartsFloat0_LeftPoint_NotBold(QPainter& canvas, double value, int x, int y, TColor color,
                                          bool threeDecimals, bool percent)
{
    // Unlike the bold form it has no right-aligned variant; x is where the text starts.
    drawTwoOrThree(canvas, TTwoPartsMember::Float0_LeftPoint_NotBold, value, x, y, color, threeDecimals, percent);
}

void DrawTwoPartsFloat(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals, bool percent)
{
    // From this painter to the end of the file the members' rows hold no unit steps, so their
    // texts carry no 万 or 亿.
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
    // x is the left end here, because this member's style sets FromLeft.
    drawTwoOrThree(canvas, TTwoPartsMember::Float0_Left, value, x, y, color, threeDecimals, percent);
}

void DrawTwoPartsFloatXPoint(QPainter& canvas, double value, int x, int y, TColor color, bool threeDecimals,
                             bool percent)
{
    // Shares FloatX's text rule, but its fraction is in Arial 10 without an underline and its
    // integer in System 10, not 12.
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
