#pragma once

#include "ZorCompresse100_export.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <limits>

// The cipher of the encrypted table files (.suc4): two-key triple DES (EDE,
// K3 = K1) keyed with the RIPEMD-128 digest of a pass phrase, in CBC mode.
// The chaining starts from the encryption of a zero block; a final block
// shorter than 8 bytes is XORed with the encryption of the last chaining
// value, so the output is exactly as long as the input.
namespace ZorCompresse100 {

// The 16-byte RIPEMD-128 digest.
ZORCOMPRESSE100_EXPORT QByteArray Ripemd128(QByteArrayView bytes);

// One stream through the cipher under a 16-byte key (K1 then K2); another key
// length throws std::invalid_argument.
ZORCOMPRESSE100_EXPORT QByteArray TripleDesEncrypt(QByteArrayView key, QByteArrayView source);
ZORCOMPRESSE100_EXPORT QByteArray TripleDesDecrypt(QByteArrayView key, QByteArrayView source);

// The pass phrase of the .suc4 files: the security setting "Suc4PassPhrase",
// by default the one the files have always been written with.
ZORCOMPRESSE100_EXPORT QString suc4PassPhrase();

// Encrypts and decrypts streams and files under a pass phrase. Every stream is
// encrypted on its own, from the start of the chaining. Using the object
// before a pass phrase was set throws std::logic_error; a file that cannot be
// read or written throws std::runtime_error. File names may be Windows-style;
// a file is replaced only by a complete write.
class ZORCOMPRESSE100_EXPORT T3DesObj {
public:
    T3DesObj() = default;
    virtual ~T3DesObj();
    T3DesObj(const T3DesObj&) = delete;
    T3DesObj& operator=(const T3DesObj&) = delete;

    // The key is the digest of the phrase's GBK bytes.
    void SetPassphrase(const QString& phrase);

    virtual QByteArray EncryptStream(QByteArrayView source);
    virtual QByteArray DecryptStream(QByteArrayView source);

    QByteArray EncryptStreamEx(QByteArrayView source);
    QByteArray DecryptStreamEx(QByteArrayView source);

    void EncryptFile(const QString& sourceFile, const QString& destFile);
    void EncryptStreamToFile(QByteArrayView source, const QString& fileName);
    void DecryptFile(const QString& sourceFile, const QString& destFile);
    QByteArray DecryptFileToStream(const QString& fileName);

private:
    const QByteArray& key() const;

    QString phrase_;
    QByteArray key_;
};

// Compresses (ZipStrm) before encrypting and decompresses (UnzipStrmUpTo)
// after decrypting; a damaged stream, or one that would inflate beyond
// maxInflatedBytes, decrypts to nothing.
class ZORCOMPRESSE100_EXPORT TZip3DesObj : public T3DesObj {
public:
    explicit TZip3DesObj(qint64 maxInflatedBytes = std::numeric_limits<qint64>::max())
        : maxInflatedBytes_(maxInflatedBytes)
    {
    }

    QByteArray EncryptStream(QByteArrayView source) override;
    QByteArray DecryptStream(QByteArrayView source) override;

private:
    qint64 maxInflatedBytes_;
};

}  // namespace ZorCompresse100
