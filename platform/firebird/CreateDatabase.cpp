#include "firebird/CreateDatabase.h"

#include "firebird/LockFolder.h"
#include "firebird/detail/ProgramSignals.h"
#include "firebird/detail/Status.h"

#include "classlib/Descriptors.h"

#include <QDir>

namespace firebird {

namespace {

// A text inside single quotes of a Firebird statement.
QString quoted(QString text)
{
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

}  // namespace

void createDatabase(const QString& fileName, const QString& user, const QString& password)
{
    // CREATE DATABASE takes no parameters: the path and the password go in as
    // quoted literals.
    const QByteArray statement = (QStringLiteral("CREATE DATABASE ") + quoted(QDir::toNativeSeparators(fileName))
                                  + QStringLiteral(" USER ") + quoted(user) + QStringLiteral(" PASSWORD ")
                                  + quoted(password) + QStringLiteral(" PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8"))
                                     .toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle database = 0;
    isc_tr_handle transaction = 0;
    placeLockFolder();
    const detail::ProgramSignals programSignals;
    if (isc_dsql_execute_immediate(status, &database, &transaction, 0, statement.constData(), SQL_DIALECT_V6,
                                   nullptr)) {
        throw Error(QStringLiteral("Cannot create the database ") + fileName + QStringLiteral(": ")
                    + statusText(status));
    }
    isc_detach_database(status, &database);
    // The engine keeps its own files open without close-on-exec.
    classlib::markDescriptorsCloseOnExec();
}

}  // namespace firebird
