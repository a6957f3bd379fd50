/*
 * Checks how a number is split into an integer run, a fraction run and a suffix, and where the
 * painters put the result. The text tests run tables through FloatPointText and TwoPartsText and
 * compare the three runs. The pixel tests pass a painting function to inkOf and look at the
 * leftmost and rightmost inked columns and at the colour, so they depend on the position of the
 * ink and not on exact glyphs.
 */
#include "GraphKit/drawing/TwoPartsNumbers.h"

#include "InkProbe.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using namespace GraphKit;
using M = TTwoPartsMember;

const float NaN = std::numeric_limits<float>::quiet_NaN();

struct Expected {
    const char* integer;
    const char* fraction;
    const char* suffix;
};

// Compares the three runs, with what as the label that identifies the failing table row. The
// expected strings are decoded as UTF-8 because the units 万 and 亿 are not ASCII.
void expectRuns(const TTwoPartsRuns& runs, const Expected& e, const std::string& what)
{
    EXPECT_EQ(runs.Integer, QString::fromUtf8(e.integer)) << what;
    EXPECT_EQ(runs.Fraction, QString::fromUtf8(e.fraction)) << what;
    EXPECT_EQ(runs.Suffix(), QString::fromUtf8(e.suffix)) << what;
}

TEST(TwoPartsNumbers, FloatPointTexts)
{
    struct Case {
        float value;
        // In mode 2, kinds 2 and 3 give that many decimals, kind 4 gives none, or two with a
        // percent sign, and kind 1 gives no text at all.
        int kind;
        bool percent;
        // For 12.34 with kind 2, mode 0 leaves the integer run empty and puts 1234 in the
        // fraction, while mode 5 shows 12. followed by the same 1234. Mode 1 cuts kind 2 to one
        // decimal but leaves kind 3 with three.
        int mode;
        Expected text;
    };
    // The rows sit on both sides of the unit limits. 99999 is shown in full, while 100001 is
    // divided by 10000 and reads 10.00万; 100000000 still reads 10000.00万, while 250000000 is
    // divided by 100000000 and reads 2.50亿. Negative values scale in the same way. Rounding has to
    // carry into the integer run, so 7.96 at one decimal gives 8.0 and 0.95 gives 1.0. NaN reads
    // as zero.
    const Case cases[] = {
        {50000000, 2, false, 2, {"5000.", "00", "万"}},
        {250000000, 2, false, 2, {"2.", "50", "亿"}},
        {-50000000, 2, false, 2, {"-5000.", "00", "万"}},
        {-250000000, 2, false, 2, {"-2.", "50", "亿"}},
        {100000000, 2, false, 2, {"10000.", "00", "万"}},
        {99999, 2, false, 2, {"99999.", "00", ""}},
        {100001, 2, false, 2, {"10.", "00", "万"}},
        {-100001, 2, false, 2, {"-10.", "00", "万"}},
        {12.345f, 3, false, 1, {"12.", "345", ""}},
        {12.005f, 3, false, 0, {"", "5", ""}},
        {250000000, 3, false, 2, {"2.", "500", "亿"}},
        {150000, 4, false, 2, {"15", "", "万"}},
        {7.96f, 2, false, 1, {"8.", "0", ""}},
        {7.04f, 2, false, 1, {"7.", "0", ""}},
        {7.05f, 2, false, 1, {"7.", "1", ""}},
        {0.95f, 2, false, 1, {"1.", "0", ""}},
        {3.14159f, 4, true, 2, {"3.", "14", "%"}},
        {12.34f, 2, false, 0, {"", "1234", ""}},
        {12.34f, 2, false, 5, {"12.", "1234", ""}},
        {12.34f, 1, false, 2, {"", "", ""}},
        {0, 2, false, 2, {"0.", "00", ""}},
        {NaN, 2, false, 2, {"0.", "00", ""}},
    };
    for (const Case& c : cases)
        expectRuns(FloatPointText(c.value, c.kind, c.percent, c.mode), c.text, std::to_string(c.value));

    // Past any 64-bit integer the value is shown whole.
    const TTwoPartsRuns huge = FloatPointText(-3e38f, 2, false, 2);
    // 3e38 divided by 100000000 is 3e30, which has 31 digits, and the minus sign makes 32
    // characters. Only the leading digits are compared because a float holds about seven
    // significant ones.
    EXPECT_TRUE(huge.Integer.startsWith(QStringLiteral("-30000"))) << huge.Integer.toStdString();
    EXPECT_EQ(huge.Integer.size(), 32);
    EXPECT_EQ(huge.Fraction, QString());
    EXPECT_EQ(huge.Unit, QStringLiteral("亿"));
}

