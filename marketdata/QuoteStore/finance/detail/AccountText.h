#pragma once

// The fixed-size text fields of the account records: zero-terminated Latin-1
// texts and length-prefixed GBK short strings.

#include "classlib/Gbk.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace QuoteStore {

template <std::size_t Size>
bool IsZeroTerminated(const char (&field)[Size])
{
    return std::memchr(field, 0, Size) != nullptr;
}

template <std::size_t Size>
QString ZeroTerminatedText(const char (&field)[Size])
{
    return QString::fromLatin1(field, static_cast<qsizetype>(strnlen(field, Size)));
}

// Writes up to Size - 1 characters and zeroes the rest.
template <std::size_t Size>
void WriteZeroTerminated(char (&field)[Size], const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    std::memset(field, 0, Size);
    std::memcpy(field, bytes.constData(), std::min<std::size_t>(Size - 1, static_cast<std::size_t>(bytes.size())));
}

template <std::size_t Size>
bool IsShortString(const char (&field)[Size])
{
    return static_cast<unsigned char>(field[0]) < Size;
}

template <std::size_t Size>
QString ShortStringText(const char (&field)[Size])
{
    const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(field[0]), Size - 1);
    return classlib::fromGbk(QByteArrayView(field + 1, static_cast<qsizetype>(length)));
}

// Writes the text's GBK bytes, cut to maxBytes on a character boundary.
template <std::size_t Size>
void WriteShortString(char (&field)[Size], const QString& text, qsizetype maxBytes)
{
    const QByteArray bytes = classlib::truncateGbk(classlib::toGbk(text), std::min<qsizetype>(maxBytes, Size - 1));
    std::memset(field, 0, Size);
    field[0] = static_cast<char>(bytes.size());
    std::memcpy(field + 1, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace QuoteStore
