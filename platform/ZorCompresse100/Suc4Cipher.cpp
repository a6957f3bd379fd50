/*
 * Encrypts and decrypts streams and files with two-key triple DES under a key derived from a pass
 * phrase. T3DesObj holds the key and passes it to the free functions, which share one chaining
 * loop for both directions. Its file methods go through the Ex methods, and these call the virtual
 * stream methods, so TZip3DesObj adds compression to the file routines by overriding just two
 * methods. SetPassphrase must come before any other use.
 */
#include "ZorCompresse100/Suc4Cipher.h"

#include "ZorCompresse100/CompressedStreams.h"
#include "ZorCompresse100/FileContents.h"
#include "classlib/Gbk.h"
#include "classlib/Paths.h"
#include "classlib/SafeFile.h"
#include "classlib/SecuritySettings.h"

#include <cryptopp/des.h>
#include <cryptopp/ripemd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace ZorCompresse100 {
namespace {

using CryptoPP::byte;
using Block = std::array<byte, CryptoPP::DES_EDE2::BLOCKSIZE>;
constexpr qsizetype kBlockSize = CryptoPP::DES_EDE2::BLOCKSIZE;

const byte* cryptoBytes(QByteArrayView bytes)
{
    return reinterpret_cast<const byte*>(bytes.data());
}

// Holds one key schedule per direction, because the library's encryption and decryption objects
// are each keyed separately. Blocks are passed by value and transformed in place, so the caller's
// block is unchanged.
class TripleDes {
public:
    explicit TripleDes(QByteArrayView key)
    {
        if (key.size() != CryptoPP::DES_EDE2::KEYLENGTH)
            throw std::invalid_argument("ZorCompresse100: a triple-DES key has 16 bytes");
        encryption_.SetKey(cryptoBytes(key), CryptoPP::DES_EDE2::KEYLENGTH);
        decryption_.SetKey(cryptoBytes(key), CryptoPP::DES_EDE2::KEYLENGTH);
    }

    Block encrypt(Block block) const
    {
        encryption_.ProcessBlock(block.data());
        return block;
    }

    Block decrypt(Block block) const
    {
        decryption_.ProcessBlock(block.data());
        return block;
    }

private:
    CryptoPP::DES_EDE2::Encryption encryption_;
    CryptoPP::DES_EDE2::Decryption decryption_;
};

Block operator^(Block left, const Block& right)
{
    for (std::size_t i = 0; i < left.size(); ++i)
        left[i] ^= right[i];
    return left;
}

Block blockAt(QByteArrayView bytes, qsizetype offset)
{
    Block block;
    std::copy_n(cryptoBytes(bytes) + offset, kBlockSize, block.begin());
    return block;
}

enum class Direction { encrypt, decrypt };

QByteArray chain(QByteArrayView key, QByteArrayView source, Direction direction)
{
    const TripleDes des(key);
    QByteArray target(source.size(), Qt::Uninitialized);
    // The start value depends on the key alone, so both directions compute the same one and
    // nothing is stored beside the data.
    Block chaining = des.encrypt(Block{});
    // A source of 20 bytes has 16 in full blocks and a tail of 4.
    const qsizetype fullBlocksSize = source.size() - source.size() % kBlockSize;
    for (qsizetype offset = 0; offset < fullBlocksSize; offset += kBlockSize) {
        const Block in = blockAt(source, offset);
        // Encryption mixes in the chaining value before the cipher, decryption after it; swapping
        // either order would break the round trip.
        const Block out = direction == Direction::encrypt ? des.encrypt(in ^ chaining) : des.decrypt(in) ^ chaining;
        std::copy(out.begin(), out.end(), target.begin() + offset);
        // The chaining value is the encrypted block in both directions: the output when
        // encrypting, the input when decrypting.
        chaining = direction == Direction::encrypt ? out : in;
    }
    // The mask is made by encrypting in both directions, since XOR with the same mask undoes
    // itself. For 20 bytes the tail uses mask bytes 0 to 3; with no tail the loop does not run.
    const Block tailMask = des.encrypt(chaining);
    for (qsizetype i = fullBlocksSize; i < source.size(); ++i)
        target[i] = static_cast<char>(source[i] ^ tailMask[static_cast<std::size_t>(i - fullBlocksSize)]);
    return target;
}

QByteArray readFile(const QString& fileName)
{
    std::optional<QByteArray> contents = detail::readWholeFile(classlib::localPath(fileName));
    if (!contents)
        throw std::runtime_error("ZorCompresse100: cannot read " + fileName.toStdString());
    return *std::move(contents);
}

void writeFile(const QString& fileName, QByteArrayView contents)
{
    QString error;
    if (!classlib::saveFileSafely(classlib::localPath(fileName), contents, &error))
        throw std::runtime_error("ZorCompresse100: cannot write " + error.toStdString());
}

}  // namespace

