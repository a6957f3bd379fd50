/*
 * Checks the text helpers for marks with tables of inputs and expected results: cutting a mark to
 * three characters, telling the bytes of GBK text apart, shortening a mark for display by its
 * pixel width, and turning memo text into a single line fit for storing.
 */
#include "SectorQuotes/mystockeditor/MarkTexts.h"

#include "classlib/Gbk.h"

#include "TestFont.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

TEST(MarkTextsTest, GetEditorKeepsThreeWholeCharacters)
{
    const struct {
        const char* mark;
        const char* expected;
    } cases[] = {
        {"abcdef", "abc"}, {"中文标记测试", "中文标"}, {"a中b文", "a中b"}, {"中a", "中a"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetEditor(QString::fromUtf8(c.mark)), QString::fromUtf8(c.expected)) << c.mark;
}

TEST(MarkTextsTest, AnsiCharTypeTellsBytesByWalkingFromTheStart)
{
    // The second byte of "中" (0xD0) and of "丂" ('@') could each pass for another kind on its own.
    const QByteArray text = classlib::toGbk(u"a中丂");
    // The expected values below rest on these five bytes: index 1 is the letter, 2 and 3 are the
    // first pair, 4 and 5 the second. Indexes count from 1, so 0 and 6 are outside.
    ASSERT_EQ(text, QByteArray("a\xD6\xD0\x81@"));
    const struct {
        QByteArray bytes;
        int index;
        int expected;
    } cases[] = {
        {text, 0, -1}, {text, 6, -1}, {QByteArray(), 1, -1},  // outside
        {text, 1, 0},                                          // single byte
        {text, 2, 1},  {text, 4, 1},                           // lead bytes with their trail bytes
        {text, 3, 1},  {text, 5, 1},                           // trail bytes
        {QByteArray("a\xD6"), 2, -1},                          // a lead byte cut off
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnsiCharType(c.bytes, c.index), c.expected) << c.bytes.toHex().constData() << " at " << c.index;
}

TEST(MarkTextsTest, ShownMarkAbbreviatesFromFortyEightPixels)
{
    const QFontMetrics metrics(testsupport::testFont(12));
    QString narrow;
    // Finds the longest run of x that is still under 48 pixels in this font. One more x reaches
    // the limit, so the two checks below sit on either side of it whatever the font's widths are.
    while (metrics.horizontalAdvance(narrow + u'x') < 48)
        narrow += u'x';
    // With fewer than three letters the shortened form could not be "xxx...".
    ASSERT_GE(narrow.size(), 3);
    EXPECT_EQ(ShownMark(narrow, metrics), narrow);
    EXPECT_EQ(ShownMark(narrow + u'x', metrics), QStringLiteral("xxx..."));
    const QString wide = QStringLiteral("中文标记测试");
    ASSERT_GE(metrics.horizontalAdvance(wide), 48);
    EXPECT_EQ(ShownMark(wide, metrics), QStringLiteral("中文标..."));
    EXPECT_EQ(ShownMark(QString(), metrics), QString());
}

TEST(MarkTextsTest, StoredMarkKeepsTheMarkOnOneLineWithoutSeparators)
{
    const struct {
        const char16_t* memo;
        const char16_t* expected;
    } cases[] = {
        {u"看多\r\n短线", u"看多 短线"}, {u"a\nb\rc", u"a b c"},   {u"a\r\n\r\nb", u"a  b"},
        {u"止损;9.5", u"止损；9.5"},     {u"  标记 \r\n", u"标记"}, {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredMark(QString::fromUtf16(c.memo)), QString::fromUtf16(c.expected));
}

}  // namespace
