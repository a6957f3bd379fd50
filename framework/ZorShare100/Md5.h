#pragma once

#include "ZorShare100_export.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

// The MD5 message digest of RFC 1321.
namespace ZorShare100 {

using MD5Digest = std::array<std::uint8_t, 16>;

class MD5Context;

// Starts a new digest in the context.
ZORSHARE100_EXPORT void MD5Init(MD5Context& context);
ZORSHARE100_EXPORT void MD5Update(MD5Context& context, const void* data, std::size_t length);
// Gives the digest of everything added since MD5Init and wipes the context,
// which then starts a new digest.
ZORSHARE100_EXPORT void MD5Final(MD5Context& context, MD5Digest& digest);

class ZORSHARE100_EXPORT MD5Context {
public:
    MD5Context();
    ~MD5Context();
    MD5Context(const MD5Context&) = delete;
    MD5Context& operator=(const MD5Context&) = delete;

private:
    struct Hash;
    std::unique_ptr<Hash> hash;

    friend void MD5Init(MD5Context& context);
    friend void MD5Update(MD5Context& context, const void* data, std::size_t length);
    friend void MD5Final(MD5Context& context, MD5Digest& digest);
};

ZORSHARE100_EXPORT MD5Digest MD5String(QByteArrayView text);
// A file that cannot be opened or mapped gives the digest of no bytes.
ZORSHARE100_EXPORT MD5Digest MD5File(const QString& fileName);
// 32 lower-case hexadecimal digits, first byte first.
ZORSHARE100_EXPORT QString MD5Print(const MD5Digest& digest);
// The digest of `text` as 32 upper-case hexadecimal digits, the form the
// login message and signed links carry.
ZORSHARE100_EXPORT QString MD5UpperHex(QByteArrayView text);
ZORSHARE100_EXPORT bool MD5Match(const MD5Digest& digest1, const MD5Digest& digest2);

}  // namespace ZorShare100
