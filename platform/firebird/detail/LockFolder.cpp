/*
 * Makes the lock folder under the data root once per process and names it to the engine through an
 * environment variable.
 */
#include "firebird/detail/LockFolder.h"

#include "classlib/Paths.h"

#include <QDir>
#include <QFile>

#include <mutex>

namespace firebird::detail {

void placeLockFolder()
{
    static std::once_flag placed;
    // Threads calling at the same time wait here until the first has finished.
    std::call_once(placed, [] {
        const QString folder = classlib::zorSoftFolder() + QStringLiteral("/FirebirdLock");
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(folder) + '/');
    });
}

}  // namespace firebird::detail
