#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QString>

// Account passwords are never kept in clear: the configuration holds a salted
// PBKDF2-HMAC-SHA256 hash of the text the terminal sends at login (the
// upper-case MD5 hex of the trimmed password), written as one line
//   pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>
namespace dataserver {

inline constexpr int DefaultPasswordIterations = 100000;

// The text the terminal sends for a clear password.
DATASERVER_EXPORT QByteArray loginDigest(const QString& clearPassword);

// A hash line for secret with a fresh random salt.
DATASERVER_EXPORT QString hashPassword(const QByteArray& secret, int iterations = DefaultPasswordIterations);

// Whether line is a well-formed hash line.
DATASERVER_EXPORT bool isPasswordHash(const QString& line);

// Whether secret matches the hash line; false for a malformed line.
DATASERVER_EXPORT bool verifyPassword(const QString& line, const QByteArray& secret);

// The iteration count of a hash line; 0 for a malformed line.
DATASERVER_EXPORT int passwordIterations(const QString& line);

// A well-formed hash line that no known secret matches, made without the cost
// of hashing: verifying a secret against it takes as long as against a real
// line of as many iterations, so that a login of an unknown user takes as long
// as one with a wrong password.
DATASERVER_EXPORT QString decoyPasswordHash(int iterations);

}  // namespace dataserver
