/*
 * Writes, reads and checks password hash lines. Lines are put together by hashLine and taken apart
 * by parse, so a change of format has to be made in both. Verifying uses the salt and iteration
 * count stored in the line, so existing lines still verify when the default count changes.
 */
#include "DataServer/PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <optional>

namespace dataserver {
namespace {

constexpr QLatin1StringView Scheme("pbkdf2-sha256");
constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;

struct ParsedHash {
    int iterations;
    QByteArray salt;
    QByteArray key;
};

QByteArray deriveKey(const QByteArray& secret, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, secret, salt, iterations, KeyBytes);
}

std::optional<QByteArray> fromBase64(QStringView text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Empty text decodes successfully to no bytes, which is why parse checks the salt for
    // emptiness and the key for its length.
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

std::optional<ParsedHash> parse(const QString& line)
{
    const QStringList parts = line.trimmed().split(u'$');
    if (parts.size() != 4 || parts[0] != Scheme)
        return std::nullopt;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    const std::optional<QByteArray> salt = fromBase64(parts[2]);
    const std::optional<QByteArray> key = fromBase64(parts[3]);
    if (!ok || iterations < 1 || !salt || salt->isEmpty() || !key || key->size() != KeyBytes)
        return std::nullopt;
    return ParsedHash{iterations, *salt, *key};
}

QByteArray randomSalt()
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    // Overwrites the whole uninitialized buffer from the operating system's generator.
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return salt;
}

QString hashLine(int iterations, const QByteArray& salt, const QByteArray& key)
{
    // Base64 has no dollar sign, so parse can split the line at it and get exactly four parts.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(Scheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

// Takes as long whichever byte differs.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    // For verifyPassword both sizes are KeyBytes: parse has checked the stored key's, and
    // deriveKey asks for that many.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

QByteArray loginDigest(const QString& clearPassword)
{
    // Trimming comes before hashing, so " abc " and "abc" give the same 32 characters. Changing
    // any step, even the upper case, would make stored hashes stop matching.
    return QCryptographicHash::hash(clearPassword.trimmed().toUtf8(), QCryptographicHash::Md5).toHex().toUpper();
}

QString hashPassword(const QByteArray& secret, int iterations)
{
    const QByteArray salt = randomSalt();
    return hashLine(iterations, salt, deriveKey(secret, salt, iterations));
}

int passwordIterations(const QString& line)
{
    const std::optional<ParsedHash> hash = parse(line);
    // Zero is unambiguous, as parse accepts no count below 1.
    return hash ? hash->iterations : 0;
}

QString decoyPasswordHash(int iterations)
{
    // A key of zero bytes: finding a secret that derives it is as hard as inverting the hash.
    return hashLine(iterations, randomSalt(), QByteArray(KeyBytes, '\0'));
}

bool isPasswordHash(const QString& line)
{
    return parse(line).has_value();
}

bool verifyPassword(const QString& line, const QByteArray& secret)
{
    const std::optional<ParsedHash> hash = parse(line);
    // The line is tested first, so a malformed one is neither dereferenced nor costs a key
    // derivation.
    return hash && equalInConstantTime(deriveKey(secret, hash->salt, hash->iterations), hash->key);
}

}  // namespace dataserver