QByteArray Ripemd128(QByteArrayView bytes)
{
    // The digest's 16 bytes are exactly the key length that TripleDes demands.
    QByteArray digest(CryptoPP::RIPEMD128::DIGESTSIZE, Qt::Uninitialized);
    CryptoPP::RIPEMD128().CalculateDigest(reinterpret_cast<byte*>(digest.data()), cryptoBytes(bytes),
                                          static_cast<std::size_t>(bytes.size()));
    return digest;
}

QByteArray TripleDesEncrypt(QByteArrayView key, QByteArrayView source)
{
    return chain(key, source, Direction::encrypt);
}

QByteArray TripleDesDecrypt(QByteArrayView key, QByteArrayView source)
{
    return chain(key, source, Direction::decrypt);
}

QString suc4PassPhrase()
{
    return classlib::securitySetting(QStringLiteral("Suc4PassPhrase"), QStringLiteral("qmtrb"));
}

T3DesObj::~T3DesObj() = default;

void T3DesObj::SetPassphrase(const QString& phrase)
{
    // An unchanged phrase keeps its key without a new digest. On a new object an empty phrase
    // equals the initial phrase_, so it sets no key and key() goes on throwing.
    if (phrase == phrase_)
        return;
    phrase_ = phrase;
    key_ = Ripemd128(classlib::toGbk(phrase));
}

const QByteArray& T3DesObj::key() const
{
    // A digest is never empty, so an empty key can only mean that none was set.
    if (key_.isEmpty())
        throw std::logic_error("ZorCompresse100: the cipher is used before a pass phrase was set");
    return key_;
}

QByteArray T3DesObj::EncryptStream(QByteArrayView source)
{
    return TripleDesEncrypt(key(), source);
}

QByteArray T3DesObj::DecryptStream(QByteArrayView source)
{
    return TripleDesDecrypt(key(), source);
}

QByteArray T3DesObj::EncryptStreamEx(QByteArrayView source)
{
    // The call is virtual: on a TZip3DesObj it compresses first.
    return EncryptStream(source);
}

QByteArray T3DesObj::DecryptStreamEx(QByteArrayView source)
{
    return DecryptStream(source);
}

void T3DesObj::EncryptFile(const QString& sourceFile, const QString& destFile)
{
    // The source is read and encrypted in full before the destination is written, so a failed read
    // leaves the destination alone and both names may be the same.
    writeFile(destFile, EncryptStreamEx(readFile(sourceFile)));
}

void T3DesObj::EncryptStreamToFile(QByteArrayView source, const QString& fileName)
{
    writeFile(fileName, EncryptStreamEx(source));
}

void T3DesObj::DecryptFile(const QString& sourceFile, const QString& destFile)
{
    writeFile(destFile, DecryptStreamEx(readFile(sourceFile)));
}

QByteArray T3DesObj::DecryptFileToStream(const QString& fileName)
{
    return DecryptStreamEx(readFile(fileName));
}

QByteArray TZip3DesObj::EncryptStream(QByteArrayView source)
{
    // The qualified name reaches the base cipher; an unqualified call would come back to this
    // override without end. Compression comes first because encrypted bytes hardly compress.
    return T3DesObj::EncryptStream(ZipStrm(source));
}

QByteArray TZip3DesObj::DecryptStream(QByteArrayView source)
{
    // The cipher itself does not detect a wrong pass phrase or damage; that shows in the length
    // and zlib checks of the unzip step, which then gives an empty result.
    return UnzipStrmUpTo(T3DesObj::DecryptStream(source), maxInflatedBytes_);
}

}  // namespace ZorCompresse100
