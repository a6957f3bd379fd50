/*
 * Wraps the MD5 of Crypto++ in a context that takes data in pieces: MD5Init, some MD5Update calls,
 * then MD5Final. A new context is ready at once, so MD5String starts with MD5Update. MD5File
 * hashes a mapped file through MD5String, and MD5UpperHex adds MD5Print and upper case.
 */
#include "ZorShare100/Md5.h"

#include "classlib/RegularFile.h"

// Must stand before the include, since md5.h warns when it is missing.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>

#include <QFile>

namespace ZorShare100 {

struct MD5Context::Hash {
    CryptoPP::Weak1::MD5 md5;
};

static_assert(CryptoPP::Weak1::MD5::DIGESTSIZE == std::tuple_size_v<MD5Digest>);

MD5Context::MD5Context() : hash(std::make_unique<Hash>()) {}

// Defined here because unique_ptr needs the complete Hash to delete it.
MD5Context::~MD5Context() = default;

void MD5Init(MD5Context& context)
{
    context.hash->md5.Restart();
}

void MD5Update(MD5Context& context, const void* data, std::size_t length)
{
    context.hash->md5.Update(static_cast<const CryptoPP::byte*>(data), length);
}

void MD5Final(MD5Context& context, MD5Digest& digest)
{
    context.hash->md5.Final(digest.data());
}

MD5Digest MD5String(QByteArrayView text)
{
    MD5Context context;
    MD5Update(context, text.data(), static_cast<std::size_t>(text.size()));
    MD5Digest digest;
    MD5Final(context, digest);
    return digest;
}

MD5Digest MD5File(const QString& fileName)
{
    QFile file(fileName);
    if (!classlib::openRegularFile(file))
        return MD5String({});
    const uchar* contents = file.map(0, file.size());
    if (contents == nullptr)
        return MD5String({});
    // The mapping ends with file, so the bytes are hashed before the function returns.
    return MD5String(QByteArrayView(contents, file.size()));
}

QString MD5Print(const MD5Digest& digest)
{
    const auto bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(digest.data()),
                                               static_cast<qsizetype>(digest.size()));
    return QString::fromLatin1(bytes.toHex());
}

QString MD5UpperHex(QByteArrayView text)
{
    return MD5Print(MD5String(text)).toUpper();
}

bool MD5Match(const MD5Digest& digest1, const MD5Digest& digest2)
{
    return digest1 == digest2;
}

}  // namespace ZorShare100
