#pragma once

// The small text files of the shape and group areas: read whole, bounded by
// their size, and written whole through the safe write.

#include "QuoteStore_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace QuoteStore {

// Larger files are refused: none of these files comes near it.
inline constexpr qint64 LargestTextFile = 8 * 1024 * 1024;

// The bytes of a file; nullopt when it is missing, unreadable or larger than LargestTextFile.
QUOTESTORE_EXPORT std::optional<QByteArray> ReadSmallFile(const QString& path);

// The lines of a text file in UTF-8, or in GBK when the bytes are no UTF-8;
// line ends CR LF or LF. nullopt as ReadSmallFile.
QUOTESTORE_EXPORT std::optional<QStringList> ReadTextLines(const QString& path);

// The lines of a text in memory, each without its line end; a line end at the
// very end adds no empty line.
QUOTESTORE_EXPORT QStringList SplitTextLines(const QString& text);

// Replaces the file with the lines, each ended by CR LF, in UTF-8.
QUOTESTORE_EXPORT bool WriteTextLines(const QString& path, const QStringList& lines);

}  // namespace QuoteStore
