/*
 * Checks a two-key triple-DES stream cipher, the RIPEMD-128 digest that turns a pass phrase into
 * its key, and the two cipher objects built on them. The block cipher, the chaining and the
 * treatment of a short last block are each isolated by plain texts chosen so that a known value
 * appears in the output. The object tests then cover keying by phrase, the variant that compresses
 * before encrypting, and the phrase's place in the security settings. The fixture at the end
 * encrypts to and from files, where errors arrive as exceptions.
 */
#include "ZorCompresse100/Suc4Cipher.h"

#include "ZorCompresse100/CompressedStreams.h"
#include "classlib/Gbk.h"
#include "classlib/Paths.h"
#include "classlib/SecuritySettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <stdexcept>

namespace ZorCompresse100 {
namespace {

// Changes its own copy of left; right must be at least as long, since the loop runs over left's
// size.
QByteArray xorBytes(QByteArray left, QByteArrayView right)
{
    for (qsizetype i = 0; i < left.size(); ++i)
        left[i] = static_cast<char>(left[i] ^ right[i]);
    return left;
}

// A text of the given length that differs from block to block.
QByteArray text(qsizetype length)
{
    // Two copies of the sentence give 86 characters, the largest length allowed here. text(23)
    // splits into "The quic", "k brown " and the short block "fox jum".
    return QByteArray("The quick brown fox jumps over the lazy dog").repeated(2).first(length);
}

// Lengths around the eight-byte block: empty, shorter than a block, exactly one, one byte over,
// two blocks, and two with a seven-byte rest.
const qsizetype kLengths[] = {0, 1, 7, 8, 9, 16, 23};

TEST(Suc4CipherTest, Ripemd128MatchesTheReferenceVectors)
{
    struct Vector {
        const char* message;
        const char* digest;
    };
    // Each digest has 16 bytes, exactly the key size that TripleDesEncrypt accepts, so it can
    // serve as a key without cutting or padding.
    const Vector vectors[] = {
        {"", "cdf26213a150dc3ecb610f18f6b38b46"},
        {"a", "86be7afa339d0fc7cfc785e72f578d33"},
        {"abc", "c14a12199c66e4ba84636b0f69144c77"},
        {"message digest", "9e327b3d6e523062afc1132d7df9d1b8"},
        {"abcdefghijklmnopqrstuvwxyz", "fd2aa607f71dc8f510714922b371834e"},
    };
    for (const auto& [message, digest] : vectors) {
        SCOPED_TRACE(message);
        EXPECT_EQ(Ripemd128(message).toHex(), digest);
    }
}

// The two-key triple-DES known answer: E(K1,K2)(0123456789abcde7) = 7f1d0a77826b8aff.
const QByteArray kKnownKey = QByteArray::fromHex("0123456789abcdeffedcba9876543210");
const QByteArray kKnownPlain = QByteArray::fromHex("0123456789abcde7");
const QByteArray kKnownCipher = QByteArray::fromHex("7f1d0a77826b8aff");

TEST(Suc4CipherTest, SecondBlockEncryptsWithTheBlockCipher)
{
    // The second block is E(P2 ^ C1); choosing P2 = X ^ C1 exposes E(X).
    const QByteArray first = "8 bytes!";
    // Encrypting the first block alone yields C1, because every call starts from the same chaining
    // value and later blocks do not influence earlier ones.
    const QByteArray firstCipher = TripleDesEncrypt(kKnownKey, first);
    const QByteArray stream = TripleDesEncrypt(kKnownKey, first + xorBytes(kKnownPlain, firstCipher));
    // The cipher receives X ^ C1 ^ C1, which is X, so bytes 8 to 15 are the published answer
    // without knowing how the first block was chained.
    EXPECT_EQ(stream.sliced(8).toHex(), kKnownCipher.toHex());
}

TEST(Suc4CipherTest, SecondBlockDecryptsWithTheBlockCipher)
{
    // The second block decrypts to D(C2) ^ C1.
    const QByteArray first = "8 bytes!";
    // Here "8 bytes!" plays the part of the cipher text C1, not of a plain text; decryption
    // accepts any bytes, so it can be chosen freely.
    const QByteArray plain = TripleDesDecrypt(kKnownKey, first + kKnownCipher);
    // Xor with C1 once more removes the chaining and leaves the bare D(C2).
    EXPECT_EQ(xorBytes(plain.sliced(8), first).toHex(), kKnownPlain.toHex());
}

TEST(Suc4CipherTest, ChainingStartsFromTheEncryptedZeroBlock)
{
    // With K1 = K2 = 0 the cipher is single DES, and E(0) = 8ca64de9c1b123a7, so
    // a first block equal to that chaining value encrypts a zero block.
    const QByteArray zeroKey(16, '\0');
    const QByteArray encryptedZero = QByteArray::fromHex("8ca64de9c1b123a7");
    // The first block is xored with the chaining value before encryption. Both are
    // 8ca64de9c1b123a7, which gives zero, and E(0) is that same value again, so the input must
    // come back as the output.
    EXPECT_EQ(TripleDesEncrypt(zeroKey, encryptedZero).toHex(), encryptedZero.toHex());
}

TEST(Suc4CipherTest, ShortFinalBlockIsMaskedWithTheEncryptedChainingValue)
{
    // A zero block encrypts to E(chaining value), the mask of a short final block.
    for (const qsizetype prefix : {0, 8, 16}) {
        // The prefix selects the chaining value: the starting one for 0, the previous cipher block
        // for 8 and 16.
        const QByteArray fullBlock = TripleDesEncrypt(kKnownKey, text(prefix) + QByteArray(8, '\0'));
        for (qsizetype tail = 1; tail < 8; ++tail) {
            SCOPED_TRACE(testing::Message() << prefix << " + " << tail);
            // Zeros under the mask show the mask itself. With prefix 8 and tail 3 the 11 output
            // bytes must equal the first 11 of the 16-byte encryption.
            EXPECT_EQ(TripleDesEncrypt(kKnownKey, text(prefix) + QByteArray(tail, '\0')), fullBlock.first(prefix + tail));
        }
    }
}

TEST(Suc4CipherTest, EncryptsLikeAnIndependentImplementation)
{
    // Worked out with OpenSSL's DES-EDE under the digest of the phrase.
    T3DesObj cipher;
    cipher.SetPassphrase(QStringLiteral("qmtrb"));
    // The 23 characters cover two chained blocks and a seven-byte rest in a single comparison.
    // Being fixed output, it also catches a mistake made alike in encryption and decryption, which
    // a round trip would miss.
    EXPECT_EQ(cipher.EncryptStream("0123456789abcdefghijklm").toHex(),
              "6f233c86b7b31814989cefb9003e8753efe13f039e477e");
}

TEST(Suc4CipherTest, KeyMustHaveSixteenBytes)
{
    // Neither a single-DES key of 8 bytes nor a three-key one of 24 is accepted or adapted, in
    // either direction.
    EXPECT_THROW(TripleDesEncrypt(QByteArray(8, 'k'), "data"), std::invalid_argument);
    EXPECT_THROW(TripleDesDecrypt(QByteArray(24, 'k'), "data"), std::invalid_argument);
}

TEST(Suc4CipherTest, RoundTripKeepsTheLength)
{
    T3DesObj cipher;
    cipher.SetPassphrase(QStringLiteral("qmtrb"));
    for (const qsizetype length : kLengths) {
        SCOPED_TRACE(length);
        const QByteArray encrypted = cipher.EncryptStream(text(length));
        EXPECT_EQ(encrypted.size(), length);
        // An empty text encrypts to an empty one, so the two can differ only from length 1 on.
        if (length > 0) {
            EXPECT_NE(encrypted, text(length));
        }
        EXPECT_EQ(cipher.DecryptStream(encrypted), text(length));
    }
}

TEST(Suc4CipherTest, ChangeSpreadsFromItsBlockOnward)
{
    // Where a byte of a 23-byte text changes, and the first cipher byte that changes.
    struct Case {
        qsizetype changed;
        qsizetype firstAffected;
    };
    // A change inside a whole block shows from that block's first byte, so 15 gives 8. In the
    // short last block, from 16 on, it shows at the byte itself.
    const Case cases[] = {{0, 0}, {7, 0}, {8, 8}, {15, 8}, {16, 16}, {22, 22}};
    const QByteArray original = text(23);
    const QByteArray encrypted = TripleDesEncrypt(kKnownKey, original);
    for (const auto& [changed, firstAffected] : cases) {
        SCOPED_TRACE(changed);
        QByteArray altered = original;
        // The sentence has no '#', so the replacement is a real change at each position.
        altered[changed] = '#';
        const QByteArray alteredEncrypted = TripleDesEncrypt(kKnownKey, altered);
        // What lies before the affected place depends only on earlier plain text and must stay the
        // same.
        EXPECT_EQ(alteredEncrypted.first(firstAffected), encrypted.first(firstAffected));
        // Whole blocks change completely; in the short final block only the byte itself.
        for (qsizetype block = firstAffected; block < 16; block += 8)
            EXPECT_NE(alteredEncrypted.sliced(block, 8), encrypted.sliced(block, 8));
        // The mask of the last block comes from the second cipher block. A change at 16 or later
        // leaves that mask alone, so the bytes after it are equal; for 22 both slices are empty.
        if (changed >= 16) {
            EXPECT_EQ(alteredEncrypted.sliced(changed + 1), encrypted.sliced(changed + 1));
        } else {
            // An earlier change alters the second cipher block and therefore the mask, so the tail
            // differs although its plain text is the same.
            EXPECT_NE(alteredEncrypted.sliced(16), encrypted.sliced(16));
        }
    }
}

TEST(Suc4CipherTest, EveryStreamStartsAfresh)
{
    T3DesObj cipher;
    cipher.SetPassphrase(QStringLiteral("qmtrb"));
    const QByteArray block = text(8);
    const QByteArray first = cipher.EncryptStream(block);
    EXPECT_EQ(cipher.EncryptStream(block), first);
    // The first block does not depend on what follows it, while the same block in second place is
    // chained to the first and comes out differently.
    EXPECT_EQ(cipher.EncryptStream(block + block).first(8), first);
    EXPECT_NE(cipher.EncryptStream(block + block).sliced(8), first);
    EXPECT_EQ(cipher.DecryptStream(first), block);
}

TEST(Suc4CipherTest, CipherWithoutPassPhraseThrows)
{
    T3DesObj cipher;
    // Setting a null phrase counts as having none; TZip3DesObj below is not given one at all and
    // fails the same way.
    cipher.SetPassphrase(QString());
    EXPECT_THROW(cipher.EncryptStream("data"), std::logic_error);
    EXPECT_THROW(cipher.DecryptStreamEx("data"), std::logic_error);
    const QTemporaryDir folder;
    EXPECT_THROW(cipher.EncryptStreamToFile("data", folder.filePath("packet.suc4")), std::logic_error);
    // The key is checked before the file is created, so the failed call leaves nothing behind.
    EXPECT_FALSE(QFile::exists(folder.filePath("packet.suc4")));
    TZip3DesObj zipCipher;
    EXPECT_THROW(zipCipher.EncryptStream("data"), std::logic_error);
}

TEST(Suc4CipherTest, KeyIsTheDigestOfThePhrasesGbkBytes)
{
    // The Chinese phrase takes two bytes per character in GBK and three in UTF-8, so a wrong
    // encoding gives another key. The ASCII phrase has the same bytes in both and would not reveal
    // it.
    const QString phrases[] = {QStringLiteral("qmtrb"), QStringLiteral("行情口令")};
    for (const QString& phrase : phrases) {
        SCOPED_TRACE(phrase.toStdString());
        T3DesObj cipher;
        cipher.SetPassphrase(phrase);
        EXPECT_EQ(cipher.EncryptStream(text(23)), TripleDesEncrypt(Ripemd128(classlib::toGbk(phrase)), text(23)));
    }
}

TEST(Suc4CipherTest, ChangedPhraseRekeys)
{
    T3DesObj cipher;
    cipher.SetPassphrase(QStringLiteral("first"));
    const QByteArray underFirst = cipher.EncryptStream(text(16));
    // Setting the same phrase again must not disturb the key, and returning to an earlier phrase
    // at the end must restore its output exactly.
    cipher.SetPassphrase(QStringLiteral("first"));
    EXPECT_EQ(cipher.EncryptStream(text(16)), underFirst);

    cipher.SetPassphrase(QStringLiteral("second"));
    EXPECT_EQ(cipher.EncryptStream(text(16)), TripleDesEncrypt(Ripemd128("second"), text(16)));
    EXPECT_NE(cipher.EncryptStream(text(16)), underFirst);

    cipher.SetPassphrase(QStringLiteral("first"));
    EXPECT_EQ(cipher.EncryptStream(text(16)), underFirst);
}

TEST(Suc4CipherTest, ZipCipherCompressesBeforeEncrypting)
{
    TZip3DesObj zipCipher;
    T3DesObj plainCipher;
    zipCipher.SetPassphrase(QStringLiteral("qmtrb"));
    plainCipher.SetPassphrase(QStringLiteral("qmtrb"));
    const QByteArray packet = text(23).repeated(20);

    const QByteArray encrypted = zipCipher.EncryptStream(packet);
    // The plain cipher under the same phrase removes only the encryption and so lays bare the
    // compressed form inside.
    const QByteArray compressed = plainCipher.DecryptStream(encrypted);
    // The packet is 23 * 20 = 460 bytes, which the form's first four bytes must state.
    EXPECT_EQ(qFromLittleEndian<qint32>(compressed.constData()), packet.size());
    EXPECT_EQ(compressed, ZipStrm(packet));
    EXPECT_EQ(zipCipher.DecryptStream(encrypted), packet);
}

TEST(Suc4CipherTest, ExVariantsUseTheObjectsOwnStreams)
{
    TZip3DesObj zipCipher;
    zipCipher.SetPassphrase(QStringLiteral("qmtrb"));
    // Calling through the base class shows that the Ex methods reach the derived object's
    // EncryptStream and DecryptStream, so the result is compressed as well.
    T3DesObj& cipher = zipCipher;
    const QByteArray encrypted = cipher.EncryptStreamEx(text(23));
    EXPECT_EQ(encrypted, zipCipher.EncryptStream(text(23)));
    EXPECT_EQ(cipher.DecryptStreamEx(encrypted), text(23));
}

TEST(Suc4CipherTest, ZipCipherRoundTripsAndRefusesDamage)
{
    TZip3DesObj cipher;
    cipher.SetPassphrase(QStringLiteral("qmtrb"));
    for (const qsizetype length : kLengths) {
        SCOPED_TRACE(length);
        EXPECT_EQ(cipher.DecryptStream(cipher.EncryptStream(text(length))), text(length));
    }
    QByteArray damaged = cipher.EncryptStream(text(23).repeated(20));
    // The missing bytes take part of the zlib checksum with them. The shortened text still has a
    // length the cipher can process; it is the inflation that fails and turns the result into an
    // empty array, without an exception.
    damaged.chop(3);
    EXPECT_TRUE(cipher.DecryptStream(damaged).isEmpty());
}

TEST(Suc4CipherTest, PassPhraseIsASecuritySetting)
{
    // Without the file the built-in default applies, so a leftover from another test must go
    // first.
    QFile::remove(classlib::securitySettingsPath());
    EXPECT_EQ(suc4PassPhrase(), QStringLiteral("qmtrb"));

    ASSERT_TRUE(QDir().mkpath(classlib::zorSoftFolder()));
    QFile settings(classlib::securitySettingsPath());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Keys]\nSuc4PassPhrase=another\n");
    // Closing writes the buffered text out; suc4PassPhrase would otherwise read an incomplete
    // file.
    settings.close();
    EXPECT_EQ(suc4PassPhrase(), QStringLiteral("another"));
    // The settings file is shared by the whole test program, so leaving it would change the phrase
    // for later tests.
    QFile::remove(classlib::securitySettingsPath());
}

class Suc4CipherFilesTest : public testing::Test {
protected:
    void SetUp() override { cipher.SetPassphrase(QStringLiteral("qmtrb")); }

