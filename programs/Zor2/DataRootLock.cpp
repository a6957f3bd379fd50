#include "host/DataRootLock.h"

#include "classlib/Paths.h"

#include <QDir>

namespace host {

DataRootLock::DataRootLock() : file_(classlib::zorSoftFolder() + QStringLiteral("/Zor2.lock"))
{
    // Only a lock whose process has ended is stale, however long a terminal runs.
    file_.setStaleLockTime(0);
}

bool DataRootLock::tryLock(QString* why)
{
    QDir().mkpath(classlib::zorSoftFolder());
    if (file_.tryLock(0))
        return true;
    qint64 pid = 0;
    QString host;
    QString application;
    if (file_.error() == QLockFile::LockFailedError && file_.getLockInfo(&pid, &host, &application))
        *why = QStringLiteral("the data root %1 is in use by another terminal (process %2)").arg(classlib::dataRoot()).arg(pid);
    else
        *why = QStringLiteral("cannot make the lock file %1 of the data root").arg(file_.fileName());
    return false;
}

}  // namespace host
