// The text of the rich-text notes the help windows show.
#include "ZorControl/general/richedit/RtfText.h"

#include <gtest/gtest.h>

namespace {

using ZorControl::RtfPlainText;

TEST(RtfTextTest, ParagraphsUnicodeAndCodePageTextWithoutTheTables)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\\f0\\fs20\n"
                           "DDX \\u25351?\\u26631?\\par\n{\\*\\generator x;}a\\{b\\}\\'b5\\'a5\\par\n}";
    EXPECT_EQ(RtfPlainText(rtf), QStringLiteral("DDX 指标\na{b}单\n"));
}

TEST(RtfTextTest, BinaryDataIsSkippedNotReadAsMarkup)
{
    struct Case {
        QByteArray rtf;
        QString text;
    };
    // In the first case \bin3 swallows }ab, so the next brace closes the picture and c is text. A
    // count past the end consumes the rest, and a negative count skips nothing.
    const Case cases[] = {
        {"{\\rtf1 {\\pict\\bin3 }ab}c}", QStringLiteral("c")},
        {"{\\rtf1 {\\pict\\bin99999999 }x}}", QString()},
        {"{\\rtf1 {\\pict\\bin-4 }}x}", QStringLiteral("x")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RtfPlainText(c.rtf), c.text) << c.rtf.toStdString();
}

TEST(RtfTextTest, TruncatedAndDeeplyNestedInputKeepsItsText)
{
    const QByteArray cases[] = {"{\\rtf1 a\\'", "{\\rtf1 a\\'b", "{\\rtf1 a\\uc9\\u", "{\\rtf1 a\\u-99999999999",
                                QByteArray(100000, '{') + "a"};
    for (const QByteArray& rtf : cases)
        EXPECT_TRUE(RtfPlainText(rtf).startsWith(u'a')) << rtf.left(20).toStdString();
}

}  // namespace
