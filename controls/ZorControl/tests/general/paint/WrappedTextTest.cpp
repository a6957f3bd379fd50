/*
 * Checks how a text is broken into lines, how those lines are remembered, and where they are
 * painted. A measuring function with fixed character widths replaces the font, so each break can
 * be worked out by hand and does not depend on the installed fonts. It also counts its calls: a
 * repeated request that measures nothing was answered from the kept lines. The painting test
 * compares whole images with the same lines placed one by one with textOut.
 */
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/WrappedText.h"

#include "TestFont.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

using namespace ZorControl;

namespace {

// The four wrapped texts of the pages.
const TWrapStyle LoginLabel{10, 0, 1.3, true, true};
// The numbers in each style are the margin taken off the width, the indent of the lines after the
// first, and the line step as a multiple of the line height. The two flags switch breaking at #13
// marks and carrying punctuation to the line before.
const TWrapStyle ProfileField{0, 0, 1.5, false, false};
const TWrapStyle HoldingsNote{0, 20, 1.5, false, false};
const TWrapStyle RankingTip{10, 20, 1.5, false, false};

// ASCII 5 px a character, anything else 10; counts its calls.
struct FakeWidths {
    int calls = 0;
    TWrappedTextPainter::TWidthFunction function()
    {
        // The function refers to this object, so the object has to outlive every painter that was
        // given the function.
        return [this](const QFont&, QStringView text) {
            ++calls;
            int width = 0;
            // A character beyond 16 bits is two QChars. The high one counts 10 and the low one 0,
            // so the pair is as wide as one Chinese character.
            for (QChar c : text)
                width += c.unicode() < 0x80 ? 5 : c.isLowSurrogate() ? 0 : 10;
            return width;
        };
    }
};

// Builds a new painter on each call, so no case can be answered from lines kept for an earlier
// one.
TWrappedLines linesOf(const TWrapStyle& style, const QString& text, int width)
{
    FakeWidths widths;
    TWrappedTextPainter painter(style, widths.function());
    return painter.Lines(text, width, QFont());
}

struct WrapCase {
    const char* what;
    TWrapStyle style;
    const char* text;
    int width;
    QStringList lines;
    // Tells whether the text was put through wrapping, not whether it has several lines:
    // "abcdefgh" is exactly 40 wide at width 40, gives one line, and still counts as wrapped.
    bool wrapped;
};

class WrapTable : public testing::TestWithParam<WrapCase> {};

// Example: the login label at width 40 breaks beyond 30. In "abcdefghij" f ends at 30 and g at 35,
// so g is the character that overflows; it stays, and "hij" starts the next line. In "一二三四，五" the
// break falls after 四 at 40, and the comma is then carried to that line.
TEST_P(WrapTable, BreaksAsThePageDoes)
{
    const WrapCase& c = GetParam();
    const TWrappedLines wrapped = linesOf(c.style, QString::fromUtf8(c.text), c.width);
    // With an indent the later lines break sooner: the holdings note at width 50 takes 11
    // characters first, 55 pixels, and then 7, because 20 + 35 is the first sum above 50.
    EXPECT_EQ(wrapped.lines, c.lines);
    EXPECT_EQ(wrapped.wrapped, c.wrapped);
}

// Widths: ASCII 5 px, CJK 10 px; the login label breaks once a line is wider
// than the width - 10, the profile field once it is wider than the width.
INSTANTIATE_TEST_SUITE_P(
    WrappedText, WrapTable,
    testing::Values(
        WrapCase{"fits whole, marks and all", LoginLabel, "ab#13cd", 40, {"ab#13cd"}, false},
        WrapCase{"as wide as the width is not narrower", ProfileField, "abcdefgh", 40, {"abcdefgh"}, true},
        WrapCase{"the character that overflows stays", LoginLabel, "abcdefghij", 40, {"abcdefg", "hij"}, true},
        WrapCase{"double-byte characters", ProfileField, "一二三四五六七八九", 40, {"一二三四五", "六七八九"}, true},
        WrapCase{"a surrogate pair is one character", ProfileField, "𠀀𠀁𠀂𠀃𠀄𠀅", 30, {"𠀀𠀁𠀂𠀃", "𠀄𠀅"}, true},
        WrapCase{"no empty line after the last character", ProfileField, "abcdefg", 30, {"abcdefg"}, true},
        WrapCase{"no width: a character a line", ProfileField, "abc", 0, {"a", "b", "c"}, true},
        WrapCase{"#13 breaks", LoginLabel, "ab#13cd#13#13e", 40, {"ab", "cd", "", "e"}, true},
        WrapCase{"a carriage return breaks", LoginLabel, "abcd\r\nef\rg", 40, {"abcd", "ef", "g"}, true},
        WrapCase{"#13 is text where marks are off", RankingTip, "ab#13cd#13", 40, {"ab#13cd", "#13"}, true},
        WrapCase{"Chinese comma carried", LoginLabel, "一二三四，五", 40, {"一二三四，", "五"}, true},
        WrapCase{"full stop carried", LoginLabel, "一二三四。五", 40, {"一二三四。", "五"}, true},
        WrapCase{"closing quote carried", LoginLabel, "一二三四”五", 40, {"一二三四”", "五"}, true},
        WrapCase{"colon carried", LoginLabel, "一二三四：五", 40, {"一二三四：", "五"}, true},
        WrapCase{"ASCII comma carried", LoginLabel, "abcdefg,hij", 40, {"abcdefg,", "hij"}, true},
        WrapCase{"ASCII semicolon carried", LoginLabel, "abcdefg;hij", 40, {"abcdefg;", "hij"}, true},
        WrapCase{"one character carried, no more", LoginLabel, "一二三四。”五", 40, {"一二三四。", "”五"}, true},
        WrapCase{"a carried last character", LoginLabel, "一二三四。", 40, {"一二三四。"}, true},
        WrapCase{"other characters are not carried", LoginLabel, "一二三四！五", 40, {"一二三四", "！五"}, true},
        WrapCase{"punctuation starts a line where not carried", ProfileField, "一二三四五，六", 40,
                 {"一二三四五", "，六"}, true},
        WrapCase{"continuation lines count their indent", HoldingsNote, "abcdefghijklmnopqrstuvwx", 50,
                 {"abcdefghijk", "lmnopqr", "stuvwx"}, true},
        WrapCase{"tip: margin and indent", RankingTip, "abcdefghijklmnop", 50, {"abcdefghi", "jklmn", "op"}, true}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::to_string(info.index); });

TEST(WrappedTextTest, LineStepIsTheTruncatedMultipleOfTheLineHeight)
{
    EXPECT_EQ(TWrappedTextPainter(LoginLabel).LineStep(20), 26);
    // 13 x 1.3 is 16.9 and 13 x 1.5 is 19.5; both are cut, not rounded.
    EXPECT_EQ(TWrappedTextPainter(LoginLabel).LineStep(13), 16);
    EXPECT_EQ(TWrappedTextPainter(HoldingsNote).LineStep(13), 19);
}

TEST(WrappedTextTest, ALongTextIsWrappedUpToItsBound)
{
    // The text has no marks and no line ends, so joining the lines gives back exactly the
    // characters that were wrapped. The 100 beyond the bound are missing.
    const QString text(TWrappedTextPainter::MaxLength + 100, u'a');
    const TWrappedLines wrapped = linesOf(ProfileField, text, 100);
    EXPECT_EQ(wrapped.lines.join(QString()).size(), TWrappedTextPainter::MaxLength);
}

TEST(WrappedTextTest, LinesAreKeptPerTextWidthAndFontForTheTextsUsedLast)
{
    FakeWidths widths;
    TWrappedTextPainter painter(ProfileField, widths.function());
    const QString text = QStringLiteral("一二三四五六七八九");
    const QFont font;
    // Returns how many measurements a request caused; 0 means that the lines came from those kept.
    const auto measuresFor = [&](const QString& t, int width, const QFont& f) {
        const int before = widths.calls;
        painter.Lines(t, width, f);
        return widths.calls - before;
    };
    EXPECT_GT(measuresFor(text, 40, font), 0);
    EXPECT_EQ(measuresFor(text, 40, font), 0) << "a hit";
    EXPECT_GT(measuresFor(text, 50, font), 0) << "another width";
    QFont bold = font;
    bold.setBold(true);
    EXPECT_GT(measuresFor(text, 40, bold), 0) << "another font";
    EXPECT_GT(measuresFor(text + u'十', 40, font), 0) << "another text";

    // Each turn uses the first text again and then adds a new one. After the loop the CachedTexts
    // - 1 new texts and the first one fill the store, so the entry for width 50, unused since it
    // was made, has been pushed out.
    for (int i = 0; i < TWrappedTextPainter::CachedTexts - 1; ++i) {
        EXPECT_EQ(measuresFor(text, 40, font), 0) << "used again, kept";
        measuresFor(QString::number(i), 40, font);
    }
    EXPECT_EQ(measuresFor(text, 40, font), 0);
    EXPECT_GT(measuresFor(text, 50, font), 0) << "the least recently used went first";
}

// The largest difference of a colour channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    // Takes the largest difference and not an average, so that a few misplaced pixels cannot
    // vanish among many equal ones. Both images must have the same size.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                std::abs(p.blue() - q.blue())});
        }
    return largest;
}

