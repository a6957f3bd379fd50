/*
 * Checks rounding, tolerant comparison and the Delphi-style formatting of numbers, arguments and
 * dates against literal expected results. Most tests walk a table of inputs and outputs and print
 * the input of a failing row, so a new case is one more row. The tests share no data, but one
 * changes the floating-point rounding mode of the running thread and has to put it back.
 */
#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

using namespace classlib;

TEST(DelphiMath, RoundHalfEven)
{
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2, while 2.5000001 is past the tie
    // and gives 3. A double still holds halves exactly at 1e15, so the last row is a real tie as
    // well.
    const std::pair<double, std::int64_t> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {-3.5, -4}, {2.5000001, 3}, {-0.4, 0}, {1e15 + 0.5, 1000000000000000}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(roundHalfEven(value), expected) << value;
    EXPECT_FALSE(roundHalfEven(std::nan("")));
    EXPECT_FALSE(roundHalfEven(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(roundHalfEven(1e19));
    // This is 2^63, one more than the largest int64. That largest value itself becomes 2^63 when
    // converted to double, so a range check using "greater than" would let it through. The
    // negative counterpart below is exactly the minimum and must be accepted.
    EXPECT_FALSE(roundHalfEven(9223372036854775808.0));
    EXPECT_EQ(roundHalfEven(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
}

TEST(DelphiMath, RoundToIntGivesZeroForWhatDoesNotRoundIntoItsType)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The range counts after rounding, not before. 2147483647.4 rounds down to the largest int and
    // fits, whereas 2147483647.5 ties to the even 2147483648 and gives 0. At the lower end
    // -2147483648.5 ties to the even minimum and still fits.
    const std::pair<double, int> cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-2.6, -3}, {std::nan(""), 0}, {inf, 0}, {-inf, 0},
        {2147483647.4, 2147483647}, {2147483647.5, 0}, {-2147483648.5, -2147483648}, {-2147483649.5, 0}, {3e9, 0}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(roundToInt(value), expected) << value;
    EXPECT_EQ(roundToInt<std::int64_t>(3e9), 3000000000);
    EXPECT_EQ(roundToInt<std::int64_t>(1e19), 0);
    // 255.5 ties to 256, which no longer fits, so 0 means failure here. In the next line -0.5 ties
    // to zero, which fits, so there 0 is the rounded value itself.
    EXPECT_EQ(roundToInt<std::uint8_t>(255.5), 0);
    EXPECT_EQ(roundToInt<std::uint8_t>(-0.5), 0);
}

TEST(DelphiMath, RoundsHalfToEvenWhateverTheFloatingPointRoundingMode)
{
    const int mode = std::fegetround();
    std::fesetround(FE_UPWARD);
    // Volatile keeps the compiler from working out the result beforehand in the default mode. A
    // rounding that followed the current mode would give 3 here.
    const volatile double half = 2.5;
    const int rounded = roundToInt(half);
    // The old mode comes back before the check, so neither the check nor later tests run with
    // upward rounding.
    std::fesetround(mode);
    EXPECT_EQ(rounded, 2);
}

TEST(DelphiMath, CompareValueIsTolerantByTheSmallerMagnitude)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    struct Case {
        double a, b, resolution;
        int expected;
    };
    // The tolerance grows with the smaller magnitude: near 100 the single resolution allows about
    // 0.01, so a gap of 0.004 is equal and one of 0.02 is not. Equal infinities compare as equal
    // although their difference is NaN. NaN equals itself and sorts below even negative infinity,
    // which gives sorting a consistent order.
    const Case cases[] = {
        {100.001f, 100.005f, SingleResolution, 0},  // within 100 * 1e-4
        {100.0f, 100.02f, SingleResolution, -1},
        {0.00001, 0.00009, SingleResolution, 0},  // below 1, the resolution itself
        {100.00001, 100.00002, DoubleResolution, -1},
        {100.00002, 100.00001, DoubleResolution, 1},
        {100.0, 100.0 + 5e-11, DoubleResolution, 0},
        {-5.0, 5.0, DoubleResolution, -1},
        {inf, inf, DoubleResolution, 0},
        {-inf, 1.0, DoubleResolution, -1},
        {nan, nan, DoubleResolution, 0},
        {nan, -inf, DoubleResolution, -1},
        {0.0, nan, DoubleResolution, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareValue(c.a, c.b, c.resolution), c.expected) << c.a << " " << c.b;
}

TEST(DelphiFormat, FormatFloatPatterns)
{
    struct Case {
        const char16_t* pattern;
        double value;
        const char* text;
    };
    // A pattern may have sections for positive, negative and zero values, split by semicolons. The
    // negative section gets the magnitude, so -1.5 becomes (1.50) without a minus. The zero
    // section is chosen after rounding: 0.001 at two decimals is zero. A percent sign is plain
    // text and does not multiply by 100.
    const Case cases[] = {
        {u"0.00", 2.675, "2.68"},          // half away from zero on 15 digits
        {u"0.00", -2.675, "-2.68"},
        {u"0.00", 0.125, "0.13"},
        {u"0.00", -0.001, "0.00"},          // no "-0.00"
        {u"###0.00", 1234.5, "1234.50"},
        {u"###0.00", 0, "0.00"},
        {u"#0.00", 0.5, "0.50"},
        {u"########0", 99999.5, "100000"},
        {u"########0", -15, "-15"},
        {u"000000", 1, "000001"},
        {u"000000", 1234567, "1234567"},
        {u"00", 7, "07"},
        {u"0000", 2013, "2013"},
        {u",0.", 1234567.4, "1,234,567"},
        {u",0.00", -1234.5, "-1,234.50"},
        {u"#,##0.###%", 1234.5678, "1,234.568%"},
        {u"0.###", 2.5, "2.5"},
        {u"0.###", 2, "2"},
        {u"0.00%", 12.3456, "12.35%"},
        {u"0.00手", 3, "3.00手"},
        {u"#", 0, ""},
        {u"#.##", 0.5, ".5"},
        {u"0.00;(0.00)", -1.5, "(1.50)"},
        {u"0.00;(0.00);零", 0, "零"},
        {u"0.00;;\"zero\"", 0.001, "zero"},
        {u"#;#;0.00", 0, "0.00"},
        {u"\"#\"0", 5, "#5"},
        {u"0.00", 1e20, "100000000000000000000.00"},
        {u"0.0", 0.05, "0.1"},
        {u"0.0", 0.95, "1.0"},
        {u"0.00", 12.345, "12.35"},         // the binary value lies just below the half
    };
    // Expected texts are UTF-8 and the patterns UTF-16, so both are converted before they are
    // compared or printed.
    for (const Case& c : cases)
        EXPECT_EQ(formatFloat(c.pattern, c.value), QString::fromUtf8(c.text))
            << QString::fromUtf16(c.pattern).toStdString() << " " << c.value;
    EXPECT_EQ(formatFloat(u"", 1.5), "1.5");
}

TEST(DelphiFormat, FormatConversions)
{
    EXPECT_EQ(format(u"%.6D", {93000}), "093000");
    // For integers the precision is a minimum digit count, and the sign is not part of it: six
    // digits and a minus make seven characters.
    EXPECT_EQ(format(u"%.6d", {-5}), "-000005");
    EXPECT_EQ(format(u"%13D|", {42}), "           42|");
    EXPECT_EQ(format(u"%4s年%d月%d日", {"2013", 9, 9}), QStringLiteral("2013年9月9日"));
    EXPECT_EQ(format(u"%2s:%2s:%2s", {"9", "30", "00"}), " 9:30:00");
    EXPECT_EQ(format(u"%-8s|", {"ab"}), "ab      |");
    // For strings the precision is a maximum length instead.
    EXPECT_EQ(format(u"%.2s", {"abcdef"}), "ab");
    EXPECT_EQ(format(u"%3.2f%%", {12.345}), "12.35%");
    EXPECT_EQ(format(u"%f", {1.0}), "1.00");
    EXPECT_EQ(format(u"%.2n", {1234567.891}), "1,234,567.89");
    EXPECT_EQ(format(u"%n", {-1234}), "-1,234.00");
    EXPECT_EQ(format(u"%x", {255}), "FF");
    // A negative int is shown as its unsigned 32-bit pattern, so -1 gives 2^32 - 1.
    EXPECT_EQ(format(u"%u", {-1}), "4294967295");
    // Argument indexes count from zero and may run in any order.
    EXPECT_EQ(format(u"%1:s-%0:s", {"a", "b"}), "b-a");
    // The star takes the width from the argument list, so 5 is used up before 42 is printed.
    EXPECT_EQ(format(u"%*d", {5, 42}), "   42");
    EXPECT_EQ(format(u"%s,%s", {"a", "b"}), "a,b");
}

TEST(DelphiFormat, FormatWritesNonFiniteNumbersAsWords)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char16_t* pattern;
        double value;
        const char* text;
    } cases[] = {
        {u"%.3f", inf, "INF"},
        {u"%.3f", -inf, "-INF"},
        {u"%.3f", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {u"%n", inf, "INF"},
        {u" %6.2f|", -inf, "   -INF|"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format(c.pattern, {c.value}), QString::fromUtf8(c.text)) << c.text;
}

TEST(DelphiFormat, FormatErrorsAreConvertErrors)
{
    // Arguments are not converted between text and number.
    EXPECT_THROW(format(u"%d", {"text"}), ConvertError);
    EXPECT_THROW(format(u"%s", {3}), ConvertError);
    EXPECT_THROW(format(u"%d %d", {3}), ConvertError);
    EXPECT_THROW(format(u"%q", {3}), ConvertError);
    EXPECT_THROW(format(u"%", {}), ConvertError);
    // An absurd width is an error too, rather than a request for a string of that length.
    EXPECT_THROW(format(u"%99999999d", {1}), ConvertError);
}

TEST(DelphiFormat, FormatDateTime)
{
    // The fields are single digits, so padded and unpadded patterns give different texts. The
    // fixed offset of eight hours keeps the test independent of the machine's time zone.
    const QDateTime moment(QDate(2013, 9, 9), QTime(8, 5, 7, 42), QTimeZone(8 * 3600));
    // The letters mm mean the month, except after an hour, where they mean minutes: the second row
    // prints 09 for the first MM and 05 for the other. The letters nn are minutes in either place.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"yyyy-mm-dd", "2013-09-09"},
        {u"YYYY-MM-DD HH:MM:SS", "2013-09-09 08:05:07"},
        {u"yyyy-mm-dd hh:nn:ss", "2013-09-09 08:05:07"},
        {u"yyyymmdd", "20130909"},
        {u"yyyy年m月dd日", "2013年9月09日"},
        {u"hhnn", "0805"},
        {u"yy-mm", "13-09"},
        {u"h:n:s.zzz", "8:5:7.042"},
        {u"\"at\" hh:mm", "at 08:05"},
    };
    for (auto [pattern, text] : cases)
        EXPECT_EQ(formatDateTime(pattern, moment), QString::fromUtf8(text)) << QString::fromUtf16(pattern).toStdString();
}
