#pragma once

#include <QString>

namespace ZorPlugInterface {

// Every local database is opened as the administrator.
inline const QString DatabaseUser = QStringLiteral("SYSDBA");
// The administrator password: the security setting "DatabasePassword".
QString DatabasePassword();

// Creates an empty database file (UTF-8, page size 8192) through the Firebird
// client library, embedded. Throws EDatabaseProcError with the engine's
// message, also when the file already exists.
void CreateFirebirdDatabase(const QString& fileName);

}  // namespace ZorPlugInterface
