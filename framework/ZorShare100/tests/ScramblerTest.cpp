/*
 * Checks a scrambler that XORs a text with a repeating key and wraps the result in '@' characters,
 * together with its reversal. The key comes from a key text shared by the whole process, so a test
 * that changes it uses a guard object that puts the old one back. No key byte is written here: the
 * tests obtain the key by scrambling NUL bytes.
 */
#include "ZorShare100/Scrambler.h"

#include "classlib/Gbk.h"

#include <gtest/gtest.h>

#include <utility>

namespace ZorShare100 {
namespace {

// Sets the key text for one test and puts the old one back.
class KeyTextOverride {
public:
    // Reads the current text in the initialiser, before the body replaces it; after the call it
    // would save the new text.
    explicit KeyTextOverride(QByteArray keyText) : saved(scramblerKeyText())
    {
        setScramblerKeyText(std::move(keyText));
    }
    ~KeyTextOverride() { setScramblerKeyText(saved); }
    KeyTextOverride(const KeyTextOverride&) = delete;
    KeyTextOverride& operator=(const KeyTextOverride&) = delete;

private:
    QByteArray saved;
};

// The bytes the key XORs into a text of that length: the text that scrambles to NUL bytes.
QByteArray keyStream(qsizetype length)
{
    // Zero XOR a key byte is the key byte, and sliced drops the '@' at each end.
    return Encrypt(QByteArray(length, '\0')).sliced(1, length);
}

TEST(ScramblerTest, DecryptReversesEncrypt)
{
    const QByteArray texts[] = {
        {},
        "x",
        "server=quote.example.com;port=7709",
        classlib::toGbk(u"浦发银行股份有限公司"),
        keyStream(9),
    };
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toHex().toStdString());
        const QByteArray encrypted = Encrypt(text);
        EXPECT_EQ(encrypted.size(), text.size() + 2);
        EXPECT_TRUE(encrypted.startsWith('@') && encrypted.endsWith('@'));
        EXPECT_EQ(Decrypt(encrypted), text);
    }
}

TEST(ScramblerTest, ScramblesWithAFourByteKey)
{
    const QByteArray key = keyStream(4);
    // Ten bytes take the four-byte key twice and then its first two bytes.
    EXPECT_EQ(keyStream(10), key + key + key.first(2));
    // The size is given because the literal holds NULs, at which a plain C string would end.
    EXPECT_EQ(Encrypt(key), QByteArray("@\0\0\0\0@", 6));
}

TEST(ScramblerTest, ShortTexts)
{
    EXPECT_EQ(Encrypt(""), QByteArrayLiteral("@@"));
    EXPECT_EQ(Decrypt("@@"), QByteArray());
    EXPECT_EQ(Decrypt("@"), QByteArray());
    EXPECT_EQ(Decrypt(""), QByteArray());
}

TEST(ScramblerTest, DecryptIgnoresTheOuterCharacters)
{
    QByteArray encrypted = Encrypt("secret");
    encrypted.front() = 'x';
    encrypted.back() = 'y';
    EXPECT_EQ(Decrypt(encrypted), QByteArrayLiteral("secret"));
}

TEST(ScramblerTest, KeyTextSelectsTheKey)
{
    const QByteArray text = "secret";
    const QByteArray withDefaultKey = Encrypt(text);
    // Stays in force to the end of the test, so both Decrypt calls below run under the other key.
    const KeyTextOverride otherKey("GateBlue");
    const QByteArray withOtherKey = Encrypt(text);
    EXPECT_NE(withOtherKey, withDefaultKey);
    EXPECT_EQ(Decrypt(withOtherKey), text);
    EXPECT_NE(Decrypt(withDefaultKey), text);
}

}  // namespace
}  // namespace ZorShare100