    QString path(const QString& name) const { return folder.filePath(name); }

    static QByteArray contents(const QString& fileName)
    {
        QFile file(fileName);
        // The marker text makes a missing file differ from each expected content, an empty one
        // included.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir folder;
    TZip3DesObj cipher;
    const QByteArray packet = text(23).repeated(10);
};

TEST_F(Suc4CipherFilesTest, StreamToFileAndBack)
{
    // The second call must replace this file completely, with nothing of the older packet left.
    cipher.EncryptStreamToFile("older packet", path("Keys.suc4"));
    cipher.EncryptStreamToFile(packet, path("Keys.suc4"));
    EXPECT_EQ(contents(path("Keys.suc4")), cipher.EncryptStream(packet));
    // The letter case differs from the name written, so the lookup has to ignore case.
    EXPECT_EQ(cipher.DecryptFileToStream(path("KEYS.SUC4")), packet);
}

TEST_F(Suc4CipherFilesTest, FileToFileAndBack)
{
    QFile source(path("packet.dat"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(packet);
    // The data may still sit in QFile's buffer, and EncryptFile opens the file by name, so it must
    // be closed first.
    source.close();

    cipher.EncryptFile(path("packet.dat"), path("packet.suc4"));
    cipher.DecryptFile(path("packet.suc4"), path("restored.dat"));
    EXPECT_EQ(contents(path("restored.dat")), packet);
}

TEST_F(Suc4CipherFilesTest, FileErrorsReachTheCaller)
{
    const QString missing = path("missing.suc4");
    // The folder does not exist and is not created on demand, so the write has to fail.
    const QString unwritable = path("missing folder/packet.suc4");
    EXPECT_THROW(cipher.DecryptFileToStream(missing), std::runtime_error);
    EXPECT_THROW(cipher.DecryptFile(missing, path("restored.dat")), std::runtime_error);
    EXPECT_THROW(cipher.EncryptFile(missing, path("packet.suc4")), std::runtime_error);
    EXPECT_THROW(cipher.EncryptStreamToFile(packet, unwritable), std::runtime_error);
    // A missing source must be noticed before the destination is created, so neither output file
    // may exist.
    EXPECT_FALSE(QFile::exists(path("restored.dat")));
    EXPECT_FALSE(QFile::exists(path("packet.suc4")));
}

}  // namespace
}  // namespace ZorCompresse100
