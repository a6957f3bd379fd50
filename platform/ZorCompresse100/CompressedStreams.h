#pragma once

#include "ZorCompresse100_export.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QBuffer;
class QIODevice;

// The three compressed forms of the terminal's cached, downloaded and table
// files. Each wraps a zlib stream (RFC 1950) behind a header of its own:
//   length-prefixed form: uncompressed length (int32, little-endian), zlib stream;
//   magic form:           "YT" 00 01, then the length-prefixed form.
// The forms are file formats shared between packages, so every byte counts.
//
// Decompressing never throws: damaged data, a stream that does not inflate to
// exactly its length field, or one whose length exceeds the security setting
// MaxInflatedStreamMiB (classlib::inflationLimits()) gives an empty result.
// Compressing throws std::length_error for a source longer than the 32-bit
// length field allows, and std::bad_alloc when memory runs out.
namespace ZorCompresse100 {

enum class TCompressionLevel { clNone, clFastest, clDefault, clMax };

// The length-prefixed form at clFastest; empty for an empty source.
ZORCOMPRESSE100_EXPORT QByteArray ZipStrm(QByteArrayView source);
// The bytes of a length-prefixed form; empty when the form is damaged.
ZORCOMPRESSE100_EXPORT QByteArray UnzipStrm(QByteArrayView source);
// As UnzipStrm, and empty too when the bytes would be more than maxBytes: for
// a caller whose data has a size of its own far below the security setting's cap.
ZORCOMPRESSE100_EXPORT QByteArray UnzipStrmUpTo(QByteArrayView source, qint64 maxBytes);

// The destination buffers below must be open for writing; they are written at
// their current position, like a memory stream.

// Writes the length-prefixed form of source at dest's position. An empty source
// clears dest instead.
ZORCOMPRESSE100_EXPORT void CompressStreamToStream(QByteArrayView source, QBuffer& dest, TCompressionLevel level);
// Writes the bytes of the length-prefixed form in source at dest's position.
// An empty or damaged source clears dest instead.
ZORCOMPRESSE100_EXPORT void DecompressStreamToStream(QByteArrayView source, QBuffer& dest);

// File names may be Windows-style. A source file that cannot be read writes
// nothing; a destination file is replaced only by a complete write (its folder
// is created and a read-only file made writable first). A failed write throws
// nothing: the writing routines answer false and keep the old file.
ZORCOMPRESSE100_EXPORT void CompressFileToStream(const QString& fileName, QBuffer& dest, TCompressionLevel level);
ZORCOMPRESSE100_EXPORT bool CompressStreamToFile(QByteArrayView source, const QString& fileName,
                                                 TCompressionLevel level);
ZORCOMPRESSE100_EXPORT bool CompressFileToFile(const QString& sourceFile, const QString& destFile,
                                               TCompressionLevel level);
// As DecompressStreamToStream, then rewinds dest; an unreadable file clears dest.
ZORCOMPRESSE100_EXPORT void DecompressFileToStream(const QString& fileName, QBuffer& dest);
// A damaged source file gives an empty destination file.
ZORCOMPRESSE100_EXPORT bool DecompressFileToFile(const QString& sourceFile, const QString& destFile);

// The magic form at zlib's default level; empty for an empty source.
ZORCOMPRESSE100_EXPORT QByteArray ZipStream(QByteArrayView source);
// The bytes of a magic form. Data without the magic is not compressed and
// comes back unchanged; a damaged form gives an empty result.
ZORCOMPRESSE100_EXPORT QByteArray UnzipStream(QByteArrayView source);

// Writes data at dest's position.
ZORCOMPRESSE100_EXPORT void VariantToStream(const QByteArray& data, QIODevice& dest);
// The whole of source, read from its start.
ZORCOMPRESSE100_EXPORT QByteArray StreamToVariant(QIODevice& source);

}  // namespace ZorCompresse100
