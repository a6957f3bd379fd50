#pragma once

#include "classlib_export.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Conversion between the program's Unicode text and the GBK code page, in which
// the quote records, pinyin keys and byte-counted fields are laid out.
namespace classlib {

// Characters that GBK cannot hold become '?'.
CLASSLIB_EXPORT QByteArray toGbk(QStringView text);
// Byte sequences that are no GBK become U+FFFD.
CLASSLIB_EXPORT QString fromGbk(QByteArrayView bytes);

// True for the first byte of a double-byte GBK character.
constexpr bool isGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// The first bytes of a GBK text, at most maxBytes of them, never splitting a
// double-byte character.
CLASSLIB_EXPORT QByteArray truncateGbk(QByteArrayView bytes, qsizetype maxBytes);

}  // namespace classlib
