#pragma once

// The local copies of downloaded files. A download arrives as bytes; they
// become the local copy only once they have been read whole, so that a file
// that does not parse leaves the older copy in use.

#include "QuoteStore_export.h"

#include <QByteArrayView>
#include <QString>

namespace QuoteStore {

// A file of the work data folder (a Windows-style path relative to it); empty
// while the folder is unknown.
QUOTESTORE_EXPORT QString WorkDataFile(const QString& relativePath);

// Replaces the local copy with bytes, making its folder when missing. A
// failure is logged and keeps the older copy.
QUOTESTORE_EXPORT bool KeepLocalCopy(const QString& localFile, QByteArrayView bytes);

}  // namespace QuoteStore
