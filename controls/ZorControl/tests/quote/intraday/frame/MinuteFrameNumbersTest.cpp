/*
 * Checks how axis and title numbers are split into integer, fraction and unit, and where the
 * pieces are painted. The text functions are tested with tables of values and expected parts. The
 * painters run through inkOf, which reports the horizontal extent of what was drawn, so those
 * tests compare edges instead of reading text. Scaling to 万 or 亿 comes before the split.
 */
#include "ZorControl/quote/intraday/frame/detail/MinuteAxisNumbers.h"

#include "InkProbe.h"

#include <gtest/gtest.h>

namespace ZorControl {
namespace {

struct NumberCase {
    int type;  // title numbers only
    bool percent;
    int kind;
    double value;
    // Carries the minus sign and stays "0" for values below one, so 0.05 splits into "0" and "05".
    const char* integer;
    const char* fraction;
    const char* unit;
    // Not the same as an empty fraction: the title case 10.47 with type 0 has no fraction and yet
    // expects false.
    bool whole;

    TAxisNumberParts expected() const
    {
        // The units are not ASCII, so the literals are decoded as UTF-8. The order of the values
        // must follow the members of TAxisNumberParts.
        return {QString::fromUtf8(integer), QString::fromUtf8(fraction), QString::fromUtf8(unit), whole};
    }
};

// Lets gtest name the inputs of a failing case; without it the struct would be printed as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const NumberCase& c)
{
    return out << "type " << c.type << " percent " << c.percent << " kind " << c.kind << " value " << c.value;
}

class MinuteFrameAxisNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(MinuteFrameAxisNumbers, SplitsIntoIntegerFractionAndUnit)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(TwoPartsFloat0Text(c.percent, c.kind, c.value), c.expected());
}

// Kind sets the number of decimals, 2 to 4, but a percentage keeps two even with kind 4. 123456789
// becomes 1.23 亿 after division by 100000000, and 250000 becomes 25.00 万. Rounding carries into
// the integer: 999.999 gives 1000 and 00, not 999 and 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinuteFrameAxisNumbers,
    ::testing::Values(NumberCase{0, false, 2, 123456789.0, "1", "23", "亿", false},
                      NumberCase{0, false, 2, 5000, "5000", "", "", true},
                      NumberCase{0, false, 2, 10.456, "10", "46", "", false},
                      NumberCase{0, false, 3, 9.8766, "9", "877", "", false},
                      NumberCase{0, false, 4, 1.23456, "1", "2346", "", false},
                      NumberCase{0, true, 4, 3.14159, "3", "14", "", false},
                      NumberCase{0, false, 2, 0.05, "0", "05", "", false},
                      NumberCase{0, false, 2, -2.5, "-2", "50", "", false},
                      NumberCase{0, false, 2, 250000, "25", "00", "万", false},
                      NumberCase{0, false, 2, -250000, "-25", "00", "万", false},
                      NumberCase{0, false, 2, 2e11, "2000", "", "亿", true},
                      NumberCase{0, false, 2, 999.999, "1000", "00", "", false}));

class MinuteFrameTitleNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(MinuteFrameTitleNumbers, SplitsByTypeAndKind)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(TwoPartsFloatText(c.type, c.percent, c.kind, c.value), c.expected());
}

// With kind 2 the type sets the decimals: 2, 1 or 0 of them, so 10.47 ends as 10.50-style, 10.5 or
// 10. A carry has to reach the integer here too: 10.97 with type 1 gives 11.0. Kind 3 shows three
// decimals with type 0 as well, as 10.0049 does with 005.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinuteFrameTitleNumbers,
    ::testing::Values(NumberCase{2, false, 2, 10.5, "10", "50", "", false},
                      NumberCase{2, true, 3, 10.5, "10", "50", "", false},
                      NumberCase{1, false, 2, 10.47, "10", "5", "", false},
                      NumberCase{1, false, 2, 10.04, "10", "0", "", false},
                      NumberCase{1, false, 2, 10.97, "11", "0", "", false},
                      NumberCase{0, false, 2, 10.47, "10", "", "", false},
                      NumberCase{2, false, 3, 10.5, "10", "500", "", false},
                      NumberCase{0, false, 3, 10.0049, "10", "005", "", false},
                      NumberCase{2, false, 2, 50000000, "0", "50", "亿", false},
                      NumberCase{2, false, 3, 50000000, "0", "50", "亿", false},
                      NumberCase{2, false, 3, 250000, "25", "", "万", false},
                      NumberCase{2, false, 2, -50000000, "-5000", "", "万", true},
                      NumberCase{2, false, 2, -200000000, "-2", "00", "亿", false},
                      NumberCase{2, false, 2, 4321.5, "4322", "", "", true}));

using testsupport::Ink;
using testsupport::inkOf;

constexpr int NumberRight = 150;
constexpr TColor NumberRed = 0x0000FF;

TEST(MinuteFrameAxisPainter, EndsAtXAndKeepsNinePixelsForThePercentSign)
{
    const Ink plain = inkOf([](QPainter& c) { DrawTwoPartsFloat0Point(c, NumberRight, false, 2, NumberRed, 5, 12.34); });
    const Ink percent = inkOf([](QPainter& c) { DrawTwoPartsFloat0Point(c, NumberRight, true, 2, NumberRed, 5, 12.34); });
    EXPECT_LE(plain.right, NumberRight);
    // The ink may stop up to 4 pixels short of x, since a glyph need not fill its advance width.
    EXPECT_GE(plain.right, NumberRight - 4);
    EXPECT_LT(plain.left, NumberRight - 15) << "integer and fraction both drawn";
    // Both calls draw the same digits, so the shift of the left edge is exactly the room kept for
    // the percent sign.
    EXPECT_EQ(plain.left - percent.left, 9);
    EXPECT_GT(percent.right, NumberRight - 9) << "the percent sign in its room";
}

TEST(MinuteFrameAxisPainter, TheUnitEndsAtXAndTheNumberBeforeIt)
{
    const Ink plain = inkOf([](QPainter& c) { DrawTwoPartsFloat0Point(c, NumberRight, false, 2, NumberRed, 5, 25.0); });
    // 250000 is written as 25.00 万, the digits of the plain 25.00, so any difference at the left
    // edge comes from the unit alone.
    const Ink inWan = inkOf([](QPainter& c) { DrawTwoPartsFloat0Point(c, NumberRight, false, 2, NumberRed, 5, 250000); });
    EXPECT_LE(inWan.right, NumberRight);
    EXPECT_LT(inWan.left, plain.left - 5) << "the same digits, moved left by the unit";
    const Ink title = inkOf([](QPainter& c) { DrawTwoPartsFloatPoint(c, NumberRight, 7, 2, false, 2, NumberRed, 5, 25.0); });
    EXPECT_LE(title.right, NumberRight);
    EXPECT_LT(title.left, NumberRight - 15);
}

}  // namespace
}  // namespace ZorControl
