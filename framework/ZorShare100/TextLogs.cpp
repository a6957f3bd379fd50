/*
 * Writes text records to the top of three log files. The public functions assemble a record as a
 * list of lines and hand it to writeRecord, which reads the old file, trims it, puts the record in
 * front and saves the whole. One mutex covers these steps for the three files, and a failed save
 * reaches the caller as an exception.
 */
#include "ZorShare100/TextLogs.h"

#include "classlib/ExceptionName.h"

#include "classlib/ChinaClock.h"
#include "classlib/DelphiFormat.h"
#include "classlib/Paths.h"
#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"

#include <QDir>
#include <QScopeGuard>
#include <QStringList>


#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeinfo>

namespace ZorShare100 {

std::atomic<bool> ModuleErrorLogLock{false};

namespace {

struct LogFile {
    const char* name;
    // Counts lines, not records, so trimming may cut the oldest record in two.
    qsizetype keptLines;
};

constexpr LogFile kErrorLog{"ErrorLog.txt", 8000};
constexpr LogFile kTestLog{"TestLog.txt", 5000};
constexpr LogFile kProcLog{"ProcLog.txt", 5000};

// A log larger than this is not read back: the next record starts it afresh.
constexpr qint64 MostLogBytes = 16 * 1024 * 1024;

// Every record reads, trims and replaces its whole file: one writer at a time.
std::mutex& logFilesMutex()
{
    static std::mutex mutex;
    return mutex;
}

QString timeStamp()
{
    return classlib::formatDateTime(u"yyyy-mm-dd hh:nn:ss", classlib::chinaNow());
}

QStringList readLines(const QString& path)
{
    QString text = QString::fromUtf8(classlib::readRegularFile(path, MostLogBytes).value_or(QByteArray()));
    if (text.isEmpty())
        return {};
    // Without this the split would yield an extra empty line at the end, and saveLines would add
    // one more at each rewrite.
    if (text.endsWith(u'\n'))
        text.chop(1);
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

void saveLines(const QString& path, const QStringList& lines)
{
    QString error;
    if (!classlib::saveFileSafely(path, (lines.join(u'\n') + u'\n').toUtf8(), &error))
        throw std::runtime_error("Cannot write the log file: " + error.toStdString());
}

void writeRecord(const LogFile& log, const QStringList& record)
{
    const std::lock_guard lock(logFilesMutex());
    const QString folder = classlib::zorSoftFolder();
    QDir().mkpath(folder);
    const QString path = folder + u'/' + QLatin1String(log.name);
    QStringList lines = readLines(path);
    // Trimming comes before the new record is added, so the file may exceed the limit by that
    // record: 8000 old lines and a 5-line error leave 8005.
    if (lines.size() > log.keptLines)
        lines.resize(log.keptLines);
    saveLines(path, record + lines);
}

}  // namespace

void ErrorLog(const QString& text)
{
    // The empty last entry leaves a blank line between this record and the older one below.
    writeRecord(kErrorLog, {QStringLiteral("[Error]"), text, QStringLiteral("[Time]"), timeStamp(), QString()});
}

void ErrorLog(const std::exception& error)
{
    writeRecord(kErrorLog, {QStringLiteral("[ExceptionClassName]"), classlib::exceptionClassName(error), QStringLiteral("[Message]"),
                            QString::fromUtf8(error.what()), QStringLiteral("[Time]"), timeStamp(), QString()});
}

void ModuleErrorLog(const QString& text, const QString& moduleName)
{
    bool idle = false;
    if (!ModuleErrorLogLock.compare_exchange_strong(idle, true))
        return;
    // Clears the flag even when writeRecord throws; otherwise later calls would be dropped for
    // good.
    const auto unlock = qScopeGuard([] { ModuleErrorLogLock = false; });
    writeRecord(kErrorLog, {QStringLiteral("[ModuleName]"), moduleName, QStringLiteral("[Error]"), text,
                            QStringLiteral("[Time]"), timeStamp(), QString()});
}

void ModuleErrorLog(const std::exception& error, const QString& moduleName)
{
    // This form does not touch ModuleErrorLogLock, so concurrent calls wait for the mutex instead
    // of being dropped.
    writeRecord(kErrorLog, {QStringLiteral("[ModuleName]"), moduleName, classlib::exceptionClassName(error), QStringLiteral("[Message]"),
                            QString::fromUtf8(error.what()), QStringLiteral("[Time]"), timeStamp(), QString()});
}

void TestLog(const QString& text)
{
    writeRecord(kTestLog, {text});
}

void ProcLog(const QString& text)
{
    writeRecord(kProcLog, {text});
}

}  // namespace ZorShare100
