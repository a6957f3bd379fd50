/*
 * Checks the conversion between text and GBK bytes and the cutting of such bytes to a length.
 */
#include "classlib/Gbk.h"

#include <gtest/gtest.h>

using namespace classlib;

TEST(Gbk, RoundTripOfChineseAndAscii)
{
    const QString text = QStringLiteral("浦发银行 600000 ＡＢ");
    const QByteArray bytes = toGbk(text);
    EXPECT_EQ(bytes.left(2), QByteArray("\xC6\xD6"));  // 浦
    EXPECT_EQ(fromGbk(bytes), text);
}

TEST(Gbk, UnmappableAndBrokenInput)
{
    // The emoji is two UTF-16 units but becomes one question mark.
    EXPECT_EQ(toGbk(QStringLiteral("a😀b")), QByteArray("a?b"));
    EXPECT_EQ(fromGbk(QByteArray("a\xC6")), QStringLiteral("a\uFFFD"));
    EXPECT_EQ(fromGbk(QByteArray()), QString());
}

TEST(Gbk, TruncateNeverSplitsACharacter)
{
    const QByteArray bytes = toGbk(QStringLiteral("A浦发"));  // 1 + 2 + 2 bytes
    // Limit 2 falls inside the first two-byte character, so only the A stays.
    const std::pair<int, QByteArray> cases[] = {
        {0, ""}, {1, "A"}, {2, "A"}, {3, bytes.left(3)}, {4, bytes.left(3)}, {5, bytes}, {9, bytes}};
    for (const auto& [max, expected] : cases)
        EXPECT_EQ(truncateGbk(bytes, max), expected) << max;
}
