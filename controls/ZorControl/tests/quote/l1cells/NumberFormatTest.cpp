/*
 * Checks how a number becomes the pieces of a quote text, how a price is compared to choose its
 * colour, and how the pieces are painted. numberText picks a unit by size, rounds, and returns the
 * pieces from right to left; drawing keeps that order, starting at a right edge and returning the
 * left one, so a caller can continue from there. The drawing tests paint into a black image and
 * look at whole pixel columns, which tests the text's place and not its glyphs.
 */
#include "ZorControl/quote/l1cells/NumberFormat.h"

#include "NotANumber.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>

using namespace ZorControl;

namespace {

using testsupport::NaN;
constexpr double kInf = std::numeric_limits<double>::infinity();

struct NumberCase {
    double value;
    TNumberFormat format;
    const char* text;
};

// googletest finds this overload through the type's namespace and uses it to print a failing case
// in readable form.
void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.value << " accuracy " << c.format.accuracy << (c.format.isPercent ? " percent" : "") << " decimals "
        << c.format.decimals << (c.format.wanUnderYi ? " wanUnderYi" : "");
}

class NumberTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, WritesUnitDigitsAndIntegerPart)
{
    EXPECT_EQ(numberText(GetParam().value, GetParam().format).text(), QString::fromUtf8(GetParam().text));
}

// Accuracy changes more than the number of digits. In 万, accuracies 3 and 4 cut 1234.5678 to 1234
// where 2 rounds it to 1234.57; accuracy 5 leaves just the unit, and the percent form brings
// accuracy 3 back to two decimals.
INSTANTIATE_TEST_SUITE_P(
    TwelveMillionAtEachAccuracy, NumberTextTest,
    testing::Values(NumberCase{12'345'678, {.accuracy = 2}, "0.12亿"},
                    NumberCase{12'345'678, {.accuracy = 2, .wanUnderYi = true}, "1234.57万"},
                    NumberCase{12'345'678, {.accuracy = 3}, "0.123亿"},
                    NumberCase{12'345'678, {.accuracy = 3, .wanUnderYi = true}, "1234万"},
                    NumberCase{12'345'678, {.accuracy = 4}, "0.1235亿"},
                    NumberCase{12'345'678, {.accuracy = 4, .wanUnderYi = true}, "1234万"},
                    NumberCase{12'345'678, {.accuracy = 5}, "亿"},
                    NumberCase{12'345'678, {.accuracy = 3, .isPercent = true}, "0.12%亿"}));

// Positive values change to 万 past 100'000 and to 亿 past 10'000'000, or with wanUnderYi from
// 100'000'000 on. Negative ones stay in 万 down to -100'000'000 without the flag, so the signs have
// different limits. The unit is chosen before rounding, which is why 99'999'999 can read
// 10000.00万.
INSTANTIATE_TEST_SUITE_P(
    AroundWanAndYi, NumberTextTest,
    testing::Values(NumberCase{100'000, {}, "100000.00"}, NumberCase{100'000.5, {}, "10.00万"},
                    NumberCase{10'000'000, {}, "1000.00万"}, NumberCase{10'000'001, {}, "0.10亿"},
                    NumberCase{10'000'001, {.wanUnderYi = true}, "1000.00万"},
                    NumberCase{99'999'999, {.wanUnderYi = true}, "10000.00万"},
                    NumberCase{99'999'999, {}, "1.00亿"},
                    NumberCase{100'000'000, {.wanUnderYi = true}, "1.00亿"},
                    NumberCase{-100'000, {}, "-100000.00"}, NumberCase{-100'001, {}, "-10.00万"},
                    NumberCase{-100'000'000, {}, "-10000.00万"}, NumberCase{-100'000'001, {}, "-1.00亿"},
                    NumberCase{-123'456, {}, "-12.35万"}, NumberCase{99'999.5, {}, "99999.50"}));

