/*
 * Supplies the administrator password and creates database files by sending one CREATE DATABASE
 * statement to the Firebird client library. The new database is detached at once, so a caller
 * connects to it separately.
 */
#include "ZorPlugInterface/FirebirdCreate.h"

#include "ZorPlugInterface/DatabaseProc.h"
#include "ZorPlugInterface/FirebirdError.h"

#include "classlib/SecuritySettings.h"

#include <QDir>

#include <ibase.h>

namespace ZorPlugInterface {

namespace {

// A text inside single quotes of a Firebird statement.
QString quoted(QString text)
{
    // A single quote inside the text would end the literal, so it is doubled: it's.fdb becomes
    // 'it''s.fdb'.
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

}  // namespace

QString DatabasePassword()
{
    return classlib::securitySetting(QStringLiteral("DatabasePassword"), QStringLiteral("pinewharf"));
}

void CreateFirebirdDatabase(const QString& fileName)
{
    // CREATE DATABASE takes no parameters: the path and the password go in as
    // quoted literals.
    const QByteArray statement = (QStringLiteral("CREATE DATABASE ") + quoted(QDir::toNativeSeparators(fileName))
                                  + QStringLiteral(" USER ") + quoted(DatabaseUser) + QStringLiteral(" PASSWORD ")
                                  + quoted(DatabasePassword())
                                  + QStringLiteral(" PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8"))
                                     .toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle database = 0;
    // Both handles start at zero because no attachment exists yet; the statement itself fills in
    // the database handle. The length 0 in the call means that the text ends at its null byte.
    isc_tr_handle transaction = 0;
    if (isc_dsql_execute_immediate(status, &database, &transaction, 0, statement.constData(), SQL_DIALECT_V6,
                                   nullptr)) {
        throw EDatabaseProcError((QStringLiteral("Cannot create the database ") + fileName + QStringLiteral(": ")
                                  + firebirdStatusText(status))
                                     .toStdString());
    }
    // A successful CREATE DATABASE leaves the creator attached.
    isc_detach_database(status, &database);
}

}  // namespace ZorPlugInterface
