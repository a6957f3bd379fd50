#pragma once

#include <QByteArray>
#include <QString>

// The downloaded files on this machine.
namespace qpl {

// The upper-case MD5 hex digest of the file; empty when there is none.
QString localDigest(const QString& path);

// Writes the file under a temporary name in its folder (made when missing) and
// renames it over the old one, so that a failure leaves the old file whole.
// False, with the reason in error, when it fails.
bool storeFile(const QString& path, const QByteArray& data, QString* error);

}  // namespace qpl
