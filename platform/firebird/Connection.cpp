#include "firebird/Connection.h"

#include "firebird/detail/Handle.h"
#include "firebird/LockFolder.h"
#include "firebird/detail/ProgramSignals.h"
#include "firebird/detail/Status.h"

#include "classlib/Descriptors.h"

#include <QFile>

namespace firebird {

namespace {

void addParameter(QByteArray& dpb, char tag, const QByteArray& value)
{
    if (value.size() > 255)
        throw Error(QStringLiteral("A connection parameter is longer than 255 bytes"));
    dpb.append(tag);
    dpb.append(static_cast<char>(value.size()));
    dpb.append(value);
}

QByteArray connectionParameters(const QString& user, const QString& password)
{
    QByteArray dpb(1, static_cast<char>(isc_dpb_version1));
    addParameter(dpb, isc_dpb_user_name, user.toUtf8());
    addParameter(dpb, isc_dpb_password, password.toUtf8());
    addParameter(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    return dpb;
}

}  // namespace

Connection::Connection(const QString& fileName, const QString& user, const QString& password)
{
    const QByteArray path = QFile::encodeName(fileName);
    const QByteArray dpb = connectionParameters(user, password);
    ISC_STATUS_ARRAY status{};
    placeLockFolder();
    const detail::ProgramSignals programSignals;
    if (isc_attach_database(status, static_cast<short>(path.size()), path.constData(), &FHandle,
                            static_cast<short>(dpb.size()), dpb.constData())) {
        throw statusError(status);
    }
    // The engine has opened the database, its lock and trace files without
    // close-on-exec: no program the process starts may keep them open.
    classlib::markDescriptorsCloseOnExec();
}

Connection::~Connection()
{
    ISC_STATUS_ARRAY status{};
    isc_detach_database(status, &FHandle);
}

}  // namespace firebird