TEST(TwoPartsNumbers, MemberTexts)
{
    struct Case {
        M member;
        double value;
        int decimals;
        bool percent;
        Expected text;
    };
    // The value before rounding decides whether the fraction is dropped: 999.999 is below 1000 and
    // keeps its decimals although it rounds to 1000.00, while 2500.5 loses them. The sign matters
    // too, as -123456.78 stays in full for Float0Point but becomes -12.35万 for FloatPointNotBold.
    const Case cases[] = {
        // Units for positive values only, whole from 1000 on.
        {M::Float0Point, 999.999, 2, false, {"1000.", "00", ""}},
        {M::Float0Point, 2500.5, 2, false, {"2500", "", ""}},
        {M::Float0Point, 100001, 2, false, {"10.", "00", "万"}},
        {M::Float0Point, 250000000, 3, false, {"2.", "500", "亿"}},
        {M::Float0Point, -123456.78, 2, false, {"-123456.", "78", ""}},
        {M::Float0Point, 1.23456, 4, false, {"1.", "2346", ""}},
        {M::Float0PointNotBold, 2500.5, 2, true, {"2500", "", "%"}},
        {M::Float0_LeftPoint, 12.3456, 3, false, {"12.", "346", ""}},
        // Always with the point.
        {M::Float1Point, 2500.5, 2, false, {"2500.", "50", ""}},
        {M::FloatPointNotBold, 2500.5, 2, false, {"2500.", "50", ""}},
        {M::FloatPointNotBold, -123456.78, 2, false, {"-12.", "35", "万"}},
        {M::FloatPointNotBold, -300000000, 2, false, {"-3.", "00", "亿"}},
        // No units at all.
        {M::Float, 123456.78, 2, false, {"123456.", "78", ""}},
        {M::Float64, 123456.78, 3, false, {"123456.", "780", ""}},
        {M::Float0, -0.5, 2, true, {"-0.", "50", "%"}},
        {M::Float0_Double, 1e10, 2, false, {"10000000000.", "00", ""}},
        {M::FloatX, 0, 2, false, {"0.", "00", ""}},
        {M::FloatXPoint, NaN, 3, false, {"0.", "000", ""}},
    };
    for (const Case& c : cases)
        expectRuns(TwoPartsText(c.member, c.value, c.decimals, c.percent), c.text,
                   std::to_string(int(c.member)) + " " + std::to_string(c.value));
    // True as the last argument removes the fraction and the point even though two decimals are
    // asked for, and the unit stays.
    expectRuns(TwoPartsText(M::FloatPointNotBold, 123456.78, 2, false, true), {"12", "", "万"}, "no decimals");
}

// Pixel probes: where the ink of a painter lies, and its colour.
constexpr int NumberX = 150;
// TColor holds red in its lowest byte, the reverse of Qt's 0xRRGGBB order.
constexpr TColor NumberRed = 0x0000FF;

using testsupport::Ink;
using testsupport::inkOf;

