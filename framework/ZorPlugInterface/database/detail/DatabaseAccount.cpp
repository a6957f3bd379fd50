/*
 * Reads the administrator password from the security settings and uses it to create local database
 * files.
 */
#include "ZorPlugInterface/database/detail/DatabaseAccount.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include "classlib/SecuritySettings.h"
#include "firebird/CreateDatabase.h"
#include "firebird/Error.h"

namespace ZorPlugInterface {

QString DatabasePassword()
{
    return classlib::securitySetting(QStringLiteral("DatabasePassword"), QStringLiteral("pinewharf"));
}

void CreateLocalDatabase(const QString& fileName)
{
    try {
        firebird::createDatabase(fileName, DatabaseUser, DatabasePassword());
    } catch (const firebird::Error& error) {
        // The engine's error is turned into EDatabaseProcError, so callers need not know the
        // engine's own type; the message is passed on as UTF-8.
        throw EDatabaseProcError(error.message().toStdString());
    }
}

}  // namespace ZorPlugInterface
