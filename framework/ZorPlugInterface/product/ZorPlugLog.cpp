/*
 * Appends stamped lines to a text file named after the program, which is started over once it has
 * grown too large. Two locks are in play: logSrvMutex guards creating and freeing the one service,
 * while mutex_ guards its paths and the write itself. A line written before SetLogPath is dropped
 * without an error.
 */
#include "ZorPlugInterface/product/ZorPlugLog.h"

#include "ZorPlugInterface/product/ZorAppSrv.h"

#include "ZorShare100/FileUtils.h"
#include "classlib/ChinaClock.h"
#include "classlib/DelphiFormat.h"
#include "classlib/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace ZorPlugInterface {
namespace {

constexpr qint64 kMaxLogFileSize = 1048576;

std::mutex logSrvMutex;
std::unique_ptr<TZorLogSrv> logSrv;

// An event at 10:00:59.900 on 6 May that is written at 10:01:00.100 starts with "05-06
// 10:01:00.100--59.900".
QByteArray logLine(const QDateTime& time, const QString& text, const QString& detail)
{
    const QString line = classlib::formatDateTime(u"mm-dd hh:nn:ss.zzz", classlib::chinaNow()) + QStringLiteral("--")
                         + classlib::formatDateTime(u"ss.zzz", time) + QStringLiteral("  ") + text
                         + QStringLiteral("  ") + detail + u'\n';
    return line.toUtf8();
}

}  // namespace

void TZorLogSrv::SetLogPath(const QString& folder)
{
    std::lock_guard lock(mutex_);
    logPath_ = folder;
}

QString TZorLogSrv::LogPath() const
{
    std::lock_guard lock(mutex_);
    return logPath_;
}

QString TZorLogSrv::LogFileName() const
{
    std::lock_guard lock(mutex_);
    return logFileName_;
}

void TZorLogSrv::WriteLog(const QDateTime& time, const QString& text, const QString& detail)
{
    QString error;
    {
        std::lock_guard lock(mutex_);
        if (logPath_.isEmpty())
            return;
        const QString program = TZorAppSrv::ExtAppFileName(QCoreApplication::applicationFilePath());
        logFileName_ = QDir(logPath_).filePath(QStringLiteral("Log_") + program + QStringLiteral(".txt"));
        QDir().mkpath(logPath_);
        // A missing file has size 0 and passes. The test comes before the append, so a file of
        // exactly 1048576 bytes still gets its line.
        if (QFileInfo(logFileName_).size() > kMaxLogFileSize && !QFile::remove(logFileName_))
            return;
        classlib::appendFileSafely(logFileName_, logLine(time, text, detail), &error);
    }
    // Raised only once the lock is released.
    if (!error.isEmpty())
        throw ZorShare100::EFileError(error);
}

// The reference holds until FreeZorLogSrv. A call after that makes a new service, whose folder is
// empty again.
TZorLogSrv& ZorLogSrv()
{
    std::lock_guard lock(logSrvMutex);
    if (!logSrv)
        logSrv = std::make_unique<TZorLogSrv>();
    return *logSrv;
}

void CreateZorLogSrv()
{
    ZorLogSrv();
}

void FreeZorLogSrv()
{
    std::lock_guard lock(logSrvMutex);
    logSrv.reset();
}

}  // namespace ZorPlugInterface
