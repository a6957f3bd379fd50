#pragma once

#include "host_export.h"

#include <QByteArray>
#include <QString>

namespace host {

// The shipped WebInfo.txt points its web pages at the local data server's
// HTTP port, and records in "LocalServer"/"HttpBase" the base its addresses
// start with. The local server listens on a free port at every start, so
// every start moves each value that starts with the recorded base, the
// record's own included, onto the base of that start. The rest of the file
// stays as it is, byte for byte: an address the user pointed elsewhere, the
// user's other lines and keys, repeated keys, the encoding and the line ends.
// A file without the record, or whose record is not a plain base
// ("http://host[:port]/"), moves nothing.

// The ini text with its local addresses moved onto base (a plain base); the
// text unchanged when nothing moves.
HOST_EXPORT QByteArray movedLocalAddresses(const QByteArray& text, const QByteArray& base);

// Moves the local addresses of the ini file at path onto base, through the
// safe write, unless they are there already. False, with the reason, when
// base is not a plain base or the file cannot be read or written; a missing
// file moves nothing.
HOST_EXPORT bool moveLocalAddresses(const QString& path, const QString& base, QString* error);

}  // namespace host