// One decimal means rounding twice: first to hundredths with ties to even, then to a tenth with
// ties up, so 1.25 gives 125 hundredths and then 1.3. With decimals at 0 the sign and the integer
// part are gone: 5 gives 500 hundredths at accuracy 2, while 5.25 at accuracy 3 leaves 250, the
// thousandths of its fraction.
INSTANTIATE_TEST_SUITE_P(
    DecimalsAndRounding, NumberTextTest,
    testing::Values(NumberCase{1.05, {.decimals = 1}, "1.1"},  // never "1.5": the hundredths round to a tenth
                    NumberCase{1.24, {.decimals = 1}, "1.2"}, NumberCase{1.25, {.decimals = 1}, "1.3"},
                    NumberCase{1.99, {.decimals = 1}, "2.0"},  // and carry into the integer
                    NumberCase{5, {.decimals = 0}, "500"},  // the whole hundredths, no integer part
                    NumberCase{-5, {.decimals = 0}, "500"},
                    NumberCase{5.25, {.accuracy = 3, .decimals = 0}, "250"},
                    NumberCase{12.3456, {.accuracy = 4}, "12.3456"},
                    NumberCase{12.3456, {.accuracy = 4, .decimals = 0}, "3456"},
                    NumberCase{1.5, {.accuracy = 3}, "1.500"}, NumberCase{1.5, {.accuracy = 3, .decimals = 3}, "1.500"},
                    NumberCase{200'000'000, {.accuracy = 3, .decimals = 0}, "00亿"},
                    NumberCase{0.125, {}, "0.12"}, NumberCase{0.375, {}, "0.38"},  // halves to even
                    NumberCase{-0.001, {}, "-0.00"}, NumberCase{0, {}, "0.00"},
                    NumberCase{3.456, {.isPercent = true}, "3.46%"},
                    NumberCase{-3.456, {.accuracy = 4, .isPercent = true}, "-3.46%"}));

// NaN and infinity give the dash alone, without unit or percent sign, whereas 1e300 is finite and
// keeps its unit.
INSTANTIATE_TEST_SUITE_P(NotFinite, NumberTextTest,
                         testing::Values(NumberCase{NaN, {}, "—"}, NumberCase{kInf, {}, "—"},
                                         NumberCase{-kInf, {.isPercent = true}, "—"},
                                         NumberCase{1e300, {}, "0.00亿"}));  // past the 64-bit range: 0

