#include "ZorPlugInterface/database/DatabaseFiles.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <sys/file.h>

#include <fcntl.h>
#include <unistd.h>

namespace ZorPlugInterface {

namespace {

// The engine locks every database file it has open, in this process or
// another: exclusively when it serves one process alone, shared when several
// processes share the file. A file that does not open while so held is in
// use, not damaged.
bool heldByAnEngine(const QString& fileName)
{
    const int descriptor = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    ::close(descriptor);  // ends the lock taken, if any
    return held;
}

std::shared_ptr<IZORDatabaseProc> openRegistered(TZorDatabaseProcPools& pools, const QString& fileName,
                                                 int sessionCount, const std::vector<TSchemaScript>& scripts)
{
    auto proc = pools.GetDatabaseProc(fileName, sessionCount);
    try {
        ApplySchemaScripts(*proc, scripts);
    } catch (...) {
        pools.UnRegisterDatabaseProc(proc);
        throw;
    }
    return proc;
}

void createWhole(const QString& fileName, const std::vector<TSchemaScript>& scripts)
{
    const QString partial = fileName + QStringLiteral(".partial");
    if (heldByAnEngine(partial))
        throw EDatabaseProcError(("Another process is making the database " + fileName).toStdString());
    QFile::remove(partial);  // left by a process ended while making it
    try {
        const auto proc = NewDatabaseProc();
        proc->CreateDataBase(partial);
        proc->SetSessionCount(1);
        ApplySchemaScripts(*proc, scripts);
    } catch (...) {  // the connection has ended with the access object
        QFile::remove(partial);
        throw;
    }
    if (!QFile::rename(partial, fileName)) {
        QFile::remove(partial);
        throw EDatabaseProcError(("Cannot rename the new database to " + fileName).toStdString());
    }
}

QString moveAside(const QString& fileName)
{
    const QString aside = fileName + QStringLiteral(".damaged-")
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    if (!QFile::rename(fileName, aside))
        throw EDatabaseProcError(("Cannot move the damaged database " + fileName + " aside").toStdString());
    return aside;
}

// The damaged file is put back when no new one can be made: the engine or the
// folder failing, not the file, leaves the file where it was.
void makeAnew(const QString& fileName, const QString& damage, const std::vector<TSchemaScript>& scripts)
{
    const QString aside = moveAside(fileName);
    try {
        createWhole(fileName, scripts);
    } catch (...) {
        QFile::rename(aside, fileName);
        throw;
    }
    WriteDebug(QStringLiteral("数据库 %1 打不开(%2), 已另存为 %3 并重建").arg(fileName, damage, aside));
}

// The registered access object of an existing file; nothing when the engine
// finds the file damaged, and then the reason in damage. Any other failure
// (no permission, a lock conflict, the system) is no damage and throws.
std::shared_ptr<IZORDatabaseProc> attachUnlessDamaged(TZorDatabaseProcPools& pools, const QString& fileName,
                                                      int sessionCount, QString& damage)
{
    try {
        return pools.GetDatabaseProc(fileName, sessionCount);
    } catch (const EDatabaseDamaged& error) {
        if (heldByAnEngine(fileName))
            throw;
        damage = QString::fromUtf8(error.what());
        return nullptr;
    }
}

}  // namespace

TOpenedDatabase OpenOrCreateDatabase(TZorDatabaseProcPools& pools, const QString& fileName, int sessionCount,
                                     const std::vector<TSchemaScript>& scripts)
{
    const bool exists = QFileInfo(fileName).isFile();
    QString damage;
    if (exists && attachUnlessDamaged(pools, fileName, sessionCount, damage))
        return {openRegistered(pools, fileName, sessionCount, scripts), false};
    if (exists)
        makeAnew(fileName, damage, scripts);
    else
        createWhole(fileName, scripts);
    return {openRegistered(pools, fileName, sessionCount, scripts), true};
}

}  // namespace ZorPlugInterface
