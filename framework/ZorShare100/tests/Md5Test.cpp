/*
 * Checks MD5 digests of strings, of a context fed in pieces and of files against known values. A
 * context goes through MD5Init, a run of MD5Update calls and MD5Final, which hands out the digest
 * and leaves the context ready for the next message. Results are compared as hex text through
 * MD5Print or as bytes through MD5Match. An unreadable file gives the same digest as an empty one,
 * so callers cannot tell the two apart by the result.
 */
#include "ZorShare100/Md5.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>

namespace ZorShare100 {
namespace {

// The digest of zero bytes, shared by the empty string vector and the file tests.
constexpr auto kDigestOfNothing = "d41d8cd98f00b204e9800998ecf8427e";

struct TestVector {
    const char* text;
    const char* digest;
};

// The test suite of RFC 1321.
constexpr TestVector kRfc1321Vectors[] = {
    {"", kDigestOfNothing},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(MD5Test, StringDigestsMatchTheRfcVectors)
{
    for (const auto& [text, digest] : kRfc1321Vectors) {
        SCOPED_TRACE(text);
        EXPECT_EQ(MD5Print(MD5String(text)), QLatin1String(digest));
    }
}

TEST(MD5Test, UpdatesInPiecesEqualOneUpdate)
{
    // Index 6 is the 80-character vector, so the text has 240 bytes and the last piece runs from
    // 193 to 240. Reordering the table would change these sizes.
    const QByteArray text = QByteArray(kRfc1321Vectors[6].text).repeated(3);
    // Pieces of 0, 1, 63, 64, 65 and 47 bytes, across the 64-byte blocks.
    const qsizetype cuts[] = {0, 0, 1, 64, 128, 193, text.size()};
    MD5Context context;
    MD5Init(context);
    for (std::size_t i = 0; i + 1 < std::size(cuts); ++i)
        MD5Update(context, text.constData() + cuts[i], static_cast<std::size_t>(cuts[i + 1] - cuts[i]));
    MD5Digest digest;
    MD5Final(context, digest);
    // This shows that both ways agree; the vectors above check the values themselves.
    EXPECT_TRUE(MD5Match(digest, MD5String(text)));
}

TEST(MD5Test, FinalRestartsTheContext)
{
    MD5Context context;
    MD5Init(context);
    MD5Update(context, "abc", 3);
    MD5Digest first;
    MD5Final(context, first);
    // There is no MD5Init in between on purpose: anything left over from "abc" would alter the
    // digest of "a".
    MD5Update(context, "a", 1);
    MD5Digest second;
    MD5Final(context, second);
    EXPECT_EQ(MD5Print(first), QLatin1String("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(MD5Print(second), QLatin1String("0cc175b9c0f1b6a831c399e269772661"));
}

TEST(MD5Test, MatchComparesAllBytes)
{
    const MD5Digest digest = MD5String("abc");
    MD5Digest changed = digest;
    // Changing one bit of the last byte catches a comparison that stops early.
    changed.back() ^= 1;
    EXPECT_TRUE(MD5Match(digest, MD5String("abc")));
    EXPECT_FALSE(MD5Match(digest, changed));
}

TEST(MD5Test, FileDigestIsTheDigestOfItsContents)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("message.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("message digest");
    // Closing flushes the buffered text, which MD5File must find on disk when it opens the path
    // itself.
    file.close();
    EXPECT_EQ(MD5Print(MD5File(path)), QLatin1String("f96b697d7cb7938d525a2f31aaf161d0"));
}

TEST(MD5Test, EmptyMissingOrUnreadableFileGivesTheDigestOfNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString emptyFile = dir.filePath(QStringLiteral("empty"));
    QFile file(emptyFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The third path is the folder itself, which exists but cannot be read as a file.
    for (const QString& path : {emptyFile, dir.filePath(QStringLiteral("missing")), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(MD5Print(MD5File(path)), QLatin1String(kDigestOfNothing));
    }
}

TEST(MD5Test, UpperHexIsTheDigestInCapitals)
{
    EXPECT_EQ(MD5UpperHex("abc"), QLatin1String("900150983CD24FB0D6963F7D28E17F72"));
}

}  // namespace
}  // namespace ZorShare100
