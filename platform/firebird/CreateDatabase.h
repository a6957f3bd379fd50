#pragma once

#include "firebird_export.h"

#include <QString>

namespace firebird {

// Creates an empty database file (UTF-8, page size 8192) through the client
// library, embedded, owned by `user`. Throws Error with the engine's message,
// also when the file already exists.
FIREBIRD_EXPORT void createDatabase(const QString& fileName, const QString& user, const QString& password);

}  // namespace firebird
