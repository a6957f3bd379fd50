#pragma once

#include <QByteArray>
#include <QtEndian>

#include <bit>
#include <cstdint>
#include <cstring>

// The few CBOR (RFC 8949) items the wire and the field sets write: heads,
// integers, doubles, strings. Field values are kept in a set as the bytes they
// travel as, so that an encoder copies them and a decoder points at them.
namespace qpl::cbor {

enum Major : std::uint8_t {
    UnsignedInteger = 0,
    NegativeInteger = 1,
    ByteString = 2,
    TextString = 3,
    Array = 4,
    Map = 5,
    Tag = 6,
    SimpleOrFloat = 7,
};

inline constexpr std::uint8_t IndefiniteLength = 31;
inline constexpr std::uint8_t Break = 0xFF;
inline constexpr std::uint8_t HalfFloat = 25;
inline constexpr std::uint8_t SingleFloat = 26;
inline constexpr std::uint8_t DoubleFloat = 27;
inline constexpr int LongestHead = 9;

// Writes a head at to; returns its length.
inline int writeHead(char* to, Major major, std::uint64_t value)
{
    const auto type = static_cast<char>(major << 5);
    if (value < 24) {
        to[0] = static_cast<char>(type | static_cast<char>(value));
        return 1;
    }
    if (value <= 0xFF) {
        to[0] = static_cast<char>(type | 24);
        to[1] = static_cast<char>(value);
        return 2;
    }
    if (value <= 0xFFFF) {
        to[0] = static_cast<char>(type | 25);
        qToBigEndian(static_cast<quint16>(value), to + 1);
        return 3;
    }
    if (value <= 0xFFFFFFFF) {
        to[0] = static_cast<char>(type | 26);
        qToBigEndian(static_cast<quint32>(value), to + 1);
        return 5;
    }
    to[0] = static_cast<char>(type | 27);
    qToBigEndian(static_cast<quint64>(value), to + 1);
    return 9;
}

inline int writeInteger(char* to, std::int64_t value)
{
    if (value >= 0)
        return writeHead(to, UnsignedInteger, static_cast<std::uint64_t>(value));
    return writeHead(to, NegativeInteger, static_cast<std::uint64_t>(-1 - value));
}

inline int writeDouble(char* to, double value)
{
    to[0] = static_cast<char>(SimpleOrFloat << 5 | DoubleFloat);
    qToBigEndian(std::bit_cast<quint64>(value), to + 1);
    return 9;
}

struct Head {
    Major major;
    std::uint8_t info;    // the additional information of the initial byte
    std::uint64_t value;  // the argument: a number, a length or a count
    int size;             // bytes of the head
    bool indefinite() const { return info == IndefiniteLength; }
};

// The head at from, which must be a whole, definite head (one this program
// wrote, or a decoder checked).
inline Head readTrustedHead(const char* from)
{
    const auto initial = static_cast<std::uint8_t>(from[0]);
    Head head{static_cast<Major>(initial >> 5), static_cast<std::uint8_t>(initial & 0x1F), 0, 1};
    switch (head.info) {
    case 24:
        head.value = static_cast<std::uint8_t>(from[1]);
        head.size = 2;
        break;
    case 25:
        head.value = qFromBigEndian<quint16>(from + 1);
        head.size = 3;
        break;
    case 26:
        head.value = qFromBigEndian<quint32>(from + 1);
        head.size = 5;
        break;
    case 27:
        head.value = qFromBigEndian<quint64>(from + 1);
        head.size = 9;
        break;
    default:
        head.value = head.info;
        break;
    }
    return head;
}

}  // namespace qpl::cbor
