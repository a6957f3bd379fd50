/*
 * Makes a lock folder under the data root once per process and names it to the engine through an
 * environment variable.
 */
#include "firebird/LockFolder.h"

#include "classlib/Paths.h"

#include <QDir>
#include <QFile>

#include <mutex>

namespace firebird {

bool placeLockFolder(QString* error)
{
    static std::once_flag placed;
    static bool made = false;
    static QString why;
    std::call_once(placed, [] {
        const QString folder = classlib::zorSoftFolder() + QStringLiteral("/FirebirdLock");
        if (!QDir().mkpath(folder)) {
            why = QStringLiteral("cannot make the database lock folder %1").arg(folder);
            // The environment stays untouched here. call_once counts this return as done, so later
            // calls report the same failure without trying again.
            return;
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(folder) + '/');
        made = true;
    });
    if (!made && error)
        *error = why;
    return made;
}

}  // namespace firebird
