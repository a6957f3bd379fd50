#pragma once

#include <QString>

namespace ZorPlugInterface {

// Every local database is opened as the administrator.
inline const QString DatabaseUser = QStringLiteral("SYSDBA");
// The administrator password: the security setting "DatabasePassword".
QString DatabasePassword();

// Creates an empty local database file as the administrator. Throws
// EDatabaseProcError with the engine's message, also when the file exists.
void CreateLocalDatabase(const QString& fileName);

}  // namespace ZorPlugInterface