// Font and pen are set before the drawing function runs, so the expected and the wrapped text
// start from the same painter state.
QImage paintedImage(const std::function<void(QPainter&)>& draw, const QColor& pen = Qt::darkBlue)
{
    QImage canvas(200, 120, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setFont(testsupport::testFont(12));
    painter.setPen(pen);
    draw(painter);
    return canvas;
}

// Kept lines are drawn on transparency and copied: their edges blend a little
// otherwise than text drawn on the page, a line a pixel off differs by far more.
constexpr int BlendingDifference = 96;

// The lines go where the page puts them: the first at the top-left, the
// others indented and a line step apart; drawn again from the kept lines, and
// drawn afresh in another pen colour.
TEST(WrappedTextTest, PaintPlacesTheLinesAsLaidOut)
{
    const QString text = QStringLiteral("abcdefghijklmnop");
    const auto expected = [](const QColor& pen) {
        return paintedImage(
            [](QPainter& painter) {
                // The step comes from the real font on this device, as when painting, while the
                // line breaks come from the fixed widths.
                const int step = static_cast<int>(QFontMetrics(painter.font(), painter.device()).height() * 1.5);
                textOut(painter, 10, 5, QStringLiteral("abcdefghi"));
                // The later lines start at 30: the left edge 10 plus the tip's indent of 20.
                textOut(painter, 30, 5 + step, QStringLiteral("jklmn"));
                textOut(painter, 30, 5 + 2 * step, QStringLiteral("op"));
            },
            pen);
    };
    FakeWidths widths;
    TWrappedTextPainter wrapped(RankingTip, widths.function());
    // Width 50 less the margin of 10 breaks beyond 40, so the first line is "abcdefghi" with 45
    // pixels and the second "jklmn" with 20 + 25.
    const auto paint = [&](QPainter& painter) { wrapped.Paint(painter, {10, 5}, text, 50); };
    EXPECT_LT(largestDifference(paintedImage(paint), expected(Qt::darkBlue)), BlendingDifference);
    const int measured = widths.calls;
    EXPECT_LT(largestDifference(paintedImage(paint), expected(Qt::darkBlue)), BlendingDifference);
    EXPECT_EQ(widths.calls, measured) << "drawn again from the kept lines";
    // Kept lines already carry the pen colour they were drawn in, so using the blue ones again
    // here would fail.
    EXPECT_LT(largestDifference(paintedImage(paint, Qt::red), expected(Qt::red)), BlendingDifference);
    // Shows that the limit can tell the two colours apart; otherwise the check before it would
    // prove nothing.
    EXPECT_GE(largestDifference(expected(Qt::red), expected(Qt::darkBlue)), BlendingDifference);
}

}  // namespace