TEST(NumberTextTest, PiecesRunFromTheRight)
{
    // -123'456 is -12.3456万, rounded to -12.35. The integer piece carries both sign and point, and
    // read backwards the list gives -12.35%万.
    const TNumberText number = numberText(-123'456, {.isPercent = true});
    EXPECT_EQ(number.pieces, QStringList({"万", "%", "35", "-12."}));
}


// The base comes first, the price second. NaN is neither above nor below the base, which leaves
// Same. A price of 0 counts as a fall in priceTrend, and priceTrendOrSameForZero differs from it
// for that value.
TEST(PriceTrendTest, ComparesWithTheBase)
{
    EXPECT_EQ(priceTrend(10, 10.01), TPriceTrend::Up);
    EXPECT_EQ(priceTrend(10, 10), TPriceTrend::Same);
    EXPECT_EQ(priceTrend(10, 9.99), TPriceTrend::Down);
    EXPECT_EQ(priceTrend(10, 0), TPriceTrend::Down);
    EXPECT_EQ(priceTrend(10, NaN), TPriceTrend::Same);
    EXPECT_EQ(priceTrend(0, 1), TPriceTrend::Up);
    EXPECT_EQ(priceTrendOrSameForZero(10, 0), TPriceTrend::Same);
    EXPECT_EQ(priceTrendOrSameForZero(10, 9), TPriceTrend::Down);
    EXPECT_EQ(signTrend(-0.5), TPriceTrend::Down);
}

TEST(PriceTrendTest, ColoursEachTrend)
{
    const TPriceColors colors{.up = 1, .same = 2, .down = 3};
    EXPECT_EQ(colors.of(TPriceTrend::Up), 1u);
    EXPECT_EQ(colors.of(TPriceTrend::Same), 2u);
    EXPECT_EQ(colors.of(TPriceTrend::Down), 3u);
}

// The limit is inclusive for both signs: 100'000 is written as an integer without decimals, while
// 100'001 gets a unit and the decimals of the accuracy passed, 10.00万 at 2.
TEST(IntegerValueTextTest, PlainUpToOneHundredThousandThenThroughTheFormatter)
{
    EXPECT_EQ(integerValueText(100'000, 2).text(), "100000");
    EXPECT_EQ(integerValueText(-100'000, 2).text(), "-100000");
    EXPECT_EQ(integerValueText(0, 2).text(), "0");
    EXPECT_EQ(integerValueText(100'001, 2).text(), "10.00万");
    EXPECT_EQ(integerValueText(-100'001, 2).text(), "-10.00万");
    EXPECT_EQ(integerValueText(12'345'678, 3).text(), "0.123亿");
}

// 1'000'000'000 is the last amount in 万; one more gives 10亿. Unlike indexAmountText, small amounts
// keep their plain digits, so 0 stays 0 and does not become 0万.
TEST(AmountTextTest, WholeWanAndYi)
{
    EXPECT_EQ(amountText(0), "0");
    EXPECT_EQ(amountText(5.5), "6");
    EXPECT_EQ(amountText(100'000), "100000");
    EXPECT_EQ(amountText(150'000), "15万");
    EXPECT_EQ(amountText(-123'456), "-12万");
    EXPECT_EQ(amountText(1'000'000'000), "100000万");
    EXPECT_EQ(amountText(1'000'000'001), "10亿");
    EXPECT_EQ(amountText(-2'500'000'000), "-25亿");
    EXPECT_EQ(amountText(NaN), "—");
    EXPECT_EQ(amountText(-kInf), "—");
}

class DrawNumberTest : public testing::Test {
protected:
    // The image starts out black, so a column with another colour in it has been drawn on.
    DrawNumberTest() : image(200, 30, QImage::Format_RGB32) { image.fill(Qt::black); }

    bool columnIsBlack(int x) const
    {
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                return false;
        return true;
    }

    QImage image;
    QFont font{"Sans", 12};
};

TEST_F(DrawNumberTest, DrawsRightToLeftEndingAtRightAndReturnsTheLeftEdge)
{
    QPainter canvas(&image);
    const int left = drawTwoPartsFloatPoint(canvas, font, 12'345'678, 150, 5, clWhite, {.wanUnderYi = true});
    canvas.end();

    const QFontMetrics metrics(font);
    // The advances are added piece by piece, because the advance of the joined text can differ
    // through kerning.
    int width = 0;
    for (const QString& piece : numberText(12'345'678, {.wanUnderYi = true}).pieces)
        width += metrics.horizontalAdvance(piece);
    EXPECT_EQ(left, 150 - width);
    // Column 150 itself is left open, since the antialiased edge of a glyph may reach slightly
    // past its advance.
    for (int x = 151; x < image.width(); ++x)
        ASSERT_TRUE(columnIsBlack(x)) << x;
    bool drawn = false;
    for (int x = left; x < 150; ++x)
        drawn = drawn || !columnIsBlack(x);
    EXPECT_TRUE(drawn);
}

TEST_F(DrawNumberTest, NothingToDrawLeavesTheCanvasAndReturnsRight)
{
    QPainter canvas(&image);
    // drawNumberText takes no font, so the canvas has to carry one beforehand.
    canvas.setFont(font);
    EXPECT_EQ(drawNumberText(canvas, TNumberText{}, 150, 5), 150);
    canvas.end();
    for (int x = 0; x < image.width(); ++x)
        ASSERT_TRUE(columnIsBlack(x));
}

}  // namespace
