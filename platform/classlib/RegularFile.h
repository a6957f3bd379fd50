#pragma once

#include "classlib_export.h"

#include <QFile>
#include <QIODevice>

// The one way the terminal opens a local file by its path for reading.
namespace classlib {

// Opens file, constructed with its path, for reading when the path names a
// regular file (through links too). A pipe, a device or a folder in its place
// is refused before it is opened: opening or reading a pipe waits for a
// writer that may never come, and a device may never end. mode must be a read
// mode (ReadOnly, with Text or Unbuffered as the reader needs).
CLASSLIB_EXPORT bool openRegularFile(QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly);

}  // namespace classlib