TEST(TwoPartsNumbers, RightAlignedPaintersEndAtX)
{
    using Painter = std::function<void(QPainter&)>;
    const std::pair<const char*, Painter> painters[] = {
        {"FloatPoint", [](QPainter& c) {
            // The value is large enough to bring in the unit 亿, so the suffix has to end at x as
            // well.
            DrawTwoPartsFloatPoint(c, 250000000, NumberX, 5, NumberRed, 2, false, 2, 8);
        }},
        {"FloatPointNotBold", [](QPainter& c) {
            DrawTwoPartsFloatPointNotBold(c, 12.34, NumberX, 5, NumberRed, false, false, false);
        }},
        {"Float0Point", [](QPainter& c) { DrawTwoPartsFloat0Point(c, 12.34, NumberX, 5, NumberRed, 2, false); }},
        {"Float0PointNotBold", [](QPainter& c) {
            DrawTwoPartsFloat0PointNotBold(c, 12.34, NumberX, 5, NumberRed, false, false);
        }},
        {"Float0Point_NotBold", [](QPainter& c) {
            DrawTwoPartsFloat0Point_NotBold(c, 12.34, NumberX, 5, NumberRed, false, false);
        }},
        {"Float1Point", [](QPainter& c) { DrawTwoPartsFloat1Point(c, 12.34, NumberX, 5, NumberRed, true, false); }},
        {"LeftPoint right", [](QPainter& c) {
            // This painter serves both alignments: with these flags it ends at x, with those used
            // in the left-aligned test it starts there.
            DrawTwoPartsFloat0_LeftPoint(c, 12.34, NumberX, 5, NumberRed, false, false, true);
        }},
        {"Float", [](QPainter& c) { DrawTwoPartsFloat(c, 12.34, NumberX, 5, NumberRed, false, false); }},
        {"Float64", [](QPainter& c) { DrawTwoPartsFloat64(c, 12.34, NumberX, 5, NumberRed, false, false); }},
        {"Float0", [](QPainter& c) { DrawTwoPartsFloat0(c, 12.34, NumberX, 5, NumberRed, false, false); }},
        {"FloatXPoint", [](QPainter& c) { DrawTwoPartsFloatXPoint(c, 12.34, NumberX, 5, NumberRed, false, false); }},
        {"FloatX", [](QPainter& c) { DrawTwoPartsFloatX(c, 12.34, NumberX, 5, NumberRed, false, false); }},
        {"Float0_Double", [](QPainter& c) {
            DrawTwoPartsFloat0_Double(c, 12.34, NumberX, 5, NumberRed, false, false);
        }},
    };
    for (const auto& [name, paint] : painters) {
        const Ink ink = inkOf(paint);
        // With x at 150 the last inked column has to lie between 138 and 154, a margin that leaves
        // room for glyph shapes. Ink that begins left of column 135 is too wide to be one run
        // alone.
        EXPECT_LE(ink.right, NumberX + 4) << name;
        EXPECT_GE(ink.right, NumberX - 12) << name;
        EXPECT_LT(ink.left, NumberX - 15) << name << ": integer and fraction both drawn";
        EXPECT_TRUE(ink.onlyReddish) << name;
    }
}

TEST(TwoPartsNumbers, LeftAlignedPaintersStartAtX)
{
    const auto check = [](const char* name, const std::function<void(QPainter&)>& paint) {
        const Ink ink = inkOf(paint);
        // The ink has to begin in columns 150 to 153 and reach past 165, which a single run would
        // not do.
        EXPECT_GE(ink.left, NumberX) << name;
        EXPECT_LE(ink.left, NumberX + 3) << name;
        EXPECT_GT(ink.right, NumberX + 15) << name;
    };
    check("LeftPoint", [](QPainter& c) {
        DrawTwoPartsFloat0_LeftPoint(c, 12.34, NumberX, 5, NumberRed, false, true, false);
    });
    check("LeftPoint_NotBold", [](QPainter& c) {
        DrawTwoPartsFloat0_LeftPoint_NotBold(c, 12.34, NumberX, 5, NumberRed, false, false);
    });
    check("Float0_Left", [](QPainter& c) { DrawTwoPartsFloat0_Left(c, 12.34, NumberX, 5, NumberRed, false, true); });
}

TEST(TwoPartsNumbers, PercentSlotMovesTheNumberLeft)
{
    const Ink plain = inkOf([](QPainter& c) { DrawTwoPartsFloat0(c, 12.34, NumberX, 5, NumberRed, false, false); });
    const Ink percent = inkOf([](QPainter& c) { DrawTwoPartsFloat0(c, 12.34, NumberX, 5, NumberRed, false, true); });
    // The left edges are compared because the sign itself takes the right end. The shift is the
    // same whatever the width of the sign in the font used.
    EXPECT_EQ(plain.left - percent.left, 9) << "a fixed 9-pixel slot for \"%\"";
}

}  // namespace
