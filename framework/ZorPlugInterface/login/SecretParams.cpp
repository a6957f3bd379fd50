/*
 * Seals secret parameters before they enter the parameter store and opens them when they are read
 * back. WriteSecretParam and ReadSecretParam go through seal and open, which share one key that
 * secretKey fetches once per process. A sealed value is a prefix followed by base64 of nonce,
 * ciphertext and tag, so seal and open must agree on that layout. Opening fails quietly: a value
 * that cannot be opened reads as empty text.
 */
#include "ZorPlugInterface/login/SecretParams.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/Paths.h"
#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"
#include "classlib/SecuritySettings.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/gcm.h>

#include <string>

namespace ZorPlugInterface {
namespace {

const QString KeyName = QStringLiteral("ParamSecretKey");
const QString SealedPrefix = QStringLiteral("gcm1:");
constexpr int KeyBytes = 32;
constexpr int NonceBytes = 12;
constexpr int TagBytes = 16;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    // bounded(256) gives 0 to 255, so a byte can take any value; system() draws from the operating
    // system's generator.
    for (char& byte : bytes)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return bytes;
}

QByteArray keyOfText(const QByteArray& hex)
{
    // The length is checked after decoding because fromHex skips characters that are not hex
    // digits. A key of 32 bytes needs 64 digits; 62 digits decode to 31 bytes and count as no key.
    const QByteArray key = QByteArray::fromHex(hex.trimmed());
    return key.size() == KeyBytes ? key : QByteArray();
}

QByteArray readKeyFile(const QString& keyFile)
{
    return keyOfText(classlib::readRegularFile(keyFile, KeyBytes * 4).value_or(QByteArray()));
}

// The installation's key, read or made at first use.
const QByteArray& secretKey()
{
    // A static local is initialised once, even with several threads, so the key stays the same for
    // the life of the process. A changed setting or key file takes effect at the next start.
    static const QByteArray key = [] {
        if (QByteArray configured = keyOfText(classlib::securitySetting(KeyName, QString()).toLatin1()); !configured.isEmpty())
            return configured;
        if (QByteArray stored = ReadOrMakeKeyFile(SecretKeyFile()); !stored.isEmpty())
            return stored;
        WriteDebug(QStringLiteral("No key in %1: secrets saved now open only until the terminal ends").arg(SecretKeyFile()));
        // Last resort when neither source gives a key: sealing and opening still work within this
        // process, but the key is not kept.
        return randomBytes(KeyBytes);
    }();
    return key;
}

const CryptoPP::byte* bytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const CryptoPP::byte*>(bytes.constData());
}

QString seal(const QString& clear)
{
    const QByteArray& key = secretKey();
    // A new nonce for every value is essential: GCM loses its protection when a nonce is repeated
    // under the same key. Sealing the same text twice therefore gives different results.
    const QByteArray nonce = randomBytes(NonceBytes);
    const QByteArray plain = clear.toUtf8();
    CryptoPP::GCM<CryptoPP::AES>::Encryption encryption;
    encryption.SetKeyWithIV(bytesOf(key), key.size(), bytesOf(nonce), nonce.size());
    std::string sealed;
    // The true argument pumps all the input through within the constructor, so sealed is complete
    // on the next line. The source owns the filter and the filter its sink, hence no delete.
    CryptoPP::StringSource(bytesOf(plain), plain.size(), true,
                           new CryptoPP::AuthenticatedEncryptionFilter(encryption, new CryptoPP::StringSink(sealed),
                                                                       false, TagBytes));
    // For an 8-byte password this is 12 + 8 + 16 = 36 bytes, or 48 base64 characters after the
    // prefix.
    return SealedPrefix + QString::fromLatin1((nonce + QByteArray::fromStdString(sealed)).toBase64());
}

QString open(const QString& stored)
{
    if (!stored.startsWith(SealedPrefix))
        return {};
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(SealedPrefix.size()).toLatin1());
    // 28 bytes is the size of a sealed empty text; anything shorter cannot hold both the nonce and
    // the tag.
    if (sealed.size() < NonceBytes + TagBytes)
        return {};
    const QByteArray& key = secretKey();
    const QByteArray body = sealed.mid(NonceBytes);
    try {
        CryptoPP::GCM<CryptoPP::AES>::Decryption decryption;
        decryption.SetKeyWithIV(bytesOf(key), key.size(), bytesOf(sealed), NonceBytes);
        std::string plain;
        // The default flags throw when the tag does not match, so a wrong key or altered data ends
        // in the catch below and the text decrypted so far is dropped.
        CryptoPP::StringSource(
            bytesOf(body), body.size(), true,
            new CryptoPP::AuthenticatedDecryptionFilter(decryption, new CryptoPP::StringSink(plain),
                                                        CryptoPP::AuthenticatedDecryptionFilter::DEFAULT_FLAGS,
                                                        TagBytes));
        return QString::fromStdString(plain);
    } catch (const CryptoPP::Exception&) {
        return {};
    }
}

}  // namespace

QString SecretKeyFile()
{
    return classlib::zorSoftFolder() + QStringLiteral("/ParamSecret.key");
}

QByteArray ReadOrMakeKeyFile(const QString& keyFile)
{
    if (const QByteArray stored = readKeyFile(keyFile); !stored.isEmpty())
        return stored;
    const QByteArray key = randomBytes(KeyBytes);
    QDir().mkpath(QFileInfo(keyFile).path());
    switch (classlib::createPrivateFile(keyFile, key.toHex())) {
    case classlib::PrivateFileCreation::Created:
        return key;
    case classlib::PrivateFileCreation::AlreadyExists:
        // Also reached when the file was there from the start without a usable key. It is not
        // overwritten, and the second read then gives an empty result.
        return readKeyFile(keyFile);
    case classlib::PrivateFileCreation::Failed:
        break;
    }
    return {};
}

QString ReadSecretParam(palettehub::IPlugInParamServices& params, const QString& section, const QString& name)
{
    return open(params.GetParamValue(section, name));
}

void WriteSecretParam(palettehub::IPlugInParamServices& params, const QString& section, const QString& name,
                      const QString& clear, bool save)
{
    params.SetParamValue(section, name, clear.isEmpty() ? QString() : seal(clear), save);
}

}  // namespace ZorPlugInterface
