#pragma once

#include "classlib_export.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <optional>

// The one way the terminal opens a local file by its path for reading.
namespace classlib {

// Opens file, constructed with its path, for reading when the path names a
// regular file (through links too). A pipe, a device or a folder in its place
// is refused before it is opened: opening or reading a pipe waits for a
// writer that may never come, and a device may never end. mode must be a read
// mode (ReadOnly, with Text or Unbuffered as the reader needs).
CLASSLIB_EXPORT bool openRegularFile(QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly);

// The whole of the regular file at path, opened as openRegularFile opens it;
// nothing when it is not a regular file, holds more than maxBytes (a file
// growing while it is read included) or cannot be read. Every local file the
// terminal reads whole goes through here, so that no file put in its place
// holds the reader longer than reading maxBytes takes.
CLASSLIB_EXPORT std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);

}  // namespace classlib
