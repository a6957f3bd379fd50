#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The downloaded files on this machine.
namespace qpl {

// The upper-case MD5 hex digest of the file; empty when there is none.
QString localDigest(const QString& path);

// Writes the file under a temporary name in its folder (made when missing) and
// renames it over the old one, so that a failure leaves the old file whole.
// The reason when it fails.
std::optional<QString> storeFile(const QString& path, const QByteArray& data);

}  // namespace qpl
