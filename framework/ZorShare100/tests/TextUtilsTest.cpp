/*
 * Checks text and number helpers, mostly with tables of inputs and expected results. They cover
 * padding of codes, HTML to plain text, full-width and half-width characters, date differences,
 * packed version numbers, and the scaling of floats into ints. Many rows sit on an edge: the order
 * of replacements, the limits of int, or input that falls back to a default.
 */
#include "ZorShare100/TextUtils.h"

#include "classlib/ChinaClock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>

using namespace ZorShare100;

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

}  // namespace

// Eight digits is a minimum, so longer numbers are not cut. The smallest int has no positive
// counterpart in int, yet its digits have to come out right.
TEST(TextUtils, FormatCodeNumPadsTheAbsoluteValue)
{
    const std::pair<int, const char*> cases[] = {
        {600000, "00600000"},  {-5, "00000005"},        {12345678, "12345678"},
        {0, "00000000"},       {123456789, "123456789"}, {std::numeric_limits<int>::min(), "2147483648"},
    };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(FormatCodeNum(code), utf8(expected)) << code;
}

// The results depend on the order of steps. A carriage return in the input goes before break tags
// become "\r\n", so one in front of a tag is not doubled. "&#35;39;" becomes "#39;" and then an
// apostrophe, while "&#38;lt;" stops at "&lt;" because that entity was handled earlier. "&amp;" is
// left alone.
TEST(TextUtils, HtmlToTextReplacesInOrder)
{
    const TextCase cases[] = {
        {"a&LT;b&Gt;c", "a<b>c"},
        {"line1<BR>line2", "line1\r\nline2"},
        {"x<br/>y<Br />z", "x\r\ny\r\nz"},
        {"a\r\nb", "a\nb"},
        {"a\r<br>", "a\r\n"},
        {"x br/ y", "x \r\n y"},
        {"&amp; &AMP;", "&amp; &AMP;"},
        {"&#35;&#59;&NBSP;&#92;&#38;", "#; \\&"},
        {"it&#39;s it#39;s", "it's it's"},
        {"&#38;lt;", "&lt;"},
        {"&#35;39;", "'"},
        {"a&#1048766;b&#1048698;c&#1048715;d", "a  b  c  d"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(HtmlToText(utf8(input)), utf8(expected));
    }
}

// Blanks and tabs at the ends are trimmed, but a blank inside stays half-width and the ideographic
// space U+3000 is kept. The full stop becomes the Chinese one, and "@" and "*" do not change.
TEST(TextUtils, DbctoSbcMakesTheTableFullWidthAndTrims)
{
    const TextCase cases[] = {
        {"abc", "ａｂｃ"},
        {"a b", "ａ ｂ"},
        {"  A1\t", "Ａ１"},
        {"@*", "@*"},
        {"~$.", "～＄。"},
        {"(x)+[y]", "（ｘ）＋［ｙ］"},
        {"中文", "中文"},
        {"\u3000a\u3000", "\u3000ａ\u3000"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(DbctoSbc(utf8(input)), utf8(expected));
    }
}

// Not an exact inverse: U+3000 becomes three blanks, the full-width yen sign becomes "$", and the
// full-width tilde and dollar sign stay as they are.
TEST(TextUtils, SbctoDbcMakesFullWidthHalfWidth)
{
    const TextCase cases[] = {
        {"ＡＢＣ１２３", "ABC123"},
        {"a\u3000b", "a   b"},
        {"，；：？！", ",;:?!"},
        {"￥", "$"},
        {"中文。Ａ", "中文。A"},
        {"～＄", "～＄"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(SbctoDbc(utf8(input)), utf8(expected));
    }
}

TEST(TextUtils, FullWidthRoundTripOfTheTable)
{
    for (char c = '!'; c <= '~'; ++c) {
        // These three do not come back, since SbctoDbc leaves their full-width forms unchanged.
        if (c == '~' || c == '$' || c == '.')
            continue;
        const QString half(QLatin1Char{c});
        SCOPED_TRACE(half.toStdString());
        const QString full = DbctoSbc(half);
        EXPECT_EQ(full == half, c == '@' || c == '*');
        EXPECT_EQ(SbctoDbc(full), half);
    }
}

// The difference is read as a date counted from 1899-12-30, not as a number of units. One and a
// half days is 1899-12-31 12:00, hence day 31, month 12, year 1899 and hour 12. Part names are
// case-sensitive; an unknown one gives 0, as does an invalid date.
TEST(TextUtils, DateDiffDecodesTheDifference)
{
    const QDateTime date2(QDate(2020, 1, 1), QTime(0, 0), classlib::chinaZone());
    const QDateTime oneAndAHalf = date2.addSecs(36 * 3600);
    const QDateTime withClock = date2.addSecs(24 * 3600 + 12 * 3600 + 34 * 60 + 56);
    const struct {
        const char* part;
        QDateTime date1;
        int expected;
    } cases[] = {
        {"D", oneAndAHalf, 31}, {"hh", oneAndAHalf, 12}, {"Y", oneAndAHalf, 1899},
        {"M", oneAndAHalf, 12}, {"mm", withClock, 34},    {"ss", withClock, 56},
        {"d", oneAndAHalf, 0},  {"HH", oneAndAHalf, 0},  {"D", QDateTime(), 0},
    };
    for (const auto& [part, date1, expected] : cases) {
        SCOPED_TRACE(part);
        EXPECT_EQ(DateDiff(utf8(part), date1, date2), expected);
    }
}

TEST(TextUtils, VersionTexts)
{
    // Each part takes one byte, the first being the highest: 2 * 16777216 + 1 * 65536 + 0 * 256 +
    // 15 = 33619983.
    EXPECT_EQ(StrToVersion(QStringLiteral("2.1.0.15")), 33619983u);
    EXPECT_EQ(VersionToStr(33619983), "2.1.0.15");
    EXPECT_EQ(VersionToStr(16777216), "1.0.0.0");
    EXPECT_EQ(StrToVersion(QStringLiteral("255.255.255.255")), 0xFFFFFFFFu);
    EXPECT_EQ(VersionToStr(0xFFFFFFFFu), "255.255.255.255");
    for (const char* text : {"2.1", "", "1.2.3.4.5", "a.b.c.d", "1..2.3", "1.2.3.x"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StrToVersion(utf8(text)), 16777216u);
    }
}

TEST(TextUtils, DateTimeTexts)
{
    const QDateTime moment(QDate(2013, 9, 9), QTime(15, 4, 5), classlib::chinaZone());
    classlib::setChinaClock([moment] { return moment; });
    EXPECT_EQ(NowFmtDT(), "2013-09-09 15:04:05");
    classlib::setChinaClock({});
    EXPECT_EQ(FmtEngDT(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), classlib::chinaZone())), "2001-02-03 04:05:06");
}

TEST(TextUtils, SingleTruncations)
{
    // The results match adding 0.5 and cutting off the fraction: -1.7 becomes -1.2 and then -1,
    // not -2. Values too large for int stop at its maximum, and NaN gives 0.
    const std::pair<float, int> singles[] = {
        {1.4f, 1}, {1.5f, 2}, {2.5f, 3}, {-0.4f, 0}, {-1.7f, -1}, {0.0f, 0},
        {1e20f, std::numeric_limits<int>::max()}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& [value, expected] : singles)
        EXPECT_EQ(SingleInteger(value), expected) << value;

    // Scaled by 1000 before rounding: 1.2345 becomes 1234.5 and then 1235.
    const std::pair<float, int> thousandths[] = {{1.2345f, 1235}, {0.0014f, 1}, {12.5f, 12500}, {0.0f, 0}};
    for (const auto& [value, expected] : thousandths)
        EXPECT_EQ(Single1000Int(value), expected) << value;
}

// A value that fits an int keeps scale 1. The float 2147483647.0f is really 2147483648, just too
// large, so as an amount it is divided by 10000 to give 214748 at scale 2. Amounts use the
// divisors 1e4 and 1e8, volumes 1e2, 1e6 and 1e10: 3e12 / 1e6 = 3000000 at scale 3. Beyond the
// last volume scale the result stops at the int maximum.
TEST(TextUtils, AmountAndVolumeScaling)
{
    const struct {
        float value;
        bool volume;
        int expected;
        int scale;
    } cases[] = {
        {1e9f, false, 1000000000, 1},
        {2147483520.0f, false, 2147483520, 1},
        {2147483647.0f, false, 214748, 2},
        {3e9f, false, 300000, 2},
        {3e13f, false, 300000, 3},
        {1e9f, true, 1000000000, 1},
        {3e9f, true, 30000000, 2},
        {3e12f, true, 3000000, 3},
        {3e16f, true, 3000000, 4},
        {1e30f, true, std::numeric_limits<int>::max(), 4},
    };
    for (const auto& [value, volume, expected, scale] : cases) {
        SCOPED_TRACE(testing::Message() << value << (volume ? " volume" : " amount"));
        // No case expects 0, so a scale that is never written shows up as a failure.
        int actualScale = 0;
        EXPECT_EQ(volume ? VolumeSingleToInteger(value, actualScale) : AmountSingleToInteger(value, actualScale),
                  expected);
        EXPECT_EQ(actualScale, scale);
    }
}
