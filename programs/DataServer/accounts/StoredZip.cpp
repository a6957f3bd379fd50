/*
 * Builds a zip archive in memory in two growing parts: the entries with their local headers, and
 * the central directory that points back at them. Each added entry extends both, and bytes() joins
 * them with the closing record without changing anything, so more entries can follow.
 */
#include "DataServer/accounts/StoredZip.h"

#include <QtEndian>

#include <array>
#include <cstdint>

namespace dataserver {
namespace {

// The usual zip CRC-32, lowest bit first, with a table built on first use. Starting from all ones
// and inverting at the end gives 0 for empty content.
std::uint32_t crc32(const QByteArray& bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<quint8>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The value must fit in 16 bits, as the cast keeps only the low ones.
QByteArray le16(qsizetype value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(static_cast<quint16>(value), bytes.data());
    return bytes;
}

QByteArray le32(qsizetype value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(static_cast<quint32>(value), bytes.data());
    return bytes;
}

// MS-DOS time and date.
QByteArray stamp()
{
    // Time comes before date. Noon is 12 << 11 = 0x6000; the date counts years from 1980, so 44 <<
    // 9 with month 1 and day 1 is 0x5821.
    return le16(12 << 11) + le16(((2024 - 1980) << 9) | (1 << 5) | 1);
}

constexpr quint16 MadeOnMsDos = 20;
constexpr quint16 MadeOnUnix = (3 << 8) | 20;
// The upper half of the attributes holds the Unix mode, here a symbolic link with all permissions.
constexpr quint32 UnixLink = 0120777u << 16;

}  // namespace

void StoredZip::add(const QByteArray& name, const QByteArray& content)
{
    addEntry(name, content, MadeOnMsDos, 0);
}

void StoredZip::addLink(const QByteArray& name, const QByteArray& target)
{
    addEntry(name, target, MadeOnUnix, UnixLink);
}

void StoredZip::addEntry(const QByteArray& name, const QByteArray& content, quint16 madeBy, quint32 attributes)
{
    const std::uint32_t crc = crc32(content);
    // Taken before the entry is appended. A first entry named "a" with 3 bytes of content takes 30
    // + 1 + 3 bytes, so the next one has offset 34.
    const auto offset = static_cast<std::uint32_t>(archive_.size());
    archive_ += le32(0x04034b50) + le16(10) + le16(0) + le16(0) + stamp() + le32(crc) + le32(content.size())
                + le32(content.size()) + le16(name.size()) + le16(0) + name + content;
    directory_ += le32(0x02014b50) + le16(madeBy) + le16(10) + le16(0) + le16(0) + stamp() + le32(crc)
                  + le32(content.size()) + le32(content.size()) + le16(name.size()) + le16(0) + le16(0) + le16(0)
                  + le16(0) + le32(attributes) + le32(offset) + name;
    ++entries_;
}

QByteArray StoredZip::bytes() const
{
    return archive_ + directory_ + le32(0x06054b50) + le16(0) + le16(0) + le16(entries_) + le16(entries_)
           + le32(directory_.size()) + le32(archive_.size()) + le16(0);
}

}  // namespace dataserver
